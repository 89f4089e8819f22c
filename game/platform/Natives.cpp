/*
 * Forwards calls from the platform side to the AppManager singleton, the value delivery function
 * and the director, keeping no state here. Answers to getter calls return directly, while result
 * codes travel on through DeliverIntValue.
 */
#include "game/platform/Natives.h"

#include "engine/director/Director.h"
#include "game/core/AppManager.h"
#include "game/core/Navigation.h"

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
    // Zero goes the achievement way, as only values below zero save; b is ignored when saving.
    if (a < 0)
        app->Save();
    else
        app->setAchivementServer(a, b);
}

}  // namespace natives
