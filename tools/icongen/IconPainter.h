#pragma once
// The application icon: a rounded dark tile with the invader on it in the game's green,
// enlarged by a whole number so its pixels stay crisp at every size.

#include <cstdint>
#include <vector>

#include "PixelArt.h"

namespace zf::icongen {

struct RgbaImage {
    int size = 0;                    // square, size by size pixels
    std::vector<std::uint8_t> rgba;  // row-major, 4 bytes a pixel, straight alpha
};

// The invader is drawn in this colour, as the game tints its top-row invaders.
inline constexpr std::uint8_t kInvaderRgb[3] = {0, 255, 0};

RgbaImage PaintIcon(const PixelArt& invader, int size);

}  // namespace zf::icongen
