#include "engine/host/JniHost.h"

#include <jni.h>

#include <algorithm>
#include <mutex>
#include <thread>
#include <unordered_map>
#include <vector>

#include "engine/core/ProgrammerError.h"
#include "engine/core/World.h"
#include "engine/host/Utf16.h"

namespace eb {

namespace {

// Where replies from Java threads go: the queue of the newest host's world. The owner lets an
// old host that is replaced end without cutting off the new one.
std::mutex gReplyMutex;
MessageQueue* gReplyQueue = nullptr;
const void* gReplyOwner = nullptr;

// A thread the host attached to the VM is detached when it ends, unless the host's end did it
// first: a native thread that ends attached leaves its Java thread behind for the VM's life.
struct AttachedHere {
    JavaVM* vm = nullptr;
    ~AttachedHere() { detach(); }
    void detach() {
        void* env = nullptr;
        if (vm && vm->GetEnv(&env, JNI_VERSION_1_6) == JNI_OK) vm->DetachCurrentThread();
        vm = nullptr;
    }
};
thread_local AttachedHere tAttachedHere;

// A null string reads as empty text. GetStringRegion copies the units into our buffer, so there is
// nothing to release afterwards.
std::string readJavaString(JNIEnv* env, jstring s) {
    if (!s) return {};
    const jsize length = env->GetStringLength(s);
    std::vector<jchar> units(static_cast<std::size_t>(length));
    env->GetStringRegion(s, 0, length, units.data());
    return utf16ToUtf8(std::u16string(units.begin(), units.end()));
}

jstring makeJavaString(JNIEnv* env, std::string_view text) {
    const std::u16string wide = utf8ToUtf16(text);
    const std::vector<jchar> units(wide.begin(), wide.end());
    return env->NewString(units.data(), static_cast<jsize>(units.size()));
}

// The first units of a Java string, for naming a refused reply without reading it whole.
std::string readJavaStart(JNIEnv* env, jstring s, jsize units) {
    if (!s) return {};
    std::vector<jchar> start(static_cast<std::size_t>(std::min(units, env->GetStringLength(s))));
    env->GetStringRegion(s, 0, static_cast<jsize>(start.size()), start.data());
    return utf16ToUtf8(std::u16string(start.begin(), start.end()));
}

jboolean JNICALL replyToGame(JNIEnv* env, jclass, jstring object, jstring handler, jstring text) {
    // Every UTF-16 unit is at least one byte of UTF-8: a reply this long is over the queue's
    // cap whatever it holds, and is refused before a byte of its text is copied.
    std::size_t units = 0;
    for (jstring s : {object, handler, text})
        if (s) units += static_cast<std::size_t>(env->GetStringLength(s));
    if (units > MessageQueue::kMaxMessageBytes) {
        const std::string objectStart = readJavaStart(env, object, 64);
        const std::string handlerStart = readJavaStart(env, handler, 64);
        std::lock_guard lock(gReplyMutex);
        if (!gReplyQueue) return JNI_FALSE;
        gReplyQueue->refuseTooLarge(objectStart, handlerStart, units);
        return JNI_TRUE;
    }
    Message message{readJavaString(env, object), readJavaString(env, handler), readJavaString(env, text)};
    std::lock_guard lock(gReplyMutex);
    if (!gReplyQueue) return JNI_FALSE;
    gReplyQueue->post(std::move(message));
    return JNI_TRUE;
}

// Method names reach GetMethodID as C strings; anything but a plain Java identifier would be
// a malformed name there.
bool isJavaName(std::string_view name) {
    if (name.empty()) return false;
    for (std::size_t i = 0; i < name.size(); ++i) {
        const char c = name[i];
        const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c == '$';
        // Digits count from the second character on: 'show2' passes, while '2show' and 'a.b' do
        // not.
        if (!letter && !(i > 0 && c >= '0' && c <= '9')) return false;
    }
    return true;
}

std::string slashed(std::string name) {
    std::replace(name.begin(), name.end(), '.', '/');
    return name;
}

}  // namespace

struct JniHost::Impl {
    JavaVM* vm = nullptr;
    JniHostSettings settings;
    std::string problem;
    jclass player = nullptr;      // global
    jfieldID activityField = nullptr;
    jclass throwable = nullptr;   // global
    jmethodID throwableToString = nullptr;
    jclass activityClass = nullptr;  // global: the class the cached method ids belong to
    std::unordered_map<std::string, jmethodID> methods;
    std::thread::id mainThread = std::this_thread::get_id();  // the one that made the host

    JNIEnv* env() {
        void* env = nullptr;
        const jint got = vm->GetEnv(&env, JNI_VERSION_1_6);
        if (got == JNI_OK) return static_cast<JNIEnv*>(env);
        if (got != JNI_EDETACHED) return nullptr;
        // A native main thread: attach it once and keep it attached until the host ends or
        // the thread does, whichever comes first.
        if (vm->AttachCurrentThread(&env, nullptr) != JNI_OK) return nullptr;
        tAttachedHere.vm = vm;
        return static_cast<JNIEnv*>(env);
    }

    // Takes the pending exception, clears it and says what it was.
    std::string takeException(JNIEnv* e) const {
        jthrowable thrown = e->ExceptionOccurred();
        if (!thrown) return "no exception";
        // The exception is cleared before toString is called, since JNI forbids such a call while
        // one is pending. If toString throws in turn, that exception is cleared too and the
        // general text stays.
        e->ExceptionClear();
        std::string what = "a Java exception";
        if (throwableToString) {
            auto s = static_cast<jstring>(e->CallObjectMethod(thrown, throwableToString));
            if (e->ExceptionCheck())
                e->ExceptionClear();
            else if (s)
                what = readJavaString(e, s);
        }
        return what;
    }

    // The reference from FindClass is local to the current frame, so a global one is kept for
    // later calls. A class that is not found leaves an exception pending; it is cleared here and
    // the caller sees just null.
    jclass globalClass(JNIEnv* e, const std::string& name) {
        jclass local = e->FindClass(name.c_str());
        if (!local) {
            e->ExceptionClear();
            return nullptr;
        }
        auto global = static_cast<jclass>(e->NewGlobalRef(local));
        e->DeleteLocalRef(local);
        return global;
    }

    // The activity and the id of its method of that name and JNI signature; `shown` is how the
    // method reads in Java, for the failure.
    HostResult find(JNIEnv* e, const std::string& method, const char* signature, const std::string& shown, jobject& activity,
                    jmethodID& id) {
        activity = e->GetStaticObjectField(player, activityField);
        if (!activity) return HostResult::failure(settings.playerClass + ".currentActivity is null: no host activity");
        jclass cls = e->GetObjectClass(activity);
        if (!activityClass || !e->IsSameObject(cls, activityClass)) {
            // A new activity class (the activity was recreated): its method ids are others.
            if (activityClass) e->DeleteGlobalRef(activityClass);
            activityClass = static_cast<jclass>(e->NewGlobalRef(cls));
            methods.clear();
        }
        const std::string key = method + signature;
        if (auto it = methods.find(key); it != methods.end()) {
            id = it->second;
            return HostResult::success();
        }
        id = e->GetMethodID(cls, method.c_str(), signature);
        if (!id) return HostResult::failure("the host activity has no method " + shown + ": " + takeException(e));
        methods.emplace(key, id);
        return HostResult::success();
    }

    HostResult call(JNIEnv* e, const std::string& method, std::string_view text) {
        jobject activity = nullptr;
        jmethodID id = nullptr;
        if (HostResult found = find(e, method, "(Ljava/lang/String;)V", "void " + method + "(String)", activity, id); !found.ok)
            return found;
        jstring argument = makeJavaString(e, text);
        if (!argument) return HostResult::failure("the text for " + method + " could not be made: " + takeException(e));
        e->CallVoidMethod(activity, id, argument);
        if (e->ExceptionCheck()) return HostResult::failure("the host method " + method + " threw " + takeException(e));
        return HostResult::success();
    }

    HostResult askNumbers(JNIEnv* e, const std::string& method, std::vector<int>& answer) {
        jobject activity = nullptr;
        jmethodID id = nullptr;
        if (HostResult found = find(e, method, "()[I", "int[] " + method + "()", activity, id); !found.ok) return found;
        auto array = static_cast<jintArray>(e->CallObjectMethod(activity, id));
        if (e->ExceptionCheck()) return HostResult::failure("the host method " + method + " threw " + takeException(e));
        if (!array) return HostResult::failure("the host method " + method + " answered null");
        const jsize length = e->GetArrayLength(array);
        if (length > kMaxNumbers)
            return HostResult::failure("the host method " + method + " answered " + std::to_string(length) + " numbers, over " +
                                       std::to_string(kMaxNumbers));
        std::vector<jint> values(static_cast<std::size_t>(length));
        e->GetIntArrayRegion(array, 0, length, values.data());
        answer.assign(values.begin(), values.end());
        return HostResult::success();
    }

    HostResult askText(JNIEnv* e, const std::string& method, std::string& answer) {
        jobject activity = nullptr;
        jmethodID id = nullptr;
        if (HostResult found = find(e, method, "()Ljava/lang/String;", "String " + method + "()", activity, id); !found.ok)
            return found;
        auto text = static_cast<jstring>(e->CallObjectMethod(activity, id));
        if (e->ExceptionCheck()) return HostResult::failure("the host method " + method + " threw " + takeException(e));
        if (!text) return HostResult::failure("the host method " + method + " answered null");
        if (static_cast<std::size_t>(e->GetStringLength(text)) > MessageQueue::kMaxMessageBytes)
            return HostResult::failure("the host method " + method + " answered a text over " +
                                       std::to_string(MessageQueue::kMaxMessageBytes) + " characters");
        answer = readJavaString(e, text);
        return HostResult::success();
    }

    // Runs one call on the main thread in a local frame of its own: every local reference
    // (activity, its class, the text, an exception) goes with it on every path, which matters
    // on a thread that stays attached.
    template <class F>
    HostResult inFrame(std::string_view method, const char* what, F&& run) {
        // The classes and method ids were looked up on the main thread, and on phones only that
        // thread sees the app's classes: a call from elsewhere is a bug in the caller.
        if (std::this_thread::get_id() != mainThread)
            programmerError(std::string("JniHost::") + what + "('" + std::string(method) +
                            "') called from a thread other than the one that made the host");
        if (!problem.empty()) return HostResult::failure(problem);
        if (!isJavaName(method)) return HostResult::failure("'" + std::string(method) + "' is not a Java method name");
        JNIEnv* e = env();
        if (!e) return HostResult::failure("this thread cannot reach the Java VM");
        if (e->PushLocalFrame(8) != JNI_OK) return HostResult::failure("no room for local references: " + takeException(e));
        HostResult result = run(e, std::string(method));
        e->PopLocalFrame(nullptr);
        return result;
    }
};

JniHost::JniHost(World& world, void* javaVm, JniHostSettings settings) : impl_(std::make_unique<Impl>()) {
    Impl& d = *impl_;
    d.vm = static_cast<JavaVM*>(javaVm);
    d.settings = std::move(settings);
    d.settings.playerClass = slashed(d.settings.playerClass);
    d.settings.activityClass = slashed(d.settings.activityClass);
    {
        // Set before the VM is tried, so that replies go to this world even when the lookups below
        // fail.
        std::lock_guard lock(gReplyMutex);
        gReplyQueue = &world.messages;
        gReplyOwner = this;
    }
    JNIEnv* e = d.vm ? d.env() : nullptr;
    if (!e) {
        d.problem = "no Java VM is reachable from this thread";
    } else if (e->PushLocalFrame(8) != JNI_OK) {
        d.problem = "the Java VM has no room for local references: " + d.takeException(e);
    } else {
        d.throwable = d.globalClass(e, "java/lang/Throwable");
        if (d.throwable) d.throwableToString = e->GetMethodID(d.throwable, "toString", "()Ljava/lang/String;");
        if (e->ExceptionCheck()) e->ExceptionClear();
        d.player = d.globalClass(e, d.settings.playerClass);
        if (!d.player) {
            d.problem = "the player class " + d.settings.playerClass + " was not found";
        } else {
            // An object type is written as L, the slashed name and a semicolon:
            // 'Landroid/app/Activity;' with the default settings. It has to match the declared
            // type of the field, not the class of the object in it.
            const std::string type = "L" + d.settings.activityClass + ";";
            d.activityField = e->GetStaticFieldID(d.player, "currentActivity", type.c_str());
            if (!d.activityField)
                d.problem = "the player class " + d.settings.playerClass + " has no static field currentActivity of type " +
                            d.settings.activityClass + ": " + d.takeException(e);
            const JNINativeMethod reply{const_cast<char*>(kReplyMethod),
                                        const_cast<char*>("(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)Z"),
                                        reinterpret_cast<void*>(&replyToGame)};
            // A failure here is logged but leaves problem as it was, so commands can still go out
            // and just the answers are missing.
            if (e->RegisterNatives(d.player, &reply, 1) != JNI_OK)
                world.log.error("JNI host: the player class " + d.settings.playerClass +
                                " declares no static native boolean " + kReplyMethod +
                                "(String, String, String), so the host cannot answer: " + d.takeException(e));
        }
        e->PopLocalFrame(nullptr);
    }
    if (!d.problem.empty()) world.log.error("JNI host: " + d.problem + "; every command will fail");
}

JniHost::~JniHost() {
    {
        std::lock_guard lock(gReplyMutex);
        if (gReplyOwner == this) {
            gReplyQueue = nullptr;
            gReplyOwner = nullptr;
        }
    }
    Impl& d = *impl_;
    if (!d.vm) return;
    void* raw = nullptr;
    if (d.vm->GetEnv(&raw, JNI_VERSION_1_6) != JNI_OK) return;
    auto* e = static_cast<JNIEnv*>(raw);
    for (jclass global : {d.player, d.throwable, d.activityClass})
        if (global) e->DeleteGlobalRef(global);
    if (tAttachedHere.vm == d.vm) tAttachedHere.detach();
}

const std::string& JniHost::problem() const { return impl_->problem; }

HostResult JniHost::send(std::string_view method, std::string_view text) {
    return impl_->inFrame(method, "send", [&](JNIEnv* e, const std::string& name) { return impl_->call(e, name, text); });
}

HostResult JniHost::askNumbers(std::string_view method, std::vector<int>& answer) {
    return impl_->inFrame(method, "askNumbers", [&](JNIEnv* e, const std::string& name) { return impl_->askNumbers(e, name, answer); });
}

HostResult JniHost::askText(std::string_view method, std::string& answer) {
    return impl_->inFrame(method, "askText", [&](JNIEnv* e, const std::string& name) { return impl_->askText(e, name, answer); });
}

}  // namespace eb
