/*
 * Turns the built-in font picture, its glyphs side by side in one strip, into bit masks of one
 * byte per glyph row, kept in a single table that every caller shares by reference.
 */
#include "platform/video/FontGlyphs.h"

#include <optional>

#include "platform/images/ImageCodecs.h"
#include "platform/video/BuiltinFont.h"

namespace zf {

namespace {

std::array<Glyph, kGlyphCount> DecodeGlyphs() {
    const std::optional<Pixmap> strip = DecodePng(BuiltinFontPng());
    // The exact size, 95 glyphs of 8 pixels making 760 by 16, keeps the indexing below inside the
    // strip.
    if (!strip || strip->width != kGlyphCount * kFontWidth || strip->height != kFontHeight) {
        RuntimeError("the built-in font cannot be read");
    }
    std::array<Glyph, kGlyphCount> glyphs{};
    for (int glyph = 0; glyph < kGlyphCount; ++glyph) {
        for (int row = 0; row < kFontHeight; ++row) {
            unsigned bits = 0;
            for (int column = 0; column < kFontWidth; ++column) {
                const std::size_t at =
                    (static_cast<std::size_t>(row) * static_cast<std::size_t>(strip->width) +
                     static_cast<std::size_t>(glyph * kFontWidth + column)) *
                    4;
                // Only the red byte decides whether a pixel is set. Column 0 is shifted up seven
                // times and ends in bit 7: a row lit in its first two columns gives 0xC0.
                bits = (bits << 1) | (strip->rgba[at] != 0 ? 1u : 0u);
            }
            glyphs[static_cast<std::size_t>(glyph)][static_cast<std::size_t>(row)] =
                static_cast<std::uint8_t>(bits);
        }
    }
    return glyphs;
}

}  // namespace

// Decoded once, on first use; the table never changes after that.
const std::array<Glyph, kGlyphCount>& FontGlyphs() {
    static const std::array<Glyph, kGlyphCount> glyphs = DecodeGlyphs();
    return glyphs;
}

}  // namespace zf
