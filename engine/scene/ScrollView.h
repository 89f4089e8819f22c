#pragma once
// A vertical scroll view: its children live in an inner container that the
// player drags and flings inside the view's rectangle, which clips them. It
// never swallows a touch, and claims only touches that begin inside its clip,
// so the layer under it may claim the same touch. Without bounce the container
// never leaves its bounds. Setting the inner size keeps the container where it
// is, moving it only as far as needed to stay in bounds.
#include <memory>

#include "engine/input/EventDispatcher.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Node.h"

namespace engine {

class ScrollView : public Node, public render::ClippingNode {
public:
    enum class Direction { Vertical };

    ScrollView();
    ~ScrollView() override;
    static std::unique_ptr<ScrollView> create() { return std::make_unique<ScrollView>(); }
    const char* className() const override { return "ScrollView"; }

    // The view's size is its content size (the clip).
    void setContentSize(Size s) override;
    void setDirection(Direction d) { direction_ = d; }
    Direction getDirection() const { return direction_; }
    void setBounceEnabled(bool on) { bounce_ = on; }
    bool isBounceEnabled() const { return bounce_; }
    void setScrollBarEnabled(bool on) { scrollBar_ = on; }
    bool isScrollBarEnabled() const { return scrollBar_; }
    void setTouchEnabled(bool on) { touchEnabled_ = on; }
    bool isTouchEnabled() const { return touchEnabled_; }

    // Children of the scroll view go into this container.
    Node* getInnerContainer() const { return container_; }
    void setInnerContainerSize(Size s);
    Size getInnerContainerSize() const;
    void setInnerContainerPosition(Vec2 p);
    Vec2 getInnerContainerPosition() const;
    // The container's lowest and highest y (bottom-most and top-most scroll positions).
    float minContainerY() const;
    float maxContainerY() const { return 0; }

    // Stops a running fling or bounce; the container stays where it is.
    void stopAutoScroll();
    // A mouse wheel's step: the container's y moves by dy, eased over a moment,
    // never past its ends and with no fling after it, so one step is always the
    // same distance. Steps taken while one runs add to where it is going. Not
    // while a finger drags the list; false when nothing moves.
    bool scrollBy(float dy);
    bool isAutoScrolling() const;
    bool isDragging() const { return dragging_; }

    // Implements render::ClippingNode.
    Rect clipRect() const override;
    void drawOverChildren(render::Renderer& renderer, const AffineTransform& world, float opacity) override;

    void onEnter() override;
    void onExit() override;

private:
    bool touchBegan(Touch* touch);
    void touchMoved(Touch* touch);
    void touchEnded(Touch* touch);
    void startAutoScroll(float targetY, double duration);
    float clampY(float y) const;

    Node* container_ = nullptr;
    Direction direction_ = Direction::Vertical;
    bool bounce_ = true;
    bool scrollBar_ = true;
    bool touchEnabled_ = true;
    TouchListener* listener_ = nullptr;
    bool dragging_ = false;
    float lastY_ = 0;
    // Recent drag samples (time, y) for the fling's speed.
    struct Sample {
        double t;
        float y;
    };
    Sample samples_[8] = {};
    int sampleCount_ = 0;
    double autoScrollUntil_ = -1;
    float autoScrollTarget_ = 0;
};

}  // namespace engine
