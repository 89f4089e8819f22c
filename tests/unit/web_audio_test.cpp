// The browser host's sound gate: no sound before the player's first gesture,
// then the music the screen wants at that moment, started once; music whose
// file is still on its way starts when it arrives, if it is still wanted.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "web/WebAudio.h"

namespace {

// The real backend as the gate drives it: every call, in order.
struct Calls {
    // One string per call with its arguments folded in, so a single comparison checks both the
    // calls and their order.
    std::vector<std::string> log;
    // Kept apart from the log, so a test can tell that the backend was opened even if nothing was
    // called on it.
    int opened = 0;
};
// The gate is given openRecording and present as free functions, which have no object to carry
// state. They reach the running test through these two pointers, which SetUp sets and TearDown
// clears.
Calls* g_calls = nullptr;
std::set<std::string>* g_present = nullptr;

class RecordingAudio final : public engine::audio::Audio {
public:
    void playMusic(const std::string& p, bool loop) override {
        add("playMusic " + p + (loop ? " loop" : ""));
        playing_ = true;
    }
    void stopMusic() override {
        add("stopMusic");
        playing_ = false;
    }
    // Logs but leaves playing_ set, so this backend still reports music as playing during a pause;
    // only stopMusic clears it.
    void pauseMusic() override { add("pauseMusic"); }
    void resumeMusic() override { add("resumeMusic"); }
    bool isMusicPlaying() const override { return playing_; }
    // A fixed id other than 0 lets a test tell an effect that reached the backend from one the
    // gate answered itself with 0.
    unsigned playEffect(const std::string& p, bool, float, float, float) override {
        add("playEffect " + p);
        return 7;
    }
    // The overrides with empty bodies leave no trace in the log, so the log comparisons say
    // nothing about them.
    void stopEffect(unsigned) override {}
    void stopAllEffects() override {}
    void pauseAllEffects() override {}
    void resumeAllEffects() override {}
    void preloadEffect(const std::string& p) override { add("preload " + p); }
    void unloadEffect(const std::string&) override {}
    void shutdown() override {}

private:
    static void add(const std::string& line) { g_calls->log.push_back(line); }
    bool playing_ = false;
};

std::unique_ptr<engine::audio::Audio> openRecording() {
    ++g_calls->opened;
    return std::make_unique<RecordingAudio>();
}
bool present(const std::string& path) { return g_present->count(path) > 0; }

class WebAudioTest : public ::testing::Test {
protected:
    // The fixture's members, the gate included, are built before this runs. The globals are still
    // null then, so the gate's constructor must not call openRecording or present.
    void SetUp() override {
        g_calls = &calls;
        g_present = &files;
    }
    void TearDown() override {
        g_calls = nullptr;
        g_present = nullptr;
    }
    // Declared before the gate, and so destroyed after it, as is the file set the gate's check
    // reads.
    Calls calls;
    std::set<std::string> files{"/package/sounds/bgm.mp3", "/package/sounds/eff_button.mp3"};
    web::WebAudio audio{openRecording, present};
};

TEST_F(WebAudioTest, NothingSoundsBeforeTheFirstGestureAndTheWantedMusicStartsAtIt) {
    audio.preloadEffect("/package/sounds/eff_button.mp3");
    audio.playMusic("/package/sounds/bgm.mp3", true);
    EXPECT_TRUE(audio.isMusicPlaying());  // as far as the screens know, it plays
    EXPECT_EQ(audio.playEffect("/package/sounds/eff_button.mp3", false, 1, 0, 1), 0u);
    EXPECT_EQ(calls.opened, 0);
    audio.unlock();
    // A second gesture must neither open the backend again nor restart the music.
    audio.unlock();
    EXPECT_EQ(calls.opened, 1);
    // The preload asked for before the gesture is passed on ahead of the music. The effect played
    // before the gesture is absent: it was dropped, not saved up.
    EXPECT_EQ(calls.log, (std::vector<std::string>{"preload /package/sounds/eff_button.mp3",
                                                   "playMusic /package/sounds/bgm.mp3 loop"}));
    EXPECT_EQ(audio.playEffect("/package/sounds/eff_button.mp3", false, 1, 0, 1), 7u);
}

// What the screens did to the music before the gesture decides what the gesture starts.
TEST_F(WebAudioTest, TheGestureStartsTheMusicInTheStateTheScreensLeftIt) {
    struct Case {
        const char* name;
        // A plain function pointer, which is enough because the lambdas in the table capture
        // nothing.
        void (*before)(web::WebAudio&);
        std::vector<std::string> atUnlock;
        bool playing;
        // What the browser's dump says: wanted before and after the gesture, sounding after it.
        std::string wanted, sounding;
    };
    const std::string bgm = "/package/sounds/bgm.mp3", other = "/package/sounds/eff_button.mp3";
    const Case cases[] = {
        {"paused", [](web::WebAudio& a) { a.pauseMusic(); },
         {"playMusic /package/sounds/bgm.mp3 loop", "pauseMusic"}, true, bgm, ""},
        {"paused and resumed", [](web::WebAudio& a) { a.pauseMusic(); a.resumeMusic(); },
         {"playMusic /package/sounds/bgm.mp3 loop"}, true, bgm, bgm},
        {"stopped", [](web::WebAudio& a) { a.stopMusic(); }, {}, false, "", ""},
        {"replaced", [](web::WebAudio& a) { a.playMusic("/package/sounds/eff_button.mp3", false); },
         {"playMusic /package/sounds/eff_button.mp3"}, true, other, other},
    };
    for (const Case& c : cases) {
        // Each case has its own log and its own gate that is still locked, so no calls leak from
        // one case into the next. The log is declared first so that it outlives the gate that
        // writes to it.
        Calls fresh;
        g_calls = &fresh;
        web::WebAudio gate{openRecording, present};
        gate.playMusic("/package/sounds/bgm.mp3", true);
        c.before(gate);
        EXPECT_EQ(gate.wantedMusic(), c.wanted) << c.name;
        EXPECT_EQ(gate.soundingMusic(), "") << c.name << ": nothing sounds before the gesture";
        gate.unlock();
        EXPECT_EQ(fresh.log, c.atUnlock) << c.name;
        EXPECT_EQ(gate.isMusicPlaying(), c.playing) << c.name;
        EXPECT_EQ(gate.wantedMusic(), c.wanted) << c.name;
        // Wanted, playing and sounding are separate answers. In the paused case the music is still
        // wanted and isMusicPlaying() is true, yet nothing is sounding.
        EXPECT_EQ(gate.soundingMusic(), c.sounding) << c.name;
    }
}

TEST_F(WebAudioTest, MusicOnItsWayStartsWhenItArrivesOnceAndOnlyIfStillWanted) {
    const std::string later = "/package/sounds/later.mp3";
    audio.unlock();
    audio.playMusic(later, true);
    // The gate is open, but the file is not in the set yet, so the request must not reach the
    // backend.
    EXPECT_TRUE(calls.log.empty());
    EXPECT_EQ(audio.wantedMusic(), later);
    EXPECT_EQ(audio.soundingMusic(), "") << "its file is still on its way";
    // The arrival of some other file must not set the waiting music off.
    audio.fileArrived("/package/pzImage/menu/title.png");
    EXPECT_TRUE(calls.log.empty());
    // The file joins the set before its arrival is announced, so the presence check agrees with
    // the announcement.
    files.insert(later);
    audio.fileArrived(later);
    // A repeated arrival must not start the music over; the log below holds one playMusic.
    audio.fileArrived(later);
    EXPECT_EQ(calls.log, (std::vector<std::string>{"playMusic " + later + " loop"}));
    EXPECT_EQ(audio.soundingMusic(), later);

    // Asked for, then stopped before it came: its arrival plays nothing.
    calls.log.clear();
    const std::string other = "/package/sounds/other.mp3";
    audio.playMusic(other, false);
    audio.stopMusic();
    // Drops whatever the stop itself logged, so the check at the end concerns the arrival alone.
    calls.log.clear();
    files.insert(other);
    audio.fileArrived(other);
    EXPECT_TRUE(calls.log.empty());
}

TEST_F(WebAudioTest, AnEffectOnItsWayIsSkippedAndPreloadedWhenItArrives) {
    const std::string effect = "/package/sounds/eff_late.mp3";
    audio.preloadEffect(effect);
    // The preload was asked for before the gesture and its file is still absent, so opening the
    // gate must not pass it on yet.
    audio.unlock();
    EXPECT_EQ(audio.playEffect(effect, false, 1, 0, 1), 0u);
    EXPECT_TRUE(calls.log.empty());
    files.insert(effect);
    audio.fileArrived(effect);
    // Only the preload is made good on arrival. The effect that was asked for too early is not
    // played late.
    EXPECT_EQ(calls.log, (std::vector<std::string>{"preload " + effect}));
}

}  // namespace
