#pragma once
// The 8 by 16 bitmap font of DrawText: one glyph for every printable ASCII character, drawn
// in assets/font.txt and built into the program (BuiltinFont.h).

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
