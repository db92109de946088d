#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <utility>

#include "platform/video/FontGlyphs.h"

namespace zf {
namespace {

const Glyph& GlyphFor(char c) {
    return FontGlyphs()[static_cast<std::size_t>(c - kFirstGlyph)];
}

bool HasInk(const Glyph& glyph) {
    for (const std::uint8_t row : glyph) {
        if (row != 0) {
            return true;
        }
    }
    return false;
}

TEST(FontGlyphs, SpaceIsBlankAndEveryOtherGlyphHasInk) {
    EXPECT_FALSE(HasInk(GlyphFor(' ')));
    for (char c = '!'; c <= kLastGlyph; ++c) {
        EXPECT_TRUE(HasInk(GlyphFor(c))) << "glyph '" << c << "' is blank";
    }
}

TEST(FontGlyphs, NoTwoGlyphsLookTheSame) {
    std::set<Glyph> seen;
    for (char c = kFirstGlyph; c <= kLastGlyph; ++c) {
        EXPECT_TRUE(seen.insert(GlyphFor(c)).second) << "glyph '" << c << "' repeats another";
    }
}

// Text is set at an 8-pixel pitch, so the rightmost column is the only gap between letters.
TEST(FontGlyphs, RightmostColumnStaysEmpty) {
    for (char c = kFirstGlyph; c <= kLastGlyph; ++c) {
        for (int row = 0; row < kFontHeight; ++row) {
            EXPECT_EQ(GlyphFor(c)[static_cast<std::size_t>(row)] & 0x01, 0)
                << "glyph '" << c << "' row " << row;
        }
    }
}

// Bit 7 is the leftmost pixel: an L has its stem on the left and its foot along the bottom.
TEST(FontGlyphs, LeftmostPixelIsTheHighBit) {
    const Glyph& l = GlyphFor('L');
    int stemRows = 0;
    for (const std::uint8_t row : l) {
        stemRows += (row & 0x80) != 0 ? 1 : 0;
    }
    EXPECT_GT(stemRows, 6);
    EXPECT_EQ(l[3] & 0x0f, 0) << "the top of an L has no ink on the right";
}

// Capitals and digits share one height, so mixed lines such as "SCORE <1>" sit level, and the
// lines of the options screen, set 10 pixels apart, do not run into each other.
TEST(FontGlyphs, CapitalsAndDigitsShareOneHeightWithinTenRows) {
    auto inkedRows = [](const Glyph& glyph) {
        std::pair<int, int> span{kFontHeight, -1};
        for (int row = 0; row < kFontHeight; ++row) {
            if (glyph[static_cast<std::size_t>(row)] != 0) {
                span.first = std::min(span.first, row);
                span.second = std::max(span.second, row);
            }
        }
        return span;
    };
    const std::pair<int, int> reference = inkedRows(GlyphFor('H'));
    EXPECT_LT(reference.second - reference.first + 1, 10);
    const std::string level = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    for (const char c : level) {
        EXPECT_EQ(inkedRows(GlyphFor(c)), reference) << "glyph '" << c << "'";
    }
}

}  // namespace
}  // namespace zf
