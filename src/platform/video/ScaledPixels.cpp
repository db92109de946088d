/*
 * Makes 32-bit ARGB surfaces from decoded pixels or by stretching other surfaces, each owned by
 * the pointer returned.
 */
#include "platform/video/ScaledPixels.h"

namespace zf {

SurfacePtr ArgbSurface(const Pixmap& pixels) {
    SurfacePtr surface{SDL_CreateRGBSurfaceWithFormat(0, pixels.width, pixels.height, 32,
                                                      SDL_PIXELFORMAT_ARGB8888)};
    if (surface != nullptr) {
        // RGBA32 names the byte order in memory, whatever the machine's endianness. The source
        // rows are tightly packed, while the surface's rows follow its own pitch.
        SDL_ConvertPixels(pixels.width, pixels.height, SDL_PIXELFORMAT_RGBA32, pixels.rgba.data(),
                          pixels.width * 4, SDL_PIXELFORMAT_ARGB8888, surface->pixels,
                          surface->pitch);
    }
    return surface;
}

SurfacePtr Stretched(SDL_Surface* from, int width, int height, bool smooth) {
    SurfacePtr to{SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888)};
    if (to == nullptr) {
        return nullptr;
    }
    const int stretched = smooth ? SDL_SoftStretchLinear(from, nullptr, to.get(), nullptr)
                                 : SDL_SoftStretch(from, nullptr, to.get(), nullptr);
    // The move is needed because a unique_ptr cannot be copied out of the conditional; on failure
    // the new surface is freed on return.
    return stretched == 0 ? std::move(to) : nullptr;
}

SurfacePtr StretchedCells(SDL_Surface* from, int cellWidth, int cellHeight, int count, int width,
                          int height) {
    SurfacePtr to{
        SDL_CreateRGBSurfaceWithFormat(0, width * count, height, 32, SDL_PIXELFORMAT_ARGB8888)};
    if (to == nullptr) {
        return nullptr;
    }
    for (int cell = 0; cell < count; ++cell) {
        // Cell 2 of an 8-wide font stretched to 12 is read from column 16 and written at column
        // 24.
        SDL_Rect source{cell * cellWidth, 0, cellWidth, cellHeight};
        SDL_Rect target{cell * width, 0, width, height};
        // One failed cell gives up the whole strip, so a partly filled one is never returned.
        if (SDL_SoftStretch(from, &source, to.get(), &target) != 0) {
            return nullptr;
        }
    }
    return to;
}

}  // namespace zf
