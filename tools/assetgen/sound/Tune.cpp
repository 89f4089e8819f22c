// The background tune: sixteen bars of a light marimba melody over a soft pad, a plucked bass
// and brushed percussion, in C major at 96 beats a minute.
//
// It plays looped for as long as the game runs, so the loop point is composed, not cut: the
// score starts a few milliseconds after the file does, the last bar lands on the tonic and rings out,
// and the whole mix fades to exact silence at the final sample. Nothing crosses the seam, not
// even the reverb tail, so the decoder can jump from the last sample to the first without a
// step.
#include <array>
#include <cmath>
#include <sstream>
#include <string>

#include "sound/Recipes.h"

namespace assetgen::sound {

namespace {

constexpr double kBeat = 60.0 / 96.0;
constexpr double kEighth = kBeat / 2.0;
constexpr double kBar = kBeat * 4.0;
constexpr int kBars = 16;
constexpr double kLeadIn = 0.025;          // the first note waits this long after the loop point
constexpr double kLength = kBars * kBar;   // the loop, exactly
constexpr double kFadeOut = 0.45;

// One bar of melody: note names with lengths in eighths ("r" rests); each bar sums to eight.
const std::array<const char*, kBars> kMelody = {
    "E5:2 G5:2 A5:1 G5:1 E5:2", "C5:2 E5:2 D5:1 C5:1 A4:2", "A4:2 C5:2 F5:2 E5:1 D5:1", "D5:4 r:2 G4:2",
    "E5:2 G5:2 C6:2 B5:1 A5:1", "G5:2 E5:2 A5:2 G5:2",      "F5:2 E5:1 D5:1 F5:2 A5:2", "G5:6 r:2",
    "A5:2 G5:1 F5:1 E5:2 F5:2", "G5:2 D5:2 B4:2 D5:2",      "E5:2 G5:2 B5:2 G5:2",      "A5:3 G5:1 E5:4",
    "F5:2 A5:2 C6:2 A5:2",      "G5:2 F5:1 E5:1 D5:2 B4:2", "C5:4 E5:2 G5:2",           "C6:2 G5:1 E5:1 C5:4",
};

struct Chord {
    const char* pad[3];   // voiced close together around middle C
    const char* root;     // bass
    const char* fifth;
    const char* sparkle[4];  // broken chord an octave up, for the second half
};
const Chord kC{{"C4", "E4", "G4"}, "C3", "G2", {"C6", "G5", "E6", "G5"}};
const Chord kAm{{"C4", "E4", "A4"}, "A2", "E2", {"A5", "E5", "C6", "E5"}};
const Chord kF{{"C4", "F4", "A4"}, "F2", "C3", {"A5", "F5", "C6", "F5"}};
const Chord kG{{"B3", "D4", "G4"}, "G2", "D3", {"B5", "G5", "D6", "G5"}};
const Chord kDm{{"D4", "F4", "A4"}, "D3", "A2", {"A5", "F5", "D6", "F5"}};
const Chord kEm{{"B3", "E4", "G4"}, "E2", "B2", {"B5", "G5", "E6", "G5"}};
const std::array<const Chord*, kBars> kChords = {&kC, &kAm, &kF, &kG, &kC, &kAm, &kDm, &kG,
                                                 &kF, &kG,  &kEm, &kAm, &kF, &kG, &kC, &kC};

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

double barStart(int bar) { return kLeadIn + bar * kBar; }

void playMelody(Track& marimba, Track& flute) {
    for (int bar = 0; bar < kBars; ++bar) {
        std::istringstream in(kMelody[bar]);
        std::string token;
        double at = barStart(bar);
        while (in >> token) {
            const size_t colon = token.find(':');
            const std::string name = token.substr(0, colon);
            const double length = std::stoi(token.substr(colon + 1)) * kEighth;
            if (name != "r") {
                const double hz = noteHz(name.c_str());
                strike(marimba, at, hz, std::min(0.45, 0.3 + length * 0.12), kMarimba, 0.5f, 0.003);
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
        const bool last = bar == kBars - 1;
        // The final chord is held into the fade-out instead of being restruck.
        const double padLength = last ? kBar - kLeadIn - 0.1 : kBar - 0.15;
        for (const char* n : c.pad) {
            const double hz = noteHz(n);
            // Left and right a few cents apart: a wide, soft pad from a mono voice.
            harmonicTone(padL, at, padLength, hz, 0.25, false, 0.07f, 0.3, 0.35, 0.3, 4);
            harmonicTone(padR, at, padLength, hz * 1.0025, 0.25, false, 0.07f, 0.3, 0.35, 0.37, 4);
        }
        strike(bass, at, noteHz(c.root), 0.4, kPluck, 0.45f, 0.004);
        strike(bass, at + 3 * kEighth, noteHz(c.fifth), 0.25, kPluck, 0.25f, 0.004);
        strike(bass, at + 2 * kBeat, noteHz(c.root), last ? 0.5 : 0.35, kPluck, 0.38f, 0.004);
        if (bar >= 8 && !last) {
            for (int i = 0; i < 8; ++i)
                strike(sparkle, at + i * kEighth, noteHz(c.sparkle[i % 4]), 0.18, kCelesta, i % 2 ? 0.06f : 0.09f, 0.002);
        }
        // Kick on one and three, brushes on the eighths; in the last bar the brushes stop at
        // three and the band lands, leaving the chord to ring out into the fade.
        chirp(drums, at, 0.08, 105, 48, 0.09, 0.3f, 0.003);
        chirp(drums, at + 2 * kBeat, 0.08, 105, 48, 0.09, 0.22f, 0.003);
        for (int i = 0; i < (last ? 4 : 8); ++i) {
            const float gain = i % 2 ? 0.05f : 0.02f;
            noiseBurst(shaker, at + i * kEighth, i % 2 ? 0.03 : 0.015, 5000, 12000, gain,
                       static_cast<uint32_t>(5000 + bar * 8 + i));
        }
    }
}

void fit(Track& t, size_t n) { t.resize(n, 0.0f); }

}  // namespace

Stereo backgroundTune() {
    const size_t n = static_cast<size_t>(samplesFor(kLength));
    Track marimba, flute, padL, padR, bass, sparkle, drums, shaker;
    playMelody(marimba, flute);
    playBand(padL, padR, bass, sparkle, drums, shaker);
    for (Track* t : {&marimba, &flute, &padL, &padR, &bass, &sparkle, &drums, &shaker}) fit(*t, n);

    Stereo out{Track(n, 0.0f), Track(n, 0.0f)};
    Room roomL(0), roomR(23);
    for (size_t i = 0; i < n; ++i) {
        const float send = 0.5f * (marimba[i] + flute[i] + sparkle[i]) + 0.25f * (padL[i] + padR[i]);
        const float l = 0.9f * marimba[i] + 1.0f * flute[i] + padL[i] + bass[i] + 0.7f * sparkle[i] + drums[i] + 1.2f * shaker[i];
        const float r = 1.0f * marimba[i] + 0.9f * flute[i] + padR[i] + bass[i] + 1.0f * sparkle[i] + drums[i] + 0.8f * shaker[i];
        out.left[i] = l + 0.35f * roomL.process(send);
        out.right[i] = r + 0.35f * roomR.process(send);
    }

    const float p = std::max(peak(out.left), peak(out.right));
    for (Track* t : {&out.left, &out.right}) {
        for (float& s : *t) s *= 0.7f / p;
        // In: only guards the lead-in against filter ringing. Out: the composed ending.
        fadeEdges(*t, kLeadIn, kFadeOut);
    }
    return out;
}

}  // namespace assetgen::sound
