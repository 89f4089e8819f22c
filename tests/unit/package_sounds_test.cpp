// The package's sounds, heard the way the game hears them: decoded by SDL2_mixer on the dummy
// audio driver, then measured. Also the font file.
#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "desktop/DesktopPaths.h"

namespace {

namespace fs = std::filesystem;

constexpr int kRate = 44100;

const fs::path kPackage = BuildPackageDir();
const fs::path kSoundDir = kPackage / "sounds";

// Every sound of the game's table, with the length its use allows: a button click that rings
// for a second would smear over the next touch, a fanfare of a tenth of a second is no fanfare.
struct Expected {
    const char* name;
    double minSeconds;
    double maxSeconds;
};
const Expected kSounds[] = {
    // The tune loops all game long; a short loop is heard coming round again and again.
    {"bgm.mp3", 120.0, 240.0},
    {"eff_button.mp3", 0.03, 0.25},
    {"eff_popup.mp3", 0.1, 0.6},
    {"eff_pop.mp3", 0.05, 0.4},
    {"eff_star.mp3", 0.2, 1.2},
    {"eff_wrong.mp3", 0.2, 1.0},
    {"eff_right.mp3", 0.2, 1.2},
    {"eff_coin.wav", 0.15, 1.0},
    {"eff_share.mp3", 0.1, 0.8},
    {"eff_cat1.mp3", 0.25, 1.5},  {"eff_cat2.mp3", 0.25, 1.5},  {"eff_cat3.mp3", 0.25, 1.5},
    {"eff_cat4.mp3", 0.25, 1.5},  {"eff_cat5.mp3", 0.25, 1.5},  {"eff_cat6.mp3", 0.25, 1.5},
    {"eff_cat7.mp3", 0.25, 1.5},  {"eff_cat8.mp3", 0.25, 1.5},  {"eff_cat9.mp3", 0.25, 1.5},
    {"eff_cat10.mp3", 0.25, 1.5}, {"eff_cat11.mp3", 0.25, 1.5}, {"eff_cat12.mp3", 0.25, 1.5},
    {"eff_cat13.mp3", 0.25, 1.5}, {"eff_cat14.mp3", 0.25, 1.5}, {"eff_cat15.mp3", 0.25, 1.5},
    {"eff_cat16.mp3", 0.25, 1.5}, {"eff_cat17.mp3", 0.25, 1.5},
    {"eff_clear.mp3", 0.8, 3.0},
    {"eff_invite_lvup.mp3", 0.5, 2.5},
    {"eff_invite_new.mp3", 0.5, 2.5},
    {"eff_invite_shine.mp3", 0.3, 2.0},
    {"eff_invite_wow.mp3", 0.5, 2.5},
    {"eff_reward.mp3", 0.4, 2.0},
    // The intro types for 0.4 s and then 0.9 s; its keys should not rattle on much longer.
    {"eff_typing.mp3", 0.4, 1.5},
    {"eff_quiz.mp3", 0.3, 1.5},
    {"eff_refind.mp3", 0.3, 1.5},
    {"eff_hint.mp3", 0.2, 1.2},
    {"eff_popup_quest.mp3", 0.3, 1.5},
};

std::string soundPath(const std::string& name) { return (kSoundDir / name).string(); }

bool isMusic(const std::string& name) { return name == "bgm.mp3"; }

// Decoded samples, stereo float at kRate, as the mixer would play them.
struct Decoded {
    std::vector<float> left, right;
    double seconds() const { return static_cast<double>(left.size()) / kRate; }
};

float absPeak(const std::vector<float>& s, size_t from, size_t to) {
    float p = 0;
    for (size_t i = from; i < std::min(to, s.size()); ++i) p = std::max(p, std::fabs(s[i]));
    return p;
}

double rms(const std::vector<float>& s, size_t from, size_t to) {
    to = std::min(to, s.size());
    if (to <= from) return 0;
    double e = 0;
    for (size_t i = from; i < to; ++i) e += static_cast<double>(s[i]) * s[i];
    return std::sqrt(e / static_cast<double>(to - from));
}

size_t samples(double seconds) { return static_cast<size_t>(seconds * kRate); }

class PackageSounds : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        if (!fs::exists(kSoundDir)) return;
        SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return;
        audioUp_ = true;
        int frequency = 0, channels = 0;
        Uint16 format = 0;
        if (Mix_OpenAudio(kRate, AUDIO_F32SYS, 2, 1024) != 0 || !Mix_QuerySpec(&frequency, &format, &channels) ||
            frequency != kRate || format != AUDIO_F32SYS || channels != 2)
            return;
        mixerUp_ = true;
        for (const Expected& e : kSounds) {
            Mix_Chunk* chunk = Mix_LoadWAV(soundPath(e.name).c_str());
            if (!chunk) continue;
            const float* f = reinterpret_cast<const float*>(chunk->abuf);
            const size_t frames = chunk->alen / (2 * sizeof(float));
            Decoded d;
            d.left.resize(frames);
            d.right.resize(frames);
            for (size_t i = 0; i < frames; ++i) {
                d.left[i] = f[2 * i];
                d.right[i] = f[2 * i + 1];
            }
            Mix_FreeChunk(chunk);
            decoded_[e.name] = std::move(d);
        }
    }

    static void TearDownTestSuite() {
        decoded_.clear();
        if (mixerUp_) Mix_CloseAudio();
        if (audioUp_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
        mixerUp_ = audioUp_ = false;
    }

    void SetUp() override {
#ifndef PONDREL_PACKAGE_BUILT
        // A build without the asset tool (the sanitizer build) checks a package built elsewhere.
        if (!fs::exists(kSoundDir)) GTEST_SKIP() << "no package at " << kPackage;
#endif
        ASSERT_TRUE(fs::exists(kSoundDir)) << kSoundDir;
        ASSERT_TRUE(mixerUp_) << "the mixer did not open on the dummy driver: " << Mix_GetError();
    }

    static const Decoded* decoded(const std::string& name) {
        const auto it = decoded_.find(name);
        return it == decoded_.end() ? nullptr : &it->second;
    }

    static inline std::map<std::string, Decoded> decoded_;
    static inline bool audioUp_ = false;
    static inline bool mixerUp_ = false;
};

TEST_F(PackageSounds, HoldsExactlyTheTableNames) {
    std::set<std::string> expected, found;
    for (const Expected& e : kSounds) expected.insert(e.name);
    for (const auto& entry : fs::directory_iterator(kSoundDir)) found.insert(entry.path().filename().string());
    EXPECT_EQ(expected.size(), 37u);
    EXPECT_EQ(found, expected);
}

TEST_F(PackageSounds, EverySoundDecodesAndLastsFittingItsUse) {
    for (const Expected& e : kSounds) {
        SCOPED_TRACE(e.name);
        const Decoded* d = decoded(e.name);
        ASSERT_NE(d, nullptr) << "SDL2_mixer cannot decode it";
        EXPECT_GE(d->seconds(), e.minSeconds);
        EXPECT_LE(d->seconds(), e.maxSeconds);
    }
}

TEST_F(PackageSounds, EverySoundIsClearlyAudibleAndNotClipped) {
    for (const Expected& e : kSounds) {
        SCOPED_TRACE(e.name);
        const Decoded* d = decoded(e.name);
        ASSERT_NE(d, nullptr);
        for (const std::vector<float>* ch : {&d->left, &d->right}) {
            EXPECT_GE(absPeak(*ch, 0, ch->size()), 0.25f);
            // The loudest 50 ms carry real energy, not a lone spike over silence.
            double loudest = 0;
            for (size_t at = 0; at < ch->size(); at += samples(0.025))
                loudest = std::max(loudest, rms(*ch, at, at + samples(0.05)));
            EXPECT_GE(loudest, 0.05);
            const auto clipped = std::count_if(ch->begin(), ch->end(), [](float s) { return std::fabs(s) >= 0.999f; });
            EXPECT_EQ(clipped, 0);
        }
    }
}

// Loudness as a listener hears a short sound: the RMS of its loudest 100 ms, both channels
// together, in dB below a full-scale square wave.
double loudestDbfs(const Decoded& d) {
    const size_t window = samples(0.1), hop = samples(0.01);
    double best = 0;
    for (size_t at = 0; at == 0 || at + window <= d.left.size(); at += hop) {
        const double l = rms(d.left, at, at + window), r = rms(d.right, at, at + window);
        best = std::max(best, std::sqrt((l * l + r * r) / 2.0));
    }
    return 20.0 * std::log10(std::max(best, 1e-9));
}

// One mix: no effect jumps out over the others or drowns under the music, and the tune sits
// below the effects so a click or a meow is always heard over it.
TEST_F(PackageSounds, EffectsAndVoicesShareOneLevelAboveTheMusic) {
    for (const Expected& e : kSounds) {
        SCOPED_TRACE(e.name);
        const Decoded* d = decoded(e.name);
        ASSERT_NE(d, nullptr);
        const double level = loudestDbfs(*d);
        if (isMusic(e.name)) {
            EXPECT_GE(level, -18.0);
            EXPECT_LE(level, -15.0);
        } else {
            EXPECT_GE(level, -15.0);
            EXPECT_LE(level, -9.0);
        }
    }
}

// An effect answers a touch: it must sound at once (an MP3 without its LAME tag starts with the
// encoder's ~25 ms of padding) and must die away rather than stop on a click.
TEST_F(PackageSounds, EveryEffectStartsAtOnceAndEndsInSilence) {
    for (const Expected& e : kSounds) {
        if (isMusic(e.name)) continue;
        SCOPED_TRACE(e.name);
        const Decoded* d = decoded(e.name);
        ASSERT_NE(d, nullptr);
        const auto loud = std::find_if(d->left.begin(), d->left.end(), [](float s) { return std::fabs(s) > 0.01f; });
        const double onset = static_cast<double>(loud - d->left.begin()) / kRate;
        EXPECT_LT(onset, 0.02);
        const size_t n = d->left.size();
        EXPECT_LT(absPeak(d->left, n - samples(0.01), n), 0.02f);
    }
}

// The title screen hands an effect to the music channel, and music may be any file of the table.
TEST_F(PackageSounds, EverySoundAlsoLoadsAsMusic) {
    for (const Expected& e : kSounds) {
        SCOPED_TRACE(e.name);
        Mix_Music* music = Mix_LoadMUS(soundPath(e.name).c_str());
        EXPECT_NE(music, nullptr) << Mix_GetError();
        if (music) Mix_FreeMusic(music);
    }
}

// Files are what their names say, so a player that picks its decoder by extension plays them too;
// every MP3 carries the LAME tag with its delay and padding in the first frame.
TEST_F(PackageSounds, FormatsMatchTheirNamesAndMp3sCarryTheGaplessTag) {
    for (const Expected& e : kSounds) {
        SCOPED_TRACE(e.name);
        std::ifstream in(soundPath(e.name), std::ios::binary);
        std::vector<unsigned char> head(1024);
        in.read(reinterpret_cast<char*>(head.data()), static_cast<std::streamsize>(head.size()));
        head.resize(static_cast<size_t>(in.gcount()));
        ASSERT_GE(head.size(), 64u);
        const std::string text(head.begin(), head.end());
        if (std::string(e.name).ends_with(".wav")) {
            EXPECT_EQ(text.substr(0, 4), "RIFF");
            EXPECT_EQ(text.substr(8, 4), "WAVE");
            continue;
        }
        // MPEG-1 Layer III frame sync at byte 0: no ID3 tag in front of the tag frame.
        EXPECT_EQ(head[0], 0xFF);
        EXPECT_EQ(head[1] & 0xFE, 0xFA);
        const size_t tag = std::min(text.find("Info"), text.find("Xing"));
        ASSERT_NE(tag, std::string::npos);
        EXPECT_LT(tag, 64u);
        EXPECT_NE(text.find("LAME", tag), std::string::npos);
    }
}

// The tune loops for as long as the game runs, and its last bar runs into its first: across the
// loop point the level neither dips (no fade, no breath of silence, no decoder padding) nor
// jumps, and the waveform bends there no more sharply than the music does beside it.
TEST_F(PackageSounds, TuneRunsOnAcrossTheLoopPoint) {
    const Decoded* d = decoded("bgm.mp3");
    ASSERT_NE(d, nullptr);
    for (const std::vector<float>* ch : {&d->left, &d->right}) {
        const size_t n = ch->size();
        ASSERT_GT(n, samples(10.0));
        const double overall = rms(*ch, 0, n);
        EXPECT_GT(overall, 0.03);

        // Level: the change from the 100 ms before the seam to the 100 ms after it is no larger
        // than the music's own changes from one 100 ms to the next anywhere inside the loop (a
        // downbeat may be louder than the note before it; a fade or a gap is far more).
        std::vector<double> energy(n + 1, 0.0);
        for (size_t i = 0; i < n; ++i) energy[i + 1] = energy[i] + static_cast<double>((*ch)[i]) * (*ch)[i];
        const size_t w = samples(0.1);
        const auto db = [](double a, double b) { return std::fabs(10.0 * std::log10(std::max(a, 1e-12) / std::max(b, 1e-12))); };
        double inside = 0;
        for (size_t at = w; at + w <= n; at += samples(0.01))
            inside = std::max(inside, db(energy[at + w] - energy[at], energy[at] - energy[at - w]));
        const double seam = db(energy[w] - energy[0], energy[n] - energy[n - w]);
        EXPECT_LE(seam, inside);
        // And right at the seam the music is sounding, not fading or waiting.
        EXPECT_GT(rms(*ch, n - samples(0.005), n), 0.1 * overall);
        EXPECT_GT(rms(*ch, 0, samples(0.005)), 0.1 * overall);

        // Waveform: a click is a kink, so the curvature (second difference) of the samples that
        // straddle the seam is no sharper than the sharpest of the 10 ms on either side.
        const auto sample = [&](size_t i) { return (*ch)[i % n]; };
        const auto bend = [&](size_t i) { return std::fabs(sample(i + 2) - 2.0f * sample(i + 1) + sample(i)); };
        float local = 0;
        for (size_t i = n - samples(0.01); i + 2 < n; ++i) local = std::max(local, bend(i));
        for (size_t i = 0; i + 2 < samples(0.01); ++i) local = std::max(local, bend(i));
        EXPECT_LE(std::max(bend(n - 2), bend(n - 1)), local);
    }
}

// --- the cats --------------------------------------------------------------------------------

// A cat's voice as a listener tells it apart: how long, how high, how many calls, and how the
// pitch moves.
struct VoicePrint {
    double seconds = 0;
    double medianSemitone = 0;     // above A4, of the voiced frames
    double rangeSemitones = 0;
    int calls = 0;                 // separate bursts of sound
    std::vector<double> contour;   // 8 points, semitones relative to the median
};

// Pitch of one frame by normalised autocorrelation: the shortest lag within 10% of the best one,
// so a period's multiples do not win. 0 if the frame is not periodic.
double framePitch(const std::vector<float>& s, size_t at, size_t length) {
    const int minLag = kRate / 1600, maxLag = kRate / 150;
    std::vector<double> score(static_cast<size_t>(maxLag) + 1, 0.0);
    double best = 0;
    for (int lag = minLag; lag <= maxLag; ++lag) {
        double xy = 0, xx = 0, yy = 0;
        for (size_t i = at; i + static_cast<size_t>(lag) < at + length && i + static_cast<size_t>(lag) < s.size(); ++i) {
            xy += static_cast<double>(s[i]) * s[i + lag];
            xx += static_cast<double>(s[i]) * s[i];
            yy += static_cast<double>(s[i + lag]) * s[i + lag];
        }
        score[static_cast<size_t>(lag)] = xx > 0 && yy > 0 ? xy / std::sqrt(xx * yy) : 0;
        best = std::max(best, score[static_cast<size_t>(lag)]);
    }
    if (best < 0.6) return 0;
    for (int lag = minLag + 1; lag < maxLag; ++lag) {
        const double v = score[static_cast<size_t>(lag)];
        if (v >= 0.9 * best && v >= score[static_cast<size_t>(lag) - 1] && v >= score[static_cast<size_t>(lag) + 1])
            return static_cast<double>(kRate) / lag;
    }
    return 0;
}

VoicePrint voicePrint(const std::vector<float>& s) {
    VoicePrint v;
    v.seconds = static_cast<double>(s.size()) / kRate;
    const size_t hop = samples(0.02), frame = samples(0.03);
    std::vector<double> level;
    for (size_t at = 0; at + frame <= s.size(); at += hop) level.push_back(rms(s, at, at + frame));
    const double top = level.empty() ? 0 : *std::max_element(level.begin(), level.end());
    bool inCall = false;
    std::vector<double> pitch;
    for (size_t f = 0; f < level.size(); ++f) {
        const bool loud = level[f] > 0.2 * top;
        if (loud && !inCall) ++v.calls;
        inCall = loud;
        if (!loud) continue;
        const double hz = framePitch(s, f * hop, frame);
        if (hz > 0) pitch.push_back(12.0 * std::log2(hz / 440.0));
    }
    if (pitch.size() < 4) return v;
    std::vector<double> sorted = pitch;
    std::sort(sorted.begin(), sorted.end());
    v.medianSemitone = sorted[sorted.size() / 2];
    // The range between the 10th and 90th percentile, so a stray octave error does not count.
    v.rangeSemitones = sorted[sorted.size() * 9 / 10] - sorted[sorted.size() / 10];
    for (int k = 0; k < 8; ++k) v.contour.push_back(pitch[k * (pitch.size() - 1) / 7] - v.medianSemitone);
    return v;
}

// Prints of eff_cat1..17 (index 0 unused), computed once: pitch tracking is the slow part.
const std::vector<VoicePrint>& catPrints(const std::map<std::string, Decoded>& decoded) {
    static std::vector<VoicePrint> prints;
    if (prints.empty()) {
        prints.resize(18);
        for (int n = 1; n <= 17; ++n) {
            const auto it = decoded.find("eff_cat" + std::to_string(n) + ".mp3");
            if (it != decoded.end()) prints[static_cast<size_t>(n)] = voicePrint(it->second.left);
        }
    }
    return prints;
}

TEST_F(PackageSounds, EveryCatMeowsWithAPitchGlide) {
    for (int n = 1; n <= 17; ++n) {
        const std::string name = "eff_cat" + std::to_string(n) + ".mp3";
        SCOPED_TRACE(name);
        ASSERT_NE(decoded(name), nullptr);
        const VoicePrint& v = catPrints(decoded_)[static_cast<size_t>(n)];
        ASSERT_EQ(v.contour.size(), 8u) << "no clear pitch: not a voice";
        const double hz = 440.0 * std::pow(2.0, v.medianSemitone / 12.0);
        EXPECT_GT(hz, 200.0);
        EXPECT_LT(hz, 1500.0);
        EXPECT_GE(v.rangeSemitones, 2.0);
    }
}

// Seventeen cats, seventeen voices: every pair differs clearly in length, pitch, number of calls
// or the shape of the glide.
TEST_F(PackageSounds, EveryCatVoiceIsClearlyDifferent) {
    std::vector<VoicePrint> prints;
    for (int n = 1; n <= 17; ++n) {
        ASSERT_NE(decoded("eff_cat" + std::to_string(n) + ".mp3"), nullptr);
        prints.push_back(catPrints(decoded_)[static_cast<size_t>(n)]);
        ASSERT_EQ(prints.back().contour.size(), 8u) << n;
    }
    for (size_t a = 0; a < prints.size(); ++a) {
        for (size_t b = a + 1; b < prints.size(); ++b) {
            const VoicePrint& x = prints[a];
            const VoicePrint& y = prints[b];
            double shape = 0;
            for (size_t k = 0; k < 8; ++k) shape += std::fabs(x.contour[k] - y.contour[k]) / 8.0;
            const bool differs = std::fabs(std::log(x.seconds / y.seconds)) >= std::log(1.25) ||
                                 std::fabs(x.medianSemitone - y.medianSemitone) >= 2.0 || x.calls != y.calls ||
                                 shape >= 1.5;
            EXPECT_TRUE(differs) << "eff_cat" << a + 1 << " and eff_cat" << b + 1 << " sound alike";
        }
    }
}

// --- the font --------------------------------------------------------------------------------

TEST(PackageFont, IsNanumSquareRoundBold) {
#ifndef PONDREL_PACKAGE_BUILT
    if (!fs::exists(kPackage / "font")) GTEST_SKIP() << "no package at " << kPackage;
#endif
    auto bytes = [](const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        return std::vector<char>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    };
    const std::vector<char> copied = bytes(kPackage / "font" / "font.ttf");
    const std::vector<char> original = bytes("/usr/share/fonts/truetype/nanum/NanumSquareRoundB.ttf");
    ASSERT_FALSE(original.empty());
    EXPECT_TRUE(copied == original);
}

}  // namespace
