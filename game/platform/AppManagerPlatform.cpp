// AppManager's side of the platform bridge: the values the platform side asks for
// by key, the sign-in and achievement answers, and the advertisement wrappers the
// screens call. The quiz teaser (key 1000 of getStringValue) is the quiz's own:
// quiz/AppManagerTeaser.cpp.
#include "engine/base/Clock.h"
#include "game/core/AppManager.h"
#include "game/platform/PPlatformAddon.h"

namespace {

constexpr int kKeyNotify = 1000;
constexpr int kKeyDays = 1001;
constexpr int kKeyNow = 1001;
constexpr int kSecondsPerDay = 86400;

int64_t nowSeconds() { return engine::CalendarClock::get().nowSeconds(); }

}  // namespace

int AppManager::getIntValue(int key) const {
    if (key == kKeyNotify) return opt_notify();
    if (key == kKeyDays) {
        // The difference is taken on its low 32 bits, as the platform has always
        // received it; a record from the future gives negative days.
        const uint64_t difference = static_cast<uint64_t>(nowSeconds()) - start_time();
        const auto elapsed = static_cast<int32_t>(static_cast<uint32_t>(difference));
        return elapsed / kSecondsPerDay;
    }
    return 0;
}

int64_t AppManager::getInt64Value(int key) const { return key == kKeyNow ? nowSeconds() : 0; }

// Sign-in and achievements have nothing to keep in the game.
void AppManager::googleLoginSuccess() {}
void AppManager::setAchivementServer(int /*a*/, int /*b*/) {}

void AppManager::setRequestAD() { PPlatformAddon::LoadADFront(); }
void AppManager::setBannerAD() { PPlatformAddon::ShowBannerAD(); }
void AppManager::hideBannerAD() { PPlatformAddon::HideBannerAD(); }
