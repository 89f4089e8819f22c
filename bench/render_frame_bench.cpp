// One frame of a 40-sprite, 10-label scene on the software renderer, drawn by
// the engine (tree walk, transforms, path choice, label pictures) and the same
// draws issued straight to SDL, in one run; the ratio is printed at the end
// (the engine's overhead should stay within 1.3x).
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "engine/base/Clock.h"
#include "engine/director/Director.h"
#include "engine/files/FileSystem.h"
#include "engine/files/FileUtils.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/render/sdl/HeadlessScreen.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"

namespace {

// Both benchmarks draw from the same two plan functions, so position, angle, scale and order of
// each picture match and the time difference is the cost of the engine's path. The main function
// writes a throwaway package holding a font and a generated sprite sheet, and each benchmark loads
// its pictures from there before its timed loop starts. A custom reporter catches the two frame
// times on their way to the console, and main divides them. The package, the package root and the
// active renderer must be in place before the benchmarks run.
constexpr int kSprites = 40;
constexpr int kLabels = 10;
constexpr const char* kFont = "/usr/share/fonts/truetype/nanum/NanumSquareRoundB.ttf";
const char* const kTexts[kLabels] = {"냥이 도감", "동전이 부족하다옹!", "크레용", "미술도구", "ㅋㄹㅇ ?",
                                     "렐루뷔다", "집", "공원", "바다", "사바나"};

struct SpritePlan {
    float x, y, rotation, scale;
    int cell;
};
struct LabelPlan {
    float x, y;
};

// Fixed arithmetic instead of random numbers, so both benchmarks get the same list on every call.
// For i = 8: x = 40 + 776 % 460 = 356, y = 60 + 1208 % 840 = 428, rotation = 15 * (8 % 7) = 15,
// scale 1, cell 8.
std::vector<SpritePlan> spritePlan() {
    std::vector<SpritePlan> out;
    for (int i = 0; i < kSprites; ++i) {
        const float x = 40.0f + static_cast<float>((i * 97) % 460);
        const float y = 60.0f + static_cast<float>((i * 151) % 840);
        // Multiples of 28 also come out at 0 degrees, so 8 of the 40 sprites are turned, not 10.
        const float rotation = i % 4 == 0 ? 15.0f * static_cast<float>(i % 7) : 0.0f;
        const float scale = i % 3 == 0 ? 1.5f : 1.0f;
        out.push_back({x, y, rotation, scale, i % 16});
    }
    return out;
}

// One centred column, with y running from 90 to 855 in steps of 85.
std::vector<LabelPlan> labelPlan() {
    std::vector<LabelPlan> out;
    for (int i = 0; i < kLabels; ++i) out.push_back({270.0f, 90.0f + 85.0f * static_cast<float>(i)});
    return out;
}

// Ends with a slash, because file names are appended to it directly.
std::string g_package;

void makePackage() {
    // A writable array, since mkdtemp replaces the X characters in place.
    char pattern[] = "/tmp/pondrel-bench-XXXXXX";
    g_package = std::string(::mkdtemp(pattern)) + "/";
    std::filesystem::create_directories(g_package + "pzImage/menu");
    std::filesystem::create_directories(g_package + "font");
    std::filesystem::copy_file(kFont, g_package + "font/font.ttf");
    SDL_Surface* sheet = SDL_CreateRGBSurfaceWithFormat(0, 256, 256, 32, SDL_PIXELFORMAT_ARGB8888);
    for (int i = 0; i < 16; ++i) {
        // Each 64-pixel cell is filled only in its inner 60 by 60 pixels; the 2-pixel margin stays
        // transparent, so filtering at a cell's edge does not pick up its neighbour's colour. The
        // fill's alpha of 230 keeps the draws truly blended.
        SDL_Rect r{(i % 4) * 64 + 2, (i / 4) * 64 + 2, 60, 60};
        SDL_FillRect(sheet, &r, SDL_MapRGBA(sheet->format, static_cast<Uint8>(40 + 13 * i), static_cast<Uint8>(200 - 9 * i), 120, 230));
    }
    IMG_SavePNG(sheet, (g_package + "pzImage/menu/sheet.png").c_str());
    SDL_FreeSurface(sheet);
    engine::FileUtils::get().setPackageRoot(g_package);
}

// The engine's scene: sprites and labels under a layer, as the screens build them.
void buildScene() {
    // The benchmark library may call a benchmark function several times while it settles the
    // iteration count, so each call starts from a reset director.
    engine::Director::get().reset();
    engine::FrameClock::get().setMode(engine::FrameClock::Mode::Frames);
    auto scene = engine::Scene::create();
    auto layer = engine::Layer::create();
    engine::Texture* sheet = engine::TextureCache::get().addImage("pzImage/menu/sheet.png");
    for (const SpritePlan& p : spritePlan()) {
        auto s = engine::Sprite::createWithTexture(
            sheet, engine::Rect(static_cast<float>((p.cell % 4) * 64), static_cast<float>((p.cell / 4) * 64), 64, 64));
        s->setPosition(p.x, p.y);
        s->setRotation(p.rotation);
        s->setScale(p.scale);
        layer->addChild(std::move(s));
    }
    int i = 0;
    for (const LabelPlan& p : labelPlan()) {
        // The plan has kLabels entries, the same as kTexts, which keeps the index in range.
        auto l = engine::Label::createWithTTF(kTexts[i++], "font/font.ttf", 28);
        l->setTextColor({20, 20, 20, 255});
        l->setPosition(p.x, p.y);
        layer->addChild(std::move(l), 1);
    }
    scene->addChild(std::move(layer));
    engine::Director::get().runWithScene(std::move(scene));
}

void BM_EngineFrame(benchmark::State& state) {
    buildScene();
    engine::render::sdl::HeadlessScreen& screen = engine::render::sdl::HeadlessScreen::get();
    screen.draw();  // uploads the pictures once, as the first frame of a screen does
    for (auto _ : state) {
        screen.draw();
        benchmark::ClobberMemory();
    }
}

// The same draws with no engine in between: textures made by hand, rectangles
// and angles computed here, one SDL call per picture.
void BM_StraightToSdlFrame(benchmark::State& state) {
    engine::render::sdl::HeadlessScreen& screen = engine::render::sdl::HeadlessScreen::get();
    SDL_Renderer* r = screen.renderer().sdl();
    SDL_Surface* sheetSurface = IMG_Load((g_package + "pzImage/menu/sheet.png").c_str());
    SDL_Texture* sheet = SDL_CreateTextureFromSurface(r, sheetSurface);
    SDL_FreeSurface(sheetSurface);
    SDL_SetTextureBlendMode(sheet, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(sheet, SDL_ScaleModeLinear);
    TTF_Init();  // counted: the engine's own font cache may have opened it already
    TTF_Font* font = TTF_OpenFont((g_package + "font/font.ttf").c_str(), 28);
    if (!font) {
        state.SkipWithError("no font");
        return;
    }
    std::vector<SDL_Texture*> labels;
    std::vector<SDL_FRect> labelRects;
    int i = 0;
    for (const LabelPlan& p : labelPlan()) {
        // Rendered in white and tinted below: colour modulation multiplies, so white times 20/255
        // gives the 20, 20, 20 the engine's labels use. Text is rasterised here, outside the timed
        // loop.
        SDL_Surface* s = TTF_RenderUTF8_Blended(font, kTexts[i++], SDL_Color{255, 255, 255, 255});
        SDL_Texture* t = SDL_CreateTextureFromSurface(r, s);
        SDL_SetTextureColorMod(t, 20, 20, 20);
        // The plans measure y upwards from the bottom of a 960-high screen and place centres,
        // while SDL wants the top left corner with y downwards. The first label, at y = 90, is
        // centred 870 pixels from the top.
        labelRects.push_back({p.x - static_cast<float>(s->w) / 2, 960 - p.y - static_cast<float>(s->h) / 2,
                              static_cast<float>(s->w), static_cast<float>(s->h)});
        SDL_FreeSurface(s);
        labels.push_back(t);
    }
    const std::vector<SpritePlan> sprites = spritePlan();
    for (auto _ : state) {
        SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
        SDL_RenderClear(r);
        for (const SpritePlan& p : sprites) {
            const SDL_Rect src{(p.cell % 4) * 64, (p.cell / 4) * 64, 64, 64};
            const float w = 64 * p.scale;
            // Sprite 0 sits at (40, 60) with scale 1.5, so w = 96 and the rectangle starts at (-8,
            // 852), slightly off the left edge.
            const SDL_FRect dst{p.x - w / 2, 960 - p.y - w / 2, w, w};
            // Upright sprites take the plain copy. For the turned ones the null centre makes SDL
            // rotate about the middle of dst, so the position needs no correction.
            if (p.rotation == 0)
                SDL_RenderCopyF(r, sheet, &src, &dst);
            else
                SDL_RenderCopyExF(r, sheet, &src, &dst, p.rotation, nullptr, SDL_FLIP_NONE);
        }
        // Labels go last to lie over the sprites.
        for (size_t k = 0; k < labels.size(); ++k) SDL_RenderCopyF(r, labels[k], nullptr, &labelRects[k]);
        SDL_RenderPresent(r);
        benchmark::ClobberMemory();
    }
    for (SDL_Texture* t : labels) SDL_DestroyTexture(t);
    SDL_DestroyTexture(sheet);
    // The font has to be closed before TTF_Quit, which balances the TTF_Init above.
    TTF_CloseFont(font);
    TTF_Quit();
}

BENCHMARK(BM_EngineFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StraightToSdlFrame)->Unit(benchmark::kMicrosecond);

// Keeps each benchmark's time per frame for the ratio.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    // Keeps only measured runs, not aggregates or failed ones, then passes everything on so the
    // console table still prints. The stored time is per iteration in the benchmark's own unit,
    // microseconds here.
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs)
            if (run.run_type == Run::RT_Iteration && !run.error_occurred)
                times[run.benchmark_name()] = run.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> times;
};

}  // namespace

int main(int argc, char** argv) {
    // The disk, installed as every host installs it.
    engine::files::installFileSystem(&engine::files::diskFileSystem());
    benchmark::Initialize(&argc, argv);
    engine::render::setActive(&engine::render::sdl::HeadlessScreen::get().renderer());
    makePackage();
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // The keys must equal the registered benchmark names. A benchmark that was filtered out or
    // failed has no entry, so the lookup yields 0 and the check below skips the summary.
    const double engineTime = reporter.times["BM_EngineFrame"];
    const double sdlTime = reporter.times["BM_StraightToSdlFrame"];
    if (engineTime > 0 && sdlTime > 0) {
        // One frame at 60 a second, about 16667, in the same unit as the reported times; changing
        // the Unit on the registrations would make the percentage wrong.
        const double budget = 1e6 / 60.0;  // microseconds
        std::printf("engine frame %.1f us = %.1f%% of the 16.7 ms budget; straight to SDL %.1f us; ratio %.2fx "
                    "(target <= 1.30x)\n",
                    engineTime, 100.0 * engineTime / budget, sdlTime, engineTime / sdlTime);
    }
    engine::Director::get().reset();
    engine::render::ShutdownRendering();
    engine::render::sdl::HeadlessScreen::shutdown();
    std::error_code ec;
    // The error_code overload keeps a failed delete from throwing at exit.
    std::filesystem::remove_all(g_package, ec);
    benchmark::Shutdown();
    return 0;
}
