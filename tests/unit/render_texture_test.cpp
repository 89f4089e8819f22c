// The texture cache: one decode per full path while a picture is shown, the
// decoded pixels freed once the renderer has its texture, pictures nobody shows
// released over the budget and brought back with the same pixels, one warning
// per missing path, and a rectangle outside its picture stopping a test build.
// Shots written through libpng keep every pixel.
#include "engine/render/DecodeWorker.h"
#include "engine/render/PictureCodec.h"
#include "engine/scene/Sprite.h"
#include "tests/unit/render_fixture.h"
#include "tests/unit/test_pictures.h"

#include <cstring>
#include <fstream>
#include <tuple>

namespace {

using namespace rendertest;

class RenderTextureTest : public RenderTest {};

TEST_F(RenderTextureTest, EachPictureIsDecodedOnceAndFreedOnceUploaded) {
    const std::string name = quadrants();
    engine::TextureCache& cache = engine::TextureCache::get();
    engine::Texture* t = cache.addImage(name);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(cache.addImage(package + name), t);  // the full path is the key
    EXPECT_EQ(t->getPixelsWide(), 64);
    EXPECT_TRUE(t->hasDecodedPixels());
    engine::Scene* scene = runScene();
    auto sprite = engine::Sprite::createWithTexture(t);
    sprite->setPosition(270, 480);
    scene->addChild(std::move(sprite));
    screen().draw();
    EXPECT_FALSE(t->hasDecodedPixels());
    // Changing the file afterwards changes nothing: it is never read again.
    Picture(64, 64, kBlack).save(package + name);
    screen().draw();
    EXPECT_TRUE(ColorNear(at(270 - 16, 480 + 16), kRed, 30));
}

// Six pictures of one colour each, 64 x 64 (16 KiB of pixels apiece).
constexpr engine::Color4B kColours[6] = {kRed, kGreen, kBlue, kYellow, {200, 40, 200, 255}, {40, 200, 200, 255}};

TEST_F(RenderTextureTest, PicturesNobodyShowsAreReleasedOverBudgetAndComeBackTheSame) {
    engine::TextureCache& cache = engine::TextureCache::get();
    std::vector<std::string> names;
    for (int i = 0; i < 6; ++i) {
        names.push_back("pzImage/menu/p" + std::to_string(i) + ".png");
        ASSERT_TRUE(Picture(64, 64, kColours[i]).save(package + names.back()));
    }
    constexpr size_t kPicture = 64 * 64 * 4;
    cache.setBudget(3 * kPicture);
    engine::Scene* scene = runScene();
    // One shown all along: it stays whatever the budget says.
    engine::Texture* kept = cache.addImage(names[0]);
    auto keeper = engine::Sprite::createWithTexture(kept);
    keeper->setPosition(100, 100);
    scene->addChild(std::move(keeper));
    std::vector<engine::Texture*> shown;
    // The others one after another, each removed before the next comes.
    for (int i = 1; i < 6; ++i) {
        engine::Texture* t = cache.addImage(names[static_cast<size_t>(i)]);
        ASSERT_NE(t, nullptr);
        shown.push_back(t);
        auto sprite = engine::Sprite::createWithTexture(t);
        sprite->setPosition(300, 500);
        engine::Sprite* raw = scene->addChild(std::move(sprite));
        screen().draw();
        EXPECT_TRUE(ColorNear(at(300, 500), kColours[i], 8)) << i;
        raw->removeFromParent();
        frames(1);
        EXPECT_LE(cache.residentBytes(), cache.budget()) << i;
    }
    EXPECT_TRUE(kept->isResident());
    // Least recently used first: the first of the five is gone, the last is held.
    EXPECT_FALSE(shown.front()->isResident());
    EXPECT_TRUE(shown.back()->isResident());

    // Asked for again: the same texture, decoded again to the same pixels.
    const uint64_t decodes = engine::DecodeWorker::DecodeCount();
    engine::Texture* again = cache.addImage(names[1]);
    EXPECT_EQ(again, shown.front());
    EXPECT_EQ(again->getPixelsWide(), 64);
    auto back = engine::Sprite::createWithTexture(again);
    back->setPosition(300, 500);
    scene->addChild(std::move(back));
    screen().draw();
    EXPECT_TRUE(ColorNear(at(300, 500), kColours[1], 8));
    EXPECT_TRUE(ColorNear(at(100, 100), kColours[0], 8));
    EXPECT_EQ(engine::DecodeWorker::DecodeCount(), decodes + 1);
    // While it is shown, more requests decode nothing.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(cache.addImage(names[1]), again);
    frames(2);
    screen().draw();
    EXPECT_EQ(engine::DecodeWorker::DecodeCount(), decodes + 1);
    cache.setBudget(engine::TextureCache::kDefaultBudget);
}

TEST_F(RenderTextureTest, ShownPicturesStayEvenOverBudget) {
    engine::TextureCache& cache = engine::TextureCache::get();
    cache.setBudget(0);
    engine::Scene* scene = runScene();
    engine::Texture* t = cache.addImage(quadrants());
    scene->addChild(engine::Sprite::createWithTexture(t))->setPosition(270, 480);
    frames(3);
    screen().draw();
    EXPECT_TRUE(t->isResident());
    EXPECT_TRUE(ColorNear(at(270 - 16, 480 + 16), kRed, 30));
    // A picture asked for without a sprite yet survives the frame it was asked in.
    engine::Texture* later = cache.addImage(quadrants("pzImage/menu/later.png"));
    cache.collect();
    frames(1);
    EXPECT_TRUE(later->isResident());
    frames(1);
    EXPECT_FALSE(later->isResident());
    cache.setBudget(engine::TextureCache::kDefaultBudget);
}

TEST_F(RenderTextureTest, PrefetchDecodesAheadWithinTheBudgetAndHalfSizeKeepsOnlyTheHalfCopy) {
    engine::TextureCache& cache = engine::TextureCache::get();
    ASSERT_TRUE(Picture(64, 64, kBlue).save(package + "pzImage/menu/big.png"));
    ASSERT_TRUE(Picture(64, 64, kGreen).save(package + "pzImage/menu/cat.png"));
    // Room for the half copy of one 64 x 64 picture, not for a whole one.
    cache.setBudget(32 * 32 * 4 + 100);
    EXPECT_FALSE(cache.prefetch("pzImage/menu/big.png"));
    EXPECT_EQ(cache.getTextureForKey(package + "pzImage/menu/big.png"), nullptr);
    EXPECT_TRUE(cache.prefetch("pzImage/menu/cat.png", true));
    cache.waitForDecodes();
    engine::Texture* cat = cache.getTextureForKey(package + "pzImage/menu/cat.png");
    ASSERT_NE(cat, nullptr);
    EXPECT_EQ(cat->residentBytes(), 32u * 32u * 4u);
    cache.setBudget(engine::TextureCache::kDefaultBudget);
    // Drawn at half size: straight from the half copy, nothing decoded in the frame.
    engine::Scene* scene = runScene();
    const uint64_t decodes = engine::DecodeWorker::DecodeCount();
    auto sprite = engine::Sprite::createWithTexture(cache.addImage("pzImage/menu/cat.png"));
    sprite->setPosition(200, 200);
    sprite->setScale(0.5f);
    scene->addChild(std::move(sprite));
    auto& r = screen().renderer();
    r.resetPathCounts();
    screen().draw();
    EXPECT_EQ(r.pathCounts().reduced, 1);
    EXPECT_EQ(engine::DecodeWorker::DecodeCount(), decodes);
    EXPECT_TRUE(ColorNear(at(200, 200), kGreen, 8));
    // A second one at full size still draws in its first frame (decoded then).
    auto large = engine::Sprite::createWithTexture(cat);
    large->setPosition(400, 600);
    scene->addChild(std::move(large));
    screen().draw();
    EXPECT_TRUE(ColorNear(at(400, 600), kGreen, 8));
}

TEST_F(RenderTextureTest, AHalfSizePrefetchShownAtFullSizeFirstStillDraws) {
    engine::TextureCache& cache = engine::TextureCache::get();
    ASSERT_TRUE(Picture(64, 64, kYellow).save(package + "pzImage/menu/cat.png"));
    ASSERT_TRUE(cache.prefetch("pzImage/menu/cat.png", true));
    cache.waitForDecodes();
    engine::Scene* scene = runScene();
    scene->addChild(engine::Sprite::createWithTexture(cache.addImage("pzImage/menu/cat.png")))->setPosition(300, 300);
    screen().draw();
    EXPECT_TRUE(ColorNear(at(300, 300), kYellow, 8));
}

TEST_F(RenderTextureTest, SizesComeFromTheHeaderBeforeAnyDecode) {
    Picture p(40, 30, kGreen);
    ASSERT_EQ(IMG_SaveJPG(p.surface(), (package + "pzImage/menu/bg.jpg").c_str(), 95), 0);
    ASSERT_TRUE(Picture(37, 21, kRed).save(package + "pzImage/menu/odd.png"));
    for (const auto& [name, w, h, opaqueFormat] :
         {std::tuple{"pzImage/menu/bg.jpg", 40, 30, true}, std::tuple{"pzImage/menu/odd.png", 37, 21, false}}) {
        engine::PictureHeader header;
        ASSERT_TRUE(engine::ReadPictureHeader(package + name, header)) << name;
        EXPECT_EQ(header.width, w) << name;
        EXPECT_EQ(header.height, h) << name;
        EXPECT_EQ(header.opaqueFormat, opaqueFormat) << name;
    }
    // Not a picture, or cut short before its size: no header.
    std::ofstream(package + "pzImage/menu/text.png") << "not a picture";
    std::ofstream(package + "pzImage/menu/short.png") << std::string("\x89PNG\r\n\x1a\n", 8);
    engine::PictureHeader header;
    EXPECT_FALSE(engine::ReadPictureHeader(package + "pzImage/menu/text.png", header));
    EXPECT_FALSE(engine::ReadPictureHeader(package + "pzImage/menu/short.png", header));
}

TEST_F(RenderTextureTest, ShotsKeepEveryPixel) {
    engine::Scene* scene = runScene();
    auto sprite = engine::Sprite::createWithTexture(engine::TextureCache::get().addImage(quadrants()));
    sprite->setPosition(200, 300);
    sprite->setRotation(30);
    sprite->setOpacity(180);
    scene->addChild(std::move(sprite));
    screen().draw();
    const std::string path = package + "shot.png";
    ASSERT_TRUE(screen().savePNG(path));
    testpictures::Surface png = testpictures::loadRgba(path);
    ASSERT_TRUE(png);
    SDL_Surface* drawn = screen().surface();
    ASSERT_EQ(png->w, drawn->w);
    ASSERT_EQ(png->h, drawn->h);
    int differing = 0;
    for (int y = 0; y < drawn->h; ++y) {
        for (int x = 0; x < drawn->w; ++x) {
            const uint32_t v = static_cast<const uint32_t*>(drawn->pixels)[y * drawn->pitch / 4 + x];
            const uint8_t* q = static_cast<const uint8_t*>(png->pixels) + y * png->pitch + 4 * x;
            const uint8_t want[4] = {uint8_t(v >> 16), uint8_t(v >> 8), uint8_t(v), uint8_t(v >> 24)};
            if (std::memcmp(q, want, 4) != 0) ++differing;
        }
    }
    EXPECT_EQ(differing, 0);
}

TEST_F(RenderTextureTest, HalfSizeDrawsReadAReducedCopyAndOpaquePicturesSkipBlending) {
    engine::Scene* scene = runScene();
    // A sheet of two cells with art 2 px inside them: half size reads the copy and
    // still shows only its own cell. Transparent borders make it a blended picture.
    Picture sheet(128, 64);
    sheet.fill(2, 2, 60, 60, kRed).fill(66, 2, 60, 60, kBlue);
    ASSERT_TRUE(sheet.save(package + "pzImage/menu/cells.png"));
    engine::Texture* cells = engine::TextureCache::get().addImage("pzImage/menu/cells.png");
    auto half = engine::Sprite::createWithTexture(cells, {64, 0, 64, 64});
    half->setPosition(100, 800);
    half->setScale(0.5f);
    scene->addChild(std::move(half));
    // A JPEG over a red ground: opaque, so full opacity copies it and half opacity blends.
    Picture ground(40, 40, kGreen);
    ASSERT_EQ(IMG_SaveJPG(ground.surface(), (package + "pzImage/menu/bg.jpg").c_str(), 95), 0);
    engine::Texture* jpeg = engine::TextureCache::get().addImage("pzImage/menu/bg.jpg");
    ASSERT_TRUE(jpeg->isOpaque());
    auto under = engine::Sprite::createWithTexture(cells, {0, 0, 64, 64});
    under->setPosition(300, 300);
    under->setScale(3);
    scene->addChild(std::move(under));
    engine::Sprite* over = scene->addChild(engine::Sprite::createWithTexture(jpeg));
    over->setPosition(300, 300);
    auto& r = screen().renderer();
    r.resetPathCounts();
    screen().draw();
    EXPECT_EQ(r.pathCounts().reduced, 1);
    EXPECT_EQ(r.pathCounts().unblended, 1);
    EXPECT_TRUE(ColorNear(at(100, 800), kBlue, 12));
    for (float dx : {-7.0f, 7.0f}) EXPECT_TRUE(ColorNear(at(100 + dx, 800), kBlue, 12)) << dx;
    EXPECT_TRUE(ColorNear(at(300, 300), kGreen, 12));
    over->setOpacity(128);
    r.resetPathCounts();
    screen().draw();
    EXPECT_EQ(r.pathCounts().unblended, 0);
    const engine::Color4B mix{static_cast<uint8_t>((kGreen.r + kRed.r) / 2), static_cast<uint8_t>((kGreen.g + kRed.g) / 2),
                              static_cast<uint8_t>((kGreen.b + kRed.b) / 2), 255};
    EXPECT_TRUE(ColorNear(at(300, 300), mix, 16));
}

TEST_F(RenderTextureTest, JpegPicturesLoadToo) {
    Picture p(40, 30, kGreen);
    ASSERT_EQ(IMG_SaveJPG(p.surface(), (package + "pzImage/menu/bg.jpg").c_str(), 95), 0);
    engine::Texture* t = engine::TextureCache::get().addImage("pzImage/menu/bg.jpg");
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->getContentSize(), engine::Size(40, 30));
    EXPECT_TRUE(t->isOpaque());
}

TEST_F(RenderTextureTest, AMissingPictureWarnsOncePerPathAndGivesAnEmptySprite) {
    ::testing::internal::CaptureStderr();
    engine::TextureCache& cache = engine::TextureCache::get();
    EXPECT_EQ(cache.addImage("pzImage/menu/none.png"), nullptr);
    EXPECT_EQ(cache.addImage("pzImage/menu/none.png"), nullptr);
    EXPECT_EQ(cache.addImage("pzImage/menu/other.png"), nullptr);
    const std::string log = ::testing::internal::GetCapturedStderr();
    size_t warnings = 0;
    for (size_t at = log.find("cannot load picture"); at != std::string::npos; at = log.find("cannot load picture", at + 1))
        ++warnings;
    EXPECT_EQ(warnings, 2u);
    auto sprite = engine::Sprite::create("pzImage/menu/none.png");
    EXPECT_EQ(sprite->getTexture(), nullptr);
    EXPECT_EQ(sprite->getContentSize(), engine::Size(0, 0));
}

#ifdef PONDREL_TEST_BUILD
using RenderTextureDeathTest = RenderTextureTest;

TEST_F(RenderTextureDeathTest, ARectangleOutsideItsPictureFailsLoudly) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    engine::Texture* t = engine::TextureCache::get().addImage(quadrants());
    ASSERT_NE(t, nullptr);
    EXPECT_DEATH(engine::Sprite::createWithTexture(t, {60, 0, 10, 10}), "outside");
    EXPECT_DEATH(engine::Sprite::createWithTexture(t, {0, -1, 10, 10}), "outside");
    // The edge itself is inside.
    EXPECT_EQ(engine::Sprite::createWithTexture(t, {32, 32, 32, 32})->getContentSize(), engine::Size(32, 32));
}
#endif

}  // namespace
