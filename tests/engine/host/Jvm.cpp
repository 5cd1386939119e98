/*
 * Starts one Java VM inside the test process and wraps the JNI calls that tests make on the Java
 * test host. A global gtest environment creates the VM before the first test and stores it and its
 * JNIEnv in two globals, which the helpers rely on. setActivity puts an object into
 * TestPlayer.currentActivity, and takeCalls reads back what that object recorded; reply goes the
 * other way, from Java into the game. The VM's printing runs through captureOutput into a locked
 * string, where Test looks for warnings added since its SetUp.
 */
#include "tests/engine/host/Jvm.h"

#include <cstdarg>
#include <cstdio>
#include <mutex>

#include "engine/host/Utf16.h"

// Under the sanitizers: the VM catches its own SIGSEGVs (null checks, safepoints), so that
// signal is left to it; what the VM allocates for itself is never freed, while our leaks
// still count. Options from the environment come on top of these.
extern "C" const char* __asan_default_options() { return "handle_segv=0:allow_user_segv_handler=1"; }
extern "C" const char* __lsan_default_suppressions() { return "leak:libjvm.so\n"; }

namespace jvm {

namespace {

JavaVM* gVm = nullptr;
// A JNIEnv belongs to one thread, so the helpers that use it may be called only from the thread
// that created the VM.
JNIEnv* gEnv = nullptr;
// The VM may print from threads of its own while a test reads the text.
std::mutex gOutputMutex;
std::string gOutput;

jint JNICALL captureOutput(FILE* stream, const char* format, va_list args) {
    char buffer[2048];
    va_list copy;
    // Formatting uses up a va_list, and the arguments are needed again to pass the message on to
    // the real stream.
    va_copy(copy, args);
    const int n = std::vsnprintf(buffer, sizeof buffer, format, copy);
    va_end(copy);
    if (n > 0) {
        std::lock_guard lock(gOutputMutex);
        // vsnprintf returns the full length even when it had to cut the text, hence the limit: a
        // message of 3000 characters adds the 2047 that fitted.
        gOutput.append(buffer, static_cast<std::size_t>(std::min<int>(n, sizeof buffer - 1)));
    }
    return std::vfprintf(stream, format, args);
}

class Environment : public ::testing::Environment {
public:
    void SetUp() override {
        // Must outlive the creation of the VM, because the option below only points into this
        // string.
        std::string classPath = std::string("-Djava.class.path=") + EIGHTBOOKS_TEST_CLASSES;
        JavaVMOption options[] = {
            {const_cast<char*>(classPath.c_str()), nullptr},
            {const_cast<char*>("-Xcheck:jni"), nullptr},
            {const_cast<char*>("-Xmx64m"), nullptr},
            {const_cast<char*>("-Xshare:off"), nullptr},
            {const_cast<char*>("vfprintf"), reinterpret_cast<void*>(&captureOutput)},
        };
        JavaVMInitArgs args{};
        args.version = JNI_VERSION_1_8;
        args.nOptions = static_cast<jint>(std::size(options));
        args.options = options;
        // An option the VM does not know makes creation fail instead of being skipped.
        args.ignoreUnrecognized = JNI_FALSE;
        void* env = nullptr;
        const jint made = JNI_CreateJavaVM(&gVm, &env, &args);
        ASSERT_EQ(made, JNI_OK) << "the Java VM could not be created";
        gEnv = static_cast<JNIEnv*>(env);
    }
};

// Registered while globals are initialized, before the tests run. gtest takes ownership of the
// object and deletes it.
const auto* const gEnvironment = ::testing::AddGlobalTestEnvironment(new Environment);

// Copies UTF-16 units and converts them here, because JNI's own UTF functions give modified UTF-8.
// A null string gives an empty one.
std::string readString(JNIEnv* e, jstring s) {
    if (!s) return {};
    std::vector<jchar> units(static_cast<std::size_t>(e->GetStringLength(s)));
    e->GetStringRegion(s, 0, static_cast<jsize>(units.size()), units.data());
    return eb::utf16ToUtf8(std::u16string(units.begin(), units.end()));
}

// After every call into Java: the test host must not throw.
void noException(JNIEnv* e, const char* during) {
    if (!e->ExceptionCheck()) return;
    e->ExceptionDescribe();
    e->ExceptionClear();
    ADD_FAILURE() << "the Java test host threw during " << during;
}

jfieldID activityField(JNIEnv* e, jclass player) {
    return e->GetStaticFieldID(player, "currentActivity", "Ljava/lang/Object;");
}

}  // namespace

JavaVM* vm() { return gVm; }
JNIEnv* env() { return gEnv; }

std::string output() {
    std::lock_guard lock(gOutputMutex);
    return gOutput;
}

void check(const char* during) { noException(gEnv, during); }

jclass findClass(const char* name) {
    jclass c = gEnv->FindClass(name);
    if (!c) {
        // A failed lookup leaves an exception pending, which would get in the way of the caller's
        // next JNI call.
        gEnv->ExceptionClear();
        ADD_FAILURE() << "test class " << name << " missing";
    }
    return c;
}

// The static field keeps the new object alive after the frame has dropped the local references.
// With null the field is set to null, which lets go of the previous activity.
void setActivity(const char* className) {
    JNIEnv* e = gEnv;
    e->PushLocalFrame(8);
    jclass player = findClass("eightbooks/testhost/TestPlayer");
    jobject activity = nullptr;
    if (className) {
        jclass cls = findClass(className);
        activity = e->NewObject(cls, e->GetMethodID(cls, "<init>", "()V"));
        noException(e, "new activity");
    }
    e->SetStaticObjectField(player, activityField(e, player), activity);
    e->PopLocalFrame(nullptr);
}

jobject activityLocal() {
    JNIEnv* e = gEnv;
    e->PushLocalFrame(4);
    jclass player = findClass("eightbooks/testhost/TestPlayer");
    jobject activity = e->GetStaticObjectField(player, activityField(e, player));
    // Popping with a result turns it into a reference in the caller's frame, so the caller has to
    // release it.
    return e->PopLocalFrame(activity);
}

// Needs a current activity that is a RecordingActivity, since the method is looked up on that
// class.
std::vector<std::pair<std::string, std::string>> takeCalls() {
    JNIEnv* e = gEnv;
    std::vector<std::pair<std::string, std::string>> calls;
    e->PushLocalFrame(16);
    jobject activity = activityLocal();
    jclass cls = findClass("eightbooks/testhost/RecordingActivity");
    auto list = static_cast<jobjectArray>(e->CallObjectMethod(activity, e->GetMethodID(cls, "takeCalls", "()[Ljava/lang/String;")));
    noException(e, "takeCalls");
    const jsize n = e->GetArrayLength(list);
    // Entries come in pairs, name then text: four elements give two calls.
    for (jsize i = 0; i + 1 < n; i += 2) {
        auto method = static_cast<jstring>(e->GetObjectArrayElement(list, i));
        auto text = static_cast<jstring>(e->GetObjectArrayElement(list, i + 1));
        calls.emplace_back(readString(e, method), readString(e, text));
        // Released in the loop, so a long list does not outgrow the frame's 16 references.
        e->DeleteLocalRef(method);
        e->DeleteLocalRef(text);
    }
    e->PopLocalFrame(nullptr);
    return calls;
}

// Returns whether the game took the reply, not whether a handler has run. The text is passed as
// counted UTF-16, so NULs and surrogate pairs arrive intact; the two names go through NewStringUTF
// and should be plain ASCII.
bool reply(const std::string& object, const std::string& handler, const std::u16string& text) {
    JNIEnv* e = gEnv;
    e->PushLocalFrame(8);
    jclass replies = findClass("eightbooks/testhost/Replies");
    jmethodID send = e->GetStaticMethodID(replies, "send", "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)Z");
    const std::vector<jchar> units(text.begin(), text.end());
    const jboolean taken = e->CallStaticBooleanMethod(replies, send, e->NewStringUTF(object.c_str()),
                                                      e->NewStringUTF(handler.c_str()),
                                                      e->NewString(units.data(), static_cast<jsize>(units.size())));
    noException(e, "Replies.send");
    e->PopLocalFrame(nullptr);
    return taken == JNI_TRUE;
}

void Test::SetUp() {
    ASSERT_NE(gEnv, nullptr) << "no Java VM";
    outputBefore_ = output().size();
}

void Test::TearDown() {
    if (gEnv->ExceptionCheck()) {
        gEnv->ExceptionDescribe();
        ADD_FAILURE() << "a Java exception was left pending";
    }
    // Only what was printed since SetUp counts, so one test's warning does not fail the next.
    const std::string printed = output().substr(outputBefore_);
    EXPECT_EQ(printed.find("WARNING"), std::string::npos) << "the Java VM warned:\n" << printed;
}

}  // namespace jvm
