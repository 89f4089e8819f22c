#include "desktop/window/DesktopAudio.h"

#include <SDL.h>

#include "engine/audio/null/NullAudio.h"
#include "engine/audio/sdl_mixer/MixerAudio.h"
#include "engine/base/Log.h"

std::unique_ptr<engine::audio::Audio> OpenSoundDeviceOrNull() {
    if (auto mixer = engine::audio::sdl_mixer::MixerAudio::open(32)) return mixer;
    engine::logLine(engine::LogLevel::Warn, "audio", "no sound device (%s): sounds are recorded, not played",
                    SDL_GetError());
    return std::make_unique<engine::audio::null::NullAudio>();
}
