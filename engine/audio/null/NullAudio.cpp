/*
 * Turns every request to play into plain state instead of sound. Music is a stored path, empty
 * while nothing plays, with a loop and a pause flag beside it. Effects are paths appended to a
 * list that takePlayedEffects drains.
 */
#include "engine/audio/null/NullAudio.h"

#include "engine/files/FileUtils.h"

namespace engine::audio::null {

void NullAudio::playMusic(const std::string& fullPath, bool loop) {
    // A missing file does not play, as with the mixer.
    if (!FileUtils::get().isFileExist(fullPath)) {
        music_.clear();
        return;
    }
    music_ = fullPath;
    musicLoops_ = loop;
    musicPaused_ = false;
}
void NullAudio::stopMusic() {
    music_.clear();
    musicPaused_ = false;
}
void NullAudio::pauseMusic() {
    if (!music_.empty()) musicPaused_ = true;
}
void NullAudio::resumeMusic() { musicPaused_ = false; }
bool NullAudio::isMusicPlaying() const { return !music_.empty(); }

unsigned NullAudio::playEffect(const std::string& fullPath, bool, float, float, float) {
    if (!FileUtils::get().isFileExist(fullPath)) return 0;
    played_.push_back(fullPath);
    // Ids start at 1, which keeps 0 free to mean that nothing played: two good files get 1 and 2,
    // and a missing one uses up no id.
    return nextId_++;
}
void NullAudio::stopEffect(unsigned) {}
void NullAudio::stopAllEffects() {}
void NullAudio::pauseAllEffects() { effectsPaused_ = true; }
void NullAudio::resumeAllEffects() { effectsPaused_ = false; }
void NullAudio::preloadEffect(const std::string&) {}
void NullAudio::unloadEffect(const std::string&) {}
void NullAudio::shutdown() { stopMusic(); }

std::vector<std::string> NullAudio::takePlayedEffects() {
    std::vector<std::string> out;
    // Swapping with an empty vector empties the record, so the next call reports only newer
    // effects.
    out.swap(played_);
    return out;
}

}  // namespace engine::audio::null
