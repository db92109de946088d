#pragma once
// The icon is drawn from one frame of a sprite's pixel map (the frames of an animation stand
// side by side in it), trimmed to its solid pixels.

#include <string_view>

#include "PixelMap.h"

namespace zf::icongen {

using PixelArt = assetgen::Bitmap;

// Frame `frame` (counted from 0) of a map holding `frames` equal frames side by side. Throws
// std::runtime_error when the map is not one the asset generator reads or does not split
// into `frames` equal frames.
PixelArt ReadFrame(std::string_view map, int frames, int frame);

// The smallest rectangle holding every solid pixel. Throws std::runtime_error when there is none.
PixelArt TrimToSolid(const PixelArt& art);

}  // namespace zf::icongen
