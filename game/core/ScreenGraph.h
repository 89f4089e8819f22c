#pragma once
// The whole screen graph as one typed table: which screen a layer's `next` leads to
// and with what fade. The rows are written in game/scenes/SceneRegistry.cpp, the one
// file that sees every screen, from each screen's own constants:
//   {CSceneMain::kClassName, CSceneMain::kNextSearch, &Create<CSceneSearch>, 0.3}
// so a misspelt screen or `next` does not build. Screens leave through it, so none
// includes another's header.
#include <climits>
#include <memory>
#include <span>
#include <string_view>

#include "game/core/CZuLayer.h"
#include "game/core/Navigation.h"

// A screen an edge leads to: the name it is known by and how its scene is made.
struct ScreenTarget {
    const char* name;
    SceneFactory create;
};
// The target of a screen class: `&Create<CSceneSearch>` in a row.
template <class Screen>
inline constexpr ScreenTarget Create{Screen::kClassName, &CreateLayerScene<Screen>};

struct ScreenEdge {
    const char* from;          // the leaving layer's class, or kStartUp
    int next;                  // the leaving layer's `next`, or kAnyNext
    const ScreenTarget* to;    // the arriving screen
    double fade;               // seconds of fade through black; 0 for none
};

// The edges start-up leaves by.
inline constexpr const char* kStartUp = "start-up";
inline constexpr int kStartFirstRun = 0;
inline constexpr int kStartReturning = 1;
// A screen with a single way out leaves there whatever its `next` holds.
inline constexpr int kAnyNext = INT_MIN;

// Every edge (defined beside the rows, in game/scenes/SceneRegistry.cpp).
std::span<const ScreenEdge> ScreenGraph();
// The edge out of `from` for `next`, or null when the screen does not know it.
const ScreenEdge* FindScreenEdge(std::string_view from, int next);
// Creates the edge's target through the factory registry and replaces the running
// scene with it. False (nothing replaced) for an unknown edge or a screen that is not
// registered.
bool GoToScreen(std::string_view from, int next);
