#pragma once
// Strings across JNI. Java strings are read and made as UTF-16 (GetStringChars,
// NewString), never as "modified UTF-8", which mangles characters outside the
// basic plane and embedded NULs.
#include <jni.h>

#include <string>

// The Java string's text as UTF-8; "" for null.
std::string JavaStringToUtf8(JNIEnv* env, jstring s);
// A new local reference to a Java string holding `utf8`; null only when the VM
// is out of memory (then an exception is pending).
jstring Utf8ToJavaString(JNIEnv* env, const std::string& utf8);
