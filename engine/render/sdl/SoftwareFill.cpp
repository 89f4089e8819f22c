/*
 * Scales each stored channel by the inverse alpha and adds the colour's share, worked out once per
 * call. Where SSE2 is available it takes four pixels at a time, and a scalar loop finishes each
 * row with the same rounding, so both give identical pixels.
 */
#include "engine/render/sdl/SoftwareFill.h"

#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace engine::render::sdl {

namespace {

// x / 255 rounded down, exact for every x up to 255 * 255.
inline uint32_t div255(uint32_t x) { return (x + 1 + (x >> 8)) >> 8; }

}  // namespace

void BlendFillRect(SDL_Surface* surface, const SDL_Rect& rect, SDL_Color colour) {
    SDL_Rect area;
    const SDL_Rect whole{0, 0, surface->w, surface->h};
    // An empty overlap ends here; otherwise clipping keeps the unchecked row writes inside the
    // surface.
    if (!SDL_IntersectRect(&rect, &whole, &area)) return;
    const uint32_t a = colour.a, keep = 255 - a;
    // The colour's share, added to every pixel: c * a / 255 per channel.
    const uint32_t addA = a, addR = div255(colour.r * a), addG = div255(colour.g * a), addB = div255(colour.b * a);
    auto* base = static_cast<uint8_t*>(surface->pixels);
    for (int y = area.y; y < area.y + area.h; ++y) {
        // The pitch counts bytes, so the row is found before the cast; area.x then counts pixels.
        auto* row = reinterpret_cast<uint32_t*>(base + static_cast<ptrdiff_t>(y) * surface->pitch) + area.x;
        int x = 0;
#if defined(__SSE2__)
        const __m128i zero = _mm_setzero_si128();
        const __m128i factor = _mm_set1_epi16(static_cast<short>(keep));
        const __m128i one = _mm_set1_epi16(1);
        // Arguments run from the highest lane down, so blue lands lowest, matching the unpacked
        // bytes of two pixels.
        const __m128i add = _mm_set_epi16(static_cast<short>(addA), static_cast<short>(addR), static_cast<short>(addG),
                                          static_cast<short>(addB), static_cast<short>(addA), static_cast<short>(addR),
                                          static_cast<short>(addG), static_cast<short>(addB));
        auto blend = [&](__m128i d) {
            const __m128i m = _mm_mullo_epi16(d, factor);
            // The div255 formula in 16-bit lanes: its largest sum, 65025 + 1 + 254, still fits
            // unsigned.
            const __m128i q = _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(m, one), _mm_srli_epi16(m, 8)), 8);
            return _mm_add_epi16(q, add);
        };
        for (; x + 4 <= area.w; x += 4) {
            const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + x));
            const __m128i lo = blend(_mm_unpacklo_epi8(d, zero)), hi = blend(_mm_unpackhi_epi8(d, zero));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(row + x), _mm_packus_epi16(lo, hi));
        }
#endif
        for (; x < area.w; ++x) {
            const uint32_t d = row[x];
            // No channel carries into its neighbour: with a = 128, 255 over 200 gives 99 + 128 =
            // 227, and the sum never exceeds 255.
            row[x] = (div255((d >> 24) * keep) + addA) << 24 | (div255(((d >> 16) & 0xFF) * keep) + addR) << 16 |
                     (div255(((d >> 8) & 0xFF) * keep) + addG) << 8 | (div255((d & 0xFF) * keep) + addB);
        }
    }
}

}  // namespace engine::render::sdl
