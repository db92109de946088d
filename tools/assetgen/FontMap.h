#pragma once
// The font's source is a pixel map of glyph cells, 8 by 16 pixels each, eight cells a row:
// ' ' to '~' in ASCII order, left to right and row by row, and one last cell left empty. The
// game's font is the same cells in one strip, side by side in that order, as a 1-bit PNG.

#include <filesystem>

#include "PixelMap.h"

namespace zf::assetgen {

// The strip of glyphs. Throws std::runtime_error naming the file when it is not a map of
// whole cells holding every glyph.
Bitmap ReadFontMap(const std::filesystem::path& file);

}  // namespace zf::assetgen
