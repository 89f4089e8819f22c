#pragma once
// Sound that starts later than the game: a backend that is not there yet (the
// browser may open sound only at the player's first touch or key; the window
// opens the sound device after its first frame, off the engine's thread) and
// files that may not have arrived yet (the browser's package comes over the
// network). The game talks to this gate from the start:
//  - until the real backend is handed in, the music the screens ask for is
//    remembered (path, loop, paused or stopped) and effects are not played, so
//    nothing plays late or twice once sound starts;
//  - open() takes the real backend and starts the music the screens want now;
//  - music whose file has not arrived yet starts when it arrives (if it is still
//    wanted); an effect whose file is not there yet is skipped.
// The game sees music as playing from the moment it asked for it, as it would
// with the device open.
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/Audio.h"

namespace engine::audio {

class GatedAudio : public Audio {
public:
    // `hasArrived(fullPath)` says whether a file has arrived; null: every file is there.
    using Present = bool (*)(const std::string& fullPath);
    explicit GatedAudio(Present hasArrived = nullptr);

    // Hands the real backend in (once; later ones are dropped) and starts the wanted music.
    void open(std::unique_ptr<Audio> inner);
    bool isOpen() const { return inner_ != nullptr; }
    void fileArrived(const std::string& fullPath);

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

private:
    bool arrived(const std::string& fullPath) const { return !present_ || present_(fullPath); }
    // Starts the wanted music on the real backend if it can start now.
    void startWantedMusic();

    Present present_;
    std::unique_ptr<Audio> inner_;
    std::string musicPath_;
    bool musicLoop_ = false;
    bool musicWanted_ = false;   // asked for and not stopped
    bool musicPaused_ = false;
    bool musicStarted_ = false;  // handed to the real backend
    std::vector<std::string> preloads_;
};

}  // namespace engine::audio
