/*
 * Plays a list of frames on a Sprite by turning progress into a frame index. start records the
 * picture to go back to, update swaps the picture when the index changes, and any other kind of
 * node is left untouched.
 */
#include "engine/action/Animate.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Sprite.h"

namespace engine {

double Animation::duration() const {
    // Four frames of 0.1 s played twice last 0.8 s. A negative loop count gives 0.
    return static_cast<double>(delay_) * static_cast<double>(frames_.size()) * std::max(0, loops_);
}

Animate::Animate(std::unique_ptr<Animation> animation)
    : IntervalAction(animation ? animation->duration() : 0),
      animation_(animation ? std::move(animation) : Animation::create()) {}

void Animate::start(Node* target) {
    IntervalAction::start(target);
    // No index equals -1, so the first update sets a frame even on a repeated run.
    shown_ = -1;
    if (auto* sprite = dynamic_cast<Sprite*>(target)) original_ = {sprite->getTexture(), sprite->getTextureRect()};
}

int Animate::frameAt(double p) const {
    const int n = static_cast<int>(animation_->frames().size());
    if (n == 0) return -1;
    const int total = n * std::max(1, animation_->loops());
    // A hair of slack: frame k starts exactly at k delays, not one frame later.
    const int step = std::clamp(static_cast<int>(std::floor(p * total + 1e-6)), 0, total - 1);
    return step % n;
}

void Animate::update(double p) {
    auto* sprite = dynamic_cast<Sprite*>(target());
    if (!sprite) return;
    if (p >= 1.0 && animation_->restoreOriginalFrame()) {
        sprite->setSpriteFrame(original_.texture, original_.rect);
        return;
    }
    const int frame = frameAt(p);
    if (frame < 0 || frame == shown_) return;
    shown_ = frame;
    const AnimationFrame& f = animation_->frames()[static_cast<size_t>(frame)];
    sprite->setSpriteFrame(f.texture, f.rect);
}

}  // namespace engine
