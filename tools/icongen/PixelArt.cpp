/*
 * Cuts one frame out of a strip of equal frames and shrinks a frame to the box around its solid
 * pixels. Both build a new bitmap and leave their input unchanged.
 */
#include "PixelArt.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace zf::icongen {

PixelArt ReadFrame(std::string_view map, int frames, int frame) {
    if (frames < 1 || frame < 0 || frame >= frames) {
        throw std::runtime_error("frame " + std::to_string(frame) + " of " +
                                 std::to_string(frames) + " does not exist");
    }
    const PixelArt strip = assetgen::ParsePixelMap(std::string(map), "pixel map");
    if (strip.width % frames != 0) {
        throw std::runtime_error("pixel map " + std::to_string(strip.width) +
                                 " pixels wide does not split into " + std::to_string(frames) +
                                 " frames");
    }

    PixelArt art;
    art.width = strip.width / frames;
    art.height = strip.height;
    for (int y = 0; y < strip.height; ++y) {
        // Skips y whole strip rows, then the frames to the left: in a strip 24 wide with 2 frames,
        // row 2 of frame 1 starts at 2 * 24 + 12 = 60.
        const auto first = strip.solid.begin() + y * strip.width + frame * art.width;
        art.solid.insert(art.solid.end(), first, first + art.width);
    }
    return art;
}

PixelArt TrimToSolid(const PixelArt& art) {
    // The bounds start inside out, so the first solid pixel sets all four. If there is none, right
    // is still -1, which the check after the loops relies on.
    int left = art.width;
    int right = -1;
    int top = art.height;
    int bottom = -1;
    for (int y = 0; y < art.height; ++y) {
        for (int x = 0; x < art.width; ++x) {
            if (art.At(x, y)) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        }
    }
    if (right < 0) {
        throw std::runtime_error("the frame has no solid pixel");
    }

    PixelArt trimmed;
    // Both bounds are inclusive, hence the + 1: solid columns 2 to 9 make a width of 8.
    trimmed.width = right - left + 1;
    trimmed.height = bottom - top + 1;
    for (int y = top; y <= bottom; ++y) {
        for (int x = left; x <= right; ++x) {
            trimmed.solid.push_back(art.At(x, y) ? 1 : 0);
        }
    }
    return trimmed;
}

}  // namespace zf::icongen
