#pragma once
// The one Java VM of a test process, made before the first test (one VM per process: it cannot
// be made again after it is destroyed), with -Xcheck:jni and the test host's classes on its
// class path. What the VM prints is captured, so a test can fail on a JNI warning.

#include <jni.h>

#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

namespace jvm {

JavaVM* vm();
JNIEnv* env();                 // the main thread's
std::string output();          // everything the VM printed so far

// Test-side helpers; each keeps its local references in a frame of its own.
void setActivity(const char* className);  // a new instance in TestPlayer.currentActivity; null: none
jobject activityLocal();                  // TestPlayer.currentActivity as a new local reference
std::vector<std::pair<std::string, std::string>> takeCalls();  // what the activity recorded
bool reply(const std::string& object, const std::string& handler, const std::u16string& text);
jclass findClass(const char* name);       // a local reference; fails the test when missing
void check(const char* during);           // fails the test (and clears) if Java threw

// A test that fails when the VM printed a warning while it ran or left an exception pending.
class Test : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

private:
    std::size_t outputBefore_ = 0;
};

}  // namespace jvm
