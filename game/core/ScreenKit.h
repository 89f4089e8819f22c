#pragma once
// The pieces every screen and popup is built from: who claims which touches, the
// button rows of a layer's table, and a guard for callbacks that arrive later.
#include <cstdint>
#include <utility>

#include "engine/scene/Node.h"

// Whether a layer's listener swallows what it claims, and which touches it claims
// besides button hits. Layers pick one of the presets below, never a raw triple.
struct TouchRules {
    bool swallow = true;
    bool claimWhenNotReady = false;
    bool claimMisses = false;
};

// Title, search, invite, options, reward, purchase popup: buttons only.
inline constexpr TouchRules kTouchButtonsOnly{.swallow = true, .claimWhenNotReady = false, .claimMisses = false};
// Quiz: a miss is claimed too, so nothing under it sees it.
inline constexpr TouchRules kTouchClaimMisses{.swallow = true, .claimWhenNotReady = false, .claimMisses = true};
// Main room and cat book: claim misses but share every touch with the scroll view
// or popup-less layers under them.
inline constexpr TouchRules kTouchShared{.swallow = false, .claimWhenNotReady = false, .claimMisses = true};
// Intro, the general popup and the cloud popup: every touch is theirs, ready or not.
inline constexpr TouchRules kTouchClaimAll{.swallow = true, .claimWhenNotReady = true, .claimMisses = true};

// One row of a layer's button table, written as a constexpr table beside the layout.
struct ButtonRow {
    int32_t x_min;
    int32_t x_max;
    int32_t y_min;
    int32_t y_max;
    int32_t feedback = 0;
    float normal_scale = 1.0f;
    float pressed_scale = 0.9f;
};

// A slot that keeps the indices of the buttons after it fixed and is never hit.
inline constexpr ButtonRow kEmptySlot{-1, -1, -1, -1, -1, 1.0f, 0.9f};

// A callback that may arrive after its layer has gone (a capture, a delayed call,
// a platform answer) holds one of these instead of the layer pointer.
class LayerGuard {
public:
    LayerGuard() = default;
    explicit LayerGuard(engine::Node* node) : ref_(node ? node->ref() : engine::NodeRef()) {}
    // The node while it is alive and in the scene graph, otherwise null.
    engine::Node* get() const {
        engine::Node* node = ref_.get();
        return node && node->isRunning() ? node : nullptr;
    }

private:
    engine::NodeRef ref_;
};

// Wraps `f` so that it runs only while `node` is alive and in the scene graph;
// otherwise the call does nothing.
template <class F>
auto Guarded(engine::Node* node, F f) {
    return [guard = LayerGuard(node), f = std::move(f)](auto&&... args) mutable {
        if (guard.get()) f(std::forward<decltype(args)>(args)...);
    };
}
