#include "engine/render/sdl/TurnedPicture.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace engine::render::sdl {

namespace {

// Texel positions are 16.16 fixed point. Position 3.25 is 212992: shifted right by 16 it gives
// texel 3, and the next eight bits give 64, a quarter of 256, as the blend weight.
constexpr int kFrac = 16;
constexpr float kOne = static_cast<float>(1 << kFrac);

// 255 * 2^16 / a, so un-premultiplying is a multiply and a shift.
const std::array<uint32_t, 256>& reciprocals() {
    // Built on first use. Entry 0 stays 0 and is not read, since store() returns early for zero
    // alpha. For a = 128 the entry is 130560, so a premultiplied 64 becomes 64 * 130560 >> 16 =
    // 127.
    static const std::array<uint32_t, 256> table = [] {
        std::array<uint32_t, 256> t{};
        for (uint32_t a = 1; a < 256; ++a) t[a] = (255u << 16) / a;
        return t;
    }();
    return table;
}

// (a * (256 - w) + b * w) / 256 on all four channels at once.
inline uint32_t lerp(uint32_t a, uint32_t b, uint32_t w) {
    const uint32_t iw = 256 - w;
    const uint32_t rb = (((a & 0x00FF00FFu) * iw + (b & 0x00FF00FFu) * w) >> 8) & 0x00FF00FFu;
    const uint32_t ag = (((a >> 8) & 0x00FF00FFu) * iw + ((b >> 8) & 0x00FF00FFu) * w) & 0xFF00FF00u;
    return rb | ag;
}

#if defined(__SSE2__)
// The bilinear sample below, left in 16-bit lanes (0..255 each, blue, green,
// red, alpha) for a caller that goes on computing with it. First the column
// of the two taps on the left in lanes 0..3 and on the right in 4..7, weighed
// across; their sum over 256 is the sample.
inline __m128i weighedTaps(const uint32_t* p, int W, uint32_t wu, uint32_t wv) {
    // No lane overflows, as the weights sum to 256.
    const __m128i zero = _mm_setzero_si128();
    const __m128i top = _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(p)), zero);
    const __m128i bottom = _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(p + W)), zero);
    const __m128i down = _mm_set1_epi16(static_cast<short>(wv)), up = _mm_set1_epi16(static_cast<short>(256 - wv));
    const __m128i column = _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(top, up), _mm_mullo_epi16(bottom, down)), 8);
    const __m128i across = _mm_unpacklo_epi64(_mm_set1_epi16(static_cast<short>(256 - wu)),
                                              _mm_set1_epi16(static_cast<short>(wu)));
    return _mm_mullo_epi16(column, across);
}

inline __m128i bilinear16(const uint32_t* p, int W, uint32_t wu, uint32_t wv) {
    const __m128i weighted = weighedTaps(p, W, wu, wv);
    return _mm_srli_epi16(_mm_add_epi16(weighted, _mm_srli_si128(weighted, 8)), 8);
}

// Two samples at once, a's in lanes 0..3 and b's in 4..7.
inline __m128i bilinear16x2(const uint32_t* a, uint32_t wua, uint32_t wva, const uint32_t* b, uint32_t wub,
                            uint32_t wvb, int W) {
    const __m128i wa = weighedTaps(a, W, wua, wva), wb = weighedTaps(b, W, wub, wvb);
    return _mm_srli_epi16(_mm_add_epi16(_mm_unpacklo_epi64(wa, wb), _mm_unpackhi_epi64(wa, wb)), 8);
}
#endif

// The bilinear sample of the 2 x 2 texels at p (row pitch W), weights in 1/256:
// exactly lerp(lerp(t00, t10, wu), lerp(t01, t11, wu), wv).
inline uint32_t bilinear(const uint32_t* p, int W, uint32_t wu, uint32_t wv) {
#if defined(__SSE2__)
    return static_cast<uint32_t>(_mm_cvtsi128_si32(_mm_packus_epi16(bilinear16(p, W, wu, wv), _mm_setzero_si128())));
#else
    return lerp(lerp(p[0], p[1], wu), lerp(p[W], p[W + 1], wu), wv);
#endif
}

// The interval of x where start + x * step lies inside (lo, hi), intersected with [from, to).
void clampSpan(float start, float step, float lo, float hi, int& from, int& to) {
    // With no step the position is the same for the whole row, so the span is either kept as it is
    // or emptied.
    if (std::fabs(step) < 1e-9f) {
        if (start <= lo || start >= hi) to = from;
        return;
    }
    // With start -3.5, step 0.5 and limits -1 and 8 the ends are 5 and 23, giving the half-open
    // span [5, 24). A negative step yields them in reverse, hence the swap.
    float a = (lo - start) / step, b = (hi - start) / step;
    if (a > b) std::swap(a, b);
    // A nearly flat step puts the ends far away; keep them where an int holds them.
    a = std::clamp(a, -1e6f, 1e6f);
    b = std::clamp(b, -1e6f, 1e6f);
    // Rounding outwards may take in a pixel too many at either end but loses none. The span can
    // also come out with `from` past `to`, which the caller has to clamp.
    from = std::max(from, static_cast<int>(std::floor(a)));
    to = std::min(to, static_cast<int>(std::ceil(b)) + 1);
}

}  // namespace

SDL_Rect TurnedBox(SDL_FPoint origin, SDL_FPoint ew, SDL_FPoint eh, const SDL_Rect& bounds) {
    const float xs[4] = {origin.x, origin.x + ew.x, origin.x + eh.x, origin.x + ew.x + eh.x};
    const float ys[4] = {origin.y, origin.y + ew.y, origin.y + eh.y, origin.y + ew.y + eh.y};
    // One spare pixel on each side leaves room for the soft rim. Corners from 10.2 to 19.7 give 9
    // up to 21, a width of 12, if the bounds allow it.
    const int x0 = std::max(bounds.x, static_cast<int>(std::floor(*std::min_element(xs, xs + 4))) - 1);
    const int y0 = std::max(bounds.y, static_cast<int>(std::floor(*std::min_element(ys, ys + 4))) - 1);
    const int x1 = std::min(bounds.x + bounds.w, static_cast<int>(std::ceil(*std::max_element(xs, xs + 4))) + 1);
    const int y1 = std::min(bounds.y + bounds.h, static_cast<int>(std::ceil(*std::max_element(ys, ys + 4))) + 1);
    if (x1 <= x0 || y1 <= y0) return {0, 0, 0, 0};
    return {x0, y0, x1 - x0, y1 - y0};
}

void Premultiply(const uint32_t* pixels, int pitch, const SDL_Rect& rect, uint32_t* out) {
    for (int y = 0; y < rect.h; ++y) {
        // The pitch counts pixels, not bytes. The output is packed with rect.w pixels to a row, as
        // TurnSource expects.
        const uint32_t* in = pixels + static_cast<ptrdiff_t>(rect.y + y) * pitch + rect.x;
        uint32_t* o = out + static_cast<ptrdiff_t>(y) * rect.w;
        for (int x = 0; x < rect.w; ++x) {
            const uint32_t v = in[x], a = v >> 24;
            if (a == 255) {
                o[x] = v;
                continue;
            }
            // c * a / 255, rounded, on red and blue together, then green.
            uint32_t rb = (v & 0x00FF00FFu) * a + 0x00800080u;
            // Adding the high byte back before the shift divides by 255 without a division. For c
            // = 200 and a = 128: 25600 + 128 = 25728, plus 100 is 25828, and >> 8 gives 100. The
            // sum stays below 65536, so red and blue do not disturb each other.
            rb = ((rb + ((rb >> 8) & 0x00FF00FFu)) >> 8) & 0x00FF00FFu;
            uint32_t g = ((v >> 8) & 0xFFu) * a + 0x80u;
            g = ((g + (g >> 8)) >> 8) & 0xFFu;
            o[x] = (a << 24) | rb | (g << 8);
        }
    }
}

namespace {

// Walks the screen pixels of `box` row by row, mapping each back into the
// picture (bilinear on premultiplied texels). `sink` gets
//   sink.row(row)                   at the start of each row,
//   sink.outside(x0, x1)            for pixels no tap reaches,
//   sink.put(x, premultiplied)      for the others (0 where all taps are clear),
//   sink.sample(x, taps, W, wu, wv) instead where all four taps lie inside:
//                                   put(x, bilinear(taps, W, wu, wv)) or the same, fused.
template <class Sink>
void WalkTurned(const TurnSource& src, SDL_FPoint origin, SDL_FPoint ew, SDL_FPoint eh, const SDL_Rect& box,
                Sink& sink) {
    const float det = ew.x * eh.y - eh.x * ew.y;
    if (std::fabs(det) < 1e-6f || src.width <= 0 || src.height <= 0) {
        for (int y = 0; y < box.h; ++y) {
            sink.row(y);
            sink.outside(0, box.w);
        }
        return;
    }
    const int W = src.width, H = src.height;
    const float sw = static_cast<float>(W), sh = static_cast<float>(H);
    // Screen -> (s, t) in the unit square, then -> texel coordinates.
    const float dsdx = eh.y / det, dsdy = -eh.x / det;
    const float dtdx = -ew.y / det, dtdy = ew.x / det;
    const float su = src.flipX ? -sw : sw, sv = src.flipY ? -sh : sh;
    const float u0 = src.flipX ? sw : 0.0f, v0 = src.flipY ? sh : 0.0f;
    const float dudx = su * dsdx, dvdx = sv * dtdx;
    const float px = static_cast<float>(box.x) + 0.5f - origin.x;
    const float py0 = static_cast<float>(box.y) + 0.5f - origin.y;
    const int32_t stepU = static_cast<int32_t>(std::lround(dudx * kOne));
    const int32_t stepV = static_cast<int32_t>(std::lround(dvdx * kOne));
    const uint32_t* pix = src.pixels;
    // A texel, transparent outside the rectangle.
    auto texel = [&](int x, int y) -> uint32_t {
        return x >= 0 && x < W && y >= 0 && y < H ? pix[static_cast<ptrdiff_t>(y) * W + x] : 0u;
    };

    for (int row = 0; row < box.h; ++row) {
        sink.row(row);
        const float py = py0 + static_cast<float>(row);
        const float s = dsdx * px + dsdy * py, t = dtdx * px + dtdy * py;
        // Sample positions minus half a texel: texel centres sit at +0.5.
        const float uStart = u0 + su * s - 0.5f;
        const float vStart = v0 + sv * t - 0.5f;
        // Where a tap can touch the rectangle, and inside that where all four do.
        int from = 0, to = box.w;
        clampSpan(uStart, dudx, -1.0f, sw, from, to);
        clampSpan(vStart, dvdx, -1.0f, sh, from, to);
        from = std::clamp(from, 0, box.w);
        to = std::clamp(to, from, box.w);
        int inFrom = from, inTo = to;
        clampSpan(uStart, dudx, 0.0f, sw - 1.0f, inFrom, inTo);
        clampSpan(vStart, dvdx, 0.0f, sh - 1.0f, inFrom, inTo);
        inFrom = std::clamp(inFrom, from, to);
        inTo = std::clamp(inTo, inFrom, to);
        sink.outside(0, from);
        sink.outside(to, box.w);
        int32_t fu = static_cast<int32_t>(std::lround((uStart + dudx * static_cast<float>(from)) * kOne));
        int32_t fv = static_cast<int32_t>(std::lround((vStart + dvdx * static_cast<float>(from)) * kOne));
        // The float estimate, made exact in the fixed-point steps the loop takes:
        // the positions are linear in x, so both ends inside means all between are.
        auto inside = [&](int x) {
            const int32_t u = fu + (x - from) * stepU, v = fv + (x - from) * stepV;
            const int iu = u >> kFrac, iv = v >> kFrac;
            return iu >= 0 && iu + 1 < W && iv >= 0 && iv + 1 < H;
        };
        while (inFrom < inTo && !inside(inFrom)) ++inFrom;
        while (inTo > inFrom && !inside(inTo - 1)) --inTo;
        auto edge = [&](int x) {
            const int iu = fu >> kFrac, iv = fv >> kFrac;
            const uint32_t wu = (static_cast<uint32_t>(fu) >> (kFrac - 8)) & 0xFF;
            const uint32_t wv = (static_cast<uint32_t>(fv) >> (kFrac - 8)) & 0xFF;
            const uint32_t t00 = texel(iu, iv), t10 = texel(iu + 1, iv);
            const uint32_t t01 = texel(iu, iv + 1), t11 = texel(iu + 1, iv + 1);
            sink.put(x, lerp(lerp(t00, t10, wu), lerp(t01, t11, wu), wv));
            fu += stepU;
            fv += stepV;
        };
        int x = from;
        for (; x < inFrom; ++x) edge(x);
        // Inside: all four taps lie in the rectangle, no checks.
        if constexpr (requires { sink.sample2(x, pix, 0u, 0u, pix, 0u, 0u, W); }) {
            for (; x + 1 < inTo; x += 2) {
                const uint32_t* a = pix + static_cast<ptrdiff_t>(fv >> kFrac) * W + (fu >> kFrac);
                const uint32_t wua = (static_cast<uint32_t>(fu) >> (kFrac - 8)) & 0xFF;
                const uint32_t wva = (static_cast<uint32_t>(fv) >> (kFrac - 8)) & 0xFF;
                fu += stepU;
                fv += stepV;
                const uint32_t* b = pix + static_cast<ptrdiff_t>(fv >> kFrac) * W + (fu >> kFrac);
                const uint32_t wub = (static_cast<uint32_t>(fu) >> (kFrac - 8)) & 0xFF;
                const uint32_t wvb = (static_cast<uint32_t>(fv) >> (kFrac - 8)) & 0xFF;
                fu += stepU;
                fv += stepV;
                const bool clearA = (a[0] | a[1] | a[W] | a[W + 1]) == 0;
                const bool clearB = (b[0] | b[1] | b[W] | b[W + 1]) == 0;
                if (clearA && clearB) {
                    sink.put(x, 0);
                    sink.put(x + 1, 0);
                } else if (clearA) {
                    sink.put(x, 0);
                    sink.sample(x + 1, b, W, wub, wvb);
                } else if (clearB) {
                    sink.sample(x, a, W, wua, wva);
                    sink.put(x + 1, 0);
                } else {
                    sink.sample2(x, a, wua, wva, b, wub, wvb, W);
                }
            }
        }
        for (; x < inTo; ++x, fu += stepU, fv += stepV) {
            const uint32_t* p = pix + static_cast<ptrdiff_t>(fv >> kFrac) * W + (fu >> kFrac);
            if ((p[0] | p[1] | p[W] | p[W + 1]) == 0) {
                sink.put(x, 0);
                continue;
            }
            const uint32_t wu = (static_cast<uint32_t>(fu) >> (kFrac - 8)) & 0xFF;
            const uint32_t wv = (static_cast<uint32_t>(fv) >> (kFrac - 8)) & 0xFF;
            sink.sample(x, p, W, wu, wv);
        }
        for (; x < to; ++x) edge(x);
    }
}

// Writes straight alpha into a scratch picture (blended by SDL afterwards).
struct StraightSink {
    uint32_t* out;
    int pitch;
    uint32_t* line = nullptr;
    const std::array<uint32_t, 256>& recip = reciprocals();
    void row(int y) { line = out + static_cast<ptrdiff_t>(y) * pitch; }
    void outside(int x0, int x1) {
        if (x1 > x0) std::memset(line + x0, 0, sizeof(uint32_t) * static_cast<size_t>(x1 - x0));
    }
    void put(int x, uint32_t p) {
        const uint32_t a = p >> 24;
        if (a == 0) {
            line[x] = 0;
            return;
        }
        if (a == 255) {
            line[x] = p;
            return;
        }
        const uint32_t k = recip[a];
        line[x] = (a << 24) | (std::min(255u, (((p >> 16) & 0xFF) * k) >> 16) << 16) |
                  (std::min(255u, (((p >> 8) & 0xFF) * k) >> 16) << 8) | std::min(255u, ((p & 0xFF) * k) >> 16);
    }
    void sample(int x, const uint32_t* p, int W, uint32_t wu, uint32_t wv) { put(x, bilinear(p, W, wu, wv)); }
};

// x * m / 255 on the four channels of a premultiplied pixel, rounded.
inline uint32_t scale4(uint32_t p, uint32_t m) {
    uint32_t rb = (p & 0x00FF00FFu) * m + 0x00800080u;
    rb = ((rb + ((rb >> 8) & 0x00FF00FFu)) >> 8) & 0x00FF00FFu;
    uint32_t ag = ((p >> 8) & 0x00FF00FFu) * m + 0x00800080u;
    ag = (ag + ((ag >> 8) & 0x00FF00FFu)) & 0xFF00FF00u;
    return rb | ag;
}

// x * m >> 8 on the four channels at once.
inline uint32_t mul255(uint32_t p, uint32_t m) {
    const uint32_t rb = (((p & 0x00FF00FFu) * m) >> 8) & 0x00FF00FFu;
    const uint32_t ag = (((p >> 8) & 0x00FF00FFu) * m) & 0xFF00FF00u;
    return rb | ag;
}

// Blends the premultiplied samples over the destination in place: what SDL's
// blend of the straight scratch picture would give, in one pass and without the
// round trip through straight alpha.
template <bool kTinted>
struct OverSink {
    uint32_t* out;
    int pitch;
    uint32_t tintR, tintG, tintB, tintA;
    uint32_t* line = nullptr;
    void row(int y) { line = out + static_cast<ptrdiff_t>(y) * pitch; }
    void outside(int, int) {}
    void put(int x, uint32_t p) {
        if constexpr (kTinted) {
            // Colour modulation on the colour channels, alpha modulation on all four.
            const uint32_t a = scale4(p, tintA);
            p = (a & 0xFF000000u) | ((((a >> 16) & 0xFF) * tintR + 127) / 255) << 16 |
                ((((a >> 8) & 0xFF) * tintG + 127) / 255) << 8 | (((a & 0xFF) * tintB + 127) / 255);
        }
        const uint32_t a = p >> 24;
        if (a == 0) return;
        if (a == 255) {
            line[x] = p;
            return;
        }
        // Premultiplied over, rounded exactly as SDL's own blend rounds
        // ((s * a >> 8) + (d * (255 - a) >> 8) per channel, with s * a = 255 * p),
        // so both paths look alike. No lane carries: each sum stays within 255.
#if defined(__SSE2__)
        over(x, _mm_unpacklo_epi8(_mm_cvtsi32_si128(static_cast<int>(p)), _mm_setzero_si128()), a);
#else
        line[x] = mul255(p, 255) + mul255(line[x], 255 - a);
#endif
    }
    void sample(int x, const uint32_t* p, int W, uint32_t wu, uint32_t wv) {
#if defined(__SSE2__)
        if constexpr (!kTinted) {
            // The sample stays in 16-bit lanes from the taps to the blend.
            const __m128i s = bilinear16(p, W, wu, wv);
            finish(x, s, static_cast<uint32_t>(_mm_extract_epi16(s, 3)));
            return;
        }
#endif
        put(x, bilinear(p, W, wu, wv));
    }
#if defined(__SSE2__)
    // The samples at x and x + 1 (see bilinear16x2), blended together where
    // both are partly clear, as the two single blends would.
    void sample2(int x, const uint32_t* a, uint32_t wua, uint32_t wva, const uint32_t* b, uint32_t wub, uint32_t wvb,
                 int W) requires(!kTinted) {
        const __m128i s = bilinear16x2(a, wua, wva, b, wub, wvb, W);
        const uint32_t aa = static_cast<uint32_t>(_mm_extract_epi16(s, 3));
        const uint32_t ab = static_cast<uint32_t>(_mm_extract_epi16(s, 7));
        if (aa - 1 < 254 && ab - 1 < 254) {
            const __m128i zero = _mm_setzero_si128();
            __m128i* at = reinterpret_cast<__m128i*>(line + x);
            const __m128i dst = _mm_unpacklo_epi8(_mm_loadl_epi64(at), zero);
            const __m128i alpha = _mm_shufflehi_epi16(_mm_shufflelo_epi16(s, 0xFF), 0xFF);
            const __m128i keep = _mm_sub_epi16(_mm_set1_epi16(255), alpha);
            const __m128i sum = _mm_add_epi16(_mm_subs_epu16(s, _mm_set1_epi16(1)),
                                              _mm_srli_epi16(_mm_mullo_epi16(dst, keep), 8));
            _mm_storel_epi64(at, _mm_packus_epi16(sum, zero));
            return;
        }
        finish(x, s, aa);
        finish(x + 1, _mm_srli_si128(s, 8), ab);
    }
    void finish(int x, __m128i s, uint32_t a) {
        if (a == 0) return;
        if (a == 255) {
            line[x] = static_cast<uint32_t>(_mm_cvtsi128_si32(_mm_packus_epi16(s, _mm_setzero_si128())));
            return;
        }
        over(x, s, a);
    }
    // src (16-bit lanes) over line[x], for 0 < a < 255. s * 255 >> 8 is s - 1
    // for every s in 1..255 and 0 for 0: a saturating subtract.
    void over(int x, __m128i src, uint32_t a) {
        const __m128i zero = _mm_setzero_si128();
        const __m128i dst = _mm_unpacklo_epi8(_mm_cvtsi32_si128(static_cast<int>(line[x])), zero);
        const __m128i sum = _mm_add_epi16(_mm_subs_epu16(src, _mm_set1_epi16(1)),
                                          _mm_srli_epi16(_mm_mullo_epi16(dst, _mm_set1_epi16(static_cast<short>(255 - a))), 8));
        line[x] = static_cast<uint32_t>(_mm_cvtsi128_si32(_mm_packus_epi16(sum, zero)));
    }
#endif
};

}  // namespace

void ResampleTurned(const TurnSource& src, SDL_FPoint origin, SDL_FPoint ew, SDL_FPoint eh, const SDL_Rect& box,
                    uint32_t* out, int outPitch) {
    StraightSink sink{out, outPitch};
    WalkTurned(src, origin, ew, eh, box, sink);
}

void BlendTurned(const TurnSource& src, SDL_FPoint origin, SDL_FPoint ew, SDL_FPoint eh, const SDL_Rect& box,
                 uint32_t* dst, int dstPitch, SDL_Color tint) {
    uint32_t* corner = dst + static_cast<ptrdiff_t>(box.y) * dstPitch + box.x;
    if (tint.r == 255 && tint.g == 255 && tint.b == 255 && tint.a == 255) {
        OverSink<false> sink{corner, dstPitch, 255, 255, 255, 255};
        WalkTurned(src, origin, ew, eh, box, sink);
    } else {
        OverSink<true> sink{corner, dstPitch, tint.r, tint.g, tint.b, tint.a};
        WalkTurned(src, origin, ew, eh, box, sink);
    }
}

}  // namespace engine::render::sdl
