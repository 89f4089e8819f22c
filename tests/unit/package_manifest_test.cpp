// The generated application package against the manifest of its pictures: every file is
// there and decodes, is large enough for every rectangle the game cuts from it, keeps its
// sheet cells apart, tiles where it scrolls, and comes out byte for byte the same on
// every run of the tool. Also: every picture name written in the game's code is a file of
// the manifest.

#include <gtest/gtest.h>

#ifndef PONDREL_PACKAGE_BUILT

TEST(PackageManifest, NotBuiltInThisConfiguration) { GTEST_SKIP() << "the package is not generated in this build"; }

#else

#include "game/core/Tables.h"
#include "tools/assetgen/Manifest.h"
#include "tools/assetgen/World.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tests/unit/test_pictures.h"
#include "tests/TestPaths.h"

namespace fs = std::filesystem;
using namespace assetgen;

namespace {

const std::string kPackage = testpaths::binaryDir() + "/package/";

using testpictures::Surface;
using testpictures::loadRgba;

Uint8 alphaAt(const SDL_Surface* s, int x, int y) {
    const auto* row = static_cast<const Uint8*>(s->pixels) + y * s->pitch;
    return row[x * 4 + 3];
}

const Uint8* pixelAt(const SDL_Surface* s, int x, int y) {
    return static_cast<const Uint8*>(s->pixels) + y * s->pitch + x * 4;
}

// The highest alpha found on the 2-pixel rim inside a rectangle.
int rimAlpha(const SDL_Surface* s, const PicRect& r) {
    int worst = 0;
    for (int y = r.y; y < r.y + r.h; ++y)
        for (int x = r.x; x < r.x + r.w; ++x) {
            const bool rim = x < r.x + 2 || x >= r.x + r.w - 2 || y < r.y + 2 || y >= r.y + r.h - 2;
            if (rim) worst = std::max<int>(worst, alphaAt(s, x, y));
        }
    return worst;
}

std::string readFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// The cat and quest sheets come from their own writer; until that writer is part of the
// tool the package has no "pzImage/char/" at all, and only then are they left out.
bool expected(const PicEntry& e) {
    static const bool haveChar = fs::is_directory(kPackage + "pzImage/char");
    return haveChar || e.path.rfind("pzImage/char/", 0) != 0;
}

bool isJpeg(const std::string& path) { return path.size() > 4 && path.compare(path.size() - 4, 4, ".jpg") == 0; }

}  // namespace

TEST(PackageManifest, SizesFollowFromTheRectangles) {
    // The minimum size written down for every file is exactly what its cuts need.
    for (const PicEntry& e : packageManifest()) {
        int w = 0, h = 0;
        entryExtent(e, &w, &h);
        EXPECT_EQ(w, e.minW) << e.path;
        EXPECT_EQ(h, e.minH) << e.path;
    }
    struct Case {
        const char* path;
        int w, h;
    };
    const Case cases[] = {
        {"pzImage/menu/pop_btn.png", 920, 264},  {"pzImage/menu/name.png", 900, 560},
        {"pzImage/menu/num.png", 260, 28},       {"pzImage/char/16.png", 720, 600},  // 6 idle frames, 3 a row
        {"pzImage/char/61.png", 1120, 600},      {"pzImage/char/13_q.png", 768, 800},
        {"pzImage/ads/cross_0.png", 1000, 704},
    };
    for (const Case& c : cases) {
        const PicEntry* e = findPicture(c.path);
        ASSERT_NE(e, nullptr) << c.path;
        EXPECT_EQ(e->minW, c.w) << c.path;
        EXPECT_EQ(e->minH, c.h) << c.path;
    }
}

TEST(PackageManifest, WorldMatchesTheGameTables) {
    for (int c = 0; c < CAT_COUNT; ++c) {
        EXPECT_STREQ(kCats[c].name, cat_table[c].name);
        EXPECT_EQ(kCats[c].frameW, cat_table[c].frame_w);
        EXPECT_EQ(kCats[c].frameH, cat_table[c].frame_h);
    }
    for (int q = 0; q < QUEST_COUNT; ++q) {
        const PicEntry* e = findPicture("pzImage/char/" + std::to_string(quest_table[q].cat) + "_q.png");
        ASSERT_NE(e, nullptr) << q;
        ASSERT_EQ(e->grids.size(), 1u);
        EXPECT_EQ(e->grids[0].count, quest_table[q].frames);
        EXPECT_EQ(e->grids[0].frameW, quest_table[q].frame_w);
    }
}

TEST(PackageManifest, EveryFileExistsDecodesAndCoversItsRectangles) {
    for (const PicEntry& e : packageManifest()) {
        if (!expected(e)) continue;
        Surface s = loadRgba(kPackage + e.path);
        ASSERT_TRUE(s) << "missing or unreadable: " << e.path << " (" << IMG_GetError() << ")";
        EXPECT_GE(s->w, e.minW) << e.path;
        EXPECT_GE(s->h, e.minH) << e.path;
    }
}

TEST(PackageManifest, SheetCellsKeepTheirArtInside) {
    for (const PicEntry& e : packageManifest()) {
        if (isJpeg(e.path) || !expected(e)) continue;
        size_t cells = e.rects.size();
        for (const auto& g : e.grids) cells += g.count;
        if (cells < 2) continue;
        Surface s = loadRgba(kPackage + e.path);
        ASSERT_TRUE(s) << e.path;
        for (const PicRect& r : e.rects) {
            if (!r.bleeds) {
                EXPECT_LE(rimAlpha(s.get(), r), 8) << e.path << " rect " << r.what;
            }
        }
        for (const PicGrid& g : e.grids)
            for (int i = 0; i < g.count; ++i)
                EXPECT_LE(rimAlpha(s.get(), gridFrame(g, i)), 8) << e.path << " " << g.what << " frame " << i;
    }
}

TEST(PackageManifest, SheetCellsAreNotEmpty) {
    // A cell the game shows must hold a picture, not just fit in the file.
    for (const PicEntry& e : menuManifest()) {
        if (isJpeg(e.path)) continue;
        Surface s = loadRgba(kPackage + e.path);
        ASSERT_TRUE(s) << e.path;
        auto opaqueShare = [&](const PicRect& r) {
            int n = 0;
            for (int y = r.y; y < r.y + r.h; ++y)
                for (int x = r.x; x < r.x + r.w; ++x) n += alphaAt(s.get(), x, y) > 128;
            return double(n) / (r.w * r.h);
        };
        for (const PicRect& r : e.rects) EXPECT_GT(opaqueShare(r), 0.02) << e.path << " rect " << r.what;
        for (const PicGrid& g : e.grids)
            for (int i = 0; i < g.count; ++i) {
                const PicRect r = gridFrame(g, i);
                // Shine frames are a faint glint by design.
                if (e.path.find("eff_shine") == std::string::npos) {
                    EXPECT_GT(opaqueShare(r), 0.02) << e.path << " frame " << i;
                }
            }
    }
}

double greyAt(const SDL_Surface* s, int x, int y) {
    const Uint8* p = pixelAt(s, x, y);
    return (p[0] + p[1] + p[2]) / 3.0;
}

double percentile(std::vector<double> v, double share) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0.0 : v[static_cast<size_t>(share * static_cast<double>(v.size() - 1))];
}

TEST(PackageManifest, SearchBackgroundsTileAcrossTheirEdges) {
    for (int p = 0; p < PLACE_COUNT; ++p) {
        const std::string path = kPackage + "pzImage/menu/bg_search" + std::to_string(p) + ".jpg";
        Surface s = loadRgba(path);
        ASSERT_TRUE(s) << path;
        const int w = s->w;
        // Two copies lie edge to edge: the last column must continue into the first as
        // smoothly as any two neighbouring columns inside the picture.
        auto columnDiff = [&](int a, int b) {
            double sum = 0;
            for (int y = 0; y < s->h; ++y)
                for (int ch = 0; ch < 3; ++ch) sum += std::abs(pixelAt(s.get(), a, y)[ch] - pixelAt(s.get(), b, y)[ch]);
            return sum / (s->h * 3.0);
        };
        double inside = 0;
        for (int x = 100; x < w - 100; x += 97) inside = std::max(inside, columnDiff(x, x + 1));
        EXPECT_LE(columnDiff(w - 1, 0), inside + 2.0) << path;

        // Read as the tiled strip, column x - 1 | x is the seam at x = 0. A line along the
        // edges (a shape stroked down the picture's sides) shows at the wrap as a band whose
        // columns differ from those just beyond it; a shape cut at the edge (a wave whose
        // stroke ends there) as rows where the step across the seam is sharper than the steps
        // beside it. Either must be no more striking than at a typical place inside.
        const auto grey = [&](int x, int y) { return greyAt(s.get(), ((x % w) + w) % w, y); };
        const auto band = [&](int x) {
            double sum = 0;
            for (int y = 0; y < s->h; ++y) {
                const double at = grey(x - 2, y) + grey(x - 1, y) + grey(x, y) + grey(x + 1, y);
                const double beyond = grey(x - 4, y) + grey(x - 3, y) + grey(x + 2, y) + grey(x + 3, y);
                sum += std::fabs(at - beyond) / 4.0;
            }
            return sum / s->h;
        };
        const auto sharpRows = [&](int x) {
            int rows = 0;
            for (int y = 0; y < s->h; ++y) {
                const double step = std::fabs(grey(x, y) - grey(x - 1, y));
                const double beside = std::max(std::fabs(grey(x - 1, y) - grey(x - 2, y)), std::fabs(grey(x + 1, y) - grey(x, y)));
                if (step > beside + 10.0) ++rows;
            }
            return static_cast<double>(rows);
        };
        std::vector<double> bands, sharps;
        for (int x = 8; x < w - 8; ++x) {
            bands.push_back(band(x));
            sharps.push_back(sharpRows(x));
        }
        EXPECT_LE(band(0), percentile(bands, 0.9) + 1.0) << path << ": a line along the wrap";
        EXPECT_LE(sharpRows(0), percentile(sharps, 0.95)) << path << ": shapes step at the wrap";

        // And the picture really changes along x, or the checks above prove nothing.
        double across = 0;
        for (int x = 0; x < w; x += 31) across = std::max(across, columnDiff(0, x));
        EXPECT_GT(across, 5.0) << path;
    }
}

// The rooms fill the screen and the covers frame the book's list: neither may carry a frame
// (an outline stroked along the picture's border) that the screen's edge would show. The
// outer 6 px of every edge look like the 6 px just inside them.
TEST(PackageManifest, RoomPicturesHaveNoFrameAlongTheirEdges) {
    for (int p = 0; p < PLACE_COUNT; ++p) {
        for (const std::string& name : {"bg_place" + std::to_string(p) + ".jpg", "bg_cover" + std::to_string(p) + ".png"}) {
            const std::string path = kPackage + "pzImage/menu/" + name;
            Surface s = loadRgba(path);
            ASSERT_TRUE(s) << path;
            const int w = s->w, h = s->h;
            struct Edge {
                const char* name;
                bool vertical;  // runs along y (left, right)
                bool far;       // the right or bottom edge
            };
            for (const Edge e : {Edge{"left", true, false}, Edge{"right", true, true}, Edge{"top", false, false},
                                 Edge{"bottom", false, true}}) {
                const int length = e.vertical ? h : w, across = e.vertical ? w : h;
                double sum = 0;
                for (int i = 0; i < length; ++i) {
                    double outer = 0, inner = 0;
                    for (int k = 0; k < 6; ++k) {
                        const int o = e.far ? across - 1 - k : k, in = e.far ? across - 7 - k : 6 + k;
                        outer += e.vertical ? greyAt(s.get(), o, i) : greyAt(s.get(), i, o);
                        inner += e.vertical ? greyAt(s.get(), in, i) : greyAt(s.get(), i, in);
                    }
                    sum += std::fabs(outer - inner) / 6.0;
                }
                EXPECT_LE(sum / length, 12.0) << name << " " << e.name << " edge";
            }
        }
    }
}

// The popups print a price at (114, 44) of the price plate, size 36, centred. Five digits fit
// on it: the plate is bare (its own fill) under the whole label with a few pixels to spare, so
// neither the coin nor the rim collides with the digits.
TEST(PackageManifest, PricePlateHoldsAFiveDigitPrice) {
    ASSERT_EQ(TTF_Init(), 0);
    TTF_Font* font = TTF_OpenFont((kPackage + "font/font.ttf").c_str(), 36);
    ASSERT_NE(font, nullptr);
    int textW = 0, textH = 0;
    ASSERT_EQ(TTF_SizeUTF8(font, "10000", &textW, &textH), 0);
    TTF_CloseFont(font);
    TTF_Quit();

    Surface s = loadRgba(kPackage + "pzImage/menu/pop_btn.png");
    ASSERT_TRUE(s);
    const int ox = 184, oy = 176, cx = 114, cy = 44;
    const Uint8* fill = pixelAt(s.get(), ox + cx, oy + cy);
    int worst = 0;
    for (int y = cy - 12; y <= cy + 12; ++y)  // the digits stand 26 px tall
        for (int x = cx - textW / 2 - 3; x <= cx + textW / 2 + 3; ++x) {
            const Uint8* p = pixelAt(s.get(), ox + x, oy + y);
            for (int ch = 0; ch < 4; ++ch) worst = std::max(worst, std::abs(p[ch] - fill[ch]));
        }
    EXPECT_LE(worst, 8) << "something is drawn under a " << textW << " px wide price";
}

TEST(PackageManifest, EveryPictureTheGameNamesIsInTheManifest) {
    std::set<std::string> names;
    const std::regex literal(R"re("([A-Za-z0-9_%]+\.(png|jpg))")re");
    for (const auto& f : fs::recursive_directory_iterator(testpaths::sourceDir() + "/game")) {
        if (!f.is_regular_file()) continue;
        const std::string text = readFile(f.path());
        for (std::sregex_iterator it(text.begin(), text.end(), literal), end; it != end; ++it) names.insert((*it)[1]);
    }
    for (const std::string& name : names) {
        if (name == "screenshot.jpg") continue;  // written by the capture, not shipped
        std::string pattern;
        for (char ch : name) {
            if (ch == '.') pattern += "\\.";
            else pattern += ch;
        }
        pattern = std::regex_replace(pattern, std::regex("%d"), "[0-9]+");
        const std::regex file(".*/" + pattern);
        bool found = false;
        for (const PicEntry& e : packageManifest()) found = found || std::regex_match(e.path, file);
        EXPECT_TRUE(found) << "the game loads \"" << name << "\" but the package has no such picture";
    }
}

TEST(PackageManifest, GenerationIsDeterministic) {
    const fs::path out = fs::temp_directory_path() / ("pondrel_package_" + std::to_string(::getpid()));
    fs::remove_all(out);
    const std::string cmd = std::string("\"") + testpaths::assetgenBin() + "\" \"" + out.string() + "\" 2>/dev/null";
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    int compared = 0;
    for (const auto& f : fs::recursive_directory_iterator(out)) {
        if (!f.is_regular_file()) continue;
        const fs::path rel = fs::relative(f.path(), out);
        EXPECT_EQ(readFile(f.path()), readFile(fs::path(kPackage) / rel)) << rel << " differs between two runs";
        ++compared;
    }
    EXPECT_GT(compared, 0);
    fs::remove_all(out);
}

#endif
