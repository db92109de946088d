#pragma once
// The canvas's tinted or translucent blend, done by hand because it is the one draw that
// matters for speed: the game draws nearly every sprite and letter at a fixed translucency,
// and SDL's software blitter works such a blend through a general loop that tests its
// options on every pixel, transparent ones included (a third of a 1024x768 title frame).
// The backdrop's plain copy, which every frame starts with, is done here too.

#include <SDL.h>

#include <cstdint>

namespace zf {

struct Tint {
    std::uint8_t red = 255;
    std::uint8_t green = 255;
    std::uint8_t blue = 255;
    std::uint8_t alpha = 255;
};

// Blends the `part` of `from` over `onto` with its corner at (x, y), each colour multiplied
// by the tint's and the alpha by its alpha, clipped to `onto`'s clip rectangle. Both
// surfaces are ARGB8888. Every pixel comes out exactly as SDL_BlitSurface makes it with the
// same colour and alpha modulation and SDL_BLENDMODE_BLEND, so both ways may be mixed.
void BlendTinted(const SDL_Surface& from, const SDL_Rect& part, SDL_Surface& onto, int x, int y,
                 Tint tint);

// Copies the `part` of `from` onto `onto` as SDL_BlitSurface does without blending or
// modulation, row by row through the cache. SDL copies with streaming stores, which push the
// canvas out of the cache just before the sprites of the frame are blended onto it.
void CopyPixels(const SDL_Surface& from, const SDL_Rect& part, SDL_Surface& onto, int x, int y);

}  // namespace zf
