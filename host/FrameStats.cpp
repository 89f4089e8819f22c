/*
 * Measures frames with the monotonic clock and prints a one-line summary. Nothing is recorded
 * until enable(), and then frameBegin and frameEnd have to be called in pairs around each frame,
 * since they share one start time.
 */
#include "host/FrameStats.h"

#include <time.h>

#include <algorithm>
#include <cmath>

namespace {

int64_t monotonicNs() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<int64_t>(t.tv_sec) * 1000000000 + t.tv_nsec;
}

constexpr double kFrameMs = 1000.0 / 60.0;
constexpr double kTwoFramesMs = 1000.0 / 30.0;

// The p-th percentile (nearest rank) of sorted values.
double rank(const std::vector<double>& sorted, double p) {
    // For 5 values and p = 50, ceil(2.5) is 3, so the third value is returned; nothing is
    // interpolated. `sorted` must not be empty, or the clamp bounds would cross.
    const size_t n = sorted.size();
    size_t k = static_cast<size_t>(std::ceil(p / 100.0 * static_cast<double>(n)));
    k = std::clamp<size_t>(k, 1, n);
    return sorted[k - 1];
}

}  // namespace

FrameStats& FrameStats::get() {
    static FrameStats stats;
    return stats;
}

void FrameStats::frameBegin() {
    if (enabled_) begin_ = monotonicNs();
}

void FrameStats::frameEnd() {
    if (!enabled_) return;
    const int64_t end = monotonicNs();
    // Negative means not set yet, so later frames leave the first stamp alone.
    if (firstFrameEnd_ < 0) firstFrameEnd_ = end;
    frames_.push_back(static_cast<double>(end - begin_) / 1e6);
}

void FrameStats::reset() {
    enabled_ = false;
    begin_ = 0;
    firstFrameEnd_ = -1;
    frames_.clear();
}

std::vector<double> FramePercentiles(std::vector<double> frames) {
    if (frames.empty()) return {};
    std::sort(frames.begin(), frames.end());
    // Strictly over the limit; a 40 ms frame counts here and in over2.
    const double over1 = static_cast<double>(std::count_if(frames.begin(), frames.end(), [](double f) { return f > kFrameMs; }));
    const double over2 =
        static_cast<double>(std::count_if(frames.begin(), frames.end(), [](double f) { return f > kTwoFramesMs; }));
    // print() reads these by position, so the order is fixed.
    return {rank(frames, 50), rank(frames, 99), frames.back(), over1, over2};
}

void FrameStats::print(std::FILE* out) const {
    if (!enabled_ || frames_.empty()) return;
    const std::vector<double> p = FramePercentiles(frames_);
    std::fprintf(out,
                 "stats: %zu frames, p50 %.2f ms, p99 %.2f ms, worst %.2f ms, over 16.7 ms: %d, over 33 ms: %d, "
                 "first frame at %lld ns\n",
                 frames_.size(), p[0], p[1], p[2], static_cast<int>(p[3]), static_cast<int>(p[4]),
                 static_cast<long long>(firstFrameEnd_));
    std::fflush(out);
}
