#pragma once
// Small probes the rooms screens' tests share: finding a picture or a text in a
// node tree, and a screenshot's colour at a design point with a tolerance.
#include <gtest/gtest.h>

#include <cstdlib>
#include <initializer_list>
#include <filesystem>
#include <string>

#include "engine/scene/Label.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"
#include "tests/unit/test_pictures.h"

namespace roomstest {

// The first sprite under `node` (itself included) showing `rect`, or null.
inline engine::Sprite* findSprite(engine::Node* node, const engine::Rect& rect) {
    if (!node) return nullptr;
    if (auto* sprite = dynamic_cast<engine::Sprite*>(node); sprite && sprite->getTextureRect() == rect) return sprite;
    for (const auto& child : node->getChildren()) {
        if (engine::Sprite* found = findSprite(child.get(), rect)) return found;
    }
    return nullptr;
}

// The first label under `node` whose text is `text`, or null.
inline engine::Label* findLabel(engine::Node* node, const std::string& text) {
    if (!node) return nullptr;
    if (auto* label = dynamic_cast<engine::Label*>(node); label && label->getString() == text) return label;
    for (const auto& child : node->getChildren()) {
        if (engine::Label* found = findLabel(child.get(), text)) return found;
    }
    return nullptr;
}

// A screenshot decoded for probing; with ROOMS_SHOT_DIR set, a copy is kept there
// to be looked at.
inline testpictures::Surface loadShot(const std::string& path) {
    if (const char* keep = std::getenv("ROOMS_SHOT_DIR")) {
        std::error_code ec;
        std::filesystem::copy_file(path, std::filesystem::path(keep) / std::filesystem::path(path).filename(),
                                   std::filesystem::copy_options::overwrite_existing, ec);
    }
    return testpictures::loadRgba(path);
}

struct Rgb {
    int r, g, b;
};

// The colour of a 540 x 960 screenshot at design point (x, y), origin bottom left.
inline bool pixelAt(const testpictures::Surface& shot, int x, int y, Rgb& out) {
    if (!shot || x < 0 || y < 0 || x >= shot->w || y >= shot->h) return false;
    const int row = shot->h - 1 - y * shot->h / 960;
    const int column = x * shot->w / 540;
    const auto* p = static_cast<const uint8_t*>(shot->pixels) + row * shot->pitch + column * 4;
    out = {p[0], p[1], p[2]};
    return true;
}

inline bool near(const Rgb& got, const Rgb& want, int tolerance) {
    return std::abs(got.r - want.r) <= tolerance && std::abs(got.g - want.g) <= tolerance &&
           std::abs(got.b - want.b) <= tolerance;
}

// A point of a screenshot expected in a colour, give or take 24 per channel.
struct Probe {
    int x, y;
    Rgb colour;
    const char* what;
};

inline void expectProbes(const std::string& path, std::initializer_list<Probe> probes) {
    const testpictures::Surface picture = loadShot(path);
    ASSERT_TRUE(picture) << path;
    for (const Probe& p : probes) {
        Rgb c{};
        ASSERT_TRUE(pixelAt(picture, p.x, p.y, c)) << p.what;
        EXPECT_TRUE(near(c, p.colour, 24)) << p.what << " at " << p.x << "," << p.y << ": " << c.r << "," << c.g
                                           << "," << c.b;
    }
}

}  // namespace roomstest
