// The game's sound layer over the recording audio backend: the sound table,
// the option gates (also read when a delayed effect fires), the music rule and
// the path buffer.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>

#include "engine/audio/Audio.h"
#include "engine/audio/null/NullAudio.h"
#include "engine/director/Director.h"
#include "game/core/AppManager.h"
#include "game/platform/PlatformResolver.h"
#include "game/platform/SoundTable.h"
#include "game/platform/ZuUtil.h"
#include "tests/unit/core_fixture.h"

namespace {

// Gives each test its own package directory, a backend that records instead of sounding, and a
// clock that counts frames, so that paths and delays can be compared exactly.
class SoundLayerTest : public coretest::CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        engine::Director::get().reset();
        // In this mode time moves by frames, not by the machine's clock, so a delay of 0.8 s is 48
        // frames at 60 a second however slow the run is.
        engine::FrameClock::get().setMode(engine::FrameClock::Mode::Frames);
        engine::FrameClock::get().reset();
        package = coretest::makeTempDir();
        previousRoot = engine::FileUtils::get().packageRoot();
        engine::FileUtils::get().setPackageRoot(package);
        std::filesystem::create_directories(package + "sounds");
        // A sound whose file is missing isn't played, so every name in the table gets a file. Its
        // content doesn't matter to the recording backend.
        for (const char* name : sound_table) std::ofstream(package + "sounds/" + name) << "x";
        auto backend = std::make_unique<engine::audio::null::NullAudio>();
        // The pointer is taken before the move below hands the backend to the engine. It is
        // borrowed, and good only while that backend stays installed.
        audio = backend.get();
        engine::audio::install(std::move(backend));
        // Stands in for the platform's vibration call and records the milliseconds asked for. The
        // signature means one int in and nothing back.
        resolver.add("com/rizar/assist/G", "Vibrate", "(I)V",
                     TableResolver::VoidIntFn([this](int ms) { vibrations.push_back(ms); }));
        SetPlatformResolver(&resolver);
        newGame();
    }
    void TearDown() override {
        // The resolver is a member of the fixture and its function captures this, so the global
        // pointer is cleared before the fixture goes.
        SetPlatformResolver(nullptr);
        engine::audio::install(std::make_unique<engine::audio::null::NullAudio>());
        engine::Director::get().reset();
        engine::FileUtils::get().setPackageRoot(previousRoot);
        std::error_code ec;
        // The overload with an error code doesn't throw, so a failed clean-up can't break off the
        // rest of the tear-down.
        std::filesystem::remove_all(package, ec);
        CoreTest::TearDown();
    }

    // Paths are given relative to the package. The empty case is handled first because substr()
    // from beyond the end of an empty string throws.
    std::string music() const { return audio->music().empty() ? "" : audio->music().substr(package.size()); }
    // Taking the list also empties it, so each call gives only the effects since the call before.
    // That is why a test can expect an empty list right after a sound.
    std::vector<std::string> played() {
        std::vector<std::string> out;
        for (const std::string& p : audio->takePlayedEffects()) out.push_back(p.substr(package.size()));
        return out;
    }
    // A delayed effect is an action on a node, and its time passes only while the node is in the
    // running scene. The scene itself serves as that node.
    engine::Node* runningNode() {
        engine::Director::get().runWithScene(engine::Scene::create());
        return engine::Director::get().getRunningScene();
    }
    static void frames(int n) {
        for (int i = 0; i < n; ++i) engine::Director::get().mainLoopFrame();
    }

    std::string package, previousRoot;
    engine::audio::null::NullAudio* audio = nullptr;
    TableResolver resolver;
    std::vector<int> vibrations;
};

using Strings = std::vector<std::string>;

TEST_F(SoundLayerTest, TheTableNamesThirtySevenFilesWithTheCatVoicesInTheMiddle) {
    ASSERT_EQ(sound_table.size(), 37u);
    EXPECT_STREQ(GetSoundName(0), "bgm.mp3");
    EXPECT_STREQ(GetSoundName(7), "eff_coin.wav");
    EXPECT_STREQ(GetSoundName(26), "eff_clear.mp3");
    EXPECT_STREQ(GetSoundName(36), "eff_popup_quest.mp3");
    // Voice n is at index 8 + n, so the voices fill 9 to 25, right before eff_clear.mp3 at 26.
    for (int voice = 1; voice <= 17; ++voice)
        EXPECT_EQ(GetSoundName(8 + voice), "eff_cat" + std::to_string(voice) + ".mp3");
    EXPECT_EQ(GetSoundName(-1), nullptr);
    EXPECT_EQ(GetSoundName(37), nullptr);
    // Equal names would fall together in the set and leave fewer than 37.
    std::set<std::string> unique(sound_table.begin(), sound_table.end());
    EXPECT_EQ(unique.size(), 37u);
}

TEST_F(SoundLayerTest, RunningMusicKeepsPlayingWhateverIsAskedNext) {
    app->playBGM(0);
    EXPECT_EQ(music(), "sounds/bgm.mp3");
    EXPECT_TRUE(audio->musicLoops());
    // Asking for another track while one runs is ignored, not queued. The same call after
    // stopBGM() starts it.
    app->playBGM(9);
    EXPECT_EQ(music(), "sounds/bgm.mp3");
    app->stopBGM();
    EXPECT_EQ(music(), "");
    app->playBGM(9);
    EXPECT_EQ(music(), "sounds/eff_cat1.mp3");
}

TEST_F(SoundLayerTest, MusicSwitchedOffPlaysNothingUntilSwitchedOn) {
    app->opt_bgm() = 0;
    app->playBGM(0);
    EXPECT_EQ(music(), "");
    app->opt_bgm() = 1;
    app->playBGM(0);
    EXPECT_EQ(music(), "sounds/bgm.mp3");
    EXPECT_TRUE(audio->musicLoops());
    // Paused music still counts as playing: the track is kept.
    audio->pauseMusic();
    app->playBGM(3);
    EXPECT_EQ(music(), "sounds/bgm.mp3");
}

TEST_F(SoundLayerTest, EffectsFollowTheirSwitch) {
    EXPECT_GT(app->PlayEff(5, false), 0);
    EXPECT_EQ(played(), Strings{"sounds/eff_wrong.mp3"});
    app->opt_effect() = 0;
    EXPECT_EQ(app->PlayEff(5, false), -1);
    // The lower layer has no access to the option; its third argument is the switch, and false
    // gives the same -1.
    EXPECT_EQ(ZuUtil::PlayEff("sounds/", "eff_pop.mp3", false, false), -1);
    EXPECT_EQ(played(), Strings{});
    // A missing file plays nothing; the game is not told otherwise.
    app->opt_effect() = 1;
    std::filesystem::remove(package + "sounds/eff_hint.mp3");
    app->PlayEff(35, false);
    // 99 is past the table's last index, 36, so there is no name to play.
    app->PlayEff(99, false);
    EXPECT_EQ(played(), Strings{});
}

TEST_F(SoundLayerTest, ADelayedEffectPlaysOnTimeAndReadsTheSwitchWhenItFires) {
    engine::Node* node = runningNode();
    app->PlayEffAfterDelay(0.8f, 34, node, false, 0);
    // 0.8 s is 48 frames: nothing after 47, and the effect on the next one.
    frames(47);
    EXPECT_EQ(played(), Strings{});
    frames(1);
    EXPECT_EQ(played(), Strings{"sounds/eff_refind.mp3"});

    // Switched off within the 0.8 s: nothing when it fires.
    app->PlayEffAfterDelay(0.8f, 34, node, false, 0);
    // Off after 30 frames, and the 30 after that carry the time past frame 48, where the effect
    // would have fired.
    frames(30);
    app->opt_effect() = 0;
    frames(30);
    EXPECT_EQ(played(), Strings{});

    // Switched back on before it fires: it plays.
    app->PlayEffAfterDelay(0.8f, 34, node, false, 0);
    // This effect was asked for while the switch was still off from the part above. It goes on
    // after 10 frames, and 40 more reach frame 48, so the switch counts when the effect fires, not
    // when it is asked for.
    frames(10);
    app->opt_effect() = 1;
    frames(40);
    EXPECT_EQ(played(), Strings{"sounds/eff_refind.mp3"});
}

TEST_F(SoundLayerTest, ASpeedFactorShortensTheWaitAndStoppingTheNodeCancelsIt) {
    engine::Node* node = runningNode();
    // The factor divides the wait: 0.8 s / 2 is 0.4 s, or 24 frames. In the calls that pass false
    // the factor of 0 is not applied.
    app->PlayEffAfterDelay(0.8f, 4, node, true, 2.0f);
    frames(23);
    EXPECT_EQ(played(), Strings{});
    frames(1);
    EXPECT_EQ(played(), Strings{"sounds/eff_star.mp3"});

    // The cast is needed because the parameter isn't const and a string literal is. The wait is 30
    // frames, stopped after 10, and the 60 that follow would show an effect that had survived.
    app->makeEffAfterDelay(0.5f, const_cast<char*>("eff_coin.wav"), node, false, 0);
    frames(10);
    node->stopAllActions();
    frames(60);
    EXPECT_EQ(played(), Strings{});
}

TEST_F(SoundLayerTest, CatVoicesAndTheButtonSound) {
    app->PlayCatEff(0);  // cat 0 has voice 5
    EXPECT_EQ(played(), Strings{"sounds/eff_cat5.mp3"});
    app->PlayCatEff(-1);
    // Neither -1 nor 80 is a cat with a voice, and both are passed over quietly.
    app->PlayCatEff(80);
    EXPECT_EQ(played(), Strings{});

    // A new record: the button sounds and nothing vibrates.
    app->PlayDefaultButton();
    EXPECT_EQ(played(), Strings{"sounds/eff_button.mp3"});
    EXPECT_TRUE(vibrations.empty());
    app->opt_vibrate() = 1;
    app->PlayDefaultButton();
    EXPECT_EQ(vibrations, std::vector<int>{10});
    EXPECT_EQ(played(), Strings{"sounds/eff_button.mp3"});
}

TEST_F(SoundLayerTest, PathsLongerThanTheBufferPlayNothing) {
    // 255 bytes fit (with the terminating zero in the 256-byte buffer); 256 do not.
    const std::string longDir = std::string(200, 'd') + "/";
    // The directory is 201 characters with its slash, so the name is 50 letters and ".mp3", 54 in
    // all, and 201 + 54 = 255.
    const std::string name = std::string(255 - longDir.size() - 4, 'n') + ".mp3";
    ASSERT_EQ(longDir.size() + name.size(), 255u);
    std::filesystem::create_directories(package + longDir);
    std::ofstream(package + longDir + name) << "x";
    // The longer file exists too, so its refusal can come only from the length and not from a
    // missing file.
    std::ofstream(package + longDir + "n" + name) << "x";
    EXPECT_GT(ZuUtil::PlayEff(longDir.c_str(), name.c_str(), true, false), 0);
    EXPECT_EQ(ZuUtil::PlayEff(longDir.c_str(), ("n" + name).c_str(), true, false), -1);
    EXPECT_EQ(played(), Strings{longDir + name});
    EXPECT_EQ(ZuUtil::PlayEff(nullptr, "eff_pop.mp3", true, false), -1);
    // Music has the same limit, even with its switch on.
    ZuUtil::PlayBGM(longDir.c_str(), ("n" + name).c_str(), true, true);
    EXPECT_EQ(music(), "");
}

TEST_F(SoundLayerTest, StoppingMusicAndEffects) {
    ZuUtil::StopBGM();  // nothing playing: nothing happens
    // The third argument is the switch and the fourth the loop: first off, so nothing starts, then
    // on without looping.
    ZuUtil::PlayBGM("sounds/", "bgm.mp3", false, true);
    EXPECT_EQ(music(), "");
    ZuUtil::PlayBGM("sounds/", "bgm.mp3", true, false);
    EXPECT_FALSE(audio->musicLoops());
    ZuUtil::StopBGM();
    EXPECT_FALSE(audio->isMusicPlaying());
    ZuUtil::Vibrate(30, false);
    EXPECT_TRUE(vibrations.empty());
    ZuUtil::Vibrate(30, true);
    EXPECT_EQ(vibrations, std::vector<int>{30});
}

}  // namespace
