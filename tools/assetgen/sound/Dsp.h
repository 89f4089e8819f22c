// Small synthesis toolbox for the package's sounds: tracks of float samples at one fixed rate,
// seeded noise, envelopes, a few filters and the mixing helpers every recipe needs.
// Everything is deterministic: the only source of variation is the seed a recipe passes in.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <utility>
#include <vector>

namespace assetgen::sound {

constexpr int kRate = 44100;
constexpr double kPi = 3.14159265358979323846;
constexpr double kTwoPi = 2.0 * kPi;

using Track = std::vector<float>;

int samplesFor(double seconds);
Track silence(double seconds);
double seconds(const Track& t);

// Equal-tempered pitch; note 69 is A4 = 440 Hz.
double midiHz(double note);
// Note names such as "C5", "F#4", "Bb3".
double noteHz(const char* name);

// xorshift32: cheap, repeatable, good enough for noise colour.
class Noise {
public:
    explicit Noise(uint32_t seed);
    float next();                   // uniform in [-1, 1)
    float uniform(float lo, float hi);

private:
    uint32_t state_;
};

// A curve over normalised time 0..1 through control points, eased between them with a cosine
// so pitch glides and mouth shapes move like muscles rather than ramps.
class Curve {
public:
    Curve() = default;
    Curve(std::initializer_list<std::pair<float, float>> points);
    float at(float x) const;
    bool empty() const { return points_.empty(); }

private:
    std::vector<std::pair<float, float>> points_;
};

// Linear attack, then exponential decay with time constant tau.
float percEnvelope(double t, double attack, double tau);
// Attack, hold at 1 until `length`, then a linear release; 0 afterwards.
float gateEnvelope(double t, double attack, double length, double release);

// RBJ biquad; enough for formant bands, tone shaping and clicks.
class Biquad {
public:
    static Biquad lowpass(double hz, double q);
    static Biquad highpass(double hz, double q);
    static Biquad bandpass(double hz, double q);   // 0 dB peak gain
    float process(float x);
    // Takes other's coefficients but keeps this filter's state, so a moving filter does not click.
    void retune(const Biquad& other);

private:
    static Biquad fromCoefficients(double b0, double b1, double b2, double a0, double a1, double a2);

    double b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
    double x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

class OnePoleLowpass {
public:
    explicit OnePoleLowpass(double hz);
    float process(float x);

private:
    float a_;
    float z_ = 0;
};

// Adds src into dst starting at `at` seconds, growing dst when needed.
void mixInto(Track& dst, const Track& src, double at, float gain = 1.0f);
float peak(const Track& t);
// Scales so the loudest sample sits at `target`; a silent track stays silent.
void normalize(Track& t, float target);
// Loudness as the mix is balanced by: the RMS of the loudest `window` seconds, both channels
// together when a second one is given.
double loudestRms(const Track& a, const Track* b = nullptr, double window = 0.1);
// Scales one sound (or both channels of one) so its loudest 100 ms sit at `dbfs` RMS. Returns
// false, leaving the level lower, when that would take a sample past `ceiling`.
bool levelLoudness(Track& a, Track* b, double dbfs, float ceiling);
// Soft saturation (tanh) at the given drive, peak kept: a click or a tap gains body, so it is
// heard as loud as a chime without a spike the encoder would clip.
void saturate(Track& t, float drive);
// Short raised-cosine ramps at both ends so nothing starts or stops on a step.
void fadeEdges(Track& t, double fadeIn, double fadeOut);
// Drops trailing samples below `threshold` (keeping a little tail) so files end where sound ends.
void trimTail(Track& t, float threshold, double keep);

// --- building blocks used by several recipes -------------------------------------------------

// One partial of an additive tone: frequency ratio to the fundamental, amplitude and how much
// faster than the fundamental it dies away (1 = same decay).
struct Partial {
    double ratio;
    double amp;
    double decayScale;
};

// A struck tone (bell, marimba, music box): partials with their own exponential decays.
void strike(Track& dst, double at, double hz, double tau, const std::vector<Partial>& partials,
            float gain, double attack = 0.002);

// A sine whose pitch glides from f0 to f1 along an exponential path, with a percussive envelope.
void chirp(Track& dst, double at, double length, double f0, double f1, double tau, float gain,
           double attack = 0.002);

// Band-limited sawtooth-like tone (harmonics 1/k up to ~16 kHz), `brightness` 0..1 rolls the top
// off; `odd` keeps only odd harmonics (square-like). The envelope is a gate with release.
void harmonicTone(Track& dst, double at, double length, double hz, double brightness, bool odd,
                  float gain, double attack, double release, double vibratoHz = 0,
                  double vibratoCents = 0);

// A filtered noise burst with a percussive envelope.
void noiseBurst(Track& dst, double at, double tau, double lowHz, double highHz, float gain,
                uint32_t seed, double attack = 0.0005, double length = 0);

}  // namespace assetgen::sound
