/*
 * Scrolls a child container by moving its y, through a drag, a fling, a bounce back or a wheel
 * step. Touch callbacks, registered in onEnter and removed in onExit, move the container directly
 * and record samples. On release the samples give a speed, and startAutoScroll gets a target, as
 * it does from scrollBy. It runs one tagged action on the view itself, so a new touch or step can
 * replace it. In-bounds positions run from minContainerY(), where the top of the content shows, up
 * to 0, where its bottom shows.
 */
#include "engine/scene/ScrollView.h"

#include <algorithm>
#include <cmath>

#include "engine/action/Action.h"
#include "engine/director/Director.h"

namespace engine {

namespace {

constexpr int kAutoScrollTag = 0x5C011;
// How far a fling carries: speed x this many seconds, eased out over kFlingTime.
constexpr double kFlingCarry = 0.25;
constexpr double kFlingTime = 0.8;
constexpr double kBounceTime = 0.3;
constexpr double kStepTime = 0.15;
// Samples older than this at release do not count towards the fling.
constexpr double kSampleWindow = 0.1;
// Dragging past an edge with bounce moves the container by this share of the finger.
constexpr float kOverscrollResistance = 0.4f;
constexpr float kBarWidth = 5;
constexpr float kBarInset = 3;

// Moves the container's y to a target, easing out (cubic).
class AutoScroll : public IntervalAction {
public:
    AutoScroll(double duration, Node* container, float to) : IntervalAction(duration), container_(container), to_(to) {}
    void start(Node* target) override {
        IntervalAction::start(target);
        from_ = container_->getPositionY();
    }
    void update(double p) override {
        // Fast at first, slow at the end: at p = 0.5, e = 1 - 0.125 = 0.875 of the way.
        const double e = 1.0 - std::pow(1.0 - p, 3.0);
        container_->setPositionY(static_cast<float>(from_ + (to_ - from_) * e));
    }

private:
    Node* container_;
    float from_ = 0, to_;
};

}  // namespace

ScrollView::ScrollView() {
    auto container = Node::create();
    container_ = Node::addChild(std::move(container));
}

ScrollView::~ScrollView() = default;

void ScrollView::setContentSize(Size s) {
    Node::setContentSize(s);
    // Only a container shorter than the view is resized; a taller one keeps its size and just has
    // its y clamped to the new range.
    if (container_ && container_->getContentSize().height < s.height) container_->setContentSize(s);
    if (container_) container_->setPositionY(clampY(container_->getPositionY()));
}

void ScrollView::setInnerContainerSize(Size s) {
    const Size view = getContentSize();
    container_->setContentSize({std::max(s.width, view.width), std::max(s.height, view.height)});
    container_->setPositionY(clampY(container_->getPositionY()));
}

Size ScrollView::getInnerContainerSize() const { return container_->getContentSize(); }

void ScrollView::setInnerContainerPosition(Vec2 p) { container_->setPosition(p.x, clampY(p.y)); }

Vec2 ScrollView::getInnerContainerPosition() const { return container_->getPosition(); }

float ScrollView::minContainerY() const {
    // A view of 400 over content of 1000 gives -600. The cap at 0 covers shorter content and keeps
    // the lower bound from passing the upper one, which std::clamp requires.
    return std::min(0.0f, getContentSize().height - container_->getContentSize().height);
}

float ScrollView::clampY(float y) const { return std::clamp(y, minContainerY(), maxContainerY()); }

void ScrollView::stopAutoScroll() {
    stopActionByTag(kAutoScrollTag);
    autoScrollUntil_ = -1;
}

bool ScrollView::isAutoScrolling() const {
    // The end time is not reset when the action finishes, so it is compared with the clock. The
    // action count catches a scroll ended early by stopAllActions, which leaves that time in the
    // future.
    return autoScrollUntil_ >= Director::get().now() && getNumberOfRunningActions() > 0;
}

void ScrollView::startAutoScroll(float targetY, double duration) {
    stopAutoScroll();
    // Under half a unit the container jumps to the target and no action is started.
    if (std::fabs(targetY - container_->getPositionY()) < 0.5f) {
        container_->setPositionY(targetY);
        return;
    }
    auto action = std::make_unique<AutoScroll>(duration, container_, targetY);
    action->setTag(kAutoScrollTag);
    runAction(std::move(action));
    autoScrollUntil_ = Director::get().now() + duration;
    autoScrollTarget_ = targetY;
}

bool ScrollView::scrollBy(float dy) {
    if (dragging_) return false;
    // Two quick steps of 60 from -600 aim at -540, then -480, even if the second comes before the
    // first has finished.
    const float from = isAutoScrolling() ? autoScrollTarget_ : container_->getPositionY();
    const float target = clampY(from + dy);
    if (std::fabs(target - from) < 0.5f) return false;
    startAutoScroll(target, kStepTime);
    return true;
}

Rect ScrollView::clipRect() const {
    const Size s = getContentSize();
    return {0, 0, s.width, s.height};
}

void ScrollView::drawOverChildren(render::Renderer& renderer, const AffineTransform& world, float opacity) {
    const Size view = getContentSize();
    const float inner = container_->getContentSize().height;
    // Past this check the content is taller than the view, so the divisions below by inner and
    // range cannot be by zero.
    if (!scrollBar_ || inner <= view.height + 0.5f || view.height <= 0) return;
    const float track = view.height - 2 * kBarInset;
    // The bar's share of the track is the view's share of the content: 394 * 400 / 1000 = 157.6,
    // but at least 20.
    const float length = std::max(20.0f, track * view.height / inner);
    const float range = inner - view.height;
    // 0 at the bottom of the list, 1 at its top.
    const float shown = std::clamp(-container_->getPositionY() / range, 0.0f, 1.0f);
    const float y0 = kBarInset + (track - length) * (1.0f - shown);
    const float x1 = view.width - kBarInset, x0 = x1 - kBarWidth;
    const auto alpha = static_cast<uint8_t>(std::lround(140 * std::clamp(opacity, 0.0f, 1.0f)));
    renderer.fillPolygon({{x0, y0}, {x1, y0}, {x1, y0 + length}, {x0, y0 + length}}, world, {60, 60, 60, alpha});
}

bool ScrollView::touchBegan(Touch* touch) {
    if (!touchEnabled_ || !isVisible()) return false;
    for (const Node* n = getParent(); n; n = n->getParent())
        if (!n->isVisible()) return false;
    const Vec2 local = convertToNodeSpace(touch->getLocation());
    if (!clipRect().containsPoint(local)) return false;
    // A touch catches a moving list where it is; left running, the action would fight the finger
    // over y.
    stopAutoScroll();
    dragging_ = true;
    lastY_ = local.y;
    sampleCount_ = 0;
    samples_[sampleCount_++] = {Director::get().now(), container_->getPositionY()};
    return true;
}

void ScrollView::touchMoved(Touch* touch) {
    if (!dragging_) return;
    const float y = convertToNodeSpace(touch->getLocation()).y;
    float dy = y - lastY_;
    lastY_ = y;
    const float current = container_->getPositionY();
    float next = current + dy;
    // With bounce, the whole step that ends outside is scaled: from y = 0, a drag of 10 moves the
    // container by 4.
    if (next < minContainerY() || next > maxContainerY()) {
        if (!bounce_) {
            next = clampY(next);
        } else {
            // Past an edge the list follows the finger reluctantly.
            dy *= kOverscrollResistance;
            next = current + dy;
        }
    }
    container_->setPositionY(next);
    if (sampleCount_ == 8) {
        // The buffer is full, so the oldest sample drops out and the rest stay in time order.
        std::move(samples_ + 1, samples_ + 8, samples_);
        --sampleCount_;
    }
    samples_[sampleCount_++] = {Director::get().now(), next};
}

void ScrollView::touchEnded(Touch* touch) {
    if (!dragging_) return;
    // Applies the release point and adds a sample for this moment, so a finger held still before
    // lifting gives little or no speed.
    touchMoved(touch);
    dragging_ = false;
    const double now = Director::get().now();
    float speed = 0;
    int first = sampleCount_ - 1;
    while (first > 0 && now - samples_[first - 1].t <= kSampleWindow) --first;
    const Sample& a = samples_[first];
    const Sample& b = samples_[sampleCount_ - 1];
    // A lone sample, or samples at the same time, leave the speed at 0 instead of dividing by
    // zero.
    if (b.t - a.t > 1e-6) speed = static_cast<float>((b.y - a.y) / (b.t - a.t));

    const float y = container_->getPositionY();
    // A list released past an edge only bounces back; its speed is ignored.
    if (y < minContainerY() || y > maxContainerY()) {
        startAutoScroll(clampY(y), kBounceTime);
        return;
    }
    if (std::fabs(speed) < 1) return;
    // A speed of 500 units a second carries the list 125 further, cut short at an edge.
    const float target = clampY(y + static_cast<float>(speed * kFlingCarry));
    startAutoScroll(target, kFlingTime);
}

void ScrollView::onEnter() {
    Node::onEnter();
    auto listener = TouchListener::create();
    listener->setSwallowTouches(false);
    listener->onTouchBegan = [this](Touch* t) { return touchBegan(t); };
    listener->onTouchMoved = [this](Touch* t) { touchMoved(t); };
    listener->onTouchEnded = [this](Touch* t) { touchEnded(t); };
    listener_ = Director::get().events().addTouchListener(std::move(listener), this);
}

void ScrollView::onExit() {
    if (listener_) Director::get().events().removeListener(listener_);
    listener_ = nullptr;
    // With the listener gone no touch end will arrive, and a drag left on would make scrollBy
    // refuse each step.
    dragging_ = false;
    Node::onExit();
}

}  // namespace engine
