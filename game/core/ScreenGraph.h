#pragma once
// The whole screen graph as one table: which screen a layer's `next` leads to and
// with what fade. Screens leave through it, so none includes another's header.
#include <climits>
#include <span>
#include <string_view>

struct ScreenEdge {
    const char* from;  // the leaving layer's class, or "start-up"
    int next;          // the leaving layer's `next`, or kAnyNext
    const char* to;    // the arriving screen's class
    double fade;       // seconds of fade through black; 0 for none
};

// A screen with a single way out leaves there whatever its `next` holds.
inline constexpr int kAnyNext = INT_MIN;
// Start-up's two edges.
inline constexpr int kStartFirstRun = 0;
inline constexpr int kStartReturning = 1;

std::span<const ScreenEdge> ScreenGraph();
// The edge out of `from` for `next`, or null when the screen does not know it.
const ScreenEdge* FindScreenEdge(std::string_view from, int next);
// Creates the edge's target through the factory registry and replaces the running
// scene with it. False (nothing replaced) for an unknown edge or a screen that is
// not built into this binary.
bool GoToScreen(std::string_view from, int next);
