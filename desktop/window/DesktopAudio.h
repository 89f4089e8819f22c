#pragma once
// The window's sound.
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

#include "engine/audio/Audio.h"
#include "engine/audio/GatedAudio.h"

// SDL's audio subsystem, then SDL2_mixer on the sound device with 32 effect
// channels, or, when no device opens, the null backend after one log line: the
// game then runs silently.
std::unique_ptr<engine::audio::Audio> OpenSoundDeviceOrNull();
// The two halves. The subsystem is SDL's (ALSA quietened first), started on the
// thread that started SDL; the device may open on any thread (it touches no game state).
bool StartSoundSubsystem();
std::unique_ptr<engine::audio::Audio> OpenMixerOrNull(bool subsystemStarted);

// Opening the sound device (SDL's audio subsystem, the sound server, the mixer)
// takes milliseconds the first frame should not wait for. The game plays into a
// gate from the start (engine/audio/GatedAudio.h: the wanted music remembered,
// effects skipped); start() opens the device on a thread of its own, and
// deliver(), on the engine's thread once a frame, hands it to the gate when it
// is there, which then starts the music the screen wants at that moment.
class LateSoundDevice {
public:
    using Opener = std::function<std::unique_ptr<engine::audio::Audio>()>;
    explicit LateSoundDevice(Opener open = OpenSoundDeviceOrNull) : open_(std::move(open)) {}
    // Waits for an opening under way; a device never delivered is closed.
    ~LateSoundDevice();
    LateSoundDevice(const LateSoundDevice&) = delete;
    LateSoundDevice& operator=(const LateSoundDevice&) = delete;

    // Starts the opening (the first call only; never after finish()).
    void start();
    bool started() const { return started_; }
    // True once the device has been handed to `gate` (now or earlier); never after finish().
    bool deliver(engine::audio::GatedAudio& gate);
    // Waits for the opening thread; a device not delivered yet is closed.
    void finish();

private:
    Opener open_;
    std::thread thread_;
    std::mutex mutex_;
    std::unique_ptr<engine::audio::Audio> opened_;  // under mutex_
    bool ready_ = false;                            // under mutex_
    bool started_ = false;
    bool delivered_ = false;
    bool finished_ = false;
};
