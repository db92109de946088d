#pragma once
// PNG decoding of built-in pictures, and PNG and JPEG writers of grabbed pixels.

#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "platform/Platform.h"

namespace zf {

// Any PNG (1-bit grey, 24-bit colour, palettes, 16-bit) as 8-bit RGBA.
std::optional<Pixmap> DecodePng(std::span<const std::uint8_t> bytes);

// 8-bit RGBA with the given deflate level (clamped to 0..9). False on any failure.
bool WritePng(const Pixmap& pixmap, const std::string& fileName, int level);
// RGB at the given quality (clamped to 0..100). False on any failure.
bool WriteJpeg(const Pixmap& pixmap, const std::string& fileName, int quality);

}  // namespace zf
