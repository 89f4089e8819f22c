#pragma once
// Frame statistics of a run, asked for with --stats: how long each frame took
// (update and draw, in wall time), printed at exit to standard error as one
// line: frames, p50, p99 and worst frame, and how many frames went over 16.7 and
// 33 ms, plus when the first frame was drawn (a monotonic clock stamp, so a
// program that started this one can tell exec -> first frame). The engine's own
// on-screen statistics stay off; this prints nothing on the screen.
#include <cstdint>
#include <cstdio>
#include <vector>

class FrameStats {
public:
    static FrameStats& get();

    void enable() { enabled_ = true; }
    bool enabled() const { return enabled_; }

    // Around one frame of the main loop.
    void frameBegin();
    void frameEnd();

    // The printed line (nothing when not enabled or no frame ran).
    void print(std::FILE* out) const;

    // Milliseconds, for tests.
    std::vector<double> frames() const { return frames_; }
    // Off again, nothing recorded.
    void reset();

private:
    bool enabled_ = false;
    int64_t begin_ = 0;
    int64_t firstFrameEnd_ = -1;  // CLOCK_MONOTONIC nanoseconds
    std::vector<double> frames_;
};

// p50, p99, worst (milliseconds), then the counts over 16.7 and over 33 ms, of
// these frame times; empty for none.
std::vector<double> FramePercentiles(std::vector<double> frames);
