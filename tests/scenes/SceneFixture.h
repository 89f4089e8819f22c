#pragma once
// The scene test kit: start any registered screen by its class name, in this
// process, with pinned clocks, and drive it the way a headless script does.
//
//   class CSceneFooTest : public SceneTest {};
//
//   TEST_F(CSceneFooTest, TheFirstButtonLeavesForTheMainRoom) {
//       givenRecord([](AppManager& app) { app.coin() = 500; });  // optional, before start
//       start("CSceneFoo");           // loads the save, then runs the screen as --scene does
//       wait(1.0);                     // until the entry animation has made it ready
//       tapButton(0);                  // the centre of button 0 of the layer taking input
//       const nlohmann::json d = dump();
//       EXPECT_EQ(d["scene"], "CSceneMain");
//   }
//
// Every input runs the frames a script command runs (through the same driver):
//   tap X Y       touch begins in one frame, ends in the next
//   tapButton i   tap at the centre of button i of the top popup, else of the screen
//   back          the back key, one frame
//   send V        a platform value, delivered in phase (b) of the next frame
//   answer M V    what the recording platform side answers to a synchronous query
//   frames N / wait S   N frames / S seconds (llround(S x 60) frames)
//   run LINE      any other script command ("keys zmfpdyd", "drag ...", "clock +60")
// dump() is the driver's `dump`: scene, transition, state, next, popups, members,
// record, runtime, music, answers, and since the previous dump sounds, platform,
// toasts, dropped; then the node tree. shot(NAME) writes a PNG into the test's
// directory and returns its path (open it, look at it, probe pixels with a tolerance).
//
// The clocks: frame clock at 0 counting whole frames, calendar at kEpoch advancing
// with it. Each test has a fresh data directory (`dir`) and a fresh AppManager;
// sounds go to the recording audio backend, platform calls to the recording side.
// Tests include <nlohmann/json.hpp> themselves to read the dump.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <sstream>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "desktop/Options.h"

class AppDelegate;
class AppManager;
class CZuLayer;
class ScriptDriver;

class SceneTest : public ::testing::Test {
protected:
    static constexpr int64_t kEpoch = 1700000000;  // a fixed Tuesday in 2023

    SceneTest();
    ~SceneTest() override;
    void SetUp() override;
    void TearDown() override;

    // Before start(): the save the screen will load — a new game, edited.
    void givenRecord(const std::function<void(AppManager&)>& edit);
    // Start-up as `pondrel --headless --scene CLASS`; fails the test for a class
    // that is not registered.
    void start(const std::string& className);

    void tap(float x, float y);
    void tapButton(int index);
    void back();
    void send(int value);
    void answer(const std::string& method, const std::string& value);
    void frames(int n);
    void wait(double seconds);
    // One script line; fails the test when the driver cannot act on it.
    void run(const std::string& line);

    nlohmann::json dump();
    std::string shot(const std::string& name);

    // The screen's layer (during a fade the incoming one), and the layer that
    // takes input now: the top popup over it, else the screen.
    CZuLayer* screen() const;
    CZuLayer* inputLayer() const;
    // Everything the driver printed (dumps of run("dump")).
    std::string printed() const { return out_.str(); }

    std::string dir;
    AppManager* app = nullptr;
    Options options;

private:
    std::ostringstream out_;
    std::unique_ptr<ScriptDriver> driver_;
    std::unique_ptr<AppDelegate> delegate_;
};
