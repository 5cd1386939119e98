#pragma once
// The host activity reached through JNI: the same code on the phone and, against a real Java
// VM, in the desktop tests.
//
// Out: the activity is the object in the static field "currentActivity" of the player class;
// a command calls its instance method void <method>(String) with the text.
// In: the Java side calls the player class's static native method
//   boolean replyToGame(String object, String handler, String text)
// from any Java thread; the reply goes onto the world's message queue and is delivered on the
// main thread between frames. It returns false when no host is there to take it.
// Questions: a question calls the activity's instance method int[] <method>() or
// String <method>() and reads its answer at once (null is a failed question).

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/host/Host.h"

namespace eb {

class World;

struct JniHostSettings {
    std::string playerClass = "com/eightbooks/app/GamePlayer";  // dots or slashes
    std::string activityClass = "android/app/Activity";         // declared type of currentActivity
};

class JniHost : public Host {
public:
    static constexpr const char* kReplyMethod = "replyToGame";

    // Looks up the player class (on the main thread: on phones FindClass from other threads
    // sees only system classes) and registers the reply method on it. A failure is logged and
    // makes every send fail with the reason; replies from other threads still arrive.
    // javaVm is jni.h's JavaVM* (the header stays free of JNI, whose struct names differ
    // between the JDK and the NDK).
    JniHost(World& world, void* javaVm, JniHostSettings settings = {});
    ~JniHost() override;
    JniHost(const JniHost&) = delete;
    JniHost& operator=(const JniHost&) = delete;

    // A failed call (no activity, no such method, an exception in the method) clears the
    // pending Java exception and says what happened. Only the thread that made the host may
    // call: from another it is a programmer error. A thread the host attached to the VM is
    // detached when the host ends on it, or else when the thread ends.
    HostResult send(std::string_view method, std::string_view text) override;
    // The same rules; an int[] over kMaxNumbers or a String over the message cap is refused.
    HostResult askNumbers(std::string_view method, std::vector<int>& answer) override;
    HostResult askText(std::string_view method, std::string& answer) override;
    static constexpr int kMaxNumbers = 64;

    // Why the host cannot be called at all; empty when it can.
    const std::string& problem() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace eb
