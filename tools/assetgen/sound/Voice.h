// A small source-filter voice: a harmonic source whose pitch follows a curve, shaped by three
// formants that move with the mouth (from "i" through "a" to "u"). Cats are the same machine as
// people with a shorter vocal tract, so one renderer serves the meows and the cheering crowd.
#pragma once

#include <cstdint>
#include <vector>

#include "tools/assetgen/sound/Dsp.h"

namespace assetgen::sound {

struct Syllable {
    double start = 0;          // seconds into the voice
    double length = 0.5;
    double baseHz = 600;
    Curve pitch;               // semitones above baseHz over the syllable's normalised time
    Curve loudness;            // 0..1
    Curve vowel;               // 0 = "i", 1 = "a", 2 = "u" (lips closed: the "m" of a meow)
    double formantScale = 1.5; // people 1.0; the smaller the head, the higher
    double vibratoHz = 0;
    double vibratoCents = 0;
    double breath = 0.05;      // share of breathy noise
    double flutterHz = 0;      // amplitude flutter: a purr, a trill, a grumble
    double flutterDepth = 0;
    double jitter = 0.12;      // semitones of slow random pitch wander
    double tilt = 1.0;         // source roll-off; lower is brighter, more strained
};

Track renderVoice(const std::vector<Syllable>& syllables, uint32_t seed);

}  // namespace assetgen::sound
