#pragma once
// One music channel and a set of effect channels behind one interface; the
// window build plays through SDL2_mixer (sdl_mixer/), headless runs record what
// would play (null/). The interface knows neither: hosts install one.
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

// The process's audio backend. The host installs it before start-up (the window
// SDL2_mixer or, without a device, the null backend; headless runs and tests the
// null backend); get() without one is a programming error and stops the process.
Audio& get();
bool hasBackend();
void install(std::unique_ptr<Audio> backend);

}  // namespace engine::audio
