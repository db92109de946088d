#pragma once
// Writes an icon as an 8-bit RGBA PNG file.

#include <filesystem>

#include "IconPainter.h"

namespace zf::icongen {

// Throws std::runtime_error naming the file when it cannot be written.
void WritePng(const RgbaImage& image, const std::filesystem::path& file);

}  // namespace zf::icongen
