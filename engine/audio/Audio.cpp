#include "engine/audio/Audio.h"

#include <SDL.h>

#include "engine/audio/null/NullAudio.h"
#include "engine/audio/sdl_mixer/MixerAudio.h"
#include "engine/base/Log.h"

namespace engine::audio {

namespace {
std::unique_ptr<Audio>& slot() {
    static std::unique_ptr<Audio> backend = std::make_unique<null::NullAudio>();
    return backend;
}
}  // namespace

Audio& get() { return *slot(); }

void install(std::unique_ptr<Audio> backend) {
    if (backend) slot() = std::move(backend);
}

std::unique_ptr<Audio> OpenDeviceOrNull() {
    if (auto mixer = sdl_mixer::MixerAudio::open(32)) return mixer;
    logLine(LogLevel::Warn, "audio", "no sound device (%s): sounds are recorded, not played", SDL_GetError());
    return std::make_unique<null::NullAudio>();
}

}  // namespace engine::audio
