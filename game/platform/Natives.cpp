#include "platform/Natives.h"

#include "core/AppManager.h"
#include "core/Navigation.h"
#include "engine/base/Clock.h"
#include "engine/director/Director.h"

namespace {

constexpr int kKeyNotify = 1000;
constexpr int kKeyDays = 1001;
constexpr int kKeyNow = 1001;
constexpr int kSecondsPerDay = 86400;

int64_t nowSeconds() { return engine::CalendarClock::get().nowSeconds(); }

}  // namespace

// --- The values the platform side asks for --------------------------------------

int AppManager::getIntValue(int key) {
    if (key == kKeyNotify) return opt_notify();
    if (key == kKeyDays) {
        // The difference is taken on its low 32 bits, as the platform has always
        // received it; a record from the future gives negative days.
        const auto elapsed = static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(nowSeconds()) - start_time()));
        return elapsed / kSecondsPerDay;
    }
    return 0;
}

int64_t AppManager::getInt64Value(int key) { return key == kKeyNow ? nowSeconds() : 0; }

// Sign-in and achievements have nothing to keep in the game.
void AppManager::googleLoginSuccess() {}
void AppManager::setAchivementServer(int /*a*/, int /*b*/) {}

// --- The natives' cores ------------------------------------------------------------

namespace natives {

void callAppInfo(const std::array<std::string, 6>& texts, int value1, int value2) {
    AppManager* app = AppManager::GetInstance();
    app->app_info.text = texts;
    app->app_info_value1 = value1;
    app->app_info_value2 = value2;
}

void onSendIntValue(int value) { DeliverIntValue(value); }

void appFinish() { engine::Director::get().end(); }

int getIntValue(int key) { return AppManager::GetInstance()->getIntValue(key); }

int64_t getInt64Value(int key) { return AppManager::GetInstance()->getInt64Value(key); }

std::string getStringValue(int key) { return AppManager::GetInstance()->getStringValue(key); }

void googleLoginSuccess() { AppManager::GetInstance()->googleLoginSuccess(); }

void achieveSyncComplete(int a, int b) {
    AppManager* app = AppManager::GetInstance();
    if (a < 0)
        app->Save();
    else
        app->setAchivementServer(a, b);
}

}  // namespace natives
