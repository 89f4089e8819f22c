#include "engine/base/Log.h"

#include <cstdio>
#include <cstdlib>

namespace engine {

namespace {
bool g_debug = std::getenv("PONDREL_DEBUG") != nullptr;
}

void setDebugLogging(bool on) { g_debug = on; }

void logLine(LogLevel level, const char* tag, const char* fmt, ...) {
    if (level == LogLevel::Debug && !g_debug) return;
    static const char* const kNames[] = {"D", "I", "W", "E"};
    std::fprintf(stderr, "%s/%s: ", kNames[static_cast<int>(level)], tag);
    va_list args;
    va_start(args, fmt);
    std::vfprintf(stderr, fmt, args);
    va_end(args);
    std::fputc('\n', stderr);
}

}  // namespace engine
