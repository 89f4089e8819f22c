#pragma once
// The "naive SDL" side of the frame benchmarks: a frame's draws recorded from the
// engine's walk of the tree, then sent straight to SDL every frame — full-size
// pictures, every draw blended, turned pictures through SDL_RenderCopyEx, fills as
// geometry, key caps one by one — as the engine drew before it had its own paths.
#include <SDL.h>
#include <SDL_image.h>
#include <benchmark/benchmark.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/render/sdl/SdlTextures.h"

namespace bench {

// One draw as SDL sees it.
struct NaiveDraw {
    bool fill = false;
    std::string path;                    // "" for label pictures
    engine::Texture* texture = nullptr;  // the label's picture
    SDL_Rect src{};
    SDL_FRect dst{};
    double angle = 0;
    bool flipX = false, flipY = false;
    engine::Color4B tint;
    std::vector<SDL_Vertex> polygon;     // a fill, in output pixels
    bool spins = false;                  // the back light turns 0.75 degrees a frame
};

// Walks the scene like the renderer and keeps each draw's rectangle and angle on
// an output of w x h pixels.
class NaiveRecorder : public engine::render::Renderer {
public:
    NaiveRecorder(int w, int h) : sx_(static_cast<float>(w) / 540.0f), sy_(static_cast<float>(h) / 960.0f) {}
    std::vector<NaiveDraw> draws;
    SDL_FPoint out(engine::Vec2 p) const { return {p.x * sx_, (960 - p.y) * sy_}; }
    void drawTexture(engine::Texture& texture, const engine::Rect& src, const engine::Rect& dst,
                     const engine::AffineTransform& world, engine::Color4B tint, bool flipX, bool flipY) override {
        const SDL_FPoint o = out(world.apply({dst.x, dst.y + dst.height}));
        const SDL_FPoint r = out(world.apply({dst.x + dst.width, dst.y + dst.height}));
        const SDL_FPoint b = out(world.apply({dst.x, dst.y}));
        const float ex = r.x - o.x, ey = r.y - o.y, hx = b.x - o.x, hy = b.y - o.y;
        const float w = std::sqrt(ex * ex + ey * ey), h = std::sqrt(hx * hx + hy * hy);
        const float cx = o.x + (ex + hx) / 2, cy = o.y + (ey + hy) / 2;
        NaiveDraw d;
        d.path = texture.getPath();
        d.texture = &texture;
        d.src = {static_cast<int>(src.x), static_cast<int>(src.y), static_cast<int>(src.width),
                 static_cast<int>(src.height)};
        d.dst = {cx - w / 2, cy - h / 2, w, h};
        d.angle = std::atan2(ey, ex) * 180.0 / M_PI;
        d.flipX = flipX;
        d.flipY = flipY;
        d.tint = tint;
        d.spins = d.path.find("back_light") != std::string::npos;
        draws.push_back(d);
    }
    void fillPolygon(const std::vector<engine::Vec2>& points, const engine::AffineTransform& world,
                     engine::Color4B color) override {
        NaiveDraw d;
        d.fill = true;
        for (const engine::Vec2& p : points)
            d.polygon.push_back(SDL_Vertex{out(world.apply(p)), {color.r, color.g, color.b, color.a}, {0, 0}});
        draws.push_back(d);
    }
    bool captureScene(const std::string&) override { return false; }
    // Composite caches (the keyboard's panel) draw their parts here.
    bool drawsComposites() const override { return false; }
    void record() { renderFrame(true); }

protected:
    void beginFrame() override {}
    void endFrame() override {}
    void pushClip(const engine::Rect&) override {}
    void popClip() override {}
    void fillScreen(engine::Color4B c) override {
        fillPolygon({{0, 0}, {540, 0}, {540, 960}, {0, 960}}, engine::AffineTransform::identity(), c);
    }

private:
    float sx_, sy_;
};

// Every frame of the benchmark: the recorded draws sent straight to SDL, each
// picture uploaded whole once beforehand in the screen's own pixel layout.
inline void naiveSdlFrames(benchmark::State& state, SDL_Renderer* r, std::vector<NaiveDraw> draws) {
    std::map<std::string, SDL_Texture*> full;
    for (const NaiveDraw& d : draws) {
        if (d.fill || d.path.empty() || full.count(d.path)) continue;
        SDL_Surface* loaded = IMG_Load(d.path.c_str());
        if (!loaded) continue;
        SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(loaded);
        SDL_Texture* t = SDL_CreateTextureFromSurface(r, s);
        SDL_FreeSurface(s);
        SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
        full[d.path] = t;
    }
    for (auto _ : state) {
        SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
        SDL_RenderClear(r);
        for (NaiveDraw& d : draws) {
            if (d.fill) {
                SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
                std::vector<int> indices;
                for (int i = 1; i + 1 < static_cast<int>(d.polygon.size()); ++i) indices.insert(indices.end(), {0, i, i + 1});
                SDL_RenderGeometry(r, nullptr, d.polygon.data(), static_cast<int>(d.polygon.size()), indices.data(),
                                   static_cast<int>(indices.size()));
                continue;
            }
            SDL_Texture* t = d.path.empty() ? engine::SdlTextures::textureFor(*d.texture, r) : full[d.path];
            if (!t) continue;
            if (d.spins) d.angle += 0.75;
            SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
            SDL_SetTextureColorMod(t, d.tint.r, d.tint.g, d.tint.b);
            SDL_SetTextureAlphaMod(t, d.tint.a);
            if (std::fabs(d.angle) < 0.01 && !d.flipX && !d.flipY)
                SDL_RenderCopyF(r, t, &d.src, &d.dst);
            else
                SDL_RenderCopyExF(r, t, &d.src, &d.dst, d.angle, nullptr,
                                  static_cast<SDL_RendererFlip>((d.flipX ? SDL_FLIP_HORIZONTAL : 0) |
                                                                (d.flipY ? SDL_FLIP_VERTICAL : 0)));
        }
        SDL_RenderPresent(r);
        benchmark::ClobberMemory();
    }
    for (auto& [path, t] : full) SDL_DestroyTexture(t);
}

}  // namespace bench
