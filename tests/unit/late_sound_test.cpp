// The window opens its sound device on a thread of its own after the first
// frame, while the game already plays into the gate: the music the screens want
// when the device arrives starts then, exactly once, in the state they left it;
// effects asked for before are skipped; a device that arrives after the end is
// closed, never handed to a gate.
#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "desktop/window/DesktopAudio.h"
#include "engine/audio/GatedAudio.h"

namespace {

struct Device {
    std::vector<std::string> log;
    bool closed = false;
};

// The real device as the gate drives it: every call, in order.
class RecordingDevice final : public engine::audio::Audio {
public:
    explicit RecordingDevice(Device& d) : d_(d) {}
    ~RecordingDevice() override { d_.closed = true; }
    void playMusic(const std::string& p, bool loop) override { d_.log.push_back("play " + p + (loop ? " loop" : "")); }
    void stopMusic() override { d_.log.push_back("stop"); }
    void pauseMusic() override { d_.log.push_back("pause"); }
    void resumeMusic() override { d_.log.push_back("resume"); }
    bool isMusicPlaying() const override { return false; }
    unsigned playEffect(const std::string& p, bool, float, float, float) override {
        d_.log.push_back("effect " + p);
        return 5;
    }
    void stopEffect(unsigned) override {}
    void stopAllEffects() override {}
    void pauseAllEffects() override {}
    void resumeAllEffects() override {}
    void preloadEffect(const std::string& p) override { d_.log.push_back("preload " + p); }
    void unloadEffect(const std::string&) override {}
    void shutdown() override {}

private:
    Device& d_;
};

// A device whose opening takes as long as the test says: it opens when `release` is set.
struct SlowOpening {
    Device device;
    std::promise<void> release;
    std::shared_future<void> released{release.get_future().share()};
    LateSoundDevice late{[this] {
        released.wait();
        return std::unique_ptr<engine::audio::Audio>(new RecordingDevice(device));
    }};
};

// Frames of the window loop until the device is handed over (at most a few seconds).
int framesUntilDelivered(LateSoundDevice& late, engine::audio::GatedAudio& gate) {
    for (int frame = 1; frame <= 5000; ++frame) {
        if (late.deliver(gate)) return frame;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return 0;
}

TEST(LateSoundTest, TheMusicWantedWhenTheDeviceArrivesStartsOnceInTheStateTheScreensLeftIt) {
    struct Case {
        const char* name;
        void (*whileOpening)(engine::audio::GatedAudio&);
        std::vector<std::string> started;
        bool playing;
    };
    const Case cases[] = {
        {"asked before", [](engine::audio::GatedAudio&) {}, {"play title.ogg loop"}, true},
        {"asked twice", [](engine::audio::GatedAudio& g) { g.playMusic("title.ogg", true); },
         {"play title.ogg loop"}, true},
        {"replaced", [](engine::audio::GatedAudio& g) { g.playMusic("room.ogg", false); }, {"play room.ogg"}, true},
        {"paused", [](engine::audio::GatedAudio& g) { g.pauseMusic(); }, {"play title.ogg loop", "pause"}, true},
        {"paused and resumed", [](engine::audio::GatedAudio& g) { g.pauseMusic(); g.resumeMusic(); },
         {"play title.ogg loop"}, true},
        {"stopped", [](engine::audio::GatedAudio& g) { g.stopMusic(); }, {}, false},
    };
    for (const Case& c : cases) {
        SlowOpening opening;
        engine::audio::GatedAudio gate{nullptr, engine::audio::GatedAudio::everyThere};
        gate.playMusic("title.ogg", true);
        opening.late.start();
        c.whileOpening(gate);
        // Frames go on while the device opens; nothing reaches it, no effect sounds.
        EXPECT_FALSE(opening.late.deliver(gate)) << c.name;
        EXPECT_EQ(gate.playEffect("pop.wav", false, 1, 0, 1), 0u) << c.name;
        EXPECT_EQ(gate.isMusicPlaying(), c.playing) << c.name;
        opening.release.set_value();
        EXPECT_GT(framesUntilDelivered(opening.late, gate), 0) << c.name;
        // Later frames hand nothing over again and start nothing again.
        EXPECT_TRUE(opening.late.deliver(gate)) << c.name;
        EXPECT_TRUE(gate.isUnlocked()) << c.name;
        EXPECT_EQ(opening.device.log, c.started) << c.name;
        EXPECT_EQ(gate.isMusicPlaying(), c.playing) << c.name;
    }
}

TEST(LateSoundTest, OnceDeliveredTheGatePassesEverythingStraightThrough) {
    SlowOpening opening;
    engine::audio::GatedAudio gate{nullptr, engine::audio::GatedAudio::everyThere};
    opening.release.set_value();
    opening.late.start();
    ASSERT_GT(framesUntilDelivered(opening.late, gate), 0);
    EXPECT_TRUE(opening.device.log.empty());
    gate.playMusic("room.ogg", true);
    EXPECT_EQ(gate.playEffect("pop.wav", false, 1, 0, 1), 5u);
    gate.playMusic("book.ogg", false);
    EXPECT_EQ(opening.device.log,
              (std::vector<std::string>{"play room.ogg loop", "effect pop.wav", "stop", "play book.ogg"}));
}

TEST(LateSoundTest, ADeviceStillOpeningAtTheEndIsWaitedForAndClosedNotDelivered) {
    SlowOpening opening;
    engine::audio::GatedAudio gate{nullptr, engine::audio::GatedAudio::everyThere};
    gate.playMusic("title.ogg", true);
    opening.late.start();
    std::thread releaser([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        opening.release.set_value();
    });
    opening.late.finish();
    releaser.join();
    EXPECT_TRUE(opening.device.closed);
    EXPECT_TRUE(opening.device.log.empty());
    EXPECT_FALSE(gate.isUnlocked());
    // Started again after the end, nothing opens a second device.
    opening.late.start();
    EXPECT_FALSE(opening.late.deliver(gate));
}

}  // namespace
