#pragma once
// A clean engine for each test: no scenes, frame clock at zero, calendar pinned.
#include <gtest/gtest.h>

#include "engine/base/Clock.h"
#include "engine/director/Director.h"

class EngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Director::get().reset();
        engine::FrameClock::get().setMode(engine::FrameClock::Mode::Frames);
        engine::FrameClock::get().reset();
        engine::CalendarClock::get().set(1700000000);
    }
    void TearDown() override { engine::Director::get().reset(); }

    static void frames(int n) {
        for (int i = 0; i < n; ++i) engine::Director::get().mainLoopFrame();
    }
    static int64_t frameCount() { return engine::FrameClock::get().frames(); }
};
