// The natives the platform class declares. Each is a one-line wrapper over its
// core in platform/Natives.h; the header javac generates from the Java
// declarations is included so that a prototype that drifts from them fails to
// compile instead of failing to link at run time.
#include "com_rizar_assist_G.h"

#include "game/platform/Natives.h"
#include "game/platform/jni/JniStrings.h"

extern "C" {

JNIEXPORT void JNICALL Java_com_rizar_assist_G_nativeCallAppInfo(JNIEnv* env, jclass, jstring s0, jstring s1,
                                                                 jstring s2, jstring s3, jstring s4, jstring s5,
                                                                 jint value1, jint value2) {
    natives::callAppInfo({JavaStringToUtf8(env, s0), JavaStringToUtf8(env, s1), JavaStringToUtf8(env, s2),
                          JavaStringToUtf8(env, s3), JavaStringToUtf8(env, s4), JavaStringToUtf8(env, s5)},
                         value1, value2);
}

JNIEXPORT void JNICALL Java_com_rizar_assist_G_nativeOnSendIntValue(JNIEnv*, jclass, jint value) {
    natives::onSendIntValue(value);
}

JNIEXPORT void JNICALL Java_com_rizar_assist_G_nativeAppFinish(JNIEnv*, jclass) { natives::appFinish(); }

JNIEXPORT jint JNICALL Java_com_rizar_assist_G_nativeGetIntValue(JNIEnv*, jclass, jint key) {
    return natives::getIntValue(key);
}

JNIEXPORT jlong JNICALL Java_com_rizar_assist_G_nativeGetInt64Value(JNIEnv*, jclass, jint key) {
    return natives::getInt64Value(key);
}

JNIEXPORT jstring JNICALL Java_com_rizar_assist_G_nativeGetStringValue(JNIEnv* env, jclass, jint key) {
    return Utf8ToJavaString(env, natives::getStringValue(key));
}

JNIEXPORT void JNICALL Java_com_rizar_assist_G_nativeGoogleLoginSuccess(JNIEnv*, jclass) {
    natives::googleLoginSuccess();
}

JNIEXPORT void JNICALL Java_com_rizar_assist_G_nativeAchieveSyncComplete(JNIEnv*, jclass, jint a, jint b) {
    natives::achieveSyncComplete(a, b);
}

}  // extern "C"
