#pragma once
// The browser's audio. A page may start sound only after the player's first
// touch or key, and the package's sounds arrive over the network, so the game
// talks to a gate (engine/audio/GatedAudio.h) instead of the mixer itself:
// before the first gesture there is no sound device and the wanted music is
// remembered; unlock() (from the host, on the first touch or key) opens the
// mixer and starts the music the screen wants now; a file still on its way is
// played (music) or preloaded (effects) when it arrives.
#include <memory>

#include "engine/audio/GatedAudio.h"

namespace web {

class WebAudio final : public engine::audio::GatedAudio {
public:
    // `opener` makes the real backend (the mixer, or a silent one when no device opens).
    using Opener = std::unique_ptr<engine::audio::Audio> (*)();
    WebAudio(Opener opener, Present hasArrived) : GatedAudio(hasArrived), open_(opener) {}

    void unlock() {
        if (!isOpen()) open(open_());
    }
    bool isUnlocked() const { return isOpen(); }

private:
    Opener open_;
};

}  // namespace web
