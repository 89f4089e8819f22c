// Toasts: a dark plate with one white line that fades in, stays and fades out.
// Every plate is independent; two shown together lie on top of each other.
#include <string>

#include "engine/action/Action.h"
#include "engine/director/Director.h"
#include "engine/scene/Label.h"
#include "game/core/AppManager.h"
#include "game/core/ScreenKit.h"
#include "game/platform/MessageCodes.h"
#include "game/ui/CDraw.h"
#include "game/ui/ToastQueue.h"

namespace {

constexpr int kToastZ = 90000;
constexpr float kFadeTime = 0.2f;
constexpr float kSetToastDelay = 0.15f;
constexpr int kVideoToastY = 260;
constexpr float kVideoToastHold = 1.6f;

// Video result codes, as the platform side sends them.
// Reward kinds of a watched video.
constexpr int kRewardSearchAgain = 1;
constexpr int kRewardCoins = 2;

}  // namespace

const char* AppManager::toastText(int code, int kind) {
    switch (code) {
        case kVideoNoNetwork: return "네트워크 연결을 확인하라옹!";
        case kVideoNotLoaded: return "동영상을 불러오지 못했습니다.";
        case kVideoCancelled: return "시청이 취소됐다옹!";
        case kVideoWatched:
            if (kind == kRewardSearchAgain) return "재탐색 완료!";
            if (kind == kRewardCoins) return "동전 획득!";
            return "비디오시청 완료";
        default: return nullptr;
    }
}

engine::Sprite* AppManager::showImgToast(engine::Node* parent, const char* text, int y, float hold, float delay) {
    if (!parent || !text) return nullptr;
    CDraw* draw = CDraw::GetInstance();
    engine::Sprite* plate = draw->createSpriteWithTexture(parent, draw->GetTexture(kMenuDir, "toast.png"),
                                                          engine::Rect(0, 0, 540, 100), ALIGN_CENTER, -1, kToastZ,
                                                          true, 1.0f);
    if (!plate) return nullptr;
    plate->setPosition(270, static_cast<float>(y));
    plate->setCascadeOpacityEnabled(true);
    plate->setOpacity(0);

    engine::Label* label =
        draw->DrawText(plate, text, 270, 50, kFont, 20, engine::Color4B{255, 255, 255, 255}, ALIGN_CENTER);
    if (label) {
        label->setDimensions(420, 48);
        label->setAlignment(engine::TextHAlignment::Center, engine::TextVAlignment::Center);
    }

    // Noted when it appears, so a toast whose scene leaves during its delay was never shown.
    auto noted = Guarded(plate, [shown = std::string(text)] { ToastQueue::noteShown(shown); });
    plate->runAction(engine::Sequence::create(
        engine::DelayTime::create(delay), engine::CallFunc::create(std::move(noted)),
        engine::Spawn::create(engine::Show::create(), engine::FadeIn::create(kFadeTime)),
        engine::DelayTime::create(hold), engine::FadeOut::create(kFadeTime), engine::RemoveSelf::create()));
    return plate;
}

void AppManager::setToast(int code, int kind) {
    engine::Scene* scene = engine::Director::get().getRunningScene();
    if (!scene) return;
    CDraw::GetInstance()->delay_and_callfunc(
        scene, kSetToastDelay, Guarded(scene, [this, code, kind] { onToast(code, kind); }), false, 0.0f);
}

void AppManager::onToast(int code, int kind) {
    const char* text = toastText(code, kind);
    if (!text) return;
    engine::Scene* scene = engine::Director::get().getRunningScene();
    if (scene) showImgToast(scene, text, kVideoToastY, kVideoToastHold, 0.0f);
}
