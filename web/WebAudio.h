#pragma once
// The browser's audio. A page may start sound only after the player's first
// touch or key, and the package's sounds arrive over the network, so the game
// talks to this gate instead of the mixer itself:
//  - before the first gesture there is no sound device; the music the screens
//    ask for is remembered (path, loop, paused or stopped) and effects are not
//    played, so nothing plays late or twice once sound starts;
//  - unlock() (from the host, on the first touch or key) opens the mixer and
//    starts the music the screen wants now;
//  - music whose file has not arrived yet starts when it arrives (if it is still
//    wanted); an effect whose file is not there yet is skipped.
// The game sees music as playing from the moment it asked for it, as it would
// on a phone.
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/Audio.h"

namespace web {

class WebAudio final : public engine::audio::Audio {
public:
    // `open` makes the real backend (the mixer, or a silent one when no device opens).
    using Opener = std::unique_ptr<engine::audio::Audio> (*)();
    // `present(fullPath)` says whether a file has arrived.
    using Present = bool (*)(const std::string& fullPath);
    WebAudio(Opener open, Present present);

    void unlock();
    bool isUnlocked() const { return inner_ != nullptr; }
    void fileArrived(const std::string& fullPath);
    // The music the screens want ("" for none), whether or not it sounds yet.
    std::string wantedMusic() const { return musicWanted_ ? musicPath_ : std::string(); }
    // The music the sound device plays now ("" before the first gesture, while its
    // file is on its way, paused or stopped).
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
    // Starts the wanted music on the real backend if it can start now.
    void startWantedMusic();

    Opener open_;
    Present present_;
    std::unique_ptr<engine::audio::Audio> inner_;
    std::string musicPath_;
    bool musicLoop_ = false;
    bool musicWanted_ = false;   // asked for and not stopped
    bool musicPaused_ = false;
    bool musicStarted_ = false;  // handed to the real backend
    std::vector<std::string> preloads_;
};

}  // namespace web
