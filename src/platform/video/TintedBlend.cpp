#include "platform/video/TintedBlend.h"

#include <algorithm>
#include <cstring>
#include <type_traits>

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

// The rectangle of `onto` that a `part`-sized picture with its corner at (x, y) covers,
// clipped to `onto`'s clip rectangle; empty (left >= right or top >= bottom) when none.
struct Covered {
    int left, top, right, bottom;

    Covered(const SDL_Rect& part, const SDL_Surface& onto, int x, int y)
        : left(std::max(x, onto.clip_rect.x)),
          top(std::max(y, onto.clip_rect.y)),
          right(std::min(x + part.w, onto.clip_rect.x + onto.clip_rect.w)),
          bottom(std::min(y + part.h, onto.clip_rect.y + onto.clip_rect.h)) {}
    bool Empty() const { return left >= right || top >= bottom; }
};

template <class Pixel, class Surface>
Pixel* PixelAt(Surface& surface, int x, int y) {
    using Byte = std::conditional_t<std::is_const_v<Pixel>, const std::uint8_t, std::uint8_t>;
    return reinterpret_cast<Pixel*>(static_cast<Byte*>(surface.pixels) +
                                    static_cast<std::ptrdiff_t>(y) * surface.pitch) +
           x;
}

}  // namespace

void BlendTinted(const SDL_Surface& from, const SDL_Rect& part, SDL_Surface& onto, int x, int y,
                 Tint tint) {
    const Covered covered(part, onto, x, y);
    if (covered.Empty() || tint.alpha == 0) {
        return;
    }
#ifdef __SSE2__
    const __m128i lanes = _mm_set_epi16(tint.alpha, tint.red, tint.green, tint.blue, tint.alpha,
                                        tint.red, tint.green, tint.blue);
#endif
    for (int row = covered.top; row < covered.bottom; ++row) {
        const auto* source =
            PixelAt<const std::uint32_t>(from, part.x + covered.left - x, part.y + row - y);
        auto* target = PixelAt<std::uint32_t>(onto, covered.left, row);
        int column = covered.left;
#ifdef __SSE2__
        for (; column + 4 <= covered.right; column += 4, source += 4, target += 4) {
            BlendFour(source, target, lanes);
        }
#endif
        for (; column < covered.right; ++column, ++source, ++target) {
            if ((*source >> 24) * tint.alpha < 255) {
                continue;  // blended at alpha 0
            }
            *target = BlendPixel(*source, *target, tint);
        }
    }
}

void CopyPixels(const SDL_Surface& from, const SDL_Rect& part, SDL_Surface& onto, int x, int y) {
    const Covered covered(part, onto, x, y);
    if (covered.Empty()) {
        return;
    }
    const auto width = static_cast<std::size_t>(covered.right - covered.left);
    for (int row = covered.top; row < covered.bottom; ++row) {
        std::memcpy(PixelAt<std::uint32_t>(onto, covered.left, row),
                    PixelAt<const std::uint32_t>(from, part.x + covered.left - x, part.y + row - y),
                    width * sizeof(std::uint32_t));
    }
}

}  // namespace zf
