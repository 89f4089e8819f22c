// One function per sound of the package. Each returns finished samples at kRate, already
// levelled, starting at once and ending in silence.
#pragma once

#include "sound/Dsp.h"

namespace assetgen::sound {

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
// The background tune: one loop whose first and last moments are silent, so that playing it
// end to end joins without a click.
Stereo backgroundTune();

}  // namespace assetgen::sound
