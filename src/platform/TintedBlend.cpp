/*
 * Blends a rectangle of one surface onto another in software, with every source channel scaled by
 * a tint. BlendTinted cuts the rectangle to the target's clip area, walks what is left row by row
 * and hands each pixel that keeps some alpha to BlendPixel. Both surfaces are read as 32-bit
 * pixels with alpha in the top byte, then red, green and blue.
 */
#include "platform/TintedBlend.h"

#include <algorithm>

namespace zf {

namespace {

// Rounds down: 128 scaled by 128 is 16384 / 255 = 64. For inputs up to 255 the result never
// exceeds either of them.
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
    // A premultiplied colour is at most alpha and the target's share at most rest, so each sum
    // stays within 255 and cannot carry into the neighbouring channel.
    const std::uint32_t rest = 255 - alpha;
    return ((alpha + Scaled(target >> 24, rest)) << 24) |
           ((red + Scaled((target >> 16) & 0xffu, rest)) << 16) |
           ((green + Scaled((target >> 8) & 0xffu, rest)) << 8) |
           (blue + Scaled(target & 0xffu, rest));
}

}  // namespace

void BlendTinted(const SDL_Surface& from, const SDL_Rect& part, SDL_Surface& onto, int x, int y,
                 Tint tint) {
    // Only the target side is clipped; the part must already lie inside the source surface.
    const SDL_Rect clip = onto.clip_rect;
    const int left = std::max(x, clip.x);
    const int top = std::max(y, clip.y);
    const int right = std::min(x + part.w, clip.x + clip.w);
    const int bottom = std::min(y + part.h, clip.y + clip.h);
    if (left >= right || top >= bottom || tint.alpha == 0) {
        return;
    }
    for (int row = top; row < bottom; ++row) {
        // Pitch counts bytes, so the row offset is added before the cast to pixels. What was
        // clipped off is skipped in the source too: with x = -3 and a clip starting at 0, reading
        // begins 3 pixels into the part.
        const auto* source = reinterpret_cast<const std::uint32_t*>(
                                 static_cast<const std::uint8_t*>(from.pixels) +
                                 static_cast<std::ptrdiff_t>(part.y + row - y) * from.pitch) +
                             (part.x + left - x);
        auto* target =
            reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(onto.pixels) +
                                             static_cast<std::ptrdiff_t>(row) * onto.pitch) +
            left;
        for (int column = left; column < right; ++column, ++source, ++target) {
            // Below 255 the product scales to alpha 0: 1 * 254 is skipped, 1 * 255 is drawn.
            if ((*source >> 24) * tint.alpha < 255) {
                continue;  // blended at alpha 0
            }
            *target = BlendPixel(*source, *target, tint);
        }
    }
}

}  // namespace zf
