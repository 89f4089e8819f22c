// The one file allowed to read the system clocks.
#include "engine/base/Clock.h"

#include <chrono>
#include <cmath>

namespace engine {

namespace {
int64_t monotonicMicros() {
    using namespace std::chrono;
    return duration_cast<microseconds>(steady_clock::now().time_since_epoch()).count();
}
constexpr double kFrameSeconds = 1.0 / 60.0;
constexpr double kMaxStep = 0.1;
}  // namespace

FrameClock& FrameClock::get() {
    static FrameClock clock;
    return clock;
}

void FrameClock::setMode(Mode mode) {
    mode_ = mode;
    // A value of -1 means there is no earlier reading, so the next monotonic step is one nominal
    // frame, not a difference from a stale time.
    lastMicros_ = -1;
}

double FrameClock::advance() {
    ++frames_;
    if (mode_ == Mode::Frames) {
        // Frame 90 gives exactly 1.5, with no rounding error carried over from earlier frames.
        now_ = static_cast<double>(frames_) / 60.0;
        return now_;
    }
    const int64_t t = monotonicMicros();
    double step = kFrameSeconds;
    if (lastMicros_ >= 0) step = static_cast<double>(t - lastMicros_) / 1e6;
    // After a stall of 2 seconds the clock moves on by only 0.1, so actions do not leap to their
    // end.
    if (step > kMaxStep) step = kMaxStep;
    if (step < 0) step = 0;
    lastMicros_ = t;
    now_ += step;
    return now_;
}

void FrameClock::reset() {
    frames_ = 0;
    now_ = 0.0;
    lastMicros_ = -1;
}

void FrameClock::restartTimer() { lastMicros_ = -1; }

CalendarClock& CalendarClock::get() {
    static CalendarClock clock;
    return clock;
}

int64_t CalendarClock::nowSeconds() const {
    if (real_) {
        using namespace std::chrono;
        return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
    }
    const double since = FrameClock::get().now() - baseFrameTime_;
    // The small addition keeps rounding in the subtraction from losing a second: 0.9999999999
    // counts as 1, while 0.99 still floors to 0.
    return base_ + static_cast<int64_t>(std::floor(since + 1e-9));
}

void CalendarClock::set(int64_t epoch) {
    real_ = false;
    base_ = epoch;
    baseFrameTime_ = FrameClock::get().now();
}

void CalendarClock::advanceBy(int64_t seconds) {
    // While following real time, base_ is not read. The calendar is therefore pinned to the
    // present second first, and then moved.
    if (real_) set(nowSeconds());
    base_ += seconds;
}

void CalendarClock::useRealTime() { real_ = true; }

}  // namespace engine
