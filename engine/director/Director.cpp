/*
 * Owns the running scene, the pending one and the overlay, and moves them along once per
 * mainLoopFrame. A fade is itself the running scene and holds the two real ones as children until
 * finishTransition takes them out. Scene changes are only stored when asked for and applied later
 * in the frame. Nodes that leave go to the graveyard, so pointers to them held by code still
 * running in that frame stay valid until the last phase.
 */
#include "engine/director/Director.h"

#include <algorithm>

#include "engine/action/Action.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/render/Texture.h"

namespace engine {

TransitionFade::TransitionFade(double duration, std::unique_ptr<Scene> incoming)
    : duration_(duration), pendingIncoming_(std::move(incoming)) {}

void TransitionFade::begin(std::unique_ptr<Scene> outgoing, double now) {
    start_ = now;
    if (outgoing) {
        outgoing_ = addChild(std::move(outgoing), 0);
        outgoing_->onExitTransitionDidStart();
    }
    incoming_ = addChild(std::move(pendingIncoming_), 1);
    incoming_->setVisible(false);
}

bool TransitionFade::step(double now) {
    const double elapsed = now - start_;
    if (elapsed >= duration_ - kTimeEpsilon) {
        cover_ = 0;
        return true;
    }
    const double half = duration_ / 2.0;
    // First half: the outgoing scene under rising black; second: the incoming under falling black.
    const bool first = elapsed < half;
    if (outgoing_) outgoing_->setVisible(first);
    incoming_->setVisible(!first);
    // The cover rises to full at the midpoint and falls again. In a fade of 1 second, 0.25 gives p
    // = 0.5 and a cover of 128, 0.5 gives 255, and 0.75 gives 128 once more.
    const double p = first ? elapsed / half : 1.0 - (elapsed - half) / half;
    cover_ = static_cast<uint8_t>(std::clamp(p, 0.0, 1.0) * 255.0 + 0.5);
    return false;
}

// Moves the start forward so that the elapsed time is what it was at the pause: with a start of 1,
// a pause at 1.4 and now at 5, the start becomes 4.6 and 0.4 has elapsed.
void TransitionFade::resumeAfterPause(double pausedAt, double now) {
    // A fade that began during the pause has stood still only since its start.
    start_ += now - std::max(pausedAt, start_);
}

Director& Director::get() {
    static Director director;
    return director;
}

double Director::now() const { return FrameClock::get().now(); }

void Director::runWithScene(std::unique_ptr<Scene> scene) {
    if (!scene) return;
    setRunning(std::move(scene));
    running_->onEnter();
    running_->onEnterTransitionDidFinish();
}

void Director::replaceScene(std::unique_ptr<Scene> scene, double fade) {
    if (!scene) return;
    if (pending_) toGraveyard(std::move(pending_));  // never entered
    pending_ = std::move(scene);
    pendingFade_ = fade;
}

bool Director::isInTransition() const { return dynamic_cast<TransitionFade*>(running_.get()) != nullptr; }

Scene* Director::getCurrentScreen() const {
    if (auto* t = dynamic_cast<TransitionFade*>(running_.get())) return t->incoming();
    return running_.get();
}

// Assigning running_ destroys whatever it still holds, so applyPendingScene and finishTransition
// move the old scene out first. The dispatcher's root must change together with it, or it would
// point at a scene that is no longer running.
void Director::setRunning(std::unique_ptr<Scene> scene) {
    running_ = std::move(scene);
    events_.setRoot(running_.get());
    events_.setBlocked(isInTransition());
    events_.clearClaims();
}

void Director::pause() {
    if (paused_) return;
    paused_ = true;
    pausedAt_ = now();
}

void Director::resume() {
    if (!paused_) return;
    paused_ = false;
    // The frame clock goes on during a pause, so the actions are shifted by the pause's length.
    actions_.shiftAll(now() - pausedAt_);
    if (auto* t = dynamic_cast<TransitionFade*>(running_.get())) t->resumeAfterPause(pausedAt_, now());
}

void Director::startAnimation() {
    animating_ = true;
    // Without this, the first monotonic step would include the time spent stopped.
    FrameClock::get().restartTimer();
}

void Director::queueInput(std::function<void()> event) { inputQueue_.push_back(std::move(event)); }
void Director::queuePlatformResult(std::function<void()> result) { platformQueue_.push_back(std::move(result)); }
void Director::queueAfterDraw(std::function<void()> job) {
    afterDraw_.push_back(std::move(job));
    drawRequested_ = true;
}

void Director::mainLoopFrame() {
    // (a)
    phase_ = FramePhase::Clock;
    FrameClock::get().advance();
    actions_.beginFrame();
    // (b) — swap first: a handler may queue more work for the next frame.
    phase_ = FramePhase::Input;
    std::vector<std::function<void()>> input;
    input.swap(inputQueue_);
    for (auto& e : input) e();
    std::vector<std::function<void()>> results;
    // Taken only after the input handlers have run, so a result they queue is delivered in this
    // same frame.
    results.swap(platformQueue_);
    for (auto& r : results) r();
    // (c)
    phase_ = FramePhase::Actions;
    if (!paused_) {
        actions_.update(now());
        if (auto* t = dynamic_cast<TransitionFade*>(running_.get())) {
            if (t->step(now())) finishTransition();
        }
    }
    // (d)
    phase_ = FramePhase::Replace;
    applyPendingScene();
    // (e)
    phase_ = FramePhase::Draw;
    const bool requested = drawRequested_;
    // Cleared before the handler runs, so a draw requested while drawing counts for the next
    // frame.
    drawRequested_ = false;
    if (drawHandler_) drawHandler_(requested);
    std::vector<std::function<void()>> jobs;
    jobs.swap(afterDraw_);
    for (auto& j : jobs) j();
    // (f) — pictures the freed nodes showed may go now, if the cache is over its budget.
    phase_ = FramePhase::Free;
    freeGraveyard();
    TextureCache::get().endFrame();
    phase_ = FramePhase::None;
}

void Director::applyPendingScene() {
    // During a fade the request stays in pending_. Transitions step before this phase, so a scene
    // that waited is applied in the very frame the fade ends.
    if (!pending_ || isInTransition()) return;
    std::unique_ptr<Scene> incoming = std::move(pending_);
    const double fade = pendingFade_;
    std::unique_ptr<Scene> outgoing = std::move(running_);
    if (fade > 0) {
        auto transition = std::make_unique<TransitionFade>(fade, std::move(incoming));
        transition->begin(std::move(outgoing), now());
        // The transition becomes the running scene before the incoming one enters, so code in
        // onEnter already finds the director in transition and input blocked.
        setRunning(std::move(transition));
        // The incoming scene enters when the fade starts, so its actions run under the fade.
        auto* t = static_cast<TransitionFade*>(running_.get());
        t->incoming()->onEnter();
        t->step(now());
        return;
    }
    if (outgoing) {
        // The old scene exits before the new one enters, and is kept until the end of the frame
        // because the request may have come from its own code.
        outgoing->onExit();
        toGraveyard(std::move(outgoing));
    }
    setRunning(std::move(incoming));
    running_->onEnter();
    running_->onEnterTransitionDidFinish();
}

// Takes both scenes out of the fade before the fade itself goes to the graveyard, since it would
// destroy its children with it. The incoming scene entered when the fade began, so here it is only
// told that the transition finished.
void Director::finishTransition() {
    auto* t = static_cast<TransitionFade*>(running_.get());
    Scene* in = t->incoming();
    if (Scene* out = t->outgoing()) {
        out->onExit();
        toGraveyard(t->releaseChild(out));
    }
    std::unique_ptr<Node> inNode = t->releaseChild(in);
    // releaseChild hands back a Node; the cast is valid because begin added this child as a Scene.
    std::unique_ptr<Scene> incoming(static_cast<Scene*>(inNode.release()));
    // The last step returns before it touches visibility, so a fade that jumps from its first half
    // to its end would leave this scene hidden.
    incoming->setVisible(true);
    toGraveyard(std::move(running_));
    setRunning(std::move(incoming));
    running_->onEnterTransitionDidFinish();
}

Node* Director::overlayRoot() {
    if (!overlay_) {
        overlay_ = std::make_unique<Node>();
        overlay_->setContentSize({kDesignWidth, kDesignHeight});
        overlay_->onEnter();
        events_.setOverlayRoot(overlay_.get());
    }
    return overlay_.get();
}

void Director::toGraveyard(std::unique_ptr<Node> node) {
    if (node) graveyard_.push_back(std::move(node));
}

void Director::freeGraveyard() {
    // Freeing may queue more (a destructor removing nodes); loop until empty.
    while (!graveyard_.empty()) {
        std::vector<std::unique_ptr<Node>> dying;
        // Swapping first means that a destructor which queues more nodes appends to an empty
        // graveyard_, not to the vector being cleared.
        dying.swap(graveyard_);
        dying.clear();
    }
}

void Director::reset() {
    if (running_ && running_->isRunning()) running_->onExit();
    toGraveyard(std::move(running_));
    toGraveyard(std::move(pending_));
    if (overlay_) overlay_->onExit();
    toGraveyard(std::move(overlay_));
    // The dispatcher's roots are dropped before freeGraveyard deletes the nodes they point to.
    events_.setRoot(nullptr);
    events_.setOverlayRoot(nullptr);
    events_.setBlocked(false);
    freeGraveyard();
    actions_.clear();
    events_.clear();
    inputQueue_.clear();
    platformQueue_.clear();
    afterDraw_.clear();
    drawHandler_ = nullptr;
    drawRequested_ = false;
    paused_ = false;
    animating_ = true;
    ended_ = false;
    FrameClock::get().reset();
}

}  // namespace engine
