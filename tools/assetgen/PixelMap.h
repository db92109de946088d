#pragma once
// Sprites are kept as text pixel maps: '#' is a solid (white) pixel, '.' an empty (black)
// one, one line per pixel row. Spaces are ignored, so the frames of an animation strip can
// stand apart in the source while sitting side by side in the image.

#include <cstdint>
#include <string>
#include <vector>

namespace zf::assetgen {

struct Bitmap {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> solid;  // row-major, 1 for a white pixel

    bool At(int x, int y) const { return solid[static_cast<std::size_t>(y * width + x)] != 0; }
};

// Throws std::runtime_error naming `what` when rows differ in length or hold other characters.
Bitmap ParsePixelMap(const std::string& text, const std::string& what);

}  // namespace zf::assetgen
