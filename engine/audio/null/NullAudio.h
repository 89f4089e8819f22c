#pragma once
#include <string>
#include <vector>

#include "engine/audio/Audio.h"

namespace engine::audio::null {

// Plays nothing but keeps the mixer's bookkeeping, so game logic that asks
// "is music playing?" behaves the same with and without a sound device. It
// records what would have played: the headless runs' audio, and the window's
// when no sound device opens.
class NullAudio : public Audio {
public:
    // Implements Audio.
    void playMusic(const std::string& fullPath, bool loop) override;
    void stopMusic() override;
    void pauseMusic() override;
    void resumeMusic() override;
    bool isMusicPlaying() const override;
    unsigned playEffect(const std::string& fullPath, bool loop, float pitch, float pan, float gain) override;
    void stopEffect(unsigned id) override;
    void stopAllEffects() override;
    void pauseAllEffects() override;
    void resumeAllEffects() override;
    void preloadEffect(const std::string& fullPath) override;
    void unloadEffect(const std::string& fullPath) override;
    void shutdown() override;

    const std::string& music() const { return music_; }
    bool musicLoops() const { return musicLoops_; }
    bool musicPaused() const { return musicPaused_; }
    bool effectsPaused() const { return effectsPaused_; }
    // Effects played since the last call.
    std::vector<std::string> takePlayedEffects();

private:
    std::string music_;
    bool musicLoops_ = false;
    bool musicPaused_ = false;
    bool effectsPaused_ = false;
    unsigned nextId_ = 1;
    std::vector<std::string> played_;
};

}  // namespace engine::audio::null
