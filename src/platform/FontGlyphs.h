#pragma once
// The game's own 8 by 16 bitmap font: one glyph for every printable ASCII character.

#include <array>
#include <cstdint>

namespace zf {

inline constexpr int kFontWidth = 8;
inline constexpr int kFontHeight = 16;
inline constexpr char kFirstGlyph = ' ';
inline constexpr char kLastGlyph = '~';
inline constexpr int kGlyphCount = kLastGlyph - kFirstGlyph + 1;

// Sixteen rows per glyph, top first; bit 7 of a row is its leftmost pixel.
using Glyph = std::array<std::uint8_t, kFontHeight>;
const std::array<Glyph, kGlyphCount>& FontGlyphs();

}  // namespace zf
