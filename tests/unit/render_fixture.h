#pragma once
// Headless drawing tests: a package in a temp directory holding small pictures
// made here and a copy of the game font, and probes of the software renderer's
// pixels with a tolerance (rasterisers differ at edges; probes keep away from them).
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include "tests/unit/engine_reset.h"

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/base/Clock.h"
#include "engine/director/Director.h"
#include "engine/files/FileUtils.h"
#include "engine/render/Texture.h"
#include "engine/render/sdl/HeadlessScreen.h"
#include "engine/scene/Node.h"
#include "engine/text/Font.h"
#include "tests/unit/test_files.h"

namespace rendertest {

inline constexpr const char* kFontSource = "/usr/share/fonts/truetype/nanum/NanumSquareRoundB.ttf";

constexpr engine::Color4B kRed{230, 30, 30, 255};
constexpr engine::Color4B kGreen{30, 200, 60, 255};
constexpr engine::Color4B kBlue{40, 60, 220, 255};
constexpr engine::Color4B kYellow{240, 220, 40, 255};
constexpr engine::Color4B kWhite{255, 255, 255, 255};
constexpr engine::Color4B kBlack{0, 0, 0, 255};

using testfiles::makeTempDir;

// A picture being painted: solid rectangles, then saved as PNG.
class Picture {
public:
    Picture(int w, int h, engine::Color4B fill = {0, 0, 0, 0}) {
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
        this->fill(0, 0, w, h, fill);
    }
    ~Picture() { SDL_FreeSurface(surface_); }
    Picture& fill(int x, int y, int w, int h, engine::Color4B c) {
        SDL_Rect r{x, y, w, h};
        SDL_FillRect(surface_, &r, SDL_MapRGBA(surface_->format, c.r, c.g, c.b, c.a));
        return *this;
    }
    bool save(const std::string& path) const { return IMG_SavePNG(surface_, path.c_str()) == 0; }
    SDL_Surface* surface() const { return surface_; }

private:
    SDL_Surface* surface_;
};

inline int channelDistance(engine::Color4B a, engine::Color4B b) {
    return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
}

inline ::testing::AssertionResult ColorNear(engine::Color4B got, engine::Color4B want, int tolerance) {
    if (channelDistance(got, want) <= tolerance) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "got (" << int(got.r) << ", " << int(got.g) << ", " << int(got.b)
                                         << ") want (" << int(want.r) << ", " << int(want.g) << ", "
                                         << int(want.b) << ") within " << tolerance;
}

class RenderTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetEngineForTest(1700000000);
        package = makeTempDir("pondrel-render");
        ASSERT_FALSE(package.empty());
        std::filesystem::create_directories(package + "font");
        std::filesystem::create_directories(package + "pzImage/menu");
        std::filesystem::copy_file(kFontSource, package + "font/font.ttf");
        previousRoot_ = engine::FileUtils::get().packageRoot();
        engine::FileUtils::get().setPackageRoot(package);
        // Frames and captures draw on the headless screen, as in a headless run.
        engine::render::setActive(&screen().renderer());
    }
    void TearDown() override {
        engine::Director::get().reset();
        engine::TextureCache::get().removeAllTextures();
        // Each test's package is a new directory, so its fonts would never be asked for again.
        engine::text::FontCache::get().closeAll();
        engine::FileUtils::get().setPackageRoot(previousRoot_);
        std::error_code ec;
        std::filesystem::remove_all(package, ec);
    }

    // A 64 x 64 picture in four quadrants: red top-left, green top-right,
    // blue bottom-left, yellow bottom-right (as seen in the file).
    std::string quadrants(const char* name = "pzImage/menu/quad.png", int size = 64) {
        Picture p(size, size);
        const int h = size / 2;
        p.fill(0, 0, h, h, kRed).fill(h, 0, h, h, kGreen).fill(0, h, h, h, kBlue).fill(h, h, h, h, kYellow);
        EXPECT_TRUE(p.save(package + name));
        return name;
    }

    static engine::Scene* runScene() {
        auto scene = engine::Scene::create();
        engine::Scene* raw = scene.get();
        engine::Director::get().runWithScene(std::move(scene));
        return raw;
    }
    static void frames(int n) {
        for (int i = 0; i < n; ++i) engine::Director::get().mainLoopFrame();
    }
    static engine::render::sdl::HeadlessScreen& screen() { return engine::render::sdl::HeadlessScreen::get(); }
    static engine::Color4B at(float x, float y) { return screen().pixelAt(x, y); }

    std::string package;

private:
    std::string previousRoot_;
};

}  // namespace rendertest
