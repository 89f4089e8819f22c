#pragma once
// The window's choice of audio backend.
#include <memory>

#include "engine/audio/Audio.h"

// SDL2_mixer on the sound device (SDL's audio subsystem initialised) with 32
// effect channels, or, when no device opens, the null backend after one log line:
// the game then runs silently.
std::unique_ptr<engine::audio::Audio> OpenSoundDeviceOrNull();
