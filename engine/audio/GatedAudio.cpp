/*
 * Holds back calls to a real audio backend until that backend exists and the file concerned has
 * arrived. Music is kept as state (path, loop, wanted, paused, started), and playMusic, open and
 * fileArrived each update their part and then call startWantedMusic, which alone hands music over.
 * Preload requests stay in a list that open and fileArrived replay, while effects asked for too
 * early are dropped.
 */
#include "engine/audio/GatedAudio.h"

#include <algorithm>
#include <utility>

namespace engine::audio {

GatedAudio::GatedAudio(Opener opener, Present hasArrived) : open_(opener), present_(hasArrived) {}

void GatedAudio::open(std::unique_ptr<Audio> inner) {
    if (inner_) return;
    inner_ = std::move(inner);
    // Paths whose file is still on its way are passed over here; fileArrived preloads them later.
    for (const std::string& path : preloads_)
        if (arrived(path)) inner_->preloadEffect(path);
    startWantedMusic();
}

void GatedAudio::fileArrived(const std::string& fullPath) {
    if (!inner_) return;
    if (std::find(preloads_.begin(), preloads_.end(), fullPath) != preloads_.end()) inner_->preloadEffect(fullPath);
    if (fullPath == musicPath_) startWantedMusic();
}

void GatedAudio::startWantedMusic() {
    // The musicStarted_ test makes repeated calls harmless: a second fileArrived for the same path
    // does not restart the music.
    if (!inner_ || !musicWanted_ || musicStarted_ || !arrived(musicPath_)) return;
    inner_->playMusic(musicPath_, musicLoop_);
    musicStarted_ = true;
    // A pause made before the start reached only the flag, so it is applied to the backend now.
    if (musicPaused_) inner_->pauseMusic();
}

void GatedAudio::playMusic(const std::string& fullPath, bool loop) {
    if (inner_ && musicStarted_) inner_->stopMusic();
    musicPath_ = fullPath;
    musicLoop_ = loop;
    musicWanted_ = true;
    musicPaused_ = false;
    // Must be cleared before startWantedMusic, which would otherwise return early and leave the
    // new track silent.
    musicStarted_ = false;
    startWantedMusic();
}

void GatedAudio::stopMusic() {
    if (inner_ && musicStarted_) inner_->stopMusic();
    musicWanted_ = false;
    musicStarted_ = false;
    musicPaused_ = false;
}

void GatedAudio::pauseMusic() {
    musicPaused_ = true;
    if (inner_ && musicStarted_) inner_->pauseMusic();
}

void GatedAudio::resumeMusic() {
    musicPaused_ = false;
    if (inner_ && musicStarted_) inner_->resumeMusic();
}

// Stays true while paused, and after an unlooped track runs out, until stopMusic or shutdown.
bool GatedAudio::isMusicPlaying() const { return musicWanted_; }

std::string GatedAudio::soundingMusic() const {
    const bool sounding = inner_ && musicWanted_ && musicStarted_ && !musicPaused_ && inner_->isMusicPlaying();
    return sounding ? musicPath_ : std::string();
}

unsigned GatedAudio::playEffect(const std::string& fullPath, bool loop, float pitch, float pan, float gain) {
    if (!inner_ || !arrived(fullPath)) return 0;
    return inner_->playEffect(fullPath, loop, pitch, pan, gain);
}

void GatedAudio::stopEffect(unsigned id) {
    if (inner_) inner_->stopEffect(id);
}

void GatedAudio::stopAllEffects() {
    if (inner_) inner_->stopAllEffects();
}

void GatedAudio::pauseAllEffects() {
    if (inner_) inner_->pauseAllEffects();
}

void GatedAudio::resumeAllEffects() {
    if (inner_) inner_->resumeAllEffects();
}

void GatedAudio::preloadEffect(const std::string& fullPath) {
    if (std::find(preloads_.begin(), preloads_.end(), fullPath) == preloads_.end()) preloads_.push_back(fullPath);
    if (inner_ && arrived(fullPath)) inner_->preloadEffect(fullPath);
}

void GatedAudio::unloadEffect(const std::string& fullPath) {
    preloads_.erase(std::remove(preloads_.begin(), preloads_.end(), fullPath), preloads_.end());
    if (inner_) inner_->unloadEffect(fullPath);
}

void GatedAudio::shutdown() {
    if (inner_) inner_->shutdown();
    // The preload list survives, so a backend opened later gets the same preloads.
    inner_.reset();
    musicWanted_ = musicStarted_ = false;
}

}  // namespace engine::audio
