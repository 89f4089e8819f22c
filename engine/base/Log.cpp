#include "engine/base/Log.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>

namespace engine {

namespace {
// The save writer logs from its own thread: the switches are atomic and a line
// is written whole under the stream's lock.
std::atomic<bool> g_debug{std::getenv("PONDREL_DEBUG") != nullptr};
std::atomic<LogLevel> g_minimum{LogLevel::Debug};
}  // namespace

void setMinimumLogLevel(LogLevel level) { g_minimum = level; }

void setDebugLogging(bool on) { g_debug = on; }

void logLine(LogLevel level, const char* tag, const char* fmt, ...) {
    if (level == LogLevel::Debug && !g_debug) return;
    if (static_cast<int>(level) < static_cast<int>(g_minimum.load())) return;
    static const char* const kNames[] = {"D", "I", "W", "E"};
    ::flockfile(stderr);
    std::fprintf(stderr, "%s/%s: ", kNames[static_cast<int>(level)], tag);
    va_list args;
    va_start(args, fmt);
    std::vfprintf(stderr, fmt, args);
    va_end(args);
    std::fputc('\n', stderr);
    ::funlockfile(stderr);
}

}  // namespace engine
