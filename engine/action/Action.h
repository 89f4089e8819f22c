/*
 * Defines the actions that animate or change a node over time, and the contract they share: start
 * binds a target, then advance is called with the total time since that start until it returns
 * true. Interval actions turn that time into a progress value for update, instant ones execute
 * once, and composites and easings own inner actions and drive them. Ownership runs down the tree
 * through unique_ptr, while target and root are plain pointers. A tree runs one playback at a
 * time, since its progress is stored in the actions themselves.
 */
#pragma once
// Timed actions. Time is absolute: an action remembers the frame time at which
// it started and is advanced to `elapsed = (now - start)`; it finishes in the
// first frame where elapsed >= duration - kTimeEpsilon, with its progress set to
// exactly 1. Composites hand each child its own elapsed time (child i of a
// sequence starts at the sum of the durations before it, pass n of a repeat at
// n periods), so long chains do not drift.
#include <functional>
#include <memory>
#include <vector>

#include "engine/base/Geometry.h"

namespace engine {

class Node;

// Slack for rounding in times built by adding and multiplying doubles. Without it, an action whose
// end falls exactly on a frame could be put off to the next one.
constexpr double kTimeEpsilon = 1e-6;

// A subclass that overrides start must still reach Action::start, or target_ stays unset.
class Action {
public:
    virtual ~Action() = default;

    // Seconds; a negative value means "never ends" (repeat for ever).
    virtual double duration() const = 0;
    // Called when the action (or its place in a composite) begins; captures start values.
    virtual void start(Node* target);
    // Moves the action to `elapsed` seconds after its start; true when it has finished.
    virtual bool advance(double elapsed) = 0;

    Node* target() const { return target_; }
    void setTag(int tag) { tag_ = tag; }
    int tag() const { return tag_; }

    // Stopping is visible to a composite in the middle of stepping its children.
    void markStopped() { stopped_ = true; }
    // With a root set, only the root's flag counts, so marking a nested child as stopped has no
    // effect on the result.
    bool isStopped() const { return root_ ? root_->stopped_ : stopped_; }
    // Must be called before start, because composites pass the root on to their children from
    // there or while stepping them.
    void setRoot(Action* root) { root_ = root; }

protected:
    // Not owned, and nothing here notices when the node is destroyed, so the action must be
    // stopped before that happens.
    Node* target_ = nullptr;
    Action* root_ = nullptr;

private:
    // Actions that were never tagged all share -1, so a search for -1 matches them too.
    int tag_ = -1;
    bool stopped_ = false;
};

// An action with a duration and an update by progress p in [0, 1].
class IntervalAction : public Action {
public:
    // A negative duration becomes 0 here, so an interval action can't be endless; that meaning is
    // left to composites.
    explicit IntervalAction(double duration) : duration_(duration < 0 ? 0 : duration) {}
    double duration() const override { return duration_; }
    bool advance(double elapsed) override;
    virtual void update(double p) = 0;

private:
    double duration_;
};

// Changes nothing on the node and only lets time pass, which makes it the gap between steps of a
// Sequence.
class DelayTime : public IntervalAction {
public:
    explicit DelayTime(double d) : IntervalAction(d) {}
    static std::unique_ptr<DelayTime> create(double d) { return std::make_unique<DelayTime>(d); }
    void update(double) override {}
};

// Instant actions run once, in the first step that reaches them.
class InstantAction : public Action {
public:
    double duration() const override { return 0; }
    bool advance(double) override;
    virtual void execute() = 0;
    void start(Node* target) override;

private:
    // Cleared by start, so an instant action inside a Repeat runs once in each pass.
    bool done_ = false;
};

// An empty function is accepted and does nothing.
class CallFunc : public InstantAction {
public:
    explicit CallFunc(std::function<void()> fn) : fn_(std::move(fn)) {}
    static std::unique_ptr<CallFunc> create(std::function<void()> fn) {
        return std::make_unique<CallFunc>(std::move(fn));
    }
    void execute() override;

private:
    std::function<void()> fn_;
};

class Show : public InstantAction {
public:
    static std::unique_ptr<Show> create() { return std::make_unique<Show>(); }
    void execute() override;
};

class Hide : public InstantAction {
public:
    static std::unique_ptr<Hide> create() { return std::make_unique<Hide>(); }
    void execute() override;
};

class RemoveSelf : public InstantAction {
public:
    static std::unique_ptr<RemoveSelf> create() { return std::make_unique<RemoveSelf>(); }
    void execute() override;
};

// Runs its steps one after another. A step that overruns its planned slot holds back the next,
// because the cursor moves only when advance returns true.
class Sequence : public Action {
public:
    explicit Sequence(std::vector<std::unique_ptr<Action>> steps);
    template <class... A>
    static std::unique_ptr<Sequence> create(std::unique_ptr<A>... steps) {
        // Filled by push_back because an initializer list would have to copy its elements, and
        // unique_ptr can't be copied. The comma fold keeps the argument order.
        std::vector<std::unique_ptr<Action>> v;
        (v.push_back(std::move(steps)), ...);
        return std::make_unique<Sequence>(std::move(v));
    }
    static std::unique_ptr<Sequence> create(std::vector<std::unique_ptr<Action>> steps) {
        return std::make_unique<Sequence>(std::move(steps));
    }
    double duration() const override { return duration_; }
    void start(Node* target) override;
    bool advance(double elapsed) override;

private:
    std::vector<std::unique_ptr<Action>> steps_;
    // Planned start of each step in seconds, parallel to steps_. Worked out once in the
    // constructor, so a later change to a child's duration doesn't move it.
    std::vector<double> offsets_;
    double duration_ = 0;
    size_t current_ = 0;
    // Tells whether the step at current_ has had its start call; reset each time the cursor moves.
    bool currentStarted_ = false;
};

// Runs its parts side by side from one common start and finishes when the last of them has
// finished.
class Spawn : public Action {
public:
    explicit Spawn(std::vector<std::unique_ptr<Action>> parts);
    template <class... A>
    static std::unique_ptr<Spawn> create(std::unique_ptr<A>... parts) {
        std::vector<std::unique_ptr<Action>> v;
        (v.push_back(std::move(parts)), ...);
        return std::make_unique<Spawn>(std::move(v));
    }
    double duration() const override { return duration_; }
    void start(Node* target) override;
    bool advance(double elapsed) override;

private:
    std::vector<std::unique_ptr<Action>> parts_;
    // One flag per part, in the same order as parts_, and reset on every start.
    std::vector<bool> done_;
    double duration_ = 0;
};

// Repeats `times` passes; times < 0 repeats for ever.
class Repeat : public Action {
public:
    Repeat(std::unique_ptr<Action> inner, int times);
    static std::unique_ptr<Repeat> create(std::unique_ptr<Action> inner, int times) {
        return std::make_unique<Repeat>(std::move(inner), times);
    }
    double duration() const override;
    void start(Node* target) override;
    bool advance(double elapsed) override;

private:
    std::unique_ptr<Action> inner_;
    int times_;
    // Passes completed so far. Multiplied by the period, it gives the start of the running pass.
    int pass_ = 0;
    bool innerStarted_ = false;
};

// Finishes only by being stopped, so a step placed after it in a Sequence isn't reached.
class RepeatForever : public Repeat {
public:
    explicit RepeatForever(std::unique_ptr<Action> inner) : Repeat(std::move(inner), -1) {}
    static std::unique_ptr<RepeatForever> create(std::unique_ptr<Action> inner) {
        return std::make_unique<RepeatForever>(std::move(inner));
    }
};

// Runs the inner action `speed` times as fast.
class Speed : public Action {
public:
    Speed(std::unique_ptr<Action> inner, double speed) : inner_(std::move(inner)), speed_(speed) {}
    static std::unique_ptr<Speed> create(std::unique_ptr<Action> inner, double speed) {
        return std::make_unique<Speed>(std::move(inner), speed);
    }
    double duration() const override;
    void start(Node* target) override;
    bool advance(double elapsed) override;
    // The factor applies to the whole time since the start, not just to the time after the change.
    void setSpeed(double s) { speed_ = s; }

private:
    std::unique_ptr<Action> inner_;
    double speed_;
};

// --- property tweens -----------------------------------------------------------

class MoveTo : public IntervalAction {
public:
    MoveTo(double d, Vec2 to) : IntervalAction(d), to_(to) {}
    static std::unique_ptr<MoveTo> create(double d, Vec2 to) { return std::make_unique<MoveTo>(d, to); }
    void start(Node* target) override;
    void update(double p) override;

protected:
    // from_ is read from the node at start, so the same action can begin from wherever the node
    // then is.
    Vec2 from_, to_;
};

class MoveBy : public MoveTo {
public:
    // The empty goal is a placeholder. The real one depends on the start position and is set in
    // start.
    MoveBy(double d, Vec2 by) : MoveTo(d, {}), by_(by) {}
    static std::unique_ptr<MoveBy> create(double d, Vec2 by) { return std::make_unique<MoveBy>(d, by); }
    void start(Node* target) override;

private:
    Vec2 by_;
};

class ScaleTo : public IntervalAction {
public:
    // One factor for both axes.
    ScaleTo(double d, float s) : IntervalAction(d), toX_(s), toY_(s) {}
    ScaleTo(double d, float sx, float sy) : IntervalAction(d), toX_(sx), toY_(sy) {}
    static std::unique_ptr<ScaleTo> create(double d, float s) { return std::make_unique<ScaleTo>(d, s); }
    static std::unique_ptr<ScaleTo> create(double d, float sx, float sy) {
        return std::make_unique<ScaleTo>(d, sx, sy);
    }
    void start(Node* target) override;
    void update(double p) override;

private:
    float fromX_ = 1, fromY_ = 1, toX_, toY_;
};

class RotateTo : public IntervalAction {
public:
    RotateTo(double d, float deg) : IntervalAction(d), to_(deg) {}
    static std::unique_ptr<RotateTo> create(double d, float deg) { return std::make_unique<RotateTo>(d, deg); }
    void start(Node* target) override;
    void update(double p) override;

private:
    float from_ = 0, to_;
};

// Adds to the angle found at start, so repeated passes keep turning, whereas a repeated RotateTo
// would stay at its goal.
class RotateBy : public IntervalAction {
public:
    RotateBy(double d, float deg) : IntervalAction(d), by_(deg) {}
    static std::unique_ptr<RotateBy> create(double d, float deg) { return std::make_unique<RotateBy>(d, deg); }
    void start(Node* target) override;
    void update(double p) override;

private:
    float from_ = 0, by_;
};

class FadeTo : public IntervalAction {
public:
    FadeTo(double d, uint8_t to) : IntervalAction(d), to_(to) {}
    static std::unique_ptr<FadeTo> create(double d, uint8_t to) { return std::make_unique<FadeTo>(d, to); }
    void start(Node* target) override;
    void update(double p) override;

private:
    uint8_t from_ = 255, to_;
};

// Fades from the opacity the node has at start, not from 0, so a node that is already opaque shows
// no change.
class FadeIn : public FadeTo {
public:
    explicit FadeIn(double d) : FadeTo(d, 255) {}
    static std::unique_ptr<FadeIn> create(double d) { return std::make_unique<FadeIn>(d); }
};

// Leaves the node at opacity 0 without touching its visible flag, so Hide must follow if that flag
// matters.
class FadeOut : public FadeTo {
public:
    explicit FadeOut(double d) : FadeTo(d, 0) {}
    static std::unique_ptr<FadeOut> create(double d) { return std::make_unique<FadeOut>(d); }
};

// Calls `fn(p)` with the progress; the base of custom tweens (frame animation, counters).
class Tween : public IntervalAction {
public:
    // The function gets the target as well as the progress. The last call passes exactly 1, but
    // under an elastic ease earlier values can exceed 1. An empty function is skipped.
    Tween(double d, std::function<void(Node*, double)> fn) : IntervalAction(d), fn_(std::move(fn)) {}
    static std::unique_ptr<Tween> create(double d, std::function<void(Node*, double)> fn) {
        return std::make_unique<Tween>(d, std::move(fn));
    }
    void update(double p) override;

private:
    std::function<void(Node*, double)> fn_;
};

// --- easing ----------------------------------------------------------------------

class EaseAction : public IntervalAction {
public:
    explicit EaseAction(std::unique_ptr<IntervalAction> inner);
    void start(Node* target) override;
    void update(double p) override;
    // Maps linear progress to eased progress. It isn't asked for the end point, since update
    // passes 1 straight through, so a curve needn't hit 1 exactly.
    virtual double ease(double p) const = 0;

private:
    // Driven through update alone after start, so its own advance and duration play no part while
    // it runs.
    std::unique_ptr<IntervalAction> inner_;
};

class EaseElasticOut : public EaseAction {
public:
    // The period is a share of the whole progress, not seconds: 0.3 means one swing takes 30% of
    // the duration.
    EaseElasticOut(std::unique_ptr<IntervalAction> inner, double period = 0.3)
        : EaseAction(std::move(inner)), period_(period) {}
    static std::unique_ptr<EaseElasticOut> create(std::unique_ptr<IntervalAction> inner, double period = 0.3) {
        return std::make_unique<EaseElasticOut>(std::move(inner), period);
    }
    double ease(double p) const override;

private:
    double period_;
};

// Ease-out of rate r: p^(1/r).
class EaseOut : public EaseAction {
public:
    EaseOut(std::unique_ptr<IntervalAction> inner, double rate) : EaseAction(std::move(inner)), rate_(rate) {}
    static std::unique_ptr<EaseOut> create(std::unique_ptr<IntervalAction> inner, double rate) {
        return std::make_unique<EaseOut>(std::move(inner), rate);
    }
    double ease(double p) const override;

private:
    // Above 1 the motion starts fast and slows down, 1 is linear, and between 0 and 1 it starts
    // slowly.
    double rate_;
};

}  // namespace engine
