#pragma once
// Pictures resized on the CPU by SDL's own stretchers: the one way both builds make the
// device-size copies they draw pixel for pixel, so the window and the headless picture
// agree whatever the renderer samples like.

#include <SDL.h>

#include <memory>

#include "platform/Platform.h"

namespace zf {

struct SurfaceDeleter {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

// The pixels in the canvas's own format (ARGB8888); null when SDL is out of memory.
SurfacePtr ArgbSurface(const Pixmap& pixels);

// `from` stretched to width by height: nearest pixel, or linear when `smooth`.
SurfacePtr Stretched(SDL_Surface* from, int width, int height, bool smooth);

// A strip of `count` cells of cellWidth by cellHeight, each cell stretched on its own to
// width by height (nearest pixel), so that no cell borrows a column from its neighbour.
SurfacePtr StretchedCells(SDL_Surface* from, int cellWidth, int cellHeight, int count, int width,
                          int height);

}  // namespace zf
