#pragma once
// Tagged log lines on standard error: the desktop stand-in for the platform log.
#include <cstdarg>

namespace engine {

enum class LogLevel { Debug, Info, Warn, Error };

void logLine(LogLevel level, const char* tag, const char* fmt, ...) __attribute__((format(printf, 3, 4)));
// Debug lines are off unless PONDREL_DEBUG is set, so test logs stay readable.
void setDebugLogging(bool on);
// Lines below `level` are dropped (benchmarks silence the warnings they repeat).
void setMinimumLogLevel(LogLevel level);

}  // namespace engine
