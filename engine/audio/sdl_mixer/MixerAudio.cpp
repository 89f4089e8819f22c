/*
 * Plays music and effects through SDL_mixer, loading each file on first use and keeping it in a
 * map by path. Effects go through chunk() to a free channel, and channelIds_ ties that channel to
 * the id handed to the caller, which stopEffect later looks up. The open_ flag guards the calls
 * into the device: once shutdown has cleared it, they do nothing.
 */
#include "engine/audio/sdl_mixer/MixerAudio.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"

namespace engine::audio::sdl_mixer {

namespace {
constexpr const char* kTag = "audio";
}

std::unique_ptr<MixerAudio> MixerAudio::open(int effectChannels) {
    Mix_Init(MIX_INIT_MP3);
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        Mix_Quit();
        return nullptr;
    }
    const int channels = Mix_AllocateChannels(effectChannels);
    return std::unique_ptr<MixerAudio>(new MixerAudio(channels));
}

// A negative channel count would become a huge size_t, so it is raised to 0 first.
MixerAudio::MixerAudio(int channels) : channels_(channels), channelIds_(static_cast<size_t>(std::max(0, channels)), 0) {}

MixerAudio::~MixerAudio() { shutdown(); }

Mix_Chunk* MixerAudio::chunk(const std::string& fullPath) {
    if (auto it = chunks_.find(fullPath); it != chunks_.end()) return it->second;
    Mix_Chunk* c = Mix_LoadWAV(fullPath.c_str());
    // A file that cannot be read is remembered too, so it is not tried on every play.
    chunks_.emplace(fullPath, c);
    if (!c) logLine(LogLevel::Warn, kTag, "cannot load %s: %s", fullPath.c_str(), Mix_GetError());
    return c;
}

void MixerAudio::playMusic(const std::string& fullPath, bool loop) {
    if (!open_) return;
    Mix_Music* m = nullptr;
    if (auto it = music_.find(fullPath); it != music_.end()) {
        m = it->second;
    } else {
        // Unlike effects, a failed music load is not remembered and is tried again on the next
        // call. The early return also leaves the music that is already playing alone.
        m = Mix_LoadMUS(fullPath.c_str());
        if (!m) {
            logLine(LogLevel::Warn, kTag, "cannot load %s: %s", fullPath.c_str(), Mix_GetError());
            return;
        }
        music_.emplace(fullPath, m);
    }
    // Mix_PlayMusic counts plays, so 1 means once; Mix_PlayChannel below counts repeats, where
    // once is 0. In both, -1 loops without end.
    if (Mix_PlayMusic(m, loop ? -1 : 1) == 0) playingMusic_ = fullPath;
}

void MixerAudio::stopMusic() {
    if (!open_) return;
    Mix_HaltMusic();
    playingMusic_.clear();
}

void MixerAudio::pauseMusic() {
    if (open_) Mix_PauseMusic();
}

void MixerAudio::resumeMusic() {
    if (open_) Mix_ResumeMusic();
}

bool MixerAudio::isMusicPlaying() const {
    // Paused music still counts: SDL_mixer reports it as playing.
    return open_ && Mix_PlayingMusic() != 0;
}

unsigned MixerAudio::playEffect(const std::string& fullPath, bool loop, float /*pitch*/, float pan, float gain) {
    if (!open_) return 0;
    Mix_Chunk* c = chunk(fullPath);
    if (!c) return 0;
    const int channel = Mix_PlayChannel(-1, c, loop ? -1 : 0);
    if (channel < 0 || channel >= channels_) return 0;
    // A channel keeps its volume from one sound to the next, so it is set on each play. A gain of
    // 0.5 gives 64 of 128.
    Mix_Volume(channel, static_cast<int>(std::lround(std::clamp(gain, 0.0f, 1.0f) * MIX_MAX_VOLUME)));
    const float p = std::clamp(pan, -1.0f, 1.0f);
    // Left and right add up to 254: pan 0 gives 127 and 127, pan 1 gives 0 and 254.
    Mix_SetPanning(channel, static_cast<Uint8>(std::lround(127.0f * (1.0f - p))),
                   static_cast<Uint8>(std::lround(127.0f * (1.0f + p))));
    const unsigned id = nextId_++;
    // This overwrites the id of the channel's earlier sound, so a late stopEffect with that old id
    // finds no match and cannot cut off the new one.
    channelIds_[static_cast<size_t>(channel)] = id;
    return id;
}

void MixerAudio::stopEffect(unsigned id) {
    if (!open_ || id == 0) return;
    for (size_t ch = 0; ch < channelIds_.size(); ++ch) {
        if (channelIds_[ch] != id) continue;
        channelIds_[ch] = 0;
        // The channel may have moved on to another sound already; only ours is stopped.
        if (Mix_Playing(static_cast<int>(ch))) Mix_HaltChannel(static_cast<int>(ch));
    }
}

void MixerAudio::stopAllEffects() {
    if (!open_) return;
    Mix_HaltChannel(-1);
    std::fill(channelIds_.begin(), channelIds_.end(), 0);
}

void MixerAudio::pauseAllEffects() {
    if (open_) Mix_Pause(-1);
}

void MixerAudio::resumeAllEffects() {
    if (open_) Mix_Resume(-1);
}

void MixerAudio::preloadEffect(const std::string& fullPath) {
    if (open_) chunk(fullPath);
}

void MixerAudio::unloadEffect(const std::string& fullPath) {
    auto it = chunks_.find(fullPath);
    if (it == chunks_.end()) return;
    // The entry is null when the load failed. It is erased all the same, which lets a later play
    // try the file again.
    if (it->second) {
        // A chunk must not be freed while a channel plays it.
        for (int ch = 0; ch < channels_; ++ch)
            if (Mix_Playing(ch) && Mix_GetChunk(ch) == it->second) Mix_HaltChannel(ch);
        Mix_FreeChunk(it->second);
    }
    chunks_.erase(it);
}

// Playback stops before the chunks and music are freed, and the device closes last. The destructor
// calls this too, so a second call must return early.
void MixerAudio::shutdown() {
    if (!open_) return;
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    for (auto& [path, c] : chunks_)
        if (c) Mix_FreeChunk(c);
    chunks_.clear();
    for (auto& [path, m] : music_) Mix_FreeMusic(m);
    music_.clear();
    playingMusic_.clear();
    Mix_CloseAudio();
    Mix_Quit();
    open_ = false;
}

}  // namespace engine::audio::sdl_mixer
