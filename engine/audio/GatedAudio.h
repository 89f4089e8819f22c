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

class GatedAudio final : public Audio {
public:
    // `opener` makes the real backend for unlock() (the mixer, or a silent one
    // when no device opens); null when it is opened elsewhere and handed to open().
    using Opener = std::unique_ptr<Audio> (*)();
    // `hasArrived(fullPath)` says whether a file has arrived (everyThere: all are).
    using Present = bool (*)(const std::string& fullPath);
    GatedAudio(Opener opener, Present hasArrived);
    static bool everyThere(const std::string&) { return true; }

    // Opens the real backend with the opener (once) and starts the wanted music.
    void unlock() {
        if (!inner_) open(open_());
    }
    // Takes the real backend (once; it must not be null) and starts the wanted music.
    void open(std::unique_ptr<Audio> inner);
    bool isUnlocked() const { return inner_ != nullptr; }
    void fileArrived(const std::string& fullPath);
    // The music the screens want ("" for none), whether or not it sounds yet.
    std::string wantedMusic() const { return musicWanted_ ? musicPath_ : std::string(); }
    // The music the sound device plays now ("" before the backend is there, while
    // its file is on its way, paused or stopped).
    std::string soundingMusic() const;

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
    bool arrived(const std::string& fullPath) const { return present_(fullPath); }
    // Starts the wanted music on the real backend if it can start now.
    void startWantedMusic();

    Opener open_;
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
