/*
 * Converts text both ways between Java strings and UTF-8 by way of a UTF-16 copy, leaving
 * malformed input to Utf16ToUtf8 and Utf8ToUtf16.
 */
#include "game/platform/jni/JniStrings.h"

#include <vector>

#include "game/platform/PlatformResolver.h"

std::string JavaStringToUtf8(JNIEnv* env, jstring s) {
    if (s == nullptr) return {};
    const jsize length = env->GetStringLength(s);
    const jchar* chars = env->GetStringChars(s, nullptr);
    // Without characters there is nothing to release, so the result is empty, as for a null
    // string.
    if (chars == nullptr) return {};
    std::u16string utf16(static_cast<size_t>(length), u'\0');
    for (jsize i = 0; i < length; ++i) utf16[static_cast<size_t>(i)] = static_cast<char16_t>(chars[i]);
    env->ReleaseStringChars(s, chars);
    return Utf16ToUtf8(utf16);
}

jstring Utf8ToJavaString(JNIEnv* env, const std::string& utf8) {
    const std::u16string utf16 = Utf8ToUtf16(utf8);
    // NewString wants a valid pointer even for the empty string.
    std::vector<jchar> chars(utf16.size() + 1, 0);
    for (size_t i = 0; i < utf16.size(); ++i) chars[i] = static_cast<jchar>(utf16[i]);
    // The length leaves out the spare zero element.
    return env->NewString(chars.data(), static_cast<jsize>(utf16.size()));
}
