// The background tune: forty-eight bars of a light marimba melody over a soft pad, a plucked
// bass and brushed percussion, in C major at 96 beats a minute — two minutes, in three parts:
// the theme, a quieter bridge that wanders to A minor, and the theme again with a celesta
// over it, whose last bar turns on the dominant back into the first.
//
// It plays looped for as long as the game runs, so it has no beginning and no end: nothing
// fades, and what still rings at the last sample (the bass, the pad's release, the room) rings
// on into the first. The score is rendered once with its tail and the tail is folded back over
// the start, which is exactly what the second time round would hear; the decoder's jump from
// the last sample to the first is then one step of the music.
#include <array>
#include <cmath>
#include <sstream>
#include <string>

#include "tools/assetgen/sound/Recipes.h"

namespace assetgen::sound {

namespace {

constexpr double kBeat = 60.0 / 96.0;
constexpr double kEighth = kBeat / 2.0;
constexpr double kBar = kBeat * 4.0;
constexpr int kPartBars = 16;
constexpr int kBars = 3 * kPartBars;
constexpr double kLength = kBars * kBar;   // the loop, exactly
// Longer than anything rings: the longest note's release and the room's decay.
constexpr double kTail = 4.0;

// One bar of melody: note names with lengths in eighths ("r" rests); each bar sums to eight.
// The theme; the bridge; the theme's return, its last bar turned towards the first again.
const std::array<const char*, kBars> kMelody = {
    "E5:2 G5:2 A5:1 G5:1 E5:2", "C5:2 E5:2 D5:1 C5:1 A4:2", "A4:2 C5:2 F5:2 E5:1 D5:1", "D5:4 r:2 G4:2",
    "E5:2 G5:2 C6:2 B5:1 A5:1", "G5:2 E5:2 A5:2 G5:2",      "F5:2 E5:1 D5:1 F5:2 A5:2", "G5:6 r:2",
    "A5:2 G5:1 F5:1 E5:2 F5:2", "G5:2 D5:2 B4:2 D5:2",      "E5:2 G5:2 B5:2 G5:2",      "A5:3 G5:1 E5:4",
    "F5:2 A5:2 C6:2 A5:2",      "G5:2 F5:1 E5:1 D5:2 B4:2", "C5:4 E5:2 G5:2",           "C6:2 G5:1 E5:1 C5:4",

    "A5:3 G5:1 E5:2 C5:2",      "F5:2 A5:2 G5:2 F5:2",      "E5:3 D5:1 C5:2 E5:2",      "D5:6 r:2",
    "C6:3 B5:1 A5:2 E5:2",      "F5:2 A5:2 C6:2 A5:2",      "B5:2 A5:1 G5:1 D5:2 G5:2", "G5:4 r:2 D5:2",
    "C5:2 F5:2 A5:3 G5:1",      "B4:2 D5:2 G5:3 F5:1",      "E5:2 G5:2 B5:2 G5:2",      "A5:4 C6:2 A5:2",
    "F5:2 D5:2 A5:2 F5:2",      "G5:2 B5:2 D6:2 B5:2",      "C6:3 B5:1 G5:2 E5:2",      "D5:4 G5:2 B4:2",

    "E5:2 G5:2 A5:1 G5:1 E5:2", "C5:2 E5:2 D5:1 C5:1 A4:2", "A4:2 C5:2 F5:2 E5:1 D5:1", "D5:4 r:2 G4:2",
    "E5:2 G5:2 C6:2 B5:1 A5:1", "G5:2 E5:2 A5:2 G5:2",      "F5:2 E5:1 D5:1 F5:2 A5:2", "G5:6 r:2",
    "A5:2 G5:1 F5:1 E5:2 F5:2", "G5:2 D5:2 B4:2 D5:2",      "E5:2 G5:2 B5:2 G5:2",      "A5:3 G5:1 E5:4",
    "F5:2 A5:2 C6:2 A5:2",      "G5:2 F5:1 E5:1 D5:2 B4:2", "C5:4 E5:2 G5:2",           "B4:2 D5:2 G5:2 F5:2",
};

struct Chord {
    const char* pad[3];   // voiced close together around middle C
    const char* root;     // bass
    const char* fifth;
    const char* sparkle[4];  // broken chord an octave up
};
const Chord kC{{"C4", "E4", "G4"}, "C3", "G2", {"C6", "G5", "E6", "G5"}};
const Chord kAm{{"C4", "E4", "A4"}, "A2", "E2", {"A5", "E5", "C6", "E5"}};
const Chord kF{{"C4", "F4", "A4"}, "F2", "C3", {"A5", "F5", "C6", "F5"}};
const Chord kG{{"B3", "D4", "G4"}, "G2", "D3", {"B5", "G5", "D6", "G5"}};
const Chord kDm{{"D4", "F4", "A4"}, "D3", "A2", {"A5", "F5", "D6", "F5"}};
const Chord kEm{{"B3", "E4", "G4"}, "E2", "B2", {"B5", "G5", "E6", "G5"}};
const Chord kG7{{"B3", "D4", "F4"}, "G2", "D3", {"B5", "F5", "D6", "G5"}};
const std::array<const Chord*, kBars> kChords = {
    &kC, &kAm, &kF, &kG, &kC, &kAm, &kDm, &kG, &kF, &kG, &kEm, &kAm, &kF, &kG, &kC, &kC,
    &kAm, &kF, &kC, &kG, &kAm, &kF, &kG, &kG, &kF, &kG, &kEm, &kAm, &kDm, &kG, &kC, &kG,
    &kC, &kAm, &kF, &kG, &kC, &kAm, &kDm, &kG, &kF, &kG, &kEm, &kAm, &kF, &kG, &kC, &kG7,
};

int partOf(int bar) { return bar / kPartBars; }

const std::vector<Partial> kMarimba = {{1.0, 1.0, 1.0}, {3.93, 0.16, 3.0}, {9.8, 0.03, 6.0}};
const std::vector<Partial> kPluck = {{1.0, 1.0, 1.0}, {2.0, 0.45, 1.6}, {3.0, 0.2, 2.4}, {4.0, 0.08, 3.2}};
const std::vector<Partial> kCelesta = {{1.0, 1.0, 1.0}, {2.0, 0.2, 2.0}, {4.0, 0.05, 3.5}};

// Freeverb-style room: parallel damped combs into series all-passes. Small and dark, just
// enough air around the marimba.
class Room {
public:
    explicit Room(int spread) {
        for (size_t i = 0; i < combs_.size(); ++i) combs_[i].buf.assign(kComb[i] + spread, 0.0f);
        for (size_t i = 0; i < passes_.size(); ++i) passes_[i].buf.assign(kPass[i] + spread, 0.0f);
    }
    float process(float x) {
        float out = 0;
        for (Comb& c : combs_) {
            const float y = c.buf[c.at];
            c.store = y * 0.7f + c.store * 0.3f;
            c.buf[c.at] = x + c.store * 0.8f;
            c.at = (c.at + 1) % c.buf.size();
            out += y;
        }
        for (Pass& p : passes_) {
            const float b = p.buf[p.at];
            p.buf[p.at] = out + b * 0.5f;
            p.at = (p.at + 1) % p.buf.size();
            out = b - out;
        }
        return out * 0.25f;
    }

private:
    static constexpr int kComb[4] = {1557, 1617, 1491, 1422};
    static constexpr int kPass[2] = {556, 225};
    struct Comb {
        std::vector<float> buf;
        size_t at = 0;
        float store = 0;
    };
    struct Pass {
        std::vector<float> buf;
        size_t at = 0;
    };
    std::array<Comb, 4> combs_;
    std::array<Pass, 2> passes_;
};

double barStart(int bar) { return bar * kBar; }

void playMelody(Track& marimba, Track& flute) {
    for (int bar = 0; bar < kBars; ++bar) {
        std::istringstream in(kMelody[bar]);
        std::string token;
        double at = barStart(bar);
        // The bridge is sung more softly, so the theme's return lifts.
        const float gain = partOf(bar) == 1 ? 0.42f : 0.5f;
        while (in >> token) {
            const size_t colon = token.find(':');
            const std::string name = token.substr(0, colon);
            const double length = std::stoi(token.substr(colon + 1)) * kEighth;
            if (name != "r") {
                const double hz = noteHz(name.c_str());
                strike(marimba, at, hz, std::min(0.45, 0.3 + length * 0.12), kMarimba, gain, 0.003);
                // A breathy sine under the longer notes keeps them singing after the mallet fades.
                if (length > kEighth * 1.5)
                    harmonicTone(flute, at, length * 0.85, hz, 0.05, false, 0.16f, 0.06, 0.15, 5, 8);
            }
            at += length;
        }
    }
}

void playBand(Track& padL, Track& padR, Track& bass, Track& sparkle, Track& drums, Track& shaker) {
    for (int bar = 0; bar < kBars; ++bar) {
        const Chord& c = *kChords[bar];
        const double at = barStart(bar);
        const int part = partOf(bar);
        const double padLength = kBar - 0.15;
        for (const char* n : c.pad) {
            const double hz = noteHz(n);
            // Left and right a few cents apart: a wide, soft pad from a mono voice.
            harmonicTone(padL, at, padLength, hz, 0.25, false, 0.07f, 0.3, 0.35, 0.3, 4);
            harmonicTone(padR, at, padLength, hz * 1.0025, 0.25, false, 0.07f, 0.3, 0.35, 0.37, 4);
        }
        strike(bass, at, noteHz(c.root), 0.4, kPluck, 0.45f, 0.004);
        strike(bass, at + 3 * kEighth, noteHz(c.fifth), 0.25, kPluck, 0.25f, 0.004);
        strike(bass, at + 2 * kBeat, noteHz(c.root), 0.35, kPluck, 0.38f, 0.004);
        // The celesta joins for the second half of the theme, and over the whole return.
        const bool sparkling = (part == 0 && bar >= 8) || part == 2;
        if (sparkling) {
            for (int i = 0; i < 8; ++i)
                strike(sparkle, at + i * kEighth, noteHz(c.sparkle[i % 4]), 0.18, kCelesta, i % 2 ? 0.06f : 0.09f, 0.002);
        }
        // Kick on one and three (only on one in the bridge), brushes on the eighths.
        chirp(drums, at, 0.08, 105, 48, 0.09, 0.3f, 0.003);
        if (part != 1) chirp(drums, at + 2 * kBeat, 0.08, 105, 48, 0.09, 0.22f, 0.003);
        for (int i = 0; i < 8; ++i) {
            const float gain = (i % 2 ? 0.05f : 0.02f) * (part == 1 ? 0.7f : 1.0f);
            noiseBurst(shaker, at + i * kEighth, i % 2 ? 0.03 : 0.015, 5000, 12000, gain,
                       static_cast<uint32_t>(5000 + bar * 8 + i));
        }
    }
}

void fit(Track& t, size_t n) { t.resize(n, 0.0f); }

// The loop's steady state: what sounds past the end belongs, the second time round, to the
// start, added to it.
void foldTail(Track& t, size_t loop) {
    for (size_t i = loop; i < t.size(); ++i) t[i - loop] += t[i];
    t.resize(loop);
}

}  // namespace

Stereo backgroundTune() {
    const size_t loop = static_cast<size_t>(samplesFor(kLength));
    const size_t n = loop + static_cast<size_t>(samplesFor(kTail));
    Track marimba, flute, padL, padR, bass, sparkle, drums, shaker;
    playMelody(marimba, flute);
    playBand(padL, padR, bass, sparkle, drums, shaker);
    for (Track* t : {&marimba, &flute, &padL, &padR, &bass, &sparkle, &drums, &shaker}) fit(*t, n);

    // The mix and the room are linear and do not change over time, so folding their output
    // equals folding their input: the room hears the end of the last bar as it hears any other.
    Stereo out{Track(n, 0.0f), Track(n, 0.0f)};
    Room roomL(0), roomR(23);
    for (size_t i = 0; i < n; ++i) {
        const float send = 0.5f * (marimba[i] + flute[i] + sparkle[i]) + 0.25f * (padL[i] + padR[i]);
        const float l = 0.9f * marimba[i] + 1.0f * flute[i] + padL[i] + bass[i] + 0.7f * sparkle[i] + drums[i] + 1.2f * shaker[i];
        const float r = 1.0f * marimba[i] + 0.9f * flute[i] + padR[i] + bass[i] + 1.0f * sparkle[i] + drums[i] + 0.8f * shaker[i];
        out.left[i] = l + 0.35f * roomL.process(send);
        out.right[i] = r + 0.35f * roomR.process(send);
    }
    foldTail(out.left, loop);
    foldTail(out.right, loop);
    levelLoudness(out.left, &out.right, kMusicDbfs, kPeakCeiling);
    return out;
}

}  // namespace assetgen::sound
