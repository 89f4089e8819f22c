#pragma once
// One music channel and a set of effect channels behind one interface; the
// window build plays through SDL2_mixer, headless runs record what would play.
#include <memory>
#include <string>

namespace engine::audio {

class Audio {
public:
    virtual ~Audio() = default;

    virtual void playMusic(const std::string& fullPath, bool loop) = 0;
    virtual void stopMusic() = 0;
    virtual void pauseMusic() = 0;
    virtual void resumeMusic() = 0;
    // True while music is loaded and not stopped (paused music still counts).
    virtual bool isMusicPlaying() const = 0;

    // Returns an effect id (0 when nothing plays).
    virtual unsigned playEffect(const std::string& fullPath, bool loop, float pitch, float pan, float gain) = 0;
    virtual void stopEffect(unsigned id) = 0;
    virtual void stopAllEffects() = 0;
    virtual void pauseAllEffects() = 0;
    virtual void resumeAllEffects() = 0;
    virtual void preloadEffect(const std::string& fullPath) = 0;
    virtual void unloadEffect(const std::string& fullPath) = 0;

    virtual void shutdown() = 0;
};

// The process's audio backend; a silent one until a backend is installed.
Audio& get();
void install(std::unique_ptr<Audio> backend);

// The window build's backend: SDL2_mixer on the sound device (SDL's audio
// subsystem initialised), or, when no device opens, the recording null backend
// after one log line.
std::unique_ptr<Audio> OpenDeviceOrNull();

}  // namespace engine::audio
