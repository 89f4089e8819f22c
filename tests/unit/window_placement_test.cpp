// The window's letterbox and the placement the desktop host keeps between runs.
#include <SDL.h>

#include <string>

#include "desktop/window/WindowPlacement.h"
#include "engine/files/FileSystem.h"
#include "engine/render/sdl/SdlRenderer.h"
#include "tests/unit/test_files.h"

namespace {

using engine::render::sdl::SdlRenderer;

TEST(Letterbox, KeepsThePortraitShapeCentredInAnyOutput) {
    struct Case {
        int w, h;
        SDL_FRect expected;
    } cases[] = {
        {540, 960, {0, 0, 540, 960}},       // the design's own size
        {800, 700, {203, 0, 393.75f, 700}},  // wider than tall: bars left and right
        {1280, 1024, {352, 0, 576, 1024}},
        {540, 1200, {0, 120, 540, 960}},     // taller: bars above and below
        {1080, 1920, {0, 0, 1080, 1920}},    // a phone's shape, twice the design
        {271, 480, {0, 0, 270, 480}},        // an odd pixel goes to the right-hand bar
    };
    for (const Case& c : cases) {
        const SDL_FRect r = SdlRenderer::letterboxRect(c.w, c.h);
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        EXPECT_FLOAT_EQ(r.x, c.expected.x);
        EXPECT_FLOAT_EQ(r.y, c.expected.y);
        EXPECT_FLOAT_EQ(r.w, c.expected.w);
        EXPECT_FLOAT_EQ(r.h, c.expected.h);
        EXPECT_NEAR(r.w / r.h, 540.0f / 960.0f, 1e-4f);
    }
}

TEST(WindowPlacement, ReadsWhatItWrites) {
    for (const WindowPlacement p : {WindowPlacement{100, 50, 800, 700, false}, WindowPlacement{-1200, 0, 270, 480, true}}) {
        const auto read = ParseWindowPlacement(FormatWindowPlacement(p));
        ASSERT_TRUE(read.has_value());
        EXPECT_EQ(*read, p);
    }
}

TEST(WindowPlacement, ADamagedOrImpossibleFileGivesTheDefaultWindow) {
    const char* bad[] = {
        "",
        "x=1\ny=2\nwidth=800\n",                         // no height
        "x=1\ny=2\nwidth=800\nheight=seven\n",           // not a number
        "x=1\ny=2\nwidth=100\nheight=100\n",             // smaller than the smallest window
        "x=1\ny=2\nwidth=800\nheight=99999\n",           // larger than any screen
        "x=1\ny=2\nwidth=800\nheight=700 \n",            // trailing junk
        "x=99999999999999999999\ny=2\nwidth=800\nheight=700\n",
    };
    for (const char* text : bad) EXPECT_FALSE(ParseWindowPlacement(text).has_value()) << text;
    // Unknown keys and lines are skipped; a missing fullscreen line is windowed.
    const auto p = ParseWindowPlacement("# mine\nx=5\ncolour=blue\ny=6\nwidth=600\nheight=900\n");
    ASSERT_TRUE(p.has_value());
    EXPECT_EQ(*p, (WindowPlacement{5, 6, 600, 900, false}));
}

TEST(WindowPlacement, KeptThroughTheFileLayerInAFolderMadeForIt) {
    const std::string root = testfiles::makeTempDir("pondrel-placement");
    ASSERT_FALSE(root.empty());
    const std::string dir = root + "config/pondrel/";
    EXPECT_FALSE(LoadWindowPlacement(dir).has_value());
    const WindowPlacement p{30, 40, 700, 800, true};
    ASSERT_TRUE(SaveWindowPlacement(dir, p));
    const auto read = LoadWindowPlacement(dir);
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(*read, p);
    // A later save replaces it whole.
    ASSERT_TRUE(SaveWindowPlacement(dir, {1, 2, 540, 960, false}));
    EXPECT_EQ(testfiles::readBytes(dir + "window").size(), FormatWindowPlacement({1, 2, 540, 960, false}).size());
    std::filesystem::remove_all(root);
}

}  // namespace
