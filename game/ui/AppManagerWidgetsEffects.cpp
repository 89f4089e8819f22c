// Small effects: the camera flash that ends a screenshot share, widgets that
// slide in, a breathing scale, and numbers that fly off and fade.
#include <string>

#include "engine/action/Action.h"
#include "game/core/AppManager.h"
#include "game/core/ScreenKit.h"
#include "game/platform/PPlatformAddon.h"
#include "game/platform/SoundTable.h"
#include "game/ui/CDraw.h"

namespace {

}  // namespace

// Shows the flash, plays the share sound and opens the platform's share once the flash has faded.
// The share hangs on the flash's own action, so without a flash sprite the sound plays but nothing
// is shared.
engine::Sprite* AppManager::makeCameraAction(engine::Node* parent, const std::string& path) {
    CDraw* draw = CDraw::GetInstance();
    // A quarter-size white picture at scale 4 covers the whole screen.
    engine::Sprite* flash =
        draw->createSpriteWithTexture(parent, draw->GetTexture(kMenuDir, "white.png"),
                                      engine::Rect(0, 0, 270, 480), engine::Vec2(270, 480), ALIGN_CENTER, true, 4.0f);
    if (flash) {
        flash->runAction(engine::Sequence::create(
            engine::FadeOut::create(0.3),
            engine::CallFunc::create(Guarded(flash, [this, flash, path] { onEndCameraAction(flash, path); }))));
    }
    PlayEff(kSoundShare, false);
    return flash;
}

void AppManager::onEndCameraAction(engine::Node* /*node*/, const std::string& path) {
    PPlatformAddon::CallAppShareWithImage(path.c_str());
}

// Doesn't hide the sprite itself: the caller creates it hidden if it shouldn't be seen during the
// delay.
void AppManager::set_delay_and_move_widget(engine::Node* sprite, float delay, engine::Vec2 target) {
    if (!sprite) return;
    sprite->runAction(engine::Sequence::create(engine::DelayTime::create(delay), engine::Show::create(),
                                               engine::EaseOut::create(engine::MoveTo::create(0.3, target), 3.0)));
}

// Loops for ever between two scales. The starting scale isn't set here, so a sprite that doesn't
// begin at scale2 moves differently in the first round.
void AppManager::make_action_updown(engine::Node* sprite, float time1, float scale1, float time2, float scale2) {
    if (!sprite) return;
    sprite->runAction(engine::RepeatForever::create(
        engine::Sequence::create(engine::ScaleTo::create(time1, scale1), engine::ScaleTo::create(time2, scale2))));
}

// Hides the node, then shows, moves, fades and removes it. The node removes itself, so callers
// mustn't hold on to the pointer after the delay, move and fade times have passed.
void AppManager::make_ani_img_num(engine::Node* node, float delay, float move_time, engine::Vec2 target,
                                  float fade_time) {
    if (!node) return;
    node->setVisible(false);
    node->runAction(engine::Sequence::create(engine::DelayTime::create(delay), engine::Show::create(),
                                             engine::MoveTo::create(move_time, target),
                                             engine::FadeOut::create(fade_time), engine::RemoveSelf::create()));
}
