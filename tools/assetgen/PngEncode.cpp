/*
 * Encodes pixels as a PNG held in memory. Sprites are first packed from one byte a pixel to one
 * bit, while pictures already hold three bytes a pixel and go straight on. Both end in Encode,
 * which turns an empty result from the PNG writer into an exception.
 */
#include "PngEncode.h"

#include <stdexcept>

#include "platform/images/PngWriter.h"

namespace zf::assetgen {

namespace {

// The built-in files are deflated as hard as zlib can.
constexpr int kLevel = 9;

std::vector<std::uint8_t> Encode(std::span<const std::uint8_t> packed, int width, int height,
                                 PngPixels pixels) {
    std::vector<std::uint8_t> png = EncodePng(packed, width, height, pixels, kLevel);
    if (png.empty()) {
        throw std::runtime_error("PNG encoding failed");
    }
    return png;
}

}  // namespace

std::vector<std::uint8_t> EncodeSpritePng(const Bitmap& bitmap) {
    const std::size_t stride = PngRowBytes(bitmap.width, PngPixels::Grey1);
    std::vector<std::uint8_t> packed(stride * static_cast<std::size_t>(bitmap.height), 0);
    for (int y = 0; y < bitmap.height; ++y) {
        for (int x = 0; x < bitmap.width; ++x) {
            if (bitmap.At(x, y)) {
                // The leftmost pixel is the highest bit: x = 10 sets 0x80 >> 2 = 0x20 in byte 1 of
                // its row.
                packed[static_cast<std::size_t>(y) * stride + static_cast<std::size_t>(x / 8)] |=
                    static_cast<std::uint8_t>(0x80 >> (x % 8));
            }
        }
    }
    return Encode(packed, bitmap.width, bitmap.height, PngPixels::Grey1);
}

std::vector<std::uint8_t> EncodePicturePng(const RgbPicture& picture) {
    return Encode(picture.rgb, picture.width, picture.height, PngPixels::Rgb8);
}

}  // namespace zf::assetgen
