#pragma once
// Which platform side a run talks to (--platform), installed once per process.
#include <memory>

#include "host/PlatformSide.h"

struct Options;

// The desktop side, or for headless runs by default the recording one.
std::unique_ptr<PlatformSide> MakePlatformSide(const Options& options, bool headless);
// Makes that side and installs it for the rest of the process (replacing an
// earlier one). The window and the headless runtime call this before start-up,
// whose CallAppInfo must already reach it.
PlatformSide& InstallPlatformSide(const Options& options, bool headless);
// The side installed by InstallPlatformSide, if any.
PlatformSide* CurrentPlatformSide();
