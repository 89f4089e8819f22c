#pragma once
// Frame animation: a sprite shows each frame of an animation for its delay,
// `loops` times over. When it ends the sprite keeps the last frame unless the
// animation asks for the original one back.
#include <memory>
#include <vector>

#include "engine/action/Action.h"
#include "engine/base/Geometry.h"

namespace engine {

class Texture;

struct AnimationFrame {
    Texture* texture = nullptr;
    Rect rect;
};

class Animation {
public:
    static std::unique_ptr<Animation> create() { return std::make_unique<Animation>(); }
    void addSpriteFrameWithTexture(Texture* texture, const Rect& rect) { frames_.push_back({texture, rect}); }
    void setDelayPerUnit(float seconds) { delay_ = seconds; }
    void setLoops(int loops) { loops_ = loops; }
    void setRestoreOriginalFrame(bool on) { restore_ = on; }
    const std::vector<AnimationFrame>& frames() const { return frames_; }
    float delayPerUnit() const { return delay_; }
    int loops() const { return loops_; }
    bool restoreOriginalFrame() const { return restore_; }
    // One pass of every frame, times the loops.
    double duration() const;

private:
    std::vector<AnimationFrame> frames_;
    float delay_ = 0;
    int loops_ = 1;
    bool restore_ = false;
};

class Animate : public IntervalAction {
public:
    explicit Animate(std::unique_ptr<Animation> animation);
    static std::unique_ptr<Animate> create(std::unique_ptr<Animation> animation) {
        return std::make_unique<Animate>(std::move(animation));
    }
    const Animation& animation() const { return *animation_; }
    void start(Node* target) override;
    void update(double p) override;
    // The frame shown at progress p (0 .. frames x loops - 1, modulo frames).
    int frameAt(double p) const;

private:
    std::unique_ptr<Animation> animation_;
    AnimationFrame original_;
    int shown_ = -1;
};

}  // namespace engine
