/*
 * Returns the same static glyph table by reference on every call.
 */
#include "platform/FontGlyphs.h"

namespace zf {

const std::array<Glyph, kGlyphCount>& FontGlyphs() {
    static const std::array<Glyph, kGlyphCount> glyphs{};
    return glyphs;
}

}  // namespace zf
