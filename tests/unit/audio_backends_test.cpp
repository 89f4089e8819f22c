// The audio backends: the recording null backend behaves like the mixer for
// what the game asks (paused music still plays, missing files do not), the
// mixer plays through SDL's dummy device, and no device at all falls back to
// the null backend with one log line.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "desktop/window/DesktopAudio.h"
#include "engine/audio/Audio.h"
#include "engine/audio/null/NullAudio.h"
#include "engine/audio/sdl_mixer/MixerAudio.h"
#include "tests/unit/render_fixture.h"

namespace {

// A short mono 16-bit WAV of silence.
void writeWav(const std::string& path, int samples) {
    std::ofstream out(path, std::ios::binary);
    // The integers are written as they lie in memory, which matches the WAV format's little-endian
    // fields only on a little-endian machine.
    auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out << "RIFF";
    // The RIFF size counts all that follows it: 4 bytes of "WAVE", 24 of format chunk, 8 of data
    // header, then two bytes per sample. For 2205 samples that is 36 + 4410 = 4446.
    u32(36 + samples * 2);
    out << "WAVEfmt ";
    // The format chunk is 16 bytes long: PCM, one channel, 22050 samples a second, 44100 bytes a
    // second (22050 x 2), 2 bytes per sample frame, 16 bits per sample. These fields must agree
    // with each other if the rate or width changes.
    u32(16);
    u16(1);
    u16(1);
    u32(22050);
    u32(44100);
    u16(2);
    u16(16);
    out << "data";
    u32(samples * 2);
    for (int i = 0; i < samples; ++i) u16(0);
}

class AudioBackendsTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = rendertest::makeTempDir("pondrel-audio");
        ASSERT_FALSE(dir.empty());
        // At 22050 samples a second the effect lasts 0.1 s and the tune 1 s.
        writeWav(dir + "pop.wav", 2205);
        writeWav(dir + "tune.wav", 22050);
    }
    void TearDown() override {
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    std::string dir;
};

TEST_F(AudioBackendsTest, TheNullBackendRecordsWhatWouldPlay) {
    engine::audio::null::NullAudio audio;
    // No test creates a file named "none", so those paths stand for missing sounds.
    audio.playMusic(dir + "none.mp3", true);
    EXPECT_FALSE(audio.isMusicPlaying());
    audio.playMusic(dir + "tune.wav", true);
    EXPECT_TRUE(audio.isMusicPlaying());
    audio.pauseMusic();
    EXPECT_TRUE(audio.isMusicPlaying());
    EXPECT_TRUE(audio.musicPaused());
    audio.resumeMusic();
    audio.stopMusic();
    EXPECT_FALSE(audio.isMusicPlaying());

    // Zero is the id of an effect that did not start; started ones get distinct non-zero ids, even
    // for the same file.
    EXPECT_EQ(audio.playEffect(dir + "none.wav", false, 1, 0, 1), 0u);
    const unsigned a = audio.playEffect(dir + "pop.wav", false, 1, 0, 1);
    const unsigned b = audio.playEffect(dir + "pop.wav", false, 1, 0, 1);
    EXPECT_GT(a, 0u);
    EXPECT_NE(a, b);
    // Taking the list empties it, and the missing file never entered it.
    EXPECT_EQ(audio.takePlayedEffects(), (std::vector<std::string>{dir + "pop.wav", dir + "pop.wav"}));
    EXPECT_TRUE(audio.takePlayedEffects().empty());
}

TEST_F(AudioBackendsTest, TheMixerPlaysOnADeviceWithThirtyTwoEffectChannels) {
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    // SDL reads the driver variable when audio starts, so it has to be set before this call.
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_AUDIO), 0) << SDL_GetError();
    {
        // The inner scope destroys the mixer before the audio subsystem is shut down below it.
        auto mixer = engine::audio::sdl_mixer::MixerAudio::open(32);
        ASSERT_NE(mixer, nullptr);
        EXPECT_EQ(mixer->channelCount(), 32);
        mixer->preloadEffect(dir + "pop.wav");
        const unsigned a = mixer->playEffect(dir + "pop.wav", false, 1, 0, 1);
        const unsigned b = mixer->playEffect(dir + "pop.wav", true, 1, -0.5f, 0.5f);
        EXPECT_GT(a, 0u);
        EXPECT_NE(a, b);
        // Two plays and a preload of one path share a single loaded effect.
        EXPECT_EQ(mixer->loadedEffects(), 1u);  // decoded once
        EXPECT_EQ(mixer->playEffect(dir + "none.wav", false, 1, 0, 1), 0u);
        mixer->stopEffect(b);
        mixer->stopAllEffects();

        mixer->playMusic(dir + "tune.wav", true);
        EXPECT_TRUE(mixer->isMusicPlaying());
        mixer->pauseMusic();
        EXPECT_TRUE(mixer->isMusicPlaying());
        mixer->resumeMusic();
        mixer->stopMusic();
        EXPECT_FALSE(mixer->isMusicPlaying());
        mixer->playMusic(dir + "none.mp3", true);
        EXPECT_FALSE(mixer->isMusicPlaying());
        mixer->shutdown();
        // After shutdown even a file that played before is refused with id 0.
        EXPECT_EQ(mixer->playEffect(dir + "pop.wav", false, 1, 0, 1), 0u);
    }
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    ::unsetenv("SDL_AUDIODRIVER");
}

TEST_F(AudioBackendsTest, WithoutADeviceTheNullBackendStandsInAfterOneLine) {
    ::setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    ::testing::internal::CaptureStderr();
    // SDL has no driver of that name, so opening a device fails whatever hardware the machine has.
    std::unique_ptr<engine::audio::Audio> audio = OpenSoundDeviceOrNull();
    // Fetching the text also ends the capture, so it comes before the assertions, whose own output
    // then reaches the real stream.
    const std::string log = ::testing::internal::GetCapturedStderr();
    ::unsetenv("SDL_AUDIODRIVER");
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    ASSERT_NE(dynamic_cast<engine::audio::null::NullAudio*>(audio.get()), nullptr);
    // Counting newlines checks that the fallback is reported once, not once per failed attempt.
    EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 1);
    EXPECT_NE(log.find("no sound device"), std::string::npos);
}

}  // namespace
