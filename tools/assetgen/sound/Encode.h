// File writers for the synthesized sounds.
#pragma once

#include <string>

#include "tools/assetgen/sound/Dsp.h"

namespace assetgen::sound {

// MPEG-1 Layer III through LAME at a constant bit rate, mono or (with `right`) joint stereo.
// The first frame carries the LAME/Xing tag with the encoder delay and padding; without it a
// decoder plays ~25 ms of silence before every effect and a gap at every loop of the music.
bool writeMp3(const std::string& path, const Track& left, const Track* right, int kbps);

// 16-bit PCM mono RIFF/WAVE.
bool writeWav(const std::string& path, const Track& mono);

}  // namespace assetgen::sound
