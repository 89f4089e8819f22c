/*
 * Synthesises and shapes mono float tracks sampled at kRate. The building blocks at the end
 * (struck partials, a pitch glide, a harmonic tone, filtered noise) render into a scratch track,
 * shape it with an envelope, then add it to the caller's track through mixInto, so sounds layer
 * instead of replacing one another. Beneath them lie the time and pitch conversions, a seeded
 * noise source, eased curves and small filters that carry state from sample to sample and so must
 * be fed in order. Whole-track passes then level, saturate, fade or trim the result in place.
 */
#include "tools/assetgen/sound/Dsp.h"

#include <algorithm>
#include <cmath>

namespace assetgen::sound {

// Rounds to the nearest sample. Negative times give 0, which lets callers cast the result to
// size_t without wrapping round to a huge length.
int samplesFor(double seconds) { return seconds <= 0 ? 0 : static_cast<int>(std::lround(seconds * kRate)); }

Track silence(double seconds) { return Track(static_cast<size_t>(samplesFor(seconds)), 0.0f); }

double seconds(const Track& t) { return static_cast<double>(t.size()) / kRate; }

double midiHz(double note) { return 440.0 * std::pow(2.0, (note - 69.0) / 12.0); }

// Parses a capital letter, an optional # or b, then the octave digits. "A4" gives 12 * 5 + 9 = 69,
// which is 440 Hz; "Bb3" gives 12 * 4 + 10 = 58, about 233 Hz. A first character outside A to G
// returns 0.
double noteHz(const char* name) {
    // Semitones above C, indexed from A. Octave numbers change at C, so A and B sit at the top of
    // their octave.
    static const int kSemitone[7] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    const char letter = name[0];
    if (letter < 'A' || letter > 'G') return 0.0;
    int semitone = kSemitone[letter - 'A'];
    const char* p = name + 1;
    if (*p == '#') { ++semitone; ++p; }
    else if (*p == 'b') { --semitone; ++p; }
    int octave = 0;
    while (*p >= '0' && *p <= '9') octave = octave * 10 + (*p++ - '0');
    return midiHz(12.0 * (octave + 1) + semitone);
}

// A xorshift state of zero would stay zero for good, so seed 0 is swapped for a fixed non-zero
// value.
Noise::Noise(uint32_t seed) : state_(seed ? seed : 0x9E3779B9u) {}

float Noise::next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    // Keeps the upper 24 bits, which a float holds exactly, and maps them to the range from -1 up
    // to but not including 1.
    return static_cast<float>(state_ >> 8) * (2.0f / 16777216.0f) - 1.0f;
}

float Noise::uniform(float lo, float hi) { return lo + (next() * 0.5f + 0.5f) * (hi - lo); }

Curve::Curve(std::initializer_list<std::pair<float, float>> points) : points_(points) {}

// Holds the end values outside the points and eases between neighbours with a half cosine, so the
// slope is flat at each point. Between (0, 0) and (1, 10), x = 0.25 gives about 1.46, not 2.5.
// Points must be listed in ascending x, since the search stops at the first one not below x.
float Curve::at(float x) const {
    if (points_.empty()) return 0.0f;
    if (x <= points_.front().first) return points_.front().second;
    if (x >= points_.back().first) return points_.back().second;
    for (size_t i = 1; i < points_.size(); ++i) {
        const auto& [x1, y1] = points_[i];
        if (x > x1) continue;
        const auto& [x0, y0] = points_[i - 1];
        const float span = x1 - x0;
        if (span <= 0.0f) return y1;
        const float u = (x - x0) / span;
        const float eased = 0.5f - 0.5f * std::cos(static_cast<float>(kPi) * u);
        return y0 + (y1 - y0) * eased;
    }
    return points_.back().second;
}

// Linear rise to 1, then exponential decay: tau seconds after the attack the level is about 0.37.
// A zero attack skips the division and starts at full level.
float percEnvelope(double t, double attack, double tau) {
    if (t < 0) return 0.0f;
    if (t < attack) return static_cast<float>(t / attack);
    return static_cast<float>(std::exp(-(t - attack) / tau));
}

static float raisedCosine(double u) { return static_cast<float>(0.5 - 0.5 * std::cos(kPi * std::clamp(u, 0.0, 1.0))); }

// The length counts from t = 0 and includes the attack; the release comes after it, so the sound
// lasts length + release in total.
float gateEnvelope(double t, double attack, double length, double release) {
    if (t < 0) return 0.0f;
    if (t < attack) return raisedCosine(t / attack);
    if (t < length) return 1.0f;
    if (t < length + release) return 1.0f - raisedCosine((t - length) / release);
    return 0.0f;
}

// Dividing by a0 here lets process() leave that coefficient out.
Biquad Biquad::fromCoefficients(double b0, double b1, double b2, double a0, double a1, double a2) {
    Biquad f;
    f.b0_ = b0 / a0;
    f.b1_ = b1 / a0;
    f.b2_ = b2 / a0;
    f.a1_ = a1 / a0;
    f.a2_ = a2 / a0;
    return f;
}

Biquad Biquad::lowpass(double hz, double q) {
    // The cutoff is held below half the sample rate, where sin(w0) would reach zero and the filter
    // would lose its damping.
    const double w0 = kTwoPi * std::min(hz, kRate * 0.45) / kRate;
    const double c = std::cos(w0), alpha = std::sin(w0) / (2.0 * q);
    return fromCoefficients((1 - c) / 2, 1 - c, (1 - c) / 2, 1 + alpha, -2 * c, 1 - alpha);
}

Biquad Biquad::highpass(double hz, double q) {
    const double w0 = kTwoPi * std::min(hz, kRate * 0.45) / kRate;
    const double c = std::cos(w0), alpha = std::sin(w0) / (2.0 * q);
    return fromCoefficients((1 + c) / 2, -(1 + c), (1 + c) / 2, 1 + alpha, -2 * c, 1 - alpha);
}

Biquad Biquad::bandpass(double hz, double q) {
    const double w0 = kTwoPi * std::min(hz, kRate * 0.45) / kRate;
    const double c = std::cos(w0), alpha = std::sin(w0) / (2.0 * q);
    // This numerator gives unity gain at the centre frequency whatever q is, and blocks both 0 Hz
    // and half the sample rate.
    return fromCoefficients(alpha, 0, -alpha, 1 + alpha, -2 * c, 1 - alpha);
}

// Copies the coefficients but leaves the stored past samples alone, so a filter can be moved in
// the middle of a sound without restarting from silence.
void Biquad::retune(const Biquad& other) {
    b0_ = other.b0_;
    b1_ = other.b1_;
    b2_ = other.b2_;
    a1_ = other.a1_;
    a2_ = other.a2_;
}

float Biquad::process(float x) {
    const double y = b0_ * x + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
    x2_ = x1_;
    x1_ = x;
    y2_ = y1_;
    y1_ = y;
    return static_cast<float>(y);
}

OnePoleLowpass::OnePoleLowpass(double hz)
    : a_(static_cast<float>(1.0 - std::exp(-kTwoPi * hz / kRate))) {}

float OnePoleLowpass::process(float x) {
    z_ += a_ * (x - z_);
    return z_;
}

void mixInto(Track& dst, const Track& src, double at, float gain) {
    const size_t start = static_cast<size_t>(samplesFor(at));
    // Grows the destination to fit, so a sound may start past its current end; the gap is filled
    // with silence.
    if (dst.size() < start + src.size()) dst.resize(start + src.size(), 0.0f);
    for (size_t i = 0; i < src.size(); ++i) dst[start + i] += src[i] * gain;
}

float peak(const Track& t) {
    float p = 0.0f;
    for (float s : t) p = std::max(p, std::fabs(s));
    return p;
}

void normalize(Track& t, float target) {
    const float p = peak(t);
    // Near silence is left as it is, since dividing by its peak would blow up rounding noise.
    if (p <= 1e-9f) return;
    const float k = target / p;
    for (float& s : t) s *= k;
}

double loudestRms(const Track& a, const Track* b, double window) {
    const size_t n = a.size();
    if (n == 0) return 0.0;
    // Running energy over a sliding window; a sound shorter than the window counts its
    // silence after it, as the ear does.
    const size_t w = static_cast<size_t>(samplesFor(window));
    const int channels = b ? 2 : 1;
    auto energy = [&](size_t i) {
        double e = static_cast<double>(a[i]) * a[i];
        if (b && i < b->size()) e += static_cast<double>((*b)[i]) * (*b)[i];
        return e;
    };
    double sum = 0, best = 0;
    for (size_t i = 0; i < n; ++i) {
        sum += energy(i);
        if (i >= w) sum -= energy(i - w);
        best = std::max(best, sum);
    }
    // The divisor is the full window even for a shorter sound: a constant level of 1 lasting half
    // the window measures 0.71. With two channels the energy is averaged over both.
    return std::sqrt(std::max(best, 0.0) / static_cast<double>(w * static_cast<size_t>(channels)));
}

bool levelLoudness(Track& a, Track* b, double dbfs, float ceiling) {
    const double now = loudestRms(a, b);
    const float top = std::max(peak(a), b ? peak(*b) : 0.0f);
    if (now <= 1e-9 || top <= 1e-9f) return true;
    const double want = std::pow(10.0, dbfs / 20.0) / now;
    const double k = std::min(want, static_cast<double>(ceiling / top));
    for (Track* t : {&a, b}) {
        if (!t) continue;
        for (float& s : *t) s = static_cast<float>(s * k);
    }
    return k >= want;
}

void saturate(Track& t, float drive) {
    const float p = peak(t);
    if (p <= 1e-9f || drive <= 0.0f) return;
    const float norm = std::tanh(drive);
    // Dividing by tanh(drive) keeps the peak where it was while quieter samples rise: with drive
    // 2, a sample at half the peak moves to about 0.79 of it.
    for (float& s : t) s = p * std::tanh(drive * s / p) / norm;
}

void fadeEdges(Track& t, double fadeIn, double fadeOut) {
    const size_t n = t.size();
    const size_t in = std::min(n, static_cast<size_t>(samplesFor(fadeIn)));
    const size_t out = std::min(n, static_cast<size_t>(samplesFor(fadeOut)));
    for (size_t i = 0; i < in; ++i) t[i] *= raisedCosine(static_cast<double>(i) / static_cast<double>(in));
    for (size_t i = 0; i < out; ++i) t[n - 1 - i] *= raisedCosine(static_cast<double>(i) / static_cast<double>(out));
}

void trimTail(Track& t, float threshold, double keep) {
    // If no sample exceeds the threshold this stays 0, and just the first keep seconds remain.
    size_t last = 0;
    for (size_t i = t.size(); i-- > 0;) {
        if (std::fabs(t[i]) > threshold) { last = i; break; }
    }
    const size_t end = std::min(t.size(), last + static_cast<size_t>(samplesFor(keep)));
    t.resize(end);
}

// --- building blocks -------------------------------------------------------------------------

void strike(Track& dst, double at, double hz, double tau, const std::vector<Partial>& partials,
            float gain, double attack) {
    // A larger decayScale makes a partial die sooner, so the slowest one sets the buffer length.
    // After nine time constants the level is about 0.0001, and the closing fade hides the cut.
    double longest = 0;
    for (const Partial& p : partials) longest = std::max(longest, tau / p.decayScale);
    Track note(static_cast<size_t>(samplesFor(attack + longest * 9.0)), 0.0f);
    // At least one sample, so the ramp below has no division by zero.
    const size_t attackSamples = std::max<size_t>(1, static_cast<size_t>(samplesFor(attack)));
    for (const Partial& p : partials) {
        const double f = hz * p.ratio;
        if (f >= 19000.0) continue;
        const double ptau = tau / p.decayScale;
        // A decaying phasor: one complex multiply per sample carries both the sine and the decay.
        const double decay = std::exp(-1.0 / (ptau * kRate));
        const double cr = decay * std::cos(kTwoPi * f / kRate), ci = decay * std::sin(kTwoPi * f / kRate);
        // The output is the imaginary part, so the partial starts at a zero crossing.
        double re = p.amp, im = 0;
        const size_t n = std::min(note.size(), static_cast<size_t>(samplesFor(attack + ptau * 9.0)));
        for (size_t i = 0; i < n; ++i) {
            const double ramp = i < attackSamples ? static_cast<double>(i) / static_cast<double>(attackSamples) : 1.0;
            note[i] += static_cast<float>(ramp * im);
            const double nr = re * cr - im * ci;
            im = re * ci + im * cr;
            re = nr;
        }
    }
    fadeEdges(note, 0, 0.01);
    mixInto(dst, note, at, gain);
}

void chirp(Track& dst, double at, double length, double f0, double f1, double tau, float gain, double attack) {
    const double total = std::max(length, attack + tau * 8.0);
    Track note(static_cast<size_t>(samplesFor(total)), 0.0f);
    double phase = 0;
    for (size_t i = 0; i < note.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double u = std::min(t / length, 1.0);
        // The glide is even in musical pitch, not in hertz: from 400 to 1600 Hz it passes 800
        // halfway. Both ends must be above zero. Once length has passed, the pitch stays at f1
        // while the envelope dies away.
        const double f = f0 * std::pow(f1 / f0, u);
        // Summing the phase step by step keeps the wave continuous as the frequency changes.
        phase += kTwoPi * f / kRate;
        if (phase > kTwoPi) phase -= kTwoPi;
        note[i] = static_cast<float>(percEnvelope(t, attack, tau) * std::sin(phase));
    }
    fadeEdges(note, 0, 0.004);
    mixInto(dst, note, at, gain);
}

void harmonicTone(Track& dst, double at, double length, double hz, double brightness, bool odd, float gain,
                  double attack, double release, double vibratoHz, double vibratoCents) {
    const double factor = 0.35 + 0.6 * std::clamp(brightness, 0.0, 1.0);
    // The harmonic limit is taken at the top of the vibrato swing, so the highest partial stays
    // under 16 kHz there too.
    const double topHz = hz * std::pow(2.0, vibratoCents / 1200.0);
    std::vector<std::pair<int, double>> harmonics;
    double sum = 0;
    for (int k = 1; k * topHz < 16000.0 && k <= 60; k += odd ? 2 : 1) {
        // Brightness sets how slowly the harmonics weaken. At 0 the factor is 0.35 and the eighth
        // falls below the cutoff, leaving seven.
        const double a = std::pow(factor, k - 1) / k;
        if (a < 1e-4) break;
        harmonics.push_back({k, a});
        sum += a;
    }
    Track note(static_cast<size_t>(samplesFor(length + release)), 0.0f);
    // The fundamental's phase is a unit phasor turned by the step each sample; the step (and the
    // phasor's length, which drifts by rounding) is refreshed every few samples, slow enough for
    // vibrato.
    double re = 1, im = 0, stepRe = 1, stepIm = 0;
    for (size_t i = 0; i < note.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        if (i % 16 == 0) {
            // Vibrato fades in so the attack stays on pitch.
            const double depth = vibratoCents * std::min(1.0, t / 0.25);
            const double f = depth > 0 ? hz * std::exp2(depth * std::sin(kTwoPi * vibratoHz * t) / 1200.0) : hz;
            stepRe = std::cos(kTwoPi * f / kRate);
            stepIm = std::sin(kTwoPi * f / kRate);
            const double len = std::sqrt(re * re + im * im);
            re /= len;
            im /= len;
        }
        const double nr = re * stepRe - im * stepIm;
        im = re * stepIm + im * stepRe;
        re = nr;
        // sin(k*phase) for every harmonic by the Chebyshev recurrence, from one sin and cos.
        const double c2 = 2.0 * re;
        double prev = 0, cur = im, s = 0;
        int k = 1;
        for (const auto& [harmonic, a] : harmonics) {
            // Steps through harmonics that are not in the list, such as the even ones of an odd
            // tone, because the recurrence needs every multiple in turn. The list must therefore
            // stay in ascending order.
            while (k < harmonic) {
                const double next = c2 * cur - prev;
                prev = cur;
                cur = next;
                ++k;
            }
            s += a * cur;
        }
        // Dividing by the summed amplitudes keeps the tone within 1 before gain, however many
        // harmonics it has.
        note[i] = static_cast<float>(s / sum * gateEnvelope(t, attack, length, release));
    }
    mixInto(dst, note, at, gain);
}

void noiseBurst(Track& dst, double at, double tau, double lowHz, double highHz, float gain, uint32_t seed,
                double attack, double length) {
    Noise noise(seed);
    Biquad hp = Biquad::highpass(lowHz, 0.7);
    Biquad lp = Biquad::lowpass(highHz, 0.7);
    Track burst(static_cast<size_t>(samplesFor(attack + length + tau * 8.0)), 0.0f);
    for (size_t i = 0; i < burst.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        // Ramps up over the attack, holds for length, then decays with tau.
        const double env = t < attack + length ? std::min(1.0, t / attack) : std::exp(-(t - attack - length) / tau);
        burst[i] = static_cast<float>(env) * lp.process(hp.process(noise.next()));
    }
    mixInto(dst, burst, at, gain);
}

}  // namespace assetgen::sound
