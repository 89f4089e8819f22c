// The test side of the JNI conformance run, linked into a copy of the bridge
// library: natives of com.rizar.assist.Probe that set the game up, call every
// wrapper from C++, and say what reached the game.
#include "com_rizar_assist_Probe.h"

#include <string>
#include <thread>
#include <vector>

#include "engine/base/Clock.h"
#include "engine/director/Director.h"
#include "engine/files/FileUtils.h"
#include "game/core/AppManager.h"
#include "game/core/CZuLayer.h"
#include "game/core/Navigation.h"
#include "game/platform/PPlatformAddon.h"
#include "game/platform/jni/JniStrings.h"

namespace {

// Filled by ProbeLayer in order of arrival and emptied only by Probe_start, so reading it twice
// gives the same values plus any that came in between.
std::vector<int> g_received;

// Stands in for a real screen: it records each value instead of acting on it. The starting scene
// and the one beginFade brings in both use it, and both append to the same list.
class ProbeLayer : public CZuLayer {
public:
    const char* className() const override { return "ProbeLayer"; }
    void onSendIntValue(int value) override { g_received.push_back(value); }
};

jobjectArray toJavaArray(JNIEnv* env, const std::vector<std::string>& texts) {
    jclass stringClass = env->FindClass("java/lang/String");
    jobjectArray out = env->NewObjectArray(static_cast<jsize>(texts.size()), stringClass, nullptr);
    for (size_t i = 0; i < texts.size(); ++i) {
        jstring s = Utf8ToJavaString(env, texts[i]);
        env->SetObjectArrayElement(out, static_cast<jsize>(i), s);
        // The array keeps its own reference to the string. Local references otherwise last until
        // the native method returns, so a long list would pile them up.
        env->DeleteLocalRef(s);
    }
    env->DeleteLocalRef(stringClass);
    return out;
}

// The values are copied to jint first because SetIntArrayRegion takes a jint pointer, and jint
// need not be the same type as int.
jintArray toJavaArray(JNIEnv* env, const std::vector<int>& values) {
    jintArray out = env->NewIntArray(static_cast<jsize>(values.size()));
    std::vector<jint> copy(values.begin(), values.end());
    env->SetIntArrayRegion(out, 0, static_cast<jsize>(copy.size()), copy.data());
    return out;
}

// Copies the stored bytes with no character conversion, so the Java side can compare the exact
// encoding, including bytes that are not valid UTF-8.
jbyteArray toJavaBytes(JNIEnv* env, const std::string& text) {
    std::vector<jbyte> bytes(text.begin(), text.end());
    jbyteArray out = env->NewByteArray(static_cast<jsize>(bytes.size()));
    env->SetByteArrayRegion(out, 0, static_cast<jsize>(bytes.size()), bytes.data());
    return out;
}

}  // namespace

extern "C" {

// The path and the calendar clock are set before Load(), which looks for the save under that path
// and stamps a new game with that time. Both value lists are emptied before the scene runs, so
// whatever arrives afterwards belongs to this run.
JNIEXPORT void JNICALL Java_com_rizar_assist_Probe_start(JNIEnv* env, jclass, jstring dir, jlong epoch) {
    engine::Director::get().reset();
    engine::FrameClock::get().setMode(engine::FrameClock::Mode::Frames);
    engine::FrameClock::get().reset();
    engine::CalendarClock::get().set(epoch);
    engine::FileUtils::get().setWritablePath(JavaStringToUtf8(env, dir));
    AppManager::GetInstance()->ResetForTest();
    AppManager::GetInstance()->Load();
    g_received.clear();
    // The result is thrown away on purpose: the call is made to clear values left from an earlier
    // run.
    TakeDroppedValues();
    engine::Director::get().runWithScene(CreateLayerScene<ProbeLayer>());
}

// Each round overwrites the answers, so only the last round's four are returned; with zero rounds
// the array is empty.
JNIEXPORT jobjectArray JNICALL Java_com_rizar_assist_Probe_callEveryWrapper(JNIEnv* env, jclass, jint rounds) {
    std::vector<std::string> answers;
    for (int round = 0; round < rounds; ++round) {
        PPlatformAddon::CallAppInfo();
        // The argument differs by round, so calls can be told apart: three rounds send 40, 41 and
        // 42.
        PPlatformAddon::Vibrate(40 + round);
        PPlatformAddon::CallMorePage();
        PPlatformAddon::CallMarketBrowser();
        PPlatformAddon::CallPrivacy();
        PPlatformAddon::CallCross(7001);
        const int cross = PPlatformAddon::GetCrossID();
        // The path mixes a space, Hangul and a character beyond U+FFFF. That last one is four
        // bytes in UTF-8 but a surrogate pair in Java, and JNI's modified UTF-8 writes it
        // differently again.
        PPlatformAddon::CallAppShareWithImage("/sd/고양이 사진/𝄞 shot.jpg");
        const std::string external = PPlatformAddon::getExternalPath();
        PPlatformAddon::LoadADFront();
        PPlatformAddon::ShowADFront();
        PPlatformAddon::ShowVideoAD(1);
        PPlatformAddon::LoadVideoAD(2);
        const bool loaded = PPlatformAddon::isLoadedVideo();
        PPlatformAddon::CallNotice();
        PPlatformAddon::GoogleLogin();
        PPlatformAddon::ShowBannerAD();
        PPlatformAddon::HideBannerAD();
        PPlatformAddon::googleSave();
        PPlatformAddon::googleLoad();
        const bool permitted = PPlatformAddon::isCapturePermission();
        PPlatformAddon::setCapturePermission();
        PPlatformAddon::StartFireBase();
        PPlatformAddon::CreateAds(3);
        AppManager* app = AppManager::GetInstance();
        app->setRequestAD();
        app->setBannerAD();
        app->hideBannerAD();
        answers = {std::to_string(cross), loaded ? "true" : "false", permitted ? "true" : "false", external};
    }
    return toJavaArray(env, answers);
}

// JNI finds a method by class, name and exact signature, and these calls vary each of the three. A
// failed lookup leaves an exception pending, so running six in a row depends on each call clearing
// its own. The last three also return what the caller gets when there is no answer.
JNIEXPORT jobjectArray JNICALL Java_com_rizar_assist_Probe_callMisses(JNIEnv* env, jclass) {
    const char* G = PPlatformAddon::kPlatformClass;
    PPlatformAddon::CallVoidReturnJavaFunc(G, "CallPrivacyPage", "()V");
    PPlatformAddon::CallVoidReturnJavaFunc(G, "Vibrate", "()V");
    PPlatformAddon::CallVoidReturnJavaFunc("com/rizar/assist/Missing", "Vibrate", "(I)V", 3);
    const int i = PPlatformAddon::CallIntReturnJavaFunc(G, "GetCrossID", "()J");
    const bool b = PPlatformAddon::CallBoolReturnJavaFunc(G, "isLoadedVideo", "(I)Z");
    const std::string s = PPlatformAddon::CallStringReturnJavaFunc(G, "getExternalPaths", "()Ljava/lang/String;");
    return toJavaArray(env, {std::to_string(i), b ? "true" : "false", s});
}

// Both calls share one native method, so an exception left pending by the first would still be
// there when the second starts.
JNIEXPORT void JNICALL Java_com_rizar_assist_Probe_callVibrateThenNotice(JNIEnv*, jclass) {
    PPlatformAddon::Vibrate(5);
    PPlatformAddon::CallNotice();
}

// Each pass moves one string in each direction. The count is taken before this method returns,
// while local references not deleted explicitly are still held; n = 100 means 200 crossings.
JNIEXPORT jint JNICALL Java_com_rizar_assist_Probe_stringsHeldAfter(JNIEnv*, jclass, jint n) {
    for (jint i = 0; i < n; ++i) {
        PPlatformAddon::getExternalPath();
        PPlatformAddon::CallAppShareWithImage("/tmp/screenshot.jpg");
    }
    return PPlatformAddon::CallIntReturnJavaFunc(PPlatformAddon::kPlatformClass, "liveCrossed", "()I");
}

// A std::thread starts out unattached to the Java VM, so it has no JNIEnv of its own. The join
// comes before id is read, which also keeps the captured reference valid.
JNIEXPORT jint JNICALL Java_com_rizar_assist_Probe_callFromNewThread(JNIEnv*, jclass) {
    int id = 0;
    std::thread worker([&id] {
        PPlatformAddon::Vibrate(9);
        id = PPlatformAddon::GetCrossID();
    });
    worker.join();
    return id;
}

// An index below zero or past the end gives null, not an exception.
JNIEXPORT jstring JNICALL Java_com_rizar_assist_Probe_appInfo(JNIEnv* env, jclass, jint index) {
    const auto& texts = AppManager::GetInstance()->app_info.text;
    if (index < 0 || static_cast<size_t>(index) >= texts.size()) return nullptr;
    return Utf8ToJavaString(env, texts[static_cast<size_t>(index)]);
}

// The same text as appInfo but unconverted, so a conversion error cannot hide what was stored.
JNIEXPORT jbyteArray JNICALL Java_com_rizar_assist_Probe_appInfoBytes(JNIEnv* env, jclass, jint index) {
    const auto& texts = AppManager::GetInstance()->app_info.text;
    if (index < 0 || static_cast<size_t>(index) >= texts.size()) return nullptr;
    return toJavaBytes(env, texts[static_cast<size_t>(index)]);
}

JNIEXPORT jbyteArray JNICALL Java_com_rizar_assist_Probe_stringValueBytes(JNIEnv* env, jclass, jint key) {
    return toJavaBytes(env, AppManager::GetInstance()->getStringValue(key));
}

// Any value other than 1 selects the second field.
JNIEXPORT jint JNICALL Java_com_rizar_assist_Probe_appInfoValue(JNIEnv*, jclass, jint which) {
    AppManager* app = AppManager::GetInstance();
    return which == 1 ? app->app_info_value1 : app->app_info_value2;
}

JNIEXPORT jintArray JNICALL Java_com_rizar_assist_Probe_receivedValues(JNIEnv* env, jclass) {
    return toJavaArray(env, g_received);
}

// Takes the values rather than copying them, unlike receivedValues, so a caller should keep the
// result.
JNIEXPORT jintArray JNICALL Java_com_rizar_assist_Probe_droppedValues(JNIEnv* env, jclass) {
    return toJavaArray(env, TakeDroppedValues());
}

// One frame runs at once, so the scene change has been through the main loop before Java
// continues; stepFrames then carries it on.
JNIEXPORT void JNICALL Java_com_rizar_assist_Probe_beginFade(JNIEnv*, jclass) {
    engine::Director::get().replaceScene(CreateLayerScene<ProbeLayer>(), 0.5);
    engine::Director::get().mainLoopFrame();
}

JNIEXPORT void JNICALL Java_com_rizar_assist_Probe_stepFrames(JNIEnv*, jclass, jint n) {
    for (jint i = 0; i < n; ++i) engine::Director::get().mainLoopFrame();
}

JNIEXPORT jboolean JNICALL Java_com_rizar_assist_Probe_ended(JNIEnv*, jclass) {
    return engine::Director::get().hasEnded() ? JNI_TRUE : JNI_FALSE;
}

// Only the low eight bits are kept, so 256 becomes 0 and -1 becomes 255. Nothing is saved here.
JNIEXPORT void JNICALL Java_com_rizar_assist_Probe_setOptNotify(JNIEnv*, jclass, jint value) {
    AppManager::GetInstance()->opt_notify() = static_cast<uint8_t>(value);
}

// Moves the calendar clock only; the frame clock keeps counting frames as Probe_start set it.
JNIEXPORT void JNICALL Java_com_rizar_assist_Probe_setClock(JNIEnv*, jclass, jlong epoch) {
    engine::CalendarClock::get().set(epoch);
}

}  // extern "C"
