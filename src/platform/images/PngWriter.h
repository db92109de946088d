#pragma once
// The one PNG writer: packed rows of pixels to the bytes of a PNG file. The screenshots, the
// asset generator's sprites and pictures and the icon generator's icons all go through it.

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace zf {

// How the rows are packed: 1-bit grey (eight pixels a byte, the leftmost in the top bit, a
// row starting on a fresh byte), 8-bit RGB, 8-bit RGBA with straight alpha.
enum class PngPixels { Grey1, Rgb8, Rgba8 };

// The bytes of one row of width pixels.
std::size_t PngRowBytes(int width, PngPixels pixels);

// A PNG of width by height pixels from height rows packed one after the other, top first,
// deflated at `level` (0 to 9). Empty when the size does not match or libpng fails.
std::vector<std::uint8_t> EncodePng(std::span<const std::uint8_t> packed, int width, int height,
                                    PngPixels pixels, int level);

}  // namespace zf
