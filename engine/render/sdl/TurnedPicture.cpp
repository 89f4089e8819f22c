#include "engine/render/sdl/TurnedPicture.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

namespace engine::render::sdl {

namespace {

constexpr int kFrac = 16;
constexpr float kOne = static_cast<float>(1 << kFrac);

// 255 * 2^16 / a, so un-premultiplying is a multiply and a shift.
const std::array<uint32_t, 256>& reciprocals() {
    static const std::array<uint32_t, 256> table = [] {
        std::array<uint32_t, 256> t{};
        for (uint32_t a = 1; a < 256; ++a) t[a] = (255u << 16) / a;
        return t;
    }();
    return table;
}

// One texel premultiplied by its alpha (channels 0..255).
struct Premul {
    uint32_t a, r, g, b;
};

inline Premul premultiply(uint32_t v) {
    const uint32_t a = v >> 24;
    // x * a / 255, rounded, without a division.
    auto mul = [a](uint32_t c) {
        const uint32_t t = c * a + 128;
        return (t + (t >> 8)) >> 8;
    };
    return {a, mul((v >> 16) & 0xFF), mul((v >> 8) & 0xFF), mul(v & 0xFF)};
}

// The interval of x where start + x * step lies inside (lo, hi), intersected with [from, to).
void clampSpan(float start, float step, float lo, float hi, int& from, int& to) {
    if (std::fabs(step) < 1e-9f) {
        if (start <= lo || start >= hi) to = from;
        return;
    }
    float a = (lo - start) / step, b = (hi - start) / step;
    if (a > b) std::swap(a, b);
    // A nearly flat step puts the ends far away; keep them where an int holds them.
    a = std::clamp(a, -1e6f, 1e6f);
    b = std::clamp(b, -1e6f, 1e6f);
    from = std::max(from, static_cast<int>(std::floor(a)));
    to = std::min(to, static_cast<int>(std::ceil(b)) + 1);
}

}  // namespace

SDL_Rect TurnedBox(SDL_FPoint origin, SDL_FPoint ew, SDL_FPoint eh, const SDL_Rect& bounds) {
    const float xs[4] = {origin.x, origin.x + ew.x, origin.x + eh.x, origin.x + ew.x + eh.x};
    const float ys[4] = {origin.y, origin.y + ew.y, origin.y + eh.y, origin.y + ew.y + eh.y};
    const int x0 = std::max(bounds.x, static_cast<int>(std::floor(*std::min_element(xs, xs + 4))) - 1);
    const int y0 = std::max(bounds.y, static_cast<int>(std::floor(*std::min_element(ys, ys + 4))) - 1);
    const int x1 = std::min(bounds.x + bounds.w, static_cast<int>(std::ceil(*std::max_element(xs, xs + 4))) + 1);
    const int y1 = std::min(bounds.y + bounds.h, static_cast<int>(std::ceil(*std::max_element(ys, ys + 4))) + 1);
    if (x1 <= x0 || y1 <= y0) return {0, 0, 0, 0};
    return {x0, y0, x1 - x0, y1 - y0};
}

void ResampleTurned(const TurnSource& src, SDL_FPoint origin, SDL_FPoint ew, SDL_FPoint eh, const SDL_Rect& box,
                    uint32_t* out, int outPitch) {
    const float det = ew.x * eh.y - eh.x * ew.y;
    if (std::fabs(det) < 1e-6f) {
        for (int y = 0; y < box.h; ++y) std::memset(out + y * outPitch, 0, sizeof(uint32_t) * box.w);
        return;
    }
    const float sw = static_cast<float>(src.x1 - src.x0), sh = static_cast<float>(src.y1 - src.y0);
    // Screen -> (s, t) in the unit square, then -> texel coordinates.
    const float dsdx = eh.y / det, dsdy = -eh.x / det;
    const float dtdx = -ew.y / det, dtdy = ew.x / det;
    const float su = src.flipX ? -sw : sw, sv = src.flipY ? -sh : sh;
    const float u0 = static_cast<float>(src.flipX ? src.x1 : src.x0);
    const float v0 = static_cast<float>(src.flipY ? src.y1 : src.y0);
    const float dudx = su * dsdx;
    const float dvdx = sv * dtdx;
    // Texel centres sit at +0.5: sample position minus half a texel.
    const float px = static_cast<float>(box.x) + 0.5f - origin.x;
    const float py0 = static_cast<float>(box.y) + 0.5f - origin.y;
    const auto& recip = reciprocals();
    const int32_t stepU = static_cast<int32_t>(std::lround(dudx * kOne));
    const int32_t stepV = static_cast<int32_t>(std::lround(dvdx * kOne));

    for (int row = 0; row < box.h; ++row) {
        uint32_t* o = out + row * outPitch;
        const float py = py0 + static_cast<float>(row);
        const float s = dsdx * px + dsdy * py, t = dtdx * px + dtdy * py;
        const float uStart = u0 + su * s - 0.5f;
        const float vStart = v0 + sv * t - 0.5f;
        // Only where a tap can touch the rectangle: (x0 - 1, x1) in texel space.
        int from = 0, to = box.w;
        clampSpan(uStart, dudx, static_cast<float>(src.x0) - 1.0f, static_cast<float>(src.x1), from, to);
        clampSpan(vStart, dvdx, static_cast<float>(src.y0) - 1.0f, static_cast<float>(src.y1), from, to);
        from = std::clamp(from, 0, box.w);
        to = std::clamp(to, from, box.w);
        std::memset(o, 0, sizeof(uint32_t) * static_cast<size_t>(from));
        std::memset(o + to, 0, sizeof(uint32_t) * static_cast<size_t>(box.w - to));
        int32_t fu = static_cast<int32_t>(std::lround((uStart + dudx * static_cast<float>(from)) * kOne));
        int32_t fv = static_cast<int32_t>(std::lround((vStart + dvdx * static_cast<float>(from)) * kOne));
        for (int x = from; x < to; ++x, fu += stepU, fv += stepV) {
            const int iu = fu >> kFrac, iv = fv >> kFrac;
            const uint32_t wu = (static_cast<uint32_t>(fu) >> (kFrac - 8)) & 0xFF;
            const uint32_t wv = (static_cast<uint32_t>(fv) >> (kFrac - 8)) & 0xFF;
            const bool inU0 = iu >= src.x0 && iu < src.x1, inU1 = iu + 1 >= src.x0 && iu + 1 < src.x1;
            const bool inV0 = iv >= src.y0 && iv < src.y1, inV1 = iv + 1 >= src.y0 && iv + 1 < src.y1;
            const ptrdiff_t r0 = static_cast<ptrdiff_t>(iv) * src.pitch + iu, r1 = r0 + src.pitch;
            const uint32_t t00 = inU0 && inV0 ? src.pixels[r0] : 0;
            const uint32_t t10 = inU1 && inV0 ? src.pixels[r0 + 1] : 0;
            const uint32_t t01 = inU0 && inV1 ? src.pixels[r1] : 0;
            const uint32_t t11 = inU1 && inV1 ? src.pixels[r1 + 1] : 0;
            if ((t00 | t10 | t01 | t11) >> 24 == 0) {
                o[x] = 0;
                continue;
            }
            const uint32_t w00 = (256 - wu) * (256 - wv), w10 = wu * (256 - wv), w01 = (256 - wu) * wv, w11 = wu * wv;
            const Premul p00 = premultiply(t00), p10 = premultiply(t10), p01 = premultiply(t01), p11 = premultiply(t11);
            const uint32_t a = (p00.a * w00 + p10.a * w10 + p01.a * w01 + p11.a * w11 + 32768) >> 16;
            if (a == 0) {
                o[x] = 0;
                continue;
            }
            const uint32_t r = (p00.r * w00 + p10.r * w10 + p01.r * w01 + p11.r * w11 + 32768) >> 16;
            const uint32_t g = (p00.g * w00 + p10.g * w10 + p01.g * w01 + p11.g * w11 + 32768) >> 16;
            const uint32_t b = (p00.b * w00 + p10.b * w10 + p01.b * w01 + p11.b * w11 + 32768) >> 16;
            const uint32_t k = recip[a];
            o[x] = (a << 24) | (std::min(255u, (r * k) >> 16) << 16) | (std::min(255u, (g * k) >> 16) << 8) |
                   std::min(255u, (b * k) >> 16);
        }
    }
}

}  // namespace engine::render::sdl
