// Turned pictures on the software renderer take our own resampling instead of
// SDL's scale-then-rotate. Both must show the same picture: a light like the
// reward screen's (512 px at scale 2.2), with rays and a hard rim, drawn both
// ways at several angles and scales over a grey ground, compared pixel by pixel
// within a tolerance, and the rim found at the same radius along many rays.
#include <cmath>
#include <vector>

#include "engine/render/sdl/SdlRenderer.h"
#include "engine/scene/DrawNode.h"
#include "engine/scene/Sprite.h"
#include "tests/unit/render_fixture.h"

namespace {

using namespace rendertest;

constexpr float kRim = 200.0f;    // radius of the hard rim in the picture
constexpr engine::Vec2 kCentre{270, 436};

class RenderTurnedTest : public RenderTest {
protected:
    // A warm disc fading outwards with eight darker rays, a hard rim, transparent beyond.
    std::string light(int size) {
        Picture p(size, size);
        SDL_Surface* s = p.surface();
        const float c = static_cast<float>(size) / 2, k = static_cast<float>(size) / 512.0f;
        for (int y = 0; y < size; ++y) {
            auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + y * s->pitch);
            for (int x = 0; x < size; ++x) {
                const float dx = static_cast<float>(x) + 0.5f - c, dy = static_cast<float>(y) + 0.5f - c;
                const float r = std::sqrt(dx * dx + dy * dy) / k;
                if (r >= kRim) continue;
                const float angle = std::atan2(dy, dx);
                const bool ray = std::fmod(angle + 4 * static_cast<float>(M_PI), static_cast<float>(M_PI) / 4) < 0.18f;
                const uint8_t a = static_cast<uint8_t>(255 - 90 * r / kRim);
                row[x] = SDL_MapRGBA(s->format, 255, ray ? 150 : 235, ray ? 60 : 170, a);
            }
        }
        const std::string name = "pzImage/menu/light" + std::to_string(size) + ".png";
        EXPECT_TRUE(p.save(package + name));
        return name;
    }

    // The screen drawn with the cheap paths on or off.
    std::vector<engine::Color4B> drawn(bool cheap) {
        auto& r = screen().renderer();
        r.setSoftwarePaths(cheap);
        screen().draw();
        r.setSoftwarePaths(true);
        std::vector<engine::Color4B> out;
        for (int y = 0; y < 960; ++y)
            for (int x = 0; x < 540; ++x) out.push_back(at(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f));
        return out;
    }

    // Distance from the centre where the light ends along a ray (first ground pixel).
    static float rimAlong(const std::vector<engine::Color4B>& px, float angle, float maxR) {
        for (float r = 20; r < maxR; r += 0.25f) {
            const int x = static_cast<int>(kCentre.x + r * std::cos(angle));
            const int y = static_cast<int>(kCentre.y + r * std::sin(angle));
            if (x < 0 || x >= 540 || y < 0 || y >= 960) return -1;
            if (channelDistance(px[static_cast<size_t>(y) * 540 + static_cast<size_t>(x)], kGround) < 12) return r;
        }
        return -1;
    }

    static bool onScreen(float ray, float r) {
        const float x = kCentre.x + r * std::cos(ray), y = kCentre.y + r * std::sin(ray);
        return x >= 0 && x < 540 && y >= 0 && y < 960;
    }

    static std::vector<engine::Color4B> blurred(const std::vector<engine::Color4B>& px) {
        std::vector<engine::Color4B> out(px.size());
        for (int y = 1; y < 959; ++y) {
            for (int x = 1; x < 539; ++x) {
                int r = 0, g = 0, b = 0;
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx) {
                        const engine::Color4B& c = px[static_cast<size_t>((y + dy) * 540 + x + dx)];
                        r += c.r;
                        g += c.g;
                        b += c.b;
                    }
                out[static_cast<size_t>(y * 540 + x)] = {static_cast<uint8_t>(r / 9), static_cast<uint8_t>(g / 9),
                                                         static_cast<uint8_t>(b / 9), 255};
            }
        }
        return out;
    }

    static constexpr engine::Color4B kGround{90, 110, 130, 255};
};

TEST_F(RenderTurnedTest, TurnedPicturesMatchSdlsOwnRenderingWithinATolerance) {
    engine::Scene* scene = runScene();
    auto ground = engine::DrawNode::create();
    ground->drawSolidRect({0, 0}, {540, 960}, {90 / 255.0f, 110 / 255.0f, 130 / 255.0f, 1});
    scene->addChild(std::move(ground), -1);
    struct Case {
        int size;
        float scale;
        bool flip;
    };
    const Case cases[] = {{512, 2.2f, false}, {512, 0.6f, true}, {128, 1.0f, false}};
    const float angles[] = {0.75f, 15, 45, 90, 137, 200, 313.5f};
    for (const Case& c : cases) {
        engine::Texture* texture = engine::TextureCache::get().addImage(light(c.size));
        ASSERT_NE(texture, nullptr);
        auto sprite = engine::Sprite::createWithTexture(texture);
        sprite->setPosition(kCentre);
        sprite->setScale(c.scale);
        sprite->setFlippedX(c.flip);
        engine::Sprite* s = scene->addChild(std::move(sprite));
        const float rimOnScreen = kRim * static_cast<float>(c.size) / 512.0f * c.scale;
        for (float angle : angles) {
            s->setRotation(angle);
            const std::vector<engine::Color4B> sdl = drawn(false);
            screen().renderer().resetPathCounts();
            const std::vector<engine::Color4B> ours = drawn(true);
            EXPECT_EQ(screen().renderer().pathCounts().turned, 1);
            // Hard edges land a fraction of a pixel apart in two rasterisers; a 3 x 3
            // average of both takes that out and leaves real differences.
            const std::vector<engine::Color4B> a = blurred(sdl), b = blurred(ours);
            long long sum = 0;
            int far = 0;
            for (size_t i = 0; i < a.size(); ++i) {
                const int d = channelDistance(a[i], b[i]);
                sum += d;
                if (d > 32) ++far;
            }
            const double mean = static_cast<double>(sum) / static_cast<double>(a.size());
            EXPECT_LT(mean, 1.5) << c.size << " x " << c.scale << " at " << angle;
            // Only along the rays' staircase edges, one resampling against two.
            const double lit = std::min(M_PI * rimOnScreen * rimOnScreen, 540.0 * 960.0);
            EXPECT_LT(far, 0.06 * lit) << c.size << " x " << c.scale << " at " << angle;
            for (int k = 0; k < 24; ++k) {
                const float ray = static_cast<float>(k) * static_cast<float>(M_PI) / 12 + 0.1f;
                const float want = rimAlong(sdl, ray, rimOnScreen + 20);
                if (want < 0 || !onScreen(ray, want + 4)) continue;
                const float got = rimAlong(ours, ray, rimOnScreen + 20);
                // Where SDL puts the rim, and where the picture says it is (the first
                // ground pixel lies up to a texel outside it).
                EXPECT_NEAR(got, want, 2.5f) << c.size << " x " << c.scale << " at " << angle << ", ray " << k;
                EXPECT_NEAR(got, rimOnScreen, 1.0f + c.scale) << c.size << " x " << c.scale << " at " << angle << ", ray " << k;
            }
        }
        s->removeFromParent();
        frames(1);
    }
}

}  // namespace
