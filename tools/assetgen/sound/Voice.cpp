/*
 * Renders a voice as a sum of sine harmonics plus filtered noise. Each syllable is built in a
 * buffer of its own, faded at its edges and mixed into the shared track at its start time, so
 * syllables may overlap. Pitch, loudness and breath are worked out per sample, while the harmonic
 * amplitudes that give the vowel are refreshed once per block.
 */
#include "tools/assetgen/sound/Voice.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace assetgen::sound {

namespace {

struct Formants {
    std::array<double, 3> hz;
};

// Adult formant positions of the three anchor vowels; a voice scales them by its tract size.
constexpr std::array<Formants, 3> kVowels = {{
    {{300, 2300, 3000}},  // i
    {{800, 1300, 2600}},  // a
    {{350, 800, 2400}},   // u
}};
constexpr std::array<double, 3> kFormantGain = {1.0, 0.55, 0.22};
constexpr std::array<double, 3> kBandwidth = {110, 140, 200};

// Blends linearly between neighbouring anchors: v = 1.5 gives i = 1 and u = 0.5, so the first
// formant is 575 Hz times scale. At v = 2 the index stays 1 with u = 1, which keeps i + 1 inside
// the table.
Formants vowelAt(double v, double scale) {
    v = std::clamp(v, 0.0, 2.0);
    const int i = v >= 1.0 ? 1 : 0;
    const double u = v - i;
    Formants f{};
    for (int k = 0; k < 3; ++k) f.hz[k] = scale * (kVowels[i].hz[k] * (1 - u) + kVowels[i + 1].hz[k] * u);
    return f;
}

void renderSyllable(Track& out, const Syllable& s, uint32_t seed) {
    constexpr int kMaxHarmonics = 48;
    constexpr int kBlock = 32;
    Noise noise(seed);
    OnePoleLowpass wander(6.0);
    Biquad breathBand = Biquad::bandpass(2600.0 * s.formantScale, 0.9);
    Biquad breathTop = Biquad::lowpass(5000.0 * s.formantScale, 0.7);  // breath, not hiss

    const size_t n = static_cast<size_t>(samplesFor(s.length));
    Track syl(n, 0.0f);
    std::array<double, kMaxHarmonics + 1> amp{};
    int harmonics = 1;
    double phase = 0;
    for (size_t i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / kRate;
        const float x = static_cast<float>(t / s.length);
        // White noise through a 6 Hz one-pole has a deviation near 0.02; scale it to semitones.
        const double drift = wander.process(noise.next()) * 50.0 * s.jitter;
        // Cents become semitones here, and the vibrato grows to full depth over the first third of
        // the syllable.
        const double vib = s.vibratoCents / 100.0 * std::sin(kTwoPi * s.vibratoHz * t) * std::min(1.0, x * 3.0);
        const double f0 = s.baseHz * std::pow(2.0, (s.pitch.at(x) + vib + drift) / 12.0);

        // The first sample always enters this branch, so amp and harmonics are set before the sum
        // below reads them.
        if (i % kBlock == 0) {
            const Formants f = vowelAt(s.vowel.at(x), s.formantScale);
            // Keeps harmonics at or below 15 kHz: 600 Hz gets 25, and anything under 312.5 Hz hits
            // the cap of 48.
            harmonics = std::clamp(static_cast<int>(15000.0 / f0), 1, kMaxHarmonics);
            for (int k = 1; k <= harmonics; ++k) {
                const double hz = k * f0;
                double shape = 0.03;
                for (int j = 0; j < 3; ++j) {
                    // Bandwidths widen with pitch so a high meow still reads as a vowel.
                    const double bw = kBandwidth[j] * s.formantScale + 0.25 * f0;
                    const double d = (hz - f.hz[j]) / bw;
                    // A harmonic one bandwidth from the centre gets half the formant's gain.
                    shape += kFormantGain[j] / (1.0 + d * d);
                }
                amp[k] = shape / std::pow(k, s.tilt);
            }
        }

        // Phase is accumulated rather than computed from t, so a changing f0 bends the wave
        // without jumps.
        phase += kTwoPi * f0 / kRate;
        if (phase > kTwoPi) phase -= kTwoPi;
        // sin(k*phase) by the Chebyshev recurrence: one sin and cos per sample for all harmonics.
        const double c2 = 2.0 * std::cos(phase);
        // Starts from sin(0) and sin(phase), so the first step yields sin(2 * phase).
        double prev = 0, cur = std::sin(phase), voiced = 0;
        for (int k = 1; k <= harmonics; ++k) {
            voiced += amp[k] * cur;
            const double next = c2 * cur - prev;
            prev = cur;
            cur = next;
        }
        const double breath = breathTop.process(breathBand.process(noise.next())) * 2.5;
        const double flutter = 1.0 - s.flutterDepth * (0.5 + 0.5 * std::sin(kTwoPi * s.flutterHz * t));
        syl[i] = static_cast<float>(s.loudness.at(x) * flutter * (voiced * (1.0 - s.breath) + breath * s.breath));
    }
    fadeEdges(syl, 0.004, 0.008);
    mixInto(out, syl, s.start);
}

}  // namespace

Track renderVoice(const std::vector<Syllable>& syllables, uint32_t seed) {
    Track out;
    for (size_t i = 0; i < syllables.size(); ++i) renderSyllable(out, syllables[i], seed + 7919u * static_cast<uint32_t>(i));
    return out;
}

}  // namespace assetgen::sound
