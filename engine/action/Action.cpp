/*
 * Turns elapsed seconds into changes on a node. Leaf actions read the node's state in start and
 * then set it from a progress value, while composites pass start and advance on to the children
 * they own. A child that reports it has finished lets a sequence or repeat go on within the same
 * call, with the leftover time. Callbacks run in the middle of this, so the looping composites
 * test isStopped after stepping a child.
 */
#include "engine/action/Action.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Node.h"

namespace engine {

namespace {
// An outermost action has no root and serves as the root itself. Nested composites hand on the
// root they were given, so a whole tree shares one stop flag.
Action* rootOf(Action* a, Action* root) { return root ? root : a; }
}  // namespace

void Action::start(Node* target) { target_ = target; }

bool IntervalAction::advance(double elapsed) {
    // A zero duration finishes here at elapsed 0, before the division below could divide by zero.
    if (elapsed >= duration_ - kTimeEpsilon) {
        update(1.0);
        return true;
    }
    update(std::clamp(elapsed / duration_, 0.0, 1.0));
    return false;
}

void InstantAction::start(Node* target) {
    Action::start(target);
    done_ = false;
}

bool InstantAction::advance(double) {
    if (!done_) {
        done_ = true;
        execute();
    }
    return true;
}

void CallFunc::execute() {
    if (fn_) {
        // The callback may stop this very action (and so destroy nothing until the
        // manager sweeps); copy it so a reassignment inside cannot pull it away.
        auto fn = fn_;
        fn();
    }
}

void Show::execute() {
    if (target_) target_->setVisible(true);
}

void Hide::execute() {
    if (target_) target_->setVisible(false);
}

void RemoveSelf::execute() {
    // This is the action's last use of target_, so finishing doesn't depend on whether the node
    // outlives the call.
    if (target_) target_->removeFromParent();
}

Sequence::Sequence(std::vector<std::unique_ptr<Action>> steps) : steps_(std::move(steps)) {
    double t = 0;
    for (const auto& s : steps_) {
        offsets_.push_back(t);
        // Durations 0.5, 0 and 1 give offsets 0, 0.5 and 0.5 and a total of 1.5. An endless
        // child's negative duration counts as 0.
        t += std::max(0.0, s->duration());
    }
    duration_ = t;
}

void Sequence::start(Node* target) {
    Action::start(target);
    current_ = 0;
    currentStarted_ = false;
    for (auto& s : steps_) s->setRoot(rootOf(this, root_));
}

bool Sequence::advance(double elapsed) {
    while (current_ < steps_.size()) {
        const double offset = offsets_[current_];
        if (elapsed < offset - kTimeEpsilon) return false;
        Action* step = steps_[current_].get();
        // A step starts only when it is reached, so a MoveTo that follows another reads the
        // position the first one left.
        if (!currentStarted_) {
            currentStarted_ = true;
            step->start(target_);
        }
        const bool done = step->advance(elapsed - offset);
        // The step may have stopped the whole tree, and then no further step may run.
        if (isStopped()) return true;
        if (!done) return false;
        ++current_;
        currentStarted_ = false;
    }
    return true;
}

Spawn::Spawn(std::vector<std::unique_ptr<Action>> parts) : parts_(std::move(parts)) {
    // The longest part sets the length. An endless part's negative duration doesn't lower it, and
    // advance still waits for that part.
    for (const auto& p : parts_) duration_ = std::max(duration_, p->duration());
    done_.assign(parts_.size(), false);
}

void Spawn::start(Node* target) {
    Action::start(target);
    done_.assign(parts_.size(), false);
    for (auto& p : parts_) {
        p->setRoot(rootOf(this, root_));
        p->start(target);
    }
}

bool Spawn::advance(double elapsed) {
    bool all = true;
    for (size_t i = 0; i < parts_.size(); ++i) {
        // A finished part isn't stepped again while longer ones run on, so it can't keep writing
        // its end value.
        if (done_[i]) continue;
        done_[i] = parts_[i]->advance(elapsed);
        if (isStopped()) return true;
        all = all && done_[i];
    }
    return all;
}

Repeat::Repeat(std::unique_ptr<Action> inner, int times) : inner_(std::move(inner)), times_(times) {}

double Repeat::duration() const {
    if (times_ < 0) return -1;
    // An endless inner action keeps the product negative for a positive count, which still reads
    // as never ending.
    return inner_->duration() * times_;
}

void Repeat::start(Node* target) {
    Action::start(target);
    pass_ = 0;
    innerStarted_ = false;
    inner_->setRoot(rootOf(this, root_));
}

bool Repeat::advance(double elapsed) {
    if (times_ == 0) return true;
    const double period = std::max(0.0, inner_->duration());
    while (true) {
        if (!innerStarted_) {
            innerStarted_ = true;
            inner_->start(target_);
        }
        // With a period of 0.5 and elapsed 1.2, one late frame finishes passes 0 and 1 (given 1.2
        // and 0.7) and hands 0.2 to pass 2.
        const bool done = inner_->advance(elapsed - pass_ * period);
        if (isStopped()) return true;
        if (!done) return false;
        ++pass_;
        innerStarted_ = false;
        if (times_ > 0 && pass_ >= times_) return true;
        // A zero-length pass would loop for ever inside one frame: one pass per step.
        if (period <= kTimeEpsilon) return false;
        if (elapsed < pass_ * period - kTimeEpsilon) return false;
    }
}

double Speed::duration() const {
    const double d = inner_->duration();
    // Testing the speed here also keeps zero out of the division. An inner length of 3 at speed 2
    // gives 1.5.
    if (d < 0 || speed_ <= 0) return -1;
    return d / speed_;
}

void Speed::start(Node* target) {
    Action::start(target);
    inner_->setRoot(rootOf(this, root_));
    inner_->start(target);
}

bool Speed::advance(double elapsed) { return inner_->advance(elapsed * speed_); }

void MoveTo::start(Node* target) {
    Action::start(target);
    from_ = target->getPosition();
}

void MoveTo::update(double p) {
    const float t = static_cast<float>(p);
    // The end value is assigned directly, so float rounding can't leave the node slightly off its
    // goal.
    target_->setPosition(p == 1.0 ? to_ : from_ + (to_ - from_) * t);
}

void MoveBy::start(Node* target) {
    MoveTo::start(target);
    // The goal is worked out again at each start, so every pass of a Repeat moves on from where
    // the last one ended.
    to_ = from_ + by_;
}

void ScaleTo::start(Node* target) {
    Action::start(target);
    fromX_ = target->getScaleX();
    fromY_ = target->getScaleY();
}

void ScaleTo::update(double p) {
    if (p == 1.0) {
        target_->setScale(toX_, toY_);
        return;
    }
    const float t = static_cast<float>(p);
    target_->setScale(fromX_ + (toX_ - fromX_) * t, fromY_ + (toY_ - fromY_) * t);
}

void RotateTo::start(Node* target) {
    Action::start(target);
    from_ = target->getRotation();
}

void RotateTo::update(double p) {
    // The angle is interpolated as a plain number, with no search for the shorter way: 350 to 10
    // turns back through 340 degrees.
    target_->setRotation(p == 1.0 ? to_ : from_ + (to_ - from_) * static_cast<float>(p));
}

void RotateBy::start(Node* target) {
    Action::start(target);
    from_ = target->getRotation();
}

void RotateBy::update(double p) { target_->setRotation(from_ + by_ * static_cast<float>(p)); }

void FadeTo::start(Node* target) {
    Action::start(target);
    from_ = target->getOpacity();
}

void FadeTo::update(double p) {
    if (p == 1.0) {
        target_->setOpacity(to_);
        return;
    }
    const double v = from_ + (static_cast<double>(to_) - from_) * p;
    // Clamp before narrowing: an elastic ease can push the value past 255, and 260 would wrap to 4
    // as a byte.
    target_->setOpacity(static_cast<uint8_t>(std::lround(std::clamp(v, 0.0, 255.0))));
}

void Tween::update(double p) {
    if (fn_) fn_(target_, p);
}

// The base is initialised before inner_, so the duration is read while the parameter still owns
// the action.
EaseAction::EaseAction(std::unique_ptr<IntervalAction> inner)
    : IntervalAction(inner->duration()), inner_(std::move(inner)) {}

void EaseAction::start(Node* target) {
    Action::start(target);
    inner_->setRoot(rootOf(this, root_));
    inner_->start(target);
}

// Eased values may overshoot 1 (elastic); only the true end gets the exact end value.
void EaseAction::update(double p) { inner_->update(p >= 1.0 ? 1.0 : ease(p)); }

double EaseElasticOut::ease(double p) const {
    if (p <= 0.0 || p >= 1.0) return p;
    const double s = period_ / 4.0;
    // The quarter-period shift makes the sine -1 at p = 0, so the curve leaves from 0. With period
    // 0.3, p = 0.15 gives about 1.35, an overshoot that dies away as p grows.
    return std::pow(2.0, -10.0 * p) * std::sin((p - s) * (2.0 * M_PI) / period_) + 1.0;
}

// At rate 2, p = 0.25 already gives 0.5.
double EaseOut::ease(double p) const { return std::pow(p, 1.0 / rate_); }

}  // namespace engine
