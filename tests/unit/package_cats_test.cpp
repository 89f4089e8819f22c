// The 80 cat sheets and the 20 quest sheets of the generated package, read back as the
// game cuts them: sheets exactly as large as the cat and quest tables lay them out, every
// frame standing on its cell's bottom edge under the shared anchor and clear of the 2 px
// rim, idle and walk cycles that actually move, silhouettes of the thumbnail's pose, and 80
// cats that do not look alike.

#include <gtest/gtest.h>

#ifndef PONDREL_PACKAGE_BUILT

TEST(PackageCats, NotBuiltInThisConfiguration) { GTEST_SKIP() << "the package is not generated in this build"; }

#else

#include "game/core/Tables.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "tests/unit/test_pictures.h"
#include "tests/TestPaths.h"

namespace {

const std::string kChar = testpaths::binaryDir() + "/package/pzImage/char/";

// Art may end this many pixels above a cell's bottom edge and still stand on it.
constexpr int kGroundSlack = 7;
constexpr int kRim = 2;

using testpictures::Surface;
using testpictures::loadRgba;

const Uint8* px(const SDL_Surface* s, int x, int y) {
    return static_cast<const Uint8*>(s->pixels) + y * s->pitch + x * 4;
}

struct Cell {
    int x, y, w, h;
};

// Frame i of a grid, the way the game's frame animation cuts it.
Cell gridCell(int originY, int w, int h, int columns, int frames, int i) {
    const int cols = columns > 0 ? columns : frames;
    return {(i % cols) * w, originY + (i / cols) * h, w, h};
}

struct Footprint {
    int opaque = 0;         // pixels with any alpha
    int rim = 0;            // of them on the 2 px rim
    int lowest = -1;        // lowest row with art, cell rows
    int lowLeft = 1 << 30;  // horizontal extent of the art in the bottom rows
    int lowRight = -1;
};

Footprint footprint(const SDL_Surface* s, const Cell& c) {
    Footprint f;
    for (int y = 0; y < c.h; ++y)
        for (int x = 0; x < c.w; ++x) {
            if (px(s, c.x + x, c.y + y)[3] == 0) continue;
            ++f.opaque;
            if (x < kRim || y < kRim || x >= c.w - kRim || y >= c.h - kRim) ++f.rim;
            f.lowest = std::max(f.lowest, y);
        }
    for (int y = std::max(0, f.lowest - kGroundSlack); y <= f.lowest && f.lowest >= 0; ++y)
        for (int x = 0; x < c.w; ++x)
            if (px(s, c.x + x, c.y + y)[3] != 0) {
                f.lowLeft = std::min(f.lowLeft, x);
                f.lowRight = std::max(f.lowRight, x);
            }
    return f;
}

// Pixels that visibly differ between two cells of equal size.
int changedPixels(const SDL_Surface* a, const Cell& ca, const SDL_Surface* b, const Cell& cb) {
    int n = 0;
    for (int y = 0; y < ca.h; ++y)
        for (int x = 0; x < ca.w; ++x) {
            const Uint8* p = px(a, ca.x + x, ca.y + y);
            const Uint8* q = px(b, cb.x + x, cb.y + y);
            int d = 0;
            for (int k = 0; k < 4; ++k) d = std::max(d, std::abs(int(p[k]) - int(q[k])));
            if (d > 24) ++n;
        }
    return n;
}

// Every check of one standing frame, with a message naming it.
void expectStandsInCell(const SDL_Surface* s, const Cell& c, const std::string& what) {
    const Footprint f = footprint(s, c);
    ASSERT_GT(f.opaque, 0) << what << " is empty";
    EXPECT_EQ(f.rim, 0) << what << ": art on the 2 px rim, where filtering would pull it into a neighbour";
    EXPECT_GE(f.lowest, c.h - kGroundSlack) << what << ": the lowest art is at row " << f.lowest << " of " << c.h
                                            << ", so the feet float above the anchor";
    // Whatever the pose, what touches the ground spans the bottom-centre anchor.
    EXPECT_LE(f.lowLeft, c.w / 2) << what << ": nothing on the ground left of the anchor";
    EXPECT_GE(f.lowRight, c.w / 2) << what << ": nothing on the ground right of the anchor";
}

class PackageCats : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        for (int cat = 0; cat < CAT_COUNT; ++cat) cats_[cat] = loadRgba(kChar + std::to_string(cat) + ".png");
        for (int q = 0; q < QUEST_COUNT; ++q)
            quests_[q] = loadRgba(kChar + std::to_string(quest_table[q].cat) + "_q.png");
    }
    static void TearDownTestSuite() {
        for (auto& s : cats_) s.reset();
        for (auto& s : quests_) s.reset();
    }

    static const SDL_Surface* cat(int c) { return cats_[c].get(); }
    static const SDL_Surface* quest(int q) { return quests_[q].get(); }

    static std::array<Surface, CAT_COUNT> cats_;
    static std::array<Surface, QUEST_COUNT> quests_;
};

std::array<Surface, CAT_COUNT> PackageCats::cats_;
std::array<Surface, QUEST_COUNT> PackageCats::quests_;

TEST_F(PackageCats, SheetsAreExactlyTheSizeTheirLayoutNeeds) {
    // Decoded sheets stay in the texture cache for the whole run, so no slack is allowed:
    // row 0 of four frames (walk, walk, stand, silhouette), then the idle grid.
    for (int c = 0; c < CAT_COUNT; ++c) {
        const S_CAT_INFO& k = cat_table[c];
        ASSERT_NE(cat(c), nullptr) << c << ".png is missing or does not decode";
        const int cols = k.columns > 0 ? k.columns : k.frames;
        const int rows = (k.frames + cols - 1) / cols;
        EXPECT_EQ(cat(c)->w, std::max(4, cols) * k.frame_w) << c << ".png";
        EXPECT_EQ(cat(c)->h, (1 + rows) * k.frame_h) << c << ".png";
    }
    for (int q = 0; q < QUEST_COUNT; ++q) {
        const S_QUEST_INFO& k = quest_table[q];
        ASSERT_NE(quest(q), nullptr) << k.cat << "_q.png is missing or does not decode";
        const int cols = k.columns > 0 ? k.columns : k.frames;
        const int rows = (k.frames + cols - 1) / cols;
        EXPECT_EQ(quest(q)->w, std::min(cols, k.frames) * k.frame_w) << k.cat << "_q.png";
        EXPECT_EQ(quest(q)->h, rows * k.frame_h) << k.cat << "_q.png";
    }
}

TEST_F(PackageCats, EveryCatFrameStandsOnItsCellsBottomEdge) {
    static const char* const kRow0[] = {"walk 1", "walk 2", "standing", "silhouette"};
    for (int c = 0; c < CAT_COUNT; ++c) {
        const S_CAT_INFO& k = cat_table[c];
        ASSERT_NE(cat(c), nullptr);
        for (int i = 0; i < 4; ++i)
            expectStandsInCell(cat(c), {i * k.frame_w, 0, k.frame_w, k.frame_h},
                               std::to_string(c) + ".png " + kRow0[i]);
        for (int i = 0; i < k.frames; ++i)
            expectStandsInCell(cat(c), gridCell(k.frame_h, k.frame_w, k.frame_h, k.columns, k.frames, i),
                               std::to_string(c) + ".png idle " + std::to_string(i));
    }
}

TEST_F(PackageCats, EveryQuestFrameStandsOnItsCellsBottomEdge) {
    for (int q = 0; q < QUEST_COUNT; ++q) {
        const S_QUEST_INFO& k = quest_table[q];
        ASSERT_NE(quest(q), nullptr);
        for (int i = 0; i < k.frames; ++i)
            expectStandsInCell(quest(q), gridCell(0, k.frame_w, k.frame_h, k.columns, k.frames, i),
                               std::to_string(k.cat) + "_q.png frame " + std::to_string(i));
    }
}

TEST_F(PackageCats, IdleLoopsAndWalkCyclesMove) {
    // Every step of the idle loop, including the one back to the start, changes the
    // picture; so do the two walking frames.
    constexpr int kMinChange = 40;
    for (int c = 0; c < CAT_COUNT; ++c) {
        const S_CAT_INFO& k = cat_table[c];
        ASSERT_NE(cat(c), nullptr);
        for (int i = 0; i < k.frames; ++i) {
            const int j = (i + 1) % k.frames;
            const Cell a = gridCell(k.frame_h, k.frame_w, k.frame_h, k.columns, k.frames, i);
            const Cell b = gridCell(k.frame_h, k.frame_w, k.frame_h, k.columns, k.frames, j);
            EXPECT_GE(changedPixels(cat(c), a, cat(c), b), kMinChange) << c << ".png idle " << i << " -> " << j;
        }
        const Cell w0{0, 0, k.frame_w, k.frame_h}, w1{k.frame_w, 0, k.frame_w, k.frame_h};
        EXPECT_GE(changedPixels(cat(c), w0, cat(c), w1), kMinChange) << c << ".png walk";
    }
}

// A loop of two or three frames at 0.1 s a frame comes round five times a second: a head or
// body that moves between its frames shakes. Only small parts may move there (the tail on the
// viewer's right, one ear, a waving or grooming paw), so the left half of the cat, from the
// centre line out to its flank, stays as it is.
TEST_F(PackageCats, ShortIdleLoopsHoldHeadAndBodyStill) {
    constexpr int kMaxChange = 40;
    for (int c = 0; c < CAT_COUNT; ++c) {
        const S_CAT_INFO& k = cat_table[c];
        if (k.frames > 3) continue;
        ASSERT_NE(cat(c), nullptr);
        for (int i = 0; i < k.frames; ++i) {
            const int j = (i + 1) % k.frames;
            Cell a = gridCell(k.frame_h, k.frame_w, k.frame_h, k.columns, k.frames, i);
            Cell b = gridCell(k.frame_h, k.frame_w, k.frame_h, k.columns, k.frames, j);
            // The band from 50 px left of the centre line to the centre line.
            for (Cell* cell : {&a, &b}) {
                cell->x += cell->w / 2 - 50;
                cell->w = 50;
            }
            EXPECT_LE(changedPixels(cat(c), a, cat(c), b), kMaxChange) << c << ".png idle " << i << " -> " << j;
        }
    }
}

TEST_F(PackageCats, QuestAnimationsMoveFromFrameToFrame) {
    constexpr int kMinChange = 40;
    for (int q = 0; q < QUEST_COUNT; ++q) {
        const S_QUEST_INFO& k = quest_table[q];
        ASSERT_NE(quest(q), nullptr);
        for (int i = 0; i + 1 < k.frames; ++i) {
            const Cell a = gridCell(0, k.frame_w, k.frame_h, k.columns, k.frames, i);
            const Cell b = gridCell(0, k.frame_w, k.frame_h, k.columns, k.frames, i + 1);
            EXPECT_GE(changedPixels(quest(q), a, quest(q), b), kMinChange)
                << k.cat << "_q.png frame " << i << " -> " << i + 1;
        }
    }
}

TEST_F(PackageCats, SilhouetteIsTheThumbnailsShapeInOneColour) {
    // The cat book shows an unknown cat as the shadow of the picture it shows once the cat
    // is known: same outline, no detail.
    for (int c = 0; c < CAT_COUNT; ++c) {
        const S_CAT_INFO& k = cat_table[c];
        ASSERT_NE(cat(c), nullptr);
        const SDL_Surface* s = cat(c);
        int shapeMismatch = 0, shape = 0, colours = 0;
        const Uint8* first = nullptr;
        for (int y = 0; y < k.frame_h; ++y)
            for (int x = 0; x < k.frame_w; ++x) {
                const Uint8* sh = px(s, 3 * k.frame_w + x, y);
                const Uint8* th = px(s, x, k.frame_h + y);
                const bool inShadow = sh[3] > 128, inThumb = th[3] > 128;
                shape += inThumb;
                shapeMismatch += inShadow != inThumb;
                if (sh[3] == 255) {
                    if (!first) first = sh;
                    else if (std::abs(sh[0] - first[0]) + std::abs(sh[1] - first[1]) + std::abs(sh[2] - first[2]) > 6)
                        ++colours;
                }
            }
        ASSERT_GT(shape, 0) << c;
        EXPECT_LT(shapeMismatch, shape / 100 + 8) << c << ".png: the silhouette is not the thumbnail's outline";
        EXPECT_EQ(colours, 0) << c << ".png: the silhouette shows detail";
    }
}

// A coarse colour layout of the thumbnail around the shared anchor: what a player's eye
// compares at a glance (coat colour, markings, ears, accessory), not antialiasing noise.
std::vector<double> thumbnailPrint(const SDL_Surface* s, const S_CAT_INFO& k) {
    constexpr int kW = 176, kH = 192, kBlock = 8;
    std::vector<double> v;
    const int x0 = (k.frame_w - kW) / 2, y0 = k.frame_h + k.frame_h - kH;
    for (int by = 0; by < kH; by += kBlock)
        for (int bx = 0; bx < kW; bx += kBlock) {
            double sum[3] = {0, 0, 0};
            for (int y = by; y < by + kBlock; ++y)
                for (int x = bx; x < bx + kBlock; ++x) {
                    const Uint8* p = px(s, x0 + x, y0 + y);
                    // Over white, as the eye sees it on a pale room.
                    const double a = p[3] / 255.0;
                    for (int ch = 0; ch < 3; ++ch) sum[ch] += p[ch] * a + 255 * (1 - a);
                }
            for (double& ch : sum) v.push_back(ch / (kBlock * kBlock));
        }
    return v;
}

TEST_F(PackageCats, NoTwoCatsLookAlike) {
    std::vector<std::vector<double>> prints(CAT_COUNT);
    for (int c = 0; c < CAT_COUNT; ++c) {
        ASSERT_NE(cat(c), nullptr);
        prints[c] = thumbnailPrint(cat(c), cat_table[c]);
    }
    // Mean difference per colour channel over the blocks, 0..255. Two cats that differ only
    // in a small accessory score a few units; a different coat scores tens.
    constexpr double kMinDistance = 5.0;
    for (int a = 0; a < CAT_COUNT; ++a)
        for (int b = a + 1; b < CAT_COUNT; ++b) {
            double d = 0;
            for (size_t i = 0; i < prints[a].size(); ++i) d += std::abs(prints[a][i] - prints[b][i]);
            d /= static_cast<double>(prints[a].size());
            EXPECT_GT(d, kMinDistance) << "cats " << a << " " << cat_table[a].name << " and " << b << " "
                                       << cat_table[b].name << " look alike";
        }
}

}  // namespace

#endif
