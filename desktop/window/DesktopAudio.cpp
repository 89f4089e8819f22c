#include "desktop/window/DesktopAudio.h"

#include <SDL.h>
#include <dlfcn.h>

#include "engine/audio/null/NullAudio.h"
#include "engine/audio/sdl_mixer/MixerAudio.h"
#include "engine/base/Log.h"

namespace {

// ALSA's own error handler's shape (alsa/error.h), not included: the game does not link ALSA.
using AlsaErrorHandler = void (*)(const char* file, int line, const char* function, int err, const char* fmt, ...);

void quietAlsa(const char*, int, const char*, int, const char*, ...) {}

// ALSA prints eight lines of its configuration's troubles to standard error on a
// machine without a sound card before SDL can say "no device"; the game says so
// in one line of its own. SDL loads the library by this name, so this is the copy
// it uses; without ALSA there is nothing to quieten.
void quietenAlsa() {
    void* alsa = dlopen("libasound.so.2", RTLD_LAZY);
    if (!alsa) return;
    using SetHandler = int (*)(AlsaErrorHandler);
    if (auto set = reinterpret_cast<SetHandler>(dlsym(alsa, "snd_lib_error_set_handler"))) set(quietAlsa);
    // Kept loaded: the handler must outlive every use of the library.
}

}  // namespace

bool StartSoundSubsystem() {
    quietenAlsa();
    return SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
}

std::unique_ptr<engine::audio::Audio> OpenMixerOrNull(bool subsystemStarted) {
    if (subsystemStarted)
        if (auto mixer = engine::audio::sdl_mixer::MixerAudio::open(32)) return mixer;
    engine::logLine(engine::LogLevel::Warn, "audio", "no sound device (%s): sounds are recorded, not played",
                    SDL_GetError());
    return std::make_unique<engine::audio::null::NullAudio>();
}

std::unique_ptr<engine::audio::Audio> OpenSoundDeviceOrNull() { return OpenMixerOrNull(StartSoundSubsystem()); }

LateSoundDevice::~LateSoundDevice() { finish(); }

void LateSoundDevice::start() {
    if (started_) return;
    started_ = true;
    thread_ = std::thread([this] {
        std::unique_ptr<engine::audio::Audio> device = open_();
        std::lock_guard<std::mutex> lock(mutex_);
        opened_ = std::move(device);
        ready_ = true;
    });
}

bool LateSoundDevice::deliver(engine::audio::GatedAudio& gate) {
    if (delivered_) return true;
    if (finished_) return false;
    std::unique_ptr<engine::audio::Audio> device;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (!ready_) return false;
        device = std::move(opened_);
    }
    thread_.join();
    delivered_ = true;
    if (device) gate.open(std::move(device));
    return true;
}

void LateSoundDevice::finish() {
    finished_ = true;
    if (thread_.joinable()) thread_.join();
    std::lock_guard<std::mutex> lock(mutex_);
    opened_.reset();
}
