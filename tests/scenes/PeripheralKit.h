#pragma once
// Helpers the intro, title, options and cloud popup tests share: the record as it
// is on disk, pictures kept for looking and probed with a tolerance, nodes of a dump
// by texture.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

#include "game/core/GameRecord.h"
#include "game/platform/ZuUtil.h"
#include "tests/unit/test_pictures.h"
#include "tests/TestPaths.h"

namespace peripheral {

// The save file as the next start would read it (the writable directory is the test's).
inline bool savedRecord(S_GAME_RECORD& out) {
    void* data = nullptr;
    int size = 0;
    ZuUtil::LoadFile(SAVE_FILE_NAME, &data, &size);
    const bool whole = data && size >= RECORD_SIZE;
    if (whole) {
        ZuUtil::SimpleEncrypt(static_cast<char*>(data), RECORD_SIZE);
        std::memcpy(&out, data, RECORD_SIZE);
    }
    std::free(data);
    return whole;
}

// Copies a shot where it outlives the test, for looking at.
inline std::string keepShot(const std::string& path, const std::string& name) {
    const std::string dir = testpaths::binaryDir() + "/scene-shots/";
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    std::filesystem::copy_file(path, dir + name, std::filesystem::copy_options::overwrite_existing, ec);
    return dir + name;
}

struct Probe {
    int x, y;           // design point (origin bottom left)
    int r, g, b;        // expected colour
    const char* what;
};

// Checks each probe within `tolerance` per channel.
inline void expectPixels(const std::string& path, std::initializer_list<Probe> probes, int tolerance = 40) {
    testpictures::Surface s = testpictures::loadRgba(path);
    ASSERT_TRUE(s) << path;
    ASSERT_EQ(s->w, 540);
    ASSERT_EQ(s->h, 960);
    for (const Probe& p : probes) {
        const auto* px = static_cast<const uint8_t*>(s->pixels) + (960 - 1 - p.y) * s->pitch + p.x * 4;
        const int got[3] = {px[0], px[1], px[2]};
        const int want[3] = {p.r, p.g, p.b};
        for (int c = 0; c < 3; ++c) {
            EXPECT_NEAR(got[c], want[c], tolerance)
                << p.what << " at (" << p.x << ", " << p.y << "): rgb " << got[0] << " " << got[1] << " " << got[2];
        }
    }
}

// Every node of a dump's tree, depth first.
template <class F>
void forEachNode(const nlohmann::json& node, F&& f) {
    f(node);
    if (node.contains("children"))
        for (const auto& c : node["children"]) forEachNode(c, f);
}

inline int countTexture(const nlohmann::json& dump, const std::string& texture) {
    int n = 0;
    forEachNode(dump["nodes"], [&](const nlohmann::json& node) {
        if (node.value("texture", std::string()) == texture) ++n;
    });
    return n;
}

}  // namespace peripheral
