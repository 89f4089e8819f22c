#pragma once
// The browser's audio. A page may start sound only after the player's first
// touch or key, and the package's sounds arrive over the network, so the game
// talks to the sound gate (engine/audio/GatedAudio.h) instead of the mixer:
// before the first gesture there is no sound device and the wanted music is
// remembered; unlock() (from the host, on the first touch or key) opens the
// mixer and starts the music the screen wants now; a file still on its way is
// played (music) or preloaded (effects) when it arrives.
#include "engine/audio/GatedAudio.h"

namespace web {

using WebAudio = engine::audio::GatedAudio;

}  // namespace web
