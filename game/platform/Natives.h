#pragma once
// What the platform side may call in the game, without any JNI in sight. The
// exported JNI natives are one-line wrappers over these; the desktop platform
// side calls them directly. All of them run game code at once on the calling
// thread, which must be the engine's.
#include <array>
#include <cstdint>
#include <string>

namespace natives {

// The application information: six texts (UTF-8) and two numbers replace
// AppManager's app_info, app_info_value1 and app_info_value2. Nothing else happens.
void callAppInfo(const std::array<std::string, 6>& texts, int value1, int value2);
// Hands a result code to the running screen's "mainlayer"; during a scene change
// there is none, and the value is dropped (and logged).
void onSendIntValue(int value);
// Ends the engine's main loop: the application finishes.
void appFinish();
int getIntValue(int key);
int64_t getInt64Value(int key);
std::string getStringValue(int key);
void googleLoginSuccess();
// A negative first value asks for a plain save.
void achieveSyncComplete(int a, int b);

}  // namespace natives
