#pragma once
// PNG encoding to memory: 1-bit greyscale for sprites, 24-bit colour for pictures.

#include <cstdint>
#include <vector>

#include "PixelMap.h"

namespace zf::assetgen {

struct RgbPicture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgb;  // row-major, 3 bytes a pixel
};

std::vector<std::uint8_t> EncodeSpritePng(const Bitmap& bitmap);
std::vector<std::uint8_t> EncodePicturePng(const RgbPicture& picture);

}  // namespace zf::assetgen
