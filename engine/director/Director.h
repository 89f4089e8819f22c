#pragma once
// Runs scenes frame by frame. One frame, in order:
//   (a) advance the frame clock
//   (b) input events, then queued platform results
//   (c) step actions in start order, then a running transition
//   (d) apply a pending scene replacement
//   (e) draw when needed, then captures
//   (f) free the graveyard
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/action/ActionManager.h"
#include "engine/input/EventDispatcher.h"
#include "engine/scene/Node.h"

namespace engine {

// A fade through black. It owns both scenes while it runs and has no layer of
// its own, so nothing addressed to "mainlayer" reaches either scene meanwhile.
class TransitionFade : public Scene {
public:
    TransitionFade(double duration, std::unique_ptr<Scene> incoming);
    const char* className() const override { return "TransitionFade"; }
    double duration() const { return duration_; }
    Scene* incoming() const { return incoming_; }
    Scene* outgoing() const { return outgoing_; }
    // Opacity of the black cover, 0..255, for the renderer.
    uint8_t coverOpacity() const { return cover_; }

private:
    friend class Director;
    void begin(std::unique_ptr<Scene> outgoing, double now);
    // Returns true once the fade is over.
    bool step(double now);
    // The director was paused from `pausedAt` until `now`: go on from where the fade stood.
    void resumeAfterPause(double pausedAt, double now);

    double duration_;
    double start_ = 0;
    uint8_t cover_ = 0;
    Scene* incoming_ = nullptr;
    Scene* outgoing_ = nullptr;
    std::unique_ptr<Scene> pendingIncoming_;
};

// Where mainLoopFrame is: one of the phases (a)-(f) above, or outside a frame.
enum class FramePhase { None, Clock, Input, Actions, Replace, Draw, Free };

class Director {
public:
    static Director& get();

    // Start-up: the first scene, entered at once.
    void runWithScene(std::unique_ptr<Scene> scene);
    // Replaces the running scene in phase (d) of this frame, through a fade when fade > 0.
    // Of two requests in one frame the later wins; a request during a fade waits for its end.
    void replaceScene(std::unique_ptr<Scene> scene, double fade = 0);

    // The scene being run: during a fade, the transition itself.
    Scene* getRunningScene() const { return running_.get(); }
    bool isInTransition() const;
    // The scene that is, or is about to be, the screen: the incoming one during a fade.
    Scene* getCurrentScreen() const;
    bool hasPendingScene() const { return pending_ != nullptr; }

    // Pausing stops actions and transitions; stopping the animation stops frames.
    void pause();
    void resume();
    bool isPaused() const { return paused_; }
    void stopAnimation() { animating_ = false; }
    void startAnimation();
    bool isAnimating() const { return animating_; }
    void setAnimationInterval(double seconds) { interval_ = seconds; }
    double getAnimationInterval() const { return interval_; }
    void setDisplayStats(bool on) { displayStats_ = on; }
    bool isDisplayStats() const { return displayStats_; }

    // Ends the main loop after this frame.
    void end() { ended_ = true; }
    bool hasEnded() const { return ended_; }

    // Runs one whole frame.
    void mainLoopFrame();
    // The phase being run now (tests check where a callback arrives).
    FramePhase phase() const { return phase_; }

    // Work for phase (b): input first, then platform results, each in arrival order.
    void queueInput(std::function<void()> event);
    void queuePlatformResult(std::function<void()> result);
    // Work for phase (e) after drawing (captures); runs once.
    void queueAfterDraw(std::function<void()> job);
    // Phase (e): draws when something asks for pixels or every frame in the window.
    void setDrawHandler(std::function<void(bool requested)> handler) { drawHandler_ = std::move(handler); }
    void requestDraw() { drawRequested_ = true; }

    // Nodes drawn above every scene and asked first for input; they survive scene changes.
    Node* overlayRoot();

    ActionManager& actions() { return actions_; }
    EventDispatcher& events() { return events_; }
    double now() const;

    // Nodes removed from the tree wait here until the end of the frame.
    void toGraveyard(std::unique_ptr<Node> node);
    size_t graveyardSize() const { return graveyard_.size(); }
    void freeGraveyard();

    // Tears everything down (end of main(), between tests).
    void reset();

private:
    Director() = default;
    void applyPendingScene();
    void finishTransition();
    void setRunning(std::unique_ptr<Scene> scene);

    std::unique_ptr<Scene> running_;
    std::unique_ptr<Node> overlay_;
    std::unique_ptr<Scene> pending_;
    double pendingFade_ = 0;
    ActionManager actions_;
    EventDispatcher events_;
    std::vector<std::unique_ptr<Node>> graveyard_;
    std::vector<std::function<void()>> inputQueue_;
    std::vector<std::function<void()>> platformQueue_;
    std::vector<std::function<void()>> afterDraw_;
    std::function<void(bool)> drawHandler_;
    bool drawRequested_ = false;
    FramePhase phase_ = FramePhase::None;
    bool paused_ = false;
    bool animating_ = true;
    bool ended_ = false;
    bool displayStats_ = false;
    double interval_ = 1.0 / 60.0;
    double pausedAt_ = 0;
};

}  // namespace engine
