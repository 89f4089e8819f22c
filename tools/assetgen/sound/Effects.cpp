// The short effects. They share one small palette of timbres (a glassy bell, soft square
// tones, a warm brass, filtered noise) so the game sounds like one toy box.
#include <algorithm>
#include <cmath>

#include "tools/assetgen/sound/Recipes.h"
#include "tools/assetgen/sound/Voice.h"

namespace assetgen::sound {

namespace {

// Glockenspiel-like bar: a slightly stretched second partial makes it bell rather than organ.
const std::vector<Partial> kBell = {{1.0, 1.0, 1.0}, {2.76, 0.32, 2.2}, {5.40, 0.12, 3.5}, {8.93, 0.04, 5.0}};
// Warmer and rounder, for chimes that must not sting.
const std::vector<Partial> kChime = {{1.0, 1.0, 1.0}, {2.0, 0.35, 1.6}, {3.0, 0.15, 2.2}, {4.2, 0.06, 3.0}};

// Every effect ends the same way: the inaudible tail dropped, no longer than its use allows (a
// chime still ringing when the next one starts only muddies it), faded out, and levelled to
// the mix's one loudness.
Track finish(Track t, double longest, float drive = 0.0f) {
    normalize(t, 0.8f);
    saturate(t, drive);
    trimTail(t, 0.003f, 0.03);
    double fade = 0.015;
    if (seconds(t) > longest) {
        t.resize(static_cast<size_t>(samplesFor(longest)));
        fade = std::min(0.2, longest * 0.3);
    }
    fadeEdges(t, 0.001, fade);
    levelLoudness(t, nullptr, kEffectDbfs, kPeakCeiling);
    return t;
}

void bell(Track& t, double at, const char* note, double tau, float gain) { strike(t, at, noteHz(note), tau, kBell, gain); }
void chime(Track& t, double at, const char* note, double tau, float gain) { strike(t, at, noteHz(note), tau, kChime, gain); }

// A sine following a pitch curve (Hz over normalised time), with an envelope curve.
void sweep(Track& dst, double at, double length, const Curve& hz, const Curve& level, float gain) {
    Track t(static_cast<size_t>(samplesFor(length)), 0.0f);
    double phase = 0;
    for (size_t i = 0; i < t.size(); ++i) {
        const float x = static_cast<float>(static_cast<double>(i) / static_cast<double>(t.size()));
        phase += kTwoPi * hz.at(x) / kRate;
        if (phase > kTwoPi) phase -= kTwoPi;
        t[i] = level.at(x) * static_cast<float>(std::sin(phase));
    }
    fadeEdges(t, 0.002, 0.005);
    mixInto(dst, t, at, gain);
}

// Noise through a band-pass whose centre follows a curve: whooshes and swells.
void noiseSweep(Track& dst, double at, double length, const Curve& hz, const Curve& level, float gain, uint32_t seed) {
    Noise noise(seed);
    Track t(static_cast<size_t>(samplesFor(length)), 0.0f);
    constexpr size_t kBlock = 64;
    Biquad band = Biquad::bandpass(hz.at(0), 2.0);
    for (size_t i = 0; i < t.size(); ++i) {
        const float x = static_cast<float>(static_cast<double>(i) / static_cast<double>(t.size()));
        if (i % kBlock == 0) band.retune(Biquad::bandpass(hz.at(x), 2.0));
        t[i] = level.at(x) * band.process(noise.next());
    }
    fadeEdges(t, 0.003, 0.01);
    mixInto(dst, t, at, gain);
}

// The coin's two-note ping, transposed by `semitones`.
void coinNotes(Track& t, double at, double semitones, float gain) {
    const double k = std::pow(2.0, semitones / 12.0);
    harmonicTone(t, at, 0.06, noteHz("B5") * k, 0.55, true, gain * 0.8f, 0.002, 0.02);
    harmonicTone(t, at + 0.065, 0.05, noteHz("E6") * k, 0.55, true, gain, 0.002, 0.32);
}

}  // namespace

Track buttonClick() {
    Track t;
    chirp(t, 0, 0.06, 760, 430, 0.035, 0.7f, 0.001);
    strike(t, 0, 1400, 0.025, {{1.0, 1.0, 1.0}, {2.3, 0.3, 2.5}}, 0.35f, 0.001);
    noiseBurst(t, 0, 0.003, 2500, 9000, 0.5f, 11);
    return finish(t, 0.15, 2.5f);
}

Track popupOpen() {
    Track t;
    chirp(t, 0, 0.14, 380, 980, 0.12, 0.8f, 0.004);
    bell(t, 0.1, "G6", 0.12, 0.25f);
    return finish(t, 0.45);
}

Track bubblePop() {
    Track t;
    chirp(t, 0, 0.05, 260, 1100, 0.035, 1.0f, 0.001);
    noiseBurst(t, 0.035, 0.004, 1500, 6000, 0.15f, 23);
    return finish(t, 0.22);
}

Track starTwinkle() {
    Track t;
    const char* notes[] = {"C6", "E6", "G6", "C7", "E7"};
    for (int i = 0; i < 5; ++i) bell(t, 0.05 * i, notes[i], 0.16, 1.0f - 0.1f * static_cast<float>(i));
    noiseBurst(t, 0, 0.15, 7000, 14000, 0.06f, 31, 0.05);
    return finish(t, 0.9);
}

Track wrongBuzz() {
    Track t;
    // Two falling "bwoo"s: dark and round, telling the player no without scolding. The old
    // bright square buzz at 175 Hz was the harshest sound of the game.
    for (double detune : {1.0, 1.008}) {
        harmonicTone(t, 0, 0.12, noteHz("Bb3") * detune, 0.18, false, 0.5f, 0.015, 0.06);
        harmonicTone(t, 0.17, 0.26, noteHz("F3") * detune, 0.18, false, 0.5f, 0.015, 0.1, 6, 25);
    }
    return finish(t, 0.55);
}

Track rightChime() {
    Track t;
    chime(t, 0, "C6", 0.3, 0.8f);
    chime(t, 0.12, "G6", 0.35, 1.0f);
    strike(t, 0.12, noteHz("G5"), 0.3, {{1.0, 1.0, 1.0}}, 0.3f);
    return finish(t, 1.0);
}

Track coinPing() {
    Track t;
    coinNotes(t, 0, 0, 1.0f);
    return finish(t, 0.45);
}

Track cameraShutter() {
    Track t;
    // Mirror up: a sharp click with a dull body, then the gear whirring, then the mirror down.
    noiseBurst(t, 0, 0.01, 1500, 7000, 1.0f, 41);
    chirp(t, 0, 0.04, 180, 90, 0.03, 0.5f, 0.001);
    noiseBurst(t, 0.02, 0.03, 700, 2200, 0.45f, 43, 0.01, 0.07);
    noiseBurst(t, 0.11, 0.012, 1200, 6000, 0.8f, 47);
    chirp(t, 0.11, 0.04, 150, 80, 0.03, 0.4f, 0.001);
    return finish(t, 0.3, 3.0f);
}

Track clearFanfare() {
    Track t;
    // A brass pickup climbing into a held major chord, with a timpani and a cymbal under it.
    const char* pickup[] = {"G4", "C5", "E5"};
    for (int i = 0; i < 3; ++i) harmonicTone(t, 0.13 * i, 0.09, noteHz(pickup[i]), 0.6, false, 0.55f, 0.012, 0.04);
    harmonicTone(t, 0.39, 0.2, noteHz("G5"), 0.6, false, 0.55f, 0.012, 0.08);
    for (const char* n : {"C5", "E5", "G5", "C6"})
        harmonicTone(t, 0.7, 0.7, noteHz(n), 0.55, false, 0.35f, 0.02, 0.45, 5, 12);
    chirp(t, 0.7, 0.2, 110, 70, 0.18, 0.6f, 0.003);
    chirp(t, 0.39, 0.15, 100, 70, 0.12, 0.35f, 0.003);
    noiseBurst(t, 0.7, 0.45, 5000, 14000, 0.12f, 53, 0.01);
    bell(t, 0.7, "C7", 0.4, 0.15f);
    return finish(t, 2.0);
}

Track levelUp() {
    Track t;
    const char* run[] = {"C5", "E5", "G5", "C6", "E6", "G6"};
    for (int i = 0; i < 6; ++i) harmonicTone(t, 0.065 * i, 0.06, noteHz(run[i]), 0.3, true, 0.6f, 0.003, 0.05);
    harmonicTone(t, 0.42, 0.45, noteHz("C6"), 0.3, true, 0.5f, 0.01, 0.3, 6, 20);
    harmonicTone(t, 0.42, 0.45, noteHz("G5"), 0.3, true, 0.35f, 0.01, 0.3, 6, 20);
    bell(t, 0.42, "C7", 0.25, 0.3f);
    bell(t, 0.5, "G7", 0.2, 0.15f);
    return finish(t, 1.3);
}

Track newCatJingle() {
    Track t;
    const char* melody[] = {"G5", "C6", "E6", "G6"};
    for (int i = 0; i < 4; ++i) bell(t, 0.12 * i, melody[i], 0.22, 0.8f);
    for (const char* n : {"C6", "E6", "G6", "C7"}) bell(t, 0.5, n, 0.45, 0.4f);
    for (const char* n : {"C5", "E5", "G5"}) harmonicTone(t, 0.45, 0.55, noteHz(n), 0.2, false, 0.22f, 0.08, 0.5);
    noiseBurst(t, 0.5, 0.25, 8000, 15000, 0.05f, 61, 0.05);
    return finish(t, 1.6);
}

Track shineSweep() {
    Track t;
    Noise jitter(71);
    // Twenty glints climbing a harmonic series, a little off the grid so they shimmer.
    for (int i = 0; i < 20; ++i) {
        const double at = 0.028 * i + jitter.uniform(0.0f, 0.012f);
        const double hz = 1500.0 * std::pow(4.0, i / 19.0) * (1.0 + jitter.uniform(-0.01f, 0.01f));
        strike(t, at, hz, 0.09, {{1.0, 1.0, 1.0}, {2.0, 0.2, 2.0}}, 0.6f - 0.015f * static_cast<float>(i));
    }
    noiseSweep(t, 0, 0.7, {{0, 4000}, {1, 11000}}, {{0, 0}, {0.3f, 1}, {1, 0}}, 0.25f, 73);
    return finish(t, 1.0);
}

Track crowdCheer() {
    Track t;
    Noise pick(81);
    // A handful of voices shouting "wa-ow!" a little out of step, over scattered clapping.
    const double voices[][2] = {{180, 1.0}, {215, 1.05}, {250, 1.1}, {290, 1.15}, {330, 1.18}, {200, 1.02}};
    std::vector<Syllable> shout;
    for (int i = 0; i < 6; ++i) {
        Syllable s;
        s.start = i == 0 ? 0.0 : pick.uniform(0.0f, 0.1f);
        s.length = pick.uniform(0.8f, 1.0f);
        s.baseHz = voices[i][0];
        s.formantScale = voices[i][1];
        s.pitch = Curve{{0, -2}, {0.35f, 5}, {1, -3}};
        s.vowel = Curve{{0, 2}, {0.2f, 1}, {0.6f, 1.1f}, {1, 2}};
        s.loudness = Curve{{0, 0}, {0.15f, 1}, {0.6f, 0.8f}, {1, 0}};
        s.breath = 0.12;
        s.jitter = 0.3;
        shout.push_back(s);
    }
    mixInto(t, renderVoice(shout, 83), 0, 0.6f);
    // Clapping all along, starting with the first shout and dying down towards the end.
    for (int i = 0; i < 80; ++i) {
        const double at = i == 0 ? 0.0 : pick.uniform(0.0f, 1.35f);
        const float fade = static_cast<float>(1.0 - at / 1.6);
        noiseBurst(t, at, 0.01, 900, 4500, fade * pick.uniform(0.12f, 0.3f), 100u + static_cast<uint32_t>(i));
    }
    return finish(t, 1.5);
}

Track rewardCascade() {
    Track t;
    const double steps[] = {0, 2, 4, 5, 7, 9};
    for (int i = 0; i < 6; ++i) coinNotes(t, 0.08 * i, steps[i] - 5, 0.55f);
    for (const char* n : {"E6", "G6", "C7"}) bell(t, 0.6, n, 0.35, 0.35f);
    return finish(t, 1.3);
}

Track typingKeys() {
    Track t;
    Noise vary(91);
    // Ten key strokes, one per typed frame of the intro's answer box, never quite even.
    for (int i = 0; i < 10; ++i) {
        const double at = 0.095 * i + vary.uniform(0.0f, 0.012f);
        const double k = 1.0 + vary.uniform(-0.08f, 0.08f);
        noiseBurst(t, at, 0.004, 2000, 8000, 0.7f, 200u + static_cast<uint32_t>(i));
        chirp(t, at, 0.01, 1800 * k, 1200 * k, 0.006, 0.3f, 0.0005);
        chirp(t, at, 0.03, 320 * k, 200 * k, 0.02, 0.45f, 0.001);
    }
    return finish(t, 1.0, 3.0f);
}

Track quizStart() {
    Track t;
    noiseSweep(t, 0, 0.32, {{0, 600}, {1, 5000}}, {{0, 0.4f}, {0.7f, 1}, {1, 0}}, 0.5f, 101);
    chime(t, 0.3, "G5", 0.15, 0.7f);
    for (const char* n : {"C6", "E6", "G6"}) chime(t, 0.42, n, 0.35, 0.5f);
    harmonicTone(t, 0.42, 0.1, noteHz("C5"), 0.4, true, 0.25f, 0.005, 0.2);
    return finish(t, 1.1);
}

Track refindScan() {
    Track t;
    // A "woo-wee" scan looking around, then a found ping and its echo.
    sweep(t, 0, 0.38, {{0, 500}, {0.45f, 1500}, {0.7f, 900}, {1, 1300}}, {{0, 0}, {0.15f, 1}, {0.85f, 0.8f}, {1, 0}}, 0.55f);
    sweep(t, 0, 0.38, {{0, 1000}, {0.45f, 3000}, {0.7f, 1800}, {1, 2600}}, {{0, 0}, {0.15f, 1}, {0.85f, 0.8f}, {1, 0}}, 0.12f);
    chime(t, 0.4, "A6", 0.22, 0.8f);
    chime(t, 0.56, "A6", 0.18, 0.3f);
    return finish(t, 1.0);
}

Track hintSparkle() {
    Track t;
    const char* notes[] = {"A5", "C#6", "E6"};
    for (int i = 0; i < 3; ++i) bell(t, 0.08 * i, notes[i], 0.25, 0.8f);
    sweep(t, 0.05, 0.45, {{0, 2000}, {1, 4000}}, {{0, 0}, {0.3f, 1}, {1, 0}}, 0.1f);
    bell(t, 0.24, "A6", 0.3, 0.35f);
    return finish(t, 0.9);
}

Track questPopup() {
    Track t;
    chirp(t, 0, 0.12, 400, 1000, 0.1, 0.6f, 0.004);
    harmonicTone(t, 0.15, 0.08, noteHz("D5"), 0.55, false, 0.45f, 0.01, 0.04);
    harmonicTone(t, 0.26, 0.3, noteHz("G5"), 0.55, false, 0.45f, 0.01, 0.22, 5, 10);
    bell(t, 0.26, "G6", 0.3, 0.35f);
    bell(t, 0.26, "D7", 0.2, 0.15f);
    return finish(t, 1.1);
}

}  // namespace assetgen::sound
