// One function per sound of the package. Each returns finished samples at kRate, already
// levelled, starting at once and ending in silence.
#pragma once

#include "tools/assetgen/sound/Dsp.h"

namespace assetgen::sound {

// The mix: every effect and cat voice is as loud as the next (its loudest 100 ms at one RMS),
// and the tune sits a few dB under them so a click or a meow always reads over it.
constexpr double kEffectDbfs = -12.0;
constexpr double kMusicDbfs = -16.5;
// Headroom left for the encoder, whose output overshoots the input's peaks a little.
constexpr float kPeakCeiling = 0.92f;

Track buttonClick();
Track popupOpen();
Track bubblePop();
Track starTwinkle();
Track wrongBuzz();
Track rightChime();
Track coinPing();
Track cameraShutter();
Track catVoice(int n);   // 1..17
Track clearFanfare();
Track levelUp();
Track newCatJingle();
Track shineSweep();
Track crowdCheer();
Track rewardCascade();
Track typingKeys();
Track quizStart();
Track refindScan();
Track hintSparkle();
Track questPopup();

struct Stereo {
    Track left;
    Track right;
};
// The background tune: one loop whose last bar runs on into its first, so that playing it
// end to end is one piece of music without a seam.
Stereo backgroundTune();

}  // namespace assetgen::sound
