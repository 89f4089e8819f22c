#pragma once
// A clean engine for each test: no scenes, frame clock at zero, calendar pinned.
#include <gtest/gtest.h>

#include "tests/unit/engine_reset.h"

#include "engine/base/Clock.h"
#include "engine/director/Director.h"

class EngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetEngineForTest(1700000000);
    }
    void TearDown() override { engine::Director::get().reset(); }

    static void frames(int n) {
        for (int i = 0; i < n; ++i) engine::Director::get().mainLoopFrame();
    }
    static int64_t frameCount() { return engine::FrameClock::get().frames(); }
};
