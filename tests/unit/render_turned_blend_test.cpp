// The blend of turned pictures straight into the screen's pixels takes the
// inside of each row two pixels at a time. A picture of noise (clear, opaque
// and partly clear texels side by side) turned and magnified over a ground of
// noise must come out the same as drawn one screen column at a time, where no
// row has two inside pixels to pair: a pair mixed up, half-blended or written
// to the wrong place shows as a pixel far off.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <random>
#include <vector>

#include "engine/render/sdl/TurnedPicture.h"

namespace {

using engine::render::sdl::BlendTurned;
using engine::render::sdl::Premultiply;
using engine::render::sdl::TurnedBox;
using engine::render::sdl::TurnSource;

constexpr int kScreenW = 120, kScreenH = 90;

int worstChannel(uint32_t a, uint32_t b) {
    int worst = 0;
    for (int shift = 0; shift < 32; shift += 8)
        worst = std::max(worst, std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF)));
    return worst;
}

TEST(RenderTurnedBlendTest, PairedPixelsBlendAsTheyWouldOneByOne) {
    std::mt19937 random(23);
    const int w = 37, h = 29;
    std::vector<uint32_t> straight(static_cast<size_t>(w) * h);
    for (uint32_t& p : straight) {
        const uint32_t pick = random() % 4;
        const uint32_t alpha = pick == 0 ? 0 : pick == 1 ? 255 : random() % 256;
        p = (alpha << 24) | (random() & 0xFFFFFFu);
    }
    std::vector<uint32_t> texels(straight.size());
    Premultiply(straight.data(), w, SDL_Rect{0, 0, w, h}, texels.data());
    std::vector<uint32_t> ground(static_cast<size_t>(kScreenW) * kScreenH);
    for (uint32_t& p : ground) p = 0xFF000000u | (random() & 0xFFFFFFu);

    struct Case {
        float degrees, scale;
        bool flipX;
    };
    const Case cases[] = {{17, 2.2f, false}, {-61, 1.3f, true}, {0.5f, 3.0f, false}, {200, 0.7f, true}};
    for (const Case& c : cases) {
        const float r = c.degrees * 3.14159265f / 180;
        const SDL_FPoint ew{std::cos(r) * w * c.scale, std::sin(r) * w * c.scale};
        const SDL_FPoint eh{-std::sin(r) * h * c.scale, std::cos(r) * h * c.scale};
        // Centred a little off the screen's middle, running over its right edge.
        const SDL_FPoint origin{80 - (ew.x + eh.x) / 2, 40 - (ew.y + eh.y) / 2};
        TurnSource source;
        source.pixels = texels.data();
        source.width = w;
        source.height = h;
        source.flipX = c.flipX;
        const SDL_Rect box = TurnedBox(origin, ew, eh, SDL_Rect{0, 0, kScreenW, kScreenH});
        ASSERT_GT(box.w, 8);

        std::vector<uint32_t> whole = ground, columns = ground;
        BlendTurned(source, origin, ew, eh, box, whole.data(), kScreenW, SDL_Color{255, 255, 255, 255});
        for (int x = box.x; x < box.x + box.w; ++x)
            BlendTurned(source, origin, ew, eh, SDL_Rect{x, box.y, 1, box.h}, columns.data(), kScreenW,
                        SDL_Color{255, 255, 255, 255});
        int changed = 0;
        for (size_t i = 0; i < whole.size(); ++i) {
            // Each column starts its fixed-point walk afresh, its weights a 256th apart at
            // most: over texels of noise that is a few steps of a channel, a mix-up many.
            ASSERT_LE(worstChannel(whole[i], columns[i]), 6)
                << "pixel " << i % kScreenW << "," << i / kScreenW << " at " << c.degrees << " degrees";
            changed += whole[i] != ground[i];
        }
        EXPECT_GT(changed, box.w * box.h / 4) << "the picture hardly drew at " << c.degrees << " degrees";
    }
}

}  // namespace
