#pragma once
// Shared set-up for the platform tests: a fresh writable directory, pinned
// clocks, a reset game and engine, and a running screen whose "mainlayer"
// keeps every value it is sent.
#include <gtest/gtest.h>

#include "tests/unit/engine_reset.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/base/Clock.h"
#include "engine/director/Director.h"
#include "engine/files/FileUtils.h"
#include "game/core/AppManager.h"
#include "game/core/CZuLayer.h"
#include "game/core/Navigation.h"
#include "game/platform/PlatformResolver.h"
#include "tests/unit/test_files.h"

namespace platformtest {

inline constexpr int64_t kEpoch = 1700000000;

inline std::vector<int>& received() {
    static std::vector<int> values;
    return values;
}
// The frame phase each of received() arrived in.
inline std::vector<engine::FramePhase>& receivedPhases() {
    static std::vector<engine::FramePhase> phases;
    return phases;
}

class ValueLayer : public CZuLayer {
public:
    const char* className() const override { return "ValueLayer"; }
    void onSendIntValue(int value) override {
        received().push_back(value);
        receivedPhases().push_back(engine::Director::get().phase());
    }
};

inline std::string makeTempDir() { return testfiles::makeTempDir("pondrel-platform"); }

using testfiles::readBytes;

using testfiles::writeBytes;

// Every file name in a directory (to see that no temporary file is left behind).
inline std::vector<std::string> listDir(const std::string& dir) {
    std::vector<std::string> names;
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(dir, ec)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

class PlatformTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetEngineForTest(kEpoch);
        dir = makeTempDir();
        ASSERT_FALSE(dir.empty());
        engine::FileUtils::get().setWritablePath(dir);
        app = AppManager::GetInstance();
        app->ResetForTest();
        received().clear();
        receivedPhases().clear();
        TakeDroppedValues();
        SetPlatformResolver(nullptr);
    }
    void TearDown() override {
        SetPlatformResolver(nullptr);
        engine::Director::get().reset();
        app->ResetForTest();
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }

    void runValueScreen() { engine::Director::get().runWithScene(CreateLayerScene<ValueLayer>()); }
    static void frames(int n) {
        for (int i = 0; i < n; ++i) engine::Director::get().mainLoopFrame();
    }
    std::string savePath() const { return dir + "uCPondrel.101"; }

    std::string dir;
    AppManager* app = nullptr;
};

}  // namespace platformtest
