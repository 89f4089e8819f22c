// The call functions' JNI side: static methods of the platform class, looked up
// and called through the Java VM that loaded this library.
//
// The VM is cached when the library is loaded; the environment is asked for on
// every call (it belongs to a thread, and the engine's thread may be attached
// only later). The platform class is found once, in JNI_OnLoad, where the
// lookup runs with the application's class loader — a native thread attached
// later would search only the system classes.
#include <jni.h>

#include <cstring>
#include <string>

#include "engine/base/Log.h"
#include "engine/files/FileSystem.h"
#include "game/platform/PPlatformAddon.h"
#include "game/platform/PlatformResolver.h"
#include "game/platform/jni/JniStrings.h"

namespace {

JavaVM* g_vm = nullptr;
jclass g_platformClass = nullptr;  // global reference

// A thread this library attached is detached again when it ends.
struct ThreadAttachment {
    JavaVM* vm = nullptr;
    ~ThreadAttachment() {
        if (vm) vm->DetachCurrentThread();
    }
};
thread_local ThreadAttachment t_attachment;

JNIEnv* currentEnv() {
    if (!g_vm) return nullptr;
    JNIEnv* env = nullptr;
    const jint rc = g_vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6);
    if (rc == JNI_OK) return env;
    if (rc != JNI_EDETACHED) return nullptr;
    if (g_vm->AttachCurrentThread(reinterpret_cast<void**>(&env), nullptr) != JNI_OK) return nullptr;
    t_attachment.vm = g_vm;
    return env;
}

// A found static method, and the class reference to let go of afterwards.
class Lookup {
public:
    Lookup() = default;
    Lookup(const Lookup&) = delete;
    Lookup& operator=(const Lookup&) = delete;
    ~Lookup() {
        if (localClass_) env_->DeleteLocalRef(cls_);
    }

    bool find(const PlatformMethod& m) {
        env_ = currentEnv();
        if (!env_) {
            LogPlatformMiss(m, "no Java environment on this thread");
            return false;
        }
        // JNI allows no lookup while an exception is pending; the exception is
        // the platform's, left for the Java code that called into the game.
        if (env_->ExceptionCheck()) {
            LogPlatformMiss(m, "a Java exception is pending");
            return false;
        }
        if (g_platformClass && std::strcmp(m.cls, PPlatformAddon::kPlatformClass) == 0) {
            cls_ = g_platformClass;
        } else {
            cls_ = env_->FindClass(m.cls);
            if (!cls_) {
                env_->ExceptionClear();
                LogPlatformMiss(m, "no such class");
                return false;
            }
            localClass_ = true;
        }
        id_ = env_->GetStaticMethodID(cls_, m.name, m.sig);
        if (!id_) {
            env_->ExceptionClear();
            LogPlatformMiss(m, "no such static method");
            return false;
        }
        return true;
    }

    // After every call: an exception thrown by the platform method is not the
    // game's to handle. It stays pending and reaches the Java caller; until then
    // no further call is made on this thread.
    void afterCall(const PlatformMethod& m) {
        if (env_->ExceptionCheck())
            engine::logLine(engine::LogLevel::Warn, "platform", "%s.%s threw; left to the Java caller", m.cls, m.name);
    }

    JNIEnv* env() const { return env_; }
    jclass cls() const { return cls_; }
    jmethodID id() const { return id_; }

private:
    JNIEnv* env_ = nullptr;
    jclass cls_ = nullptr;
    bool localClass_ = false;
    jmethodID id_ = nullptr;
};

class JniResolver final : public PlatformResolver {
public:
    // Implements PlatformResolver.
    bool callVoid(const PlatformMethod& m) override {
        Lookup l;
        if (!l.find(m)) return false;
        l.env()->CallStaticVoidMethod(l.cls(), l.id());
        l.afterCall(m);
        return true;
    }

    bool callVoidInt(const PlatformMethod& m, int a) override {
        Lookup l;
        if (!l.find(m)) return false;
        l.env()->CallStaticVoidMethod(l.cls(), l.id(), static_cast<jint>(a));
        l.afterCall(m);
        return true;
    }

    bool callVoidString(const PlatformMethod& m, const std::string& utf8) override {
        Lookup l;
        if (!l.find(m)) return false;
        jstring arg = Utf8ToJavaString(l.env(), utf8);
        if (!arg) {
            l.env()->ExceptionClear();
            LogPlatformMiss(m, "its argument could not be made");
            return true;
        }
        l.env()->CallStaticVoidMethod(l.cls(), l.id(), arg);
        l.afterCall(m);
        l.env()->DeleteLocalRef(arg);
        return true;
    }

    bool callInt(const PlatformMethod& m, int& out) override {
        Lookup l;
        if (!l.find(m)) return false;
        const jint r = l.env()->CallStaticIntMethod(l.cls(), l.id());
        l.afterCall(m);
        out = static_cast<int>(r);
        return true;
    }

    bool callBool(const PlatformMethod& m, bool& out) override {
        Lookup l;
        if (!l.find(m)) return false;
        const jboolean r = l.env()->CallStaticBooleanMethod(l.cls(), l.id());
        l.afterCall(m);
        out = r != JNI_FALSE;
        return true;
    }

    bool callString(const PlatformMethod& m, std::string& utf8Out) override {
        Lookup l;
        if (!l.find(m)) return false;
        auto r = static_cast<jstring>(l.env()->CallStaticObjectMethod(l.cls(), l.id()));
        l.afterCall(m);
        // A method that threw returns null; so may one with nothing to say.
        utf8Out = r ? JavaStringToUtf8(l.env(), r) : std::string();
        if (r) l.env()->DeleteLocalRef(r);
        return true;
    }
};

JniResolver g_resolver;

}  // namespace

extern "C" JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void* /*reserved*/) {
    JNIEnv* env = nullptr;
    if (vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6) != JNI_OK) return JNI_ERR;
    g_vm = vm;
    jclass cls = env->FindClass(PPlatformAddon::kPlatformClass);
    if (cls) {
        g_platformClass = static_cast<jclass>(env->NewGlobalRef(cls));
        env->DeleteLocalRef(cls);
    } else {
        // Without the class every call misses; the game still runs.
        env->ExceptionClear();
        engine::logLine(engine::LogLevel::Warn, "platform", "class %s not found", PPlatformAddon::kPlatformClass);
    }
    SetPlatformResolver(&g_resolver);
    // The phone's storage is the disk; the library is its own host.
    engine::files::installFileSystem(&engine::files::diskFileSystem());
    return JNI_VERSION_1_6;
}
