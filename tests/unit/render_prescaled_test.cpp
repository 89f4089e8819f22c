// In a window of any size the software renderer draws each picture from a copy
// scaled (and mirrored) once for the window's scale, not scaled again at every
// draw. What the player sees must not change for it: the frame equals SDL's own
// scaled drawing within a tolerance at the opening size, fullscreen and odd
// sizes; a nine-slice frame shows no ground between its pieces; the copies are
// made once, follow a resize and do not pile up while a picture zooms. And the
// screen a fade leads to has its copies made during the fade's first half, a
// share in each frame, without showing, so its first frame has nothing to make.
#include <cmath>
#include <vector>

#include "engine/render/sdl/SdlRenderer.h"
#include "engine/render/sdl/SdlTextures.h"
#include "engine/director/Director.h"
#include "engine/scene/DrawNode.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "tests/unit/render_fixture.h"

namespace {

using namespace rendertest;
using engine::render::sdl::SdlRenderer;

constexpr engine::Color4B kGround{40, 50, 70, 255};

// A window of the dummy video driver with SDL's software renderer over its
// surface, letterboxed and drawn into in place, as the desktop window is.
class RenderPrescaledTest : public RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        SDL_setenv("SDL_VIDEODRIVER", "dummy", 1);
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
        window_ = SDL_CreateWindow("", 0, 0, 530, 942, SDL_WINDOW_RESIZABLE);
        ASSERT_NE(window_, nullptr) << SDL_GetError();
        sdl_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
        ASSERT_NE(sdl_, nullptr) << SDL_GetError();
        renderer_ = std::make_unique<SdlRenderer>(sdl_);
        renderer_->setLetterbox(true);
        renderer_->setDirectWindow(window_);
        engine::render::setActive(renderer_.get());
        scene = runScene();
        auto ground = engine::DrawNode::create();
        ground->drawSolidRect({0, 0}, {540, 960}, {40 / 255.0f, 50 / 255.0f, 70 / 255.0f, 1});
        scene->addChild(std::move(ground), -1);
    }
    void TearDown() override {
        engine::Director::get().reset();
        engine::TextureCache::get().removeAllTextures();
        engine::render::setActive(&screen().renderer());
        renderer_.reset();
        if (sdl_) SDL_DestroyRenderer(sdl_);
        if (window_) SDL_DestroyWindow(window_);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        RenderTest::TearDown();
    }

    void resize(int w, int h) {
        SDL_SetWindowSize(window_, w, h);
        SDL_PumpEvents();
        int ow = 0, oh = 0;
        SDL_GetRendererOutputSize(sdl_, &ow, &oh);
        ASSERT_EQ(ow, w);
        ASSERT_EQ(oh, h);
    }

    // One frame drawn with the cheap paths on or off; the window's pixels.
    std::vector<engine::Color4B> frame(bool cheap) {
        renderer_->setSoftwarePaths(cheap);
        renderer_->renderFrame(true);
        renderer_->setSoftwarePaths(true);
        return pixels();
    }
    // The window's pixels as last drawn.
    std::vector<engine::Color4B> pixels() {
        SDL_Surface* s = SDL_GetWindowSurface(window_);
        std::vector<engine::Color4B> out;
        out.reserve(static_cast<size_t>(s->w) * static_cast<size_t>(s->h));
        for (int y = 0; y < s->h; ++y) {
            const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) + y * s->pitch);
            for (int x = 0; x < s->w; ++x) {
                engine::Color4B c;
                SDL_GetRGBA(row[x], s->format, &c.r, &c.g, &c.b, &c.a);
                out.push_back(c);
            }
        }
        return out;
    }

    // A sheet of two smooth pictures side by side (a warm one left, a cool one
    // right), each a gradient both ways with alpha falling towards its bottom,
    // so a wrong half, a wrong mirror or a lost tint changes most of its pixels.
    std::string sheet() {
        Picture p(160, 80);
        SDL_Surface* s = p.surface();
        for (int y = 0; y < 80; ++y) {
            auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + y * s->pitch);
            for (int x = 0; x < 160; ++x) {
                const int u = x % 80;
                const bool right = x >= 80;
                const auto r = static_cast<uint8_t>(right ? 40 + u : 250 - u * 2);
                const auto g = static_cast<uint8_t>(60 + y * 2);
                const auto b = static_cast<uint8_t>(right ? 250 - y : 30 + u);
                row[x] = SDL_MapRGBA(s->format, r, g, b, static_cast<uint8_t>(255 - y * 2));
            }
        }
        EXPECT_TRUE(p.save(package + "pzImage/menu/sheet.png"));
        return "pzImage/menu/sheet.png";
    }

    engine::Sprite* addSprite(engine::Texture* texture, engine::Rect rect, engine::Vec2 at, float sx, float sy) {
        auto sprite = engine::Sprite::createWithTexture(texture, rect);
        sprite->setPosition(at);
        sprite->setScale(sx, sy);
        return scene->addChild(std::move(sprite));
    }

    engine::Scene* scene = nullptr;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* sdl_ = nullptr;
    std::unique_ptr<SdlRenderer> renderer_;
};

TEST_F(RenderPrescaledTest, ScaledPicturesMatchSdlsOwnScalingAtEveryWindowSize) {
    engine::Texture* texture = engine::TextureCache::get().addImage(sheet());
    ASSERT_NE(texture, nullptr);
    const engine::Rect right(80, 0, 80, 80), left(0, 0, 80, 80);
    std::vector<engine::Node*> shown;
    shown.push_back(addSprite(texture, right, {130.3f, 820.6f}, 1, 1));
    shown.push_back(addSprite(texture, left, {400.7f, 800.2f}, 1.37f, 1.37f));
    engine::Sprite* mirrored = addSprite(texture, right, {120.5f, 600.1f}, 0.5f, 0.5f);
    mirrored->setFlippedX(true);
    shown.push_back(mirrored);
    engine::Sprite* upsideDown = addSprite(texture, left, {300.2f, 610.8f}, 2.3f, 0.8f);
    upsideDown->setFlippedY(true);
    shown.push_back(upsideDown);
    engine::Sprite* tinted = addSprite(texture, right, {420.4f, 470.5f}, 1.1f, 1.6f);
    tinted->setColor({255, 120, 60});
    tinted->setOpacity(150);
    shown.push_back(tinted);
    // Reaching past the design's left edge: clipped at the letterbox.
    shown.push_back(addSprite(texture, left, {10.6f, 330.3f}, 1.9f, 1.9f));
    auto frameBox = engine::Scale9Sprite::create(texture, left, engine::Rect(20, 20, 40, 40));
    frameBox->setPosition(300.4f, 250.7f);
    frameBox->setContentSize({301.3f, 117.7f});
    // In the mean only: SDL's own drawing of it has seams between the pieces
    // (the next test shows ours has none).
    scene->addChild(std::move(frameBox));

    struct Size {
        int w, h;
    };
    // The opening window, fullscreen on 1280 x 1024, two odd shapes, a large one.
    for (const Size size : {Size{530, 942}, Size{1280, 1024}, Size{377, 1001}, Size{800, 613}, Size{1090, 1930}}) {
        resize(size.w, size.h);
        const std::vector<engine::Color4B> sdl = frame(false);
        renderer_->resetPathCounts();
        frame(true);  // makes the copies
        const std::vector<engine::Color4B> ours = frame(true);
        EXPECT_GE(renderer_->pathCounts().prescaled, 2 * 6) << "scaled pictures come from their copies";
        const SDL_FRect view = SdlRenderer::letterboxRect(size.w, size.h);
        long total = 0;
        for (size_t i = 0; i < ours.size(); ++i) total += channelDistance(ours[i], sdl[i]);
        EXPECT_LT(static_cast<double>(total) / static_cast<double>(ours.size()), 1.0) << size.w << " x " << size.h;
        // Edges may fall a pixel apart (SDL truncates each corner and each size on
        // its own); inside every picture, two pixels in, the pictures agree.
        for (engine::Node* node : shown) {
            const engine::AffineTransform world = node->nodeToWorldTransform();
            const engine::Size c = node->getContentSize();
            const SDL_FPoint a = renderer_->toOutput(world.apply({0, c.height}));
            const SDL_FPoint b = renderer_->toOutput(world.apply({c.width, 0}));
            const int x0 = static_cast<int>(std::max({std::min(a.x, b.x), view.x, 0.0f})) + 2;
            const int x1 = static_cast<int>(std::min({std::max(a.x, b.x), view.x + view.w, float(size.w)})) - 2;
            const int y0 = static_cast<int>(std::max(std::min(a.y, b.y), 0.0f)) + 2;
            const int y1 = static_cast<int>(std::min(std::max(a.y, b.y), float(size.h))) - 2;
            ASSERT_LT(x0 + 10, x1);
            ASSERT_LT(y0 + 10, y1);
            int far = 0;
            for (int y = y0; y < y1; ++y)
                for (int x = x0; x < x1; ++x) {
                    const size_t i = static_cast<size_t>(y) * static_cast<size_t>(size.w) + static_cast<size_t>(x);
                    far += channelDistance(ours[i], sdl[i]) > 12;
                }
            EXPECT_EQ(far, 0) << "inside the picture at (" << node->getPosition().x << ", " << node->getPosition().y
                              << ") in " << size.w << " x " << size.h;
        }
    }
}

TEST_F(RenderPrescaledTest, ANineSliceFrameShowsNoGroundBetweenItsPiecesAtAnyScale) {
    Picture white(30, 30, kWhite);
    ASSERT_TRUE(white.save(package + "pzImage/menu/white.png"));
    engine::Texture* texture = engine::TextureCache::get().addImage("pzImage/menu/white.png");
    ASSERT_NE(texture, nullptr);
    struct Box {
        engine::Vec2 at;
        engine::Size size;
    };
    const Box boxes[] = {{{270.3f, 480.6f}, {301.3f, 47.7f}},
                         {{101.7f, 201.2f}, {133.9f, 91.1f}},
                         {{400.5f, 700.5f}, {61.2f, 203.3f}}};
    for (const Box& b : boxes) {
        auto box = engine::Scale9Sprite::create(texture, {}, engine::Rect(10, 10, 10, 10));
        box->setPosition(b.at);
        box->setContentSize(b.size);
        scene->addChild(std::move(box));
    }
    for (const auto& [w, h] : {std::pair{530, 942}, std::pair{1280, 1024}, std::pair{613, 977}, std::pair{401, 735}}) {
        resize(w, h);
        const std::vector<engine::Color4B> px = frame(true);
        for (const Box& b : boxes) {
            // The box on screen, one pixel in from each edge.
            const SDL_FPoint lo = renderer_->toOutput({b.at.x - b.size.width / 2, b.at.y + b.size.height / 2});
            const SDL_FPoint hi = renderer_->toOutput({b.at.x + b.size.width / 2, b.at.y - b.size.height / 2});
            int ground = 0;
            for (int y = static_cast<int>(std::ceil(lo.y)) + 1; y < static_cast<int>(hi.y) - 1; ++y)
                for (int x = static_cast<int>(std::ceil(lo.x)) + 1; x < static_cast<int>(hi.x) - 1; ++x)
                    ground += channelDistance(px[static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)],
                                              kWhite) > 8;
            EXPECT_EQ(ground, 0) << "seams in the box at (" << b.at.x << ", " << b.at.y << ") in " << w << " x " << h;
        }
    }
}

TEST_F(RenderPrescaledTest, CopiesAreMadeOnceFollowAResizeAndDoNotPileUpWhileAPictureZooms) {
    engine::Texture* texture = engine::TextureCache::get().addImage(sheet());
    ASSERT_NE(texture, nullptr);
    const engine::Rect left(0, 0, 80, 80);
    engine::Sprite* sprite = addSprite(texture, left, {270, 480}, 1.5f, 1.5f);
    using engine::SdlTextures;
    auto copyBytes = [](int w, int h) { return static_cast<size_t>(w) * static_cast<size_t>(h) * 4; };
    // The sprite's width in output pixels at a window's scale.
    auto drawnSize = [&](float scale) {
        const SDL_FPoint a = renderer_->toOutput({270 - 40 * scale, 480 + 40 * scale});
        const SDL_FPoint b = renderer_->toOutput({270 + 40 * scale, 480 - 40 * scale});
        return std::pair{static_cast<int>(std::floor(b.x + 1e-3f)) - static_cast<int>(std::floor(a.x + 1e-3f)),
                         static_cast<int>(std::floor(b.y + 1e-3f)) - static_cast<int>(std::floor(a.y + 1e-3f))};
    };

    renderer_->resetPathCounts();
    for (int i = 0; i < 4; ++i) frame(true);
    EXPECT_EQ(renderer_->pathCounts().prescaled, 4);
    EXPECT_EQ(SdlTextures::scaledCopies(*texture), 1) << "one copy, made once and drawn four times";
    auto [w1, h1] = drawnSize(1.5f);
    EXPECT_EQ(SdlTextures::scaledBytes(*texture), copyBytes(w1, h1));
    // The picture cache counts the copy with the picture's own pixels.
    EXPECT_EQ(texture->residentBytes(), copyBytes(160, 80) + copyBytes(w1, h1));

    // A resize: the copy for the old scale goes at the next frame, one for the new comes.
    resize(1280, 1024);
    frame(true);
    EXPECT_EQ(SdlTextures::scaledCopies(*texture), 1);
    auto [w2, h2] = drawnSize(1.5f);
    ASSERT_NE(w2, w1);
    EXPECT_EQ(SdlTextures::scaledBytes(*texture), copyBytes(w2, h2));

    // Zooming: a new size every frame, yet only this frame's and the last one's are kept.
    size_t most = 0;
    for (int i = 0; i < 30; ++i) {
        sprite->setScale(0.8f + 0.05f * static_cast<float>(i));
        frame(true);
        most = std::max(most, static_cast<size_t>(SdlTextures::scaledCopies(*texture)));
    }
    EXPECT_LE(most, 2u);
    EXPECT_GE(most, 1u);
}

TEST_F(RenderPrescaledTest, TheNextScreensPicturesAreMadeReadyUnderTheFadeAndNeverShownBeforeItsTurn) {
    // The next screen: six large red pictures (each needs an upload and a scaled copy, 2.3 MiB
    // together) and a label.
    auto next = engine::Scene::create();
    constexpr int kPictures = 6;
    for (int i = 0; i < kPictures; ++i) {
        Picture red(600, 500, kRed);
        const std::string name = "pzImage/menu/red" + std::to_string(i) + ".png";
        ASSERT_TRUE(red.save(package + name));
        auto sprite = engine::Sprite::create(name);
        sprite->setPosition(270, 150 + 120 * static_cast<float>(i));
        next->addChild(std::move(sprite));
    }
    auto label = engine::Label::createWithTTF("다음 화면", "font/font.ttf", 30);
    label->setPosition(270, 900);
    next->addChild(std::move(label));
    engine::TextureCache::get().waitForDecodes();

    engine::Director& director = engine::Director::get();
    director.setDrawHandler([this](bool) { renderer_->renderFrame(true); });
    director.replaceScene(std::move(next), 0.3);
    // Frames of the fade's first half: the old screen darkening, nothing of the new one shown.
    std::vector<uint64_t> madeBy;
    bool shown = false;
    for (int i = 0; i < 60 && !shown; ++i) {
        const uint64_t before = engine::SdlTextures::madeCount();
        director.mainLoopFrame();
        const uint64_t made = engine::SdlTextures::madeCount() - before;
        auto* fade = dynamic_cast<engine::TransitionFade*>(director.getRunningScene());
        ASSERT_NE(fade, nullptr);
        shown = fade->incoming()->isVisible();
        if (shown) {
            // The new screen's first frame: nothing left to make.
            EXPECT_EQ(made, 0u);
            break;
        }
        madeBy.push_back(made);
        int red = 0;
        for (const engine::Color4B& c : pixels()) red += c.r > c.g + 60 && c.r > c.b + 60;
        ASSERT_EQ(red, 0) << "the next screen showed in frame " << i << " of the fade";
    }
    ASSERT_TRUE(shown);
    ASSERT_GE(madeBy.size(), 4u);
    // Each frame made a share, never the lot at once; together all of it.
    uint64_t made = 0;
    for (uint64_t m : madeBy) {
        EXPECT_LE(m, static_cast<uint64_t>(kPictures)) << "one frame made nearly everything";
        made += m;
    }
    EXPECT_GE(made, static_cast<uint64_t>(2 * kPictures + 1));
}

TEST_F(RenderPrescaledTest, APictureKeptOnlyAtHalfSizeIsDecodedWholeOnTheWorkerForTheNextScreen) {
    Picture picture(600, 500, kBlue);
    ASSERT_TRUE(picture.save(package + "pzImage/menu/half.png"));
    engine::Texture* texture = engine::TextureCache::get().addImage("pzImage/menu/half.png");
    ASSERT_NE(texture, nullptr);
    // Shown small here: only its half-size copy is kept, the whole pixels go.
    addSprite(texture, {0, 0, 600, 500}, {270, 480}, 0.4f, 0.4f);
    frame(true);
    frame(true);
    ASSERT_FALSE(texture->hasDecodedPixels());

    // The next screen shows it whole.
    auto next = engine::Scene::create();
    auto sprite = engine::Sprite::createWithTexture(texture);
    sprite->setPosition(270, 480);
    next->addChild(std::move(sprite));
    engine::Director& director = engine::Director::get();
    director.setDrawHandler([this](bool) { renderer_->renderFrame(true); });
    director.replaceScene(std::move(next), 0.3);
    const uint64_t before = engine::DecodeWorker::DecodeCountOffWorker();
    bool shown = false;
    for (int i = 0; i < 60 && !shown; ++i) {
        director.mainLoopFrame();
        // A frame's worth of time for the worker.
        engine::TextureCache::get().waitForDecodes();
        auto* fade = dynamic_cast<engine::TransitionFade*>(director.getRunningScene());
        ASSERT_NE(fade, nullptr);
        shown = fade->incoming()->isVisible();
    }
    ASSERT_TRUE(shown);
    // The fade's second half, to the screen alone.
    for (int i = 0; i < 60 && dynamic_cast<engine::TransitionFade*>(director.getRunningScene()); ++i)
        director.mainLoopFrame();
    EXPECT_EQ(engine::DecodeWorker::DecodeCountOffWorker(), before) << "a frame decoded the picture itself";
    // And it is shown whole.
    const std::vector<engine::Color4B> px = pixels();
    const SDL_FPoint centre = renderer_->toOutput({270, 480});
    const size_t i = static_cast<size_t>(centre.y) * 530 + static_cast<size_t>(centre.x);
    EXPECT_TRUE(ColorNear(px[i], kBlue, 2));
}

}  // namespace
