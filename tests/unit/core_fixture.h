#pragma once
// Shared set-up for the core tests: a fresh writable directory, a pinned calendar
// and a reset AppManager, plus helpers to read the save file as the game does.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/base/Clock.h"
#include "engine/files/FileUtils.h"
#include "game/core/AppManager.h"
#include "game/core/GameRecord.h"
#include "game/platform/ZuUtil.h"
#include "tests/unit/test_files.h"

namespace coretest {

inline constexpr int64_t kEpoch = 1700000000;  // a fixed Tuesday in 2023
inline constexpr const char* kSaveName = "uCPondrel.101";

inline std::string makeTempDir() { return testfiles::makeTempDir("pondrel-core"); }

using testfiles::readBytes;

using testfiles::writeBytes;

inline std::vector<uint8_t> scrambled(std::vector<uint8_t> bytes) {
    ZuUtil::SimpleEncrypt(reinterpret_cast<char*>(bytes.data()), static_cast<int>(bytes.size()));
    return bytes;
}

inline std::vector<uint8_t> imageOf(const S_GAME_RECORD& record) {
    const auto* p = reinterpret_cast<const uint8_t*>(&record);
    return std::vector<uint8_t>(p, p + sizeof(record));
}

class CoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = makeTempDir();
        ASSERT_FALSE(dir.empty());
        engine::FileUtils::get().setWritablePath(dir);
        engine::CalendarClock::get().set(kEpoch);
        app = AppManager::GetInstance();
        app->ResetForTest();
    }
    void TearDown() override {
        app->ResetForTest();
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }

    std::string savePath() const { return dir + kSaveName; }

    // The save file unscrambled, exactly as long as it is on disk.
    std::vector<uint8_t> savedImage() const { return scrambled(readBytes(savePath())); }

    S_GAME_RECORD savedRecord() const {
        S_GAME_RECORD record{};
        const std::vector<uint8_t> image = savedImage();
        EXPECT_EQ(image.size(), sizeof(record));
        std::memcpy(&record, image.data(), std::min(image.size(), sizeof(record)));
        return record;
    }

    // Starts from a new game as the first start-up makes it.
    void newGame() {
        app->ResetForTest();
        std::filesystem::remove(savePath());
        app->Load();
    }

    std::string dir;
    AppManager* app = nullptr;
};

}  // namespace coretest
