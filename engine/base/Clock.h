#pragma once
// The only two ways engine and game code may learn the time.
//
// The frame clock drives actions and transitions. Headless runs count whole
// frames (now = frames / 60, computed rather than summed, so runs repeat exactly);
// the window build reads a monotonic clock with each frame's step clamped.
//
// The calendar clock gives whole seconds since 1970 for seeds, hints and
// reaction words. Headless it starts at a chosen epoch and advances with the
// frame clock, so repeated draws differ while every run of a script is identical.
#include <cstdint>

namespace engine {

class FrameClock {
public:
    enum class Mode { Frames, Monotonic };

    static FrameClock& get();

    void setMode(Mode mode);
    Mode mode() const { return mode_; }

    // Moves the clock on by one frame and returns the new time.
    double advance();
    double now() const { return now_; }
    int64_t frames() const { return frames_; }
    // Back to t = 0 (start-up time); tests call this between runs.
    void reset();
    // The window build restarts its timer after the game returns from the background.
    void restartTimer();

private:
    Mode mode_ = Mode::Frames;
    int64_t frames_ = 0;
    double now_ = 0.0;
    int64_t lastMicros_ = -1;
};

class CalendarClock {
public:
    static CalendarClock& get();

    // Whole seconds since 1970.
    int64_t nowSeconds() const;
    // Pins the calendar to `epoch` at the current frame time; it keeps advancing with frames.
    void set(int64_t epoch);
    void advanceBy(int64_t seconds);
    // Follow the real wall clock (the window build's default).
    void useRealTime();
    bool followsRealTime() const { return real_; }

private:
    bool real_ = true;
    int64_t base_ = 0;
    double baseFrameTime_ = 0.0;
};

}  // namespace engine
