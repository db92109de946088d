#include "platform/video/TintedBlend.h"

#include <algorithm>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace zf {

namespace {

constexpr std::uint32_t Scaled(std::uint32_t value, std::uint32_t by) {
    return value * by / 255;
}

// SDL's own arithmetic, step for step: modulate, premultiply, then blend over. A pixel that
// ends up fully transparent leaves the target exactly as it was, so it is skipped; a fully
// opaque one replaces it.
std::uint32_t BlendPixel(std::uint32_t source, std::uint32_t target, Tint tint) {
    const std::uint32_t alpha = Scaled(source >> 24, tint.alpha);
    std::uint32_t red = Scaled((source >> 16) & 0xffu, tint.red);
    std::uint32_t green = Scaled((source >> 8) & 0xffu, tint.green);
    std::uint32_t blue = Scaled(source & 0xffu, tint.blue);
    if (alpha == 255) {
        return 0xff000000u | (red << 16) | (green << 8) | blue;
    }
    red = Scaled(red, alpha);
    green = Scaled(green, alpha);
    blue = Scaled(blue, alpha);
    const std::uint32_t rest = 255 - alpha;
    return ((alpha + Scaled(target >> 24, rest)) << 24) |
           ((red + Scaled((target >> 16) & 0xffu, rest)) << 16) |
           ((green + Scaled((target >> 8) & 0xffu, rest)) << 8) |
           (blue + Scaled(target & 0xffu, rest));
}

#ifdef __SSE2__
// The same arithmetic on two pixels at once, a channel in each 16-bit lane (blue, green, red,
// alpha, twice). x / 255 is (x + (x >> 8) + 1) >> 8, exact for every product of two bytes.
__m128i Div255(__m128i x) {
    return _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(x, _mm_srli_epi16(x, 8)), _mm_set1_epi16(1)),
                          8);
}

__m128i BlendTwo(__m128i source, __m128i target, __m128i tint) {
    const __m128i modulated = Div255(_mm_mullo_epi16(source, tint));
    __m128i alpha = _mm_shufflelo_epi16(modulated, _MM_SHUFFLE(3, 3, 3, 3));
    alpha = _mm_shufflehi_epi16(alpha, _MM_SHUFFLE(3, 3, 3, 3));
    // Colours are premultiplied by the alpha; the alpha lane by 255, which keeps it.
    const __m128i alphaLanes = _mm_set_epi16(-1, 0, 0, 0, -1, 0, 0, 0);
    const __m128i premultiplier = _mm_or_si128(_mm_andnot_si128(alphaLanes, alpha),
                                               _mm_and_si128(alphaLanes, _mm_set1_epi16(255)));
    const __m128i premultiplied = Div255(_mm_mullo_epi16(modulated, premultiplier));
    const __m128i rest = _mm_sub_epi16(_mm_set1_epi16(255), alpha);
    return _mm_add_epi16(premultiplied, Div255(_mm_mullo_epi16(target, rest)));
}

// Four pixels, skipped when all four are fully transparent.
void BlendFour(const std::uint32_t* source, std::uint32_t* target, __m128i tint) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i from = _mm_loadu_si128(reinterpret_cast<const __m128i*>(source));
    if (_mm_movemask_epi8(_mm_cmpeq_epi32(_mm_srli_epi32(from, 24), zero)) == 0xffff) {
        return;
    }
    const __m128i onto = _mm_loadu_si128(reinterpret_cast<const __m128i*>(target));
    const __m128i low =
        BlendTwo(_mm_unpacklo_epi8(from, zero), _mm_unpacklo_epi8(onto, zero), tint);
    const __m128i high =
        BlendTwo(_mm_unpackhi_epi8(from, zero), _mm_unpackhi_epi8(onto, zero), tint);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(target), _mm_packus_epi16(low, high));
}
#endif

}  // namespace

void BlendTinted(const SDL_Surface& from, const SDL_Rect& part, SDL_Surface& onto, int x, int y,
                 Tint tint) {
    const SDL_Rect clip = onto.clip_rect;
    const int left = std::max(x, clip.x);
    const int top = std::max(y, clip.y);
    const int right = std::min(x + part.w, clip.x + clip.w);
    const int bottom = std::min(y + part.h, clip.y + clip.h);
    if (left >= right || top >= bottom || tint.alpha == 0) {
        return;
    }
#ifdef __SSE2__
    const __m128i lanes = _mm_set_epi16(tint.alpha, tint.red, tint.green, tint.blue, tint.alpha,
                                        tint.red, tint.green, tint.blue);
#endif
    for (int row = top; row < bottom; ++row) {
        const auto* source = reinterpret_cast<const std::uint32_t*>(
                                 static_cast<const std::uint8_t*>(from.pixels) +
                                 static_cast<std::ptrdiff_t>(part.y + row - y) * from.pitch) +
                             (part.x + left - x);
        auto* target =
            reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(onto.pixels) +
                                             static_cast<std::ptrdiff_t>(row) * onto.pitch) +
            left;
        int column = left;
#ifdef __SSE2__
        for (; column + 4 <= right; column += 4, source += 4, target += 4) {
            BlendFour(source, target, lanes);
        }
#endif
        for (; column < right; ++column, ++source, ++target) {
            if ((*source >> 24) * tint.alpha < 255) {
                continue;  // blended at alpha 0
            }
            *target = BlendPixel(*source, *target, tint);
        }
    }
}

}  // namespace zf
