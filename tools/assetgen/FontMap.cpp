/*
 * Cuts a grid of glyph cells apart and lays the cells side by side in one strip, after checking
 * that the map has exactly the expected size.
 */
#include "FontMap.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

#include "platform/video/FontGlyphs.h"

namespace zf::assetgen {

namespace {

constexpr int kCellsPerRow = 8;

}  // namespace

Bitmap ReadFontMap(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        throw std::runtime_error(file.string() + ": cannot be read");
    }
    std::ostringstream text;
    text << in.rdbuf();
    const Bitmap map = ParsePixelMap(text.str(), file.string());
    // Division rounded up, with the empty last cell counted in: the 95 glyphs from ' ' to '~' give
    // (95 + 8) / 8 = 12 rows.
    const int rows = (kGlyphCount + kCellsPerRow) / kCellsPerRow;
    if (map.width != kCellsPerRow * kFontWidth || map.height != rows * kFontHeight) {
        throw std::runtime_error(file.string() + ": not " + std::to_string(rows) + " rows of " +
                                 std::to_string(kCellsPerRow) + " glyphs of 8 by 16 pixels");
    }
    Bitmap strip;
    strip.width = kGlyphCount * kFontWidth;
    strip.height = kFontHeight;
    strip.solid.assign(static_cast<std::size_t>(strip.width * strip.height), 0);
    for (int glyph = 0; glyph < kGlyphCount; ++glyph) {
        // With cells of 8 by 16, glyph 10 is read from column 2 of row 1, at left 16 and top 16,
        // and lands at x 80 in the strip.
        const int left = glyph % kCellsPerRow * kFontWidth;
        const int top = glyph / kCellsPerRow * kFontHeight;
        for (int y = 0; y < kFontHeight; ++y) {
            for (int x = 0; x < kFontWidth; ++x) {
                strip.solid[static_cast<std::size_t>(y * strip.width + glyph * kFontWidth + x)] =
                    map.At(left + x, top + y) ? 1 : 0;
            }
        }
    }
    return strip;
}

}  // namespace zf::assetgen
