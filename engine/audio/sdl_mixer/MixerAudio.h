#pragma once
// The window build's audio: SDL2_mixer with one music channel and 32 effect
// channels. Effects are decoded once (on preload or first play) and kept.
// Nothing here calls back into the game: SDL_mixer's own thread never sees
// game code.
#include <SDL_mixer.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/Audio.h"

namespace engine::audio::sdl_mixer {

class MixerAudio : public Audio {
public:
    // Opens the sound device; null (with SDL's reason in Mix_GetError) when none opens.
    static std::unique_ptr<MixerAudio> open(int effectChannels = 32);
    ~MixerAudio() override;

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

    int channelCount() const { return channels_; }
    size_t loadedEffects() const { return chunks_.size(); }

private:
    explicit MixerAudio(int channels);
    Mix_Chunk* chunk(const std::string& fullPath);

    int channels_;
    bool open_ = true;
    std::map<std::string, Mix_Chunk*> chunks_;
    std::map<std::string, Mix_Music*> music_;
    std::string playingMusic_;
    // The effect id each channel is playing now (0 = none of ours).
    std::vector<unsigned> channelIds_;
    unsigned nextId_ = 1;
};

}  // namespace engine::audio::sdl_mixer
