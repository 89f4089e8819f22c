/*
 * Holds back audio calls until a device exists, then forwards them to it. Music is kept as a wish
 * (path, loop, paused) that startWantedMusic turns into sound once the device is open and the file
 * is present; unlocking, a file's arrival and a new request each try it. Effects are not queued,
 * only their preloads are remembered.
 */
#include "web/WebAudio.h"

#include <algorithm>
#include <utility>

namespace web {

WebAudio::WebAudio(Opener open, Present present) : open_(open), present_(present) {}

void WebAudio::unlock() {
    if (inner_) return;
    inner_ = open_();
    for (const std::string& path : preloads_)
        if (present_(path)) inner_->preloadEffect(path);
    startWantedMusic();
}

void WebAudio::fileArrived(const std::string& fullPath) {
    if (!inner_) return;
    // Only effects asked for earlier are preloaded; other arrivals matter only if they are the
    // current music.
    if (std::find(preloads_.begin(), preloads_.end(), fullPath) != preloads_.end()) inner_->preloadEffect(fullPath);
    if (fullPath == musicPath_) startWantedMusic();
}

void WebAudio::startWantedMusic() {
    if (!inner_ || !musicWanted_ || musicStarted_ || !present_(musicPath_)) return;
    inner_->playMusic(musicPath_, musicLoop_);
    musicStarted_ = true;
    // A pause made before the music could start is applied now, so a later resumeMusic has a
    // started track to continue.
    if (musicPaused_) inner_->pauseMusic();
}

void WebAudio::playMusic(const std::string& fullPath, bool loop) {
    if (inner_ && musicStarted_) inner_->stopMusic();
    musicPath_ = fullPath;
    musicLoop_ = loop;
    musicWanted_ = true;
    musicPaused_ = false;
    // Must be cleared before the call below, which returns early while it is set.
    musicStarted_ = false;
    startWantedMusic();
}

void WebAudio::stopMusic() {
    if (inner_ && musicStarted_) inner_->stopMusic();
    musicWanted_ = false;
    musicStarted_ = false;
    musicPaused_ = false;
}

void WebAudio::pauseMusic() {
    musicPaused_ = true;
    if (inner_ && musicStarted_) inner_->pauseMusic();
}

void WebAudio::resumeMusic() {
    musicPaused_ = false;
    if (inner_ && musicStarted_) inner_->resumeMusic();
}

// Tells what is wanted, so it is true even while locked, paused or waiting for the file;
// soundingMusic tells what is heard.
bool WebAudio::isMusicPlaying() const { return musicWanted_; }

std::string WebAudio::soundingMusic() const {
    const bool sounding = inner_ && musicWanted_ && musicStarted_ && !musicPaused_ && inner_->isMusicPlaying();
    return sounding ? musicPath_ : std::string();
}

unsigned WebAudio::playEffect(const std::string& fullPath, bool loop, float pitch, float pan, float gain) {
    // An effect that cannot play now is dropped with id 0, since playing it late would be out of
    // place.
    if (!inner_ || !present_(fullPath)) return 0;
    return inner_->playEffect(fullPath, loop, pitch, pan, gain);
}

void WebAudio::stopEffect(unsigned id) {
    if (inner_) inner_->stopEffect(id);
}

void WebAudio::stopAllEffects() {
    if (inner_) inner_->stopAllEffects();
}

void WebAudio::pauseAllEffects() {
    if (inner_) inner_->pauseAllEffects();
}

void WebAudio::resumeAllEffects() {
    if (inner_) inner_->resumeAllEffects();
}

void WebAudio::preloadEffect(const std::string& fullPath) {
    if (std::find(preloads_.begin(), preloads_.end(), fullPath) == preloads_.end()) preloads_.push_back(fullPath);
    if (inner_ && present_(fullPath)) inner_->preloadEffect(fullPath);
}

void WebAudio::unloadEffect(const std::string& fullPath) {
    // Forgetting the path keeps a later unlock or arrival from preloading it again.
    preloads_.erase(std::remove(preloads_.begin(), preloads_.end(), fullPath), preloads_.end());
    if (inner_) inner_->unloadEffect(fullPath);
}

void WebAudio::shutdown() {
    if (inner_) inner_->shutdown();
    // The preload list survives, so another unlock opens a new device and preloads those files
    // again.
    inner_.reset();
    musicWanted_ = musicStarted_ = false;
}

}  // namespace web
