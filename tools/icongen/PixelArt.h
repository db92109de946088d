#pragma once
// The game's sprites are text pixel maps: '#' solid, '.' empty, one line per pixel row, the
// frames of an animation side by side (spaces may set them apart). The icon is drawn from one
// frame of such a map, trimmed to its solid pixels.

#include <cstdint>
#include <string_view>
#include <vector>

namespace zf::icongen {

struct PixelArt {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> solid;  // row-major, 1 for a solid pixel

    bool At(int x, int y) const { return solid[static_cast<std::size_t>(y * width + x)] != 0; }
};

// Frame `frame` (counted from 0) of a map holding `frames` equal frames side by side. Throws
// std::runtime_error when the rows differ in width, hold a character other than '#', '.' or
// space, or do not split into `frames` equal frames.
PixelArt ReadFrame(std::string_view map, int frames, int frame);

// The smallest rectangle holding every solid pixel. Throws std::runtime_error when there is none.
PixelArt TrimToSolid(const PixelArt& art);

}  // namespace zf::icongen
