/*
 * Checks the two stages that turn a character map into an icon. ReadFrame picks one frame out of a
 * strip and TrimToSolid cuts it down to its solid pixels; PaintIcon then enlarges the result onto
 * a square tile. The first tests compare small maps with results worked out by hand and expect a
 * runtime_error for maps that break the rules. The last one finds the drawn figure by its exact
 * colour and maps each pixel back to the art it came from.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <stdexcept>
#include <string>

#include "IconPainter.h"
#include "PixelArt.h"

namespace zf::icongen {
namespace {

// Two frames of 5 by 3 in a strip, set apart by a space, with an empty column and row.
constexpr const char* kStrip =
    "..#.. .#...\n"
    "###.. .###.\n"
    "\n"
    ".....  #....\n";

// Spaces and blank lines do not count, so the strip is 10 wide and 3 high and splits into frames
// of 5.
TEST(IconArt, ReadsTheChosenFrameAndTrimsItToTheSolidPixels) {
    const PixelArt frame0 = ReadFrame(kStrip, 2, 0);
    ASSERT_EQ(frame0.width, 5);
    ASSERT_EQ(frame0.height, 3);

    const PixelArt trimmed = TrimToSolid(frame0);
    ASSERT_EQ(trimmed.width, 3);
    ASSERT_EQ(trimmed.height, 2);
    // The two trimmed rows, ..# and ###, one after the other; index 4 is column 1 of row 1.
    const std::string expected = "..####";
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(trimmed.At(i % 3, i / 3), expected[static_cast<std::size_t>(i)] == '#') << i;
    }

    // Frame 1 is solid from column 0 to 3 and in all three rows, so only its last column goes.
    const PixelArt frame1 = TrimToSolid(ReadFrame(kStrip, 2, 1));
    EXPECT_EQ(frame1.width, 4);
    EXPECT_EQ(frame1.height, 3);
}

TEST(IconArt, RejectsMapsThatAreNotAStripOfFrames) {
    struct Case {
        const char* what;
        const char* map;
        int frames;
        int frame;
    };
    // Each map breaks one rule. In the last, two frames are numbered 0 and 1, so asking for 2 is
    // out of range.
    const Case cases[] = {
        {"rows of different widths", "##..\n###.#\n", 1, 0},
        {"a foreign character", "#.\nx#.\n", 1, 0},
        {"a width that does not split", "###\n...\n", 2, 0},
        {"no rows", "\n \n", 1, 0},
        {"a frame past the strip", "##\n", 2, 2},
    };
    for (const Case& c : cases) {
        EXPECT_THROW(ReadFrame(c.map, c.frames, c.frame), std::runtime_error) << c.what;
    }
    // This map breaks none of the rules above, but without a solid pixel there is no box to trim
    // to.
    EXPECT_THROW(TrimToSolid(ReadFrame("...\n...\n", 1, 0)), std::runtime_error);
}

struct Pixel {
    int r, g, b, a;
};

// Pixels lie row by row at four bytes each: in a 16-pixel icon (1, 1) starts at byte 68.
// Coordinates are not checked and must lie inside the icon.
Pixel At(const RgbaImage& icon, int x, int y) {
    const std::uint8_t* p = &icon.rgba[static_cast<std::size_t>((y * icon.size + x) * 4)];
    return {p[0], p[1], p[2], p[3]};
}

// The match is exact and fully opaque, so a blended edge pixel does not count as invader and a
// blurred drawing fails.
bool IsInvader(const Pixel& p) {
    return p.r == kInvaderRgb[0] && p.g == kInvaderRgb[1] && p.b == kInvaderRgb[2] && p.a == 255;
}

// At every hicolor size the invader is drawn whole, enlarged by a whole number, centred, and
// big enough to read, on a dark tile whose corners are cut away.
TEST(IconArt, DrawsTheInvaderCrispAndCentredOnARoundedTile) {
    // Lopsided, so that a mirrored or transposed drawing shows.
    const PixelArt art =
        TrimToSolid(ReadFrame("####....\n"
                              "#.......\n"
                              "#..##...\n"
                              "......##\n"
                              "##......\n",
                              1, 0));

    for (int size : {16, 32, 48, 64, 128, 256}) {
        SCOPED_TRACE(size);
        const RgbaImage icon = PaintIcon(art, size);
        ASSERT_EQ(icon.rgba.size(), static_cast<std::size_t>(size * size * 4));

        // The box starts inside out. If nothing is found at size 16, the width comes out as -16
        // and the scale as -2, which the check for at least 1 catches.
        int left = size, right = -1, top = size, bottom = -1;
        for (int y = 0; y < size; ++y) {
            for (int x = 0; x < size; ++x) {
                if (IsInvader(At(icon, x, y))) {
                    left = std::min(left, x);
                    right = std::max(right, x);
                    top = std::min(top, y);
                    bottom = std::max(bottom, y);
                }
            }
        }
        const int scale = (right - left + 1) / art.width;
        ASSERT_GE(scale, 1);
        // The division above drops a remainder, so multiplying back exposes a fractional
        // enlargement: 17 pixels for art 8 wide would give scale 2, but only 16.
        ASSERT_EQ(right - left + 1, scale * art.width);
        ASSERT_EQ(bottom - top + 1, scale * art.height);
        // An odd remainder cannot be halved: 5 rows on a tile of 16 leave 11, split as 5 and 6.
        EXPECT_LE(std::abs(left - (size - 1 - right)), 1);
        EXPECT_LE(std::abs(top - (size - 1 - bottom)), 1);
        EXPECT_GE(scale * art.width, size / 2);

        for (int y = top; y <= bottom; ++y) {
            for (int x = left; x <= right; ++x) {
                const Pixel p = At(icon, x, y);
                // Each art pixel covers a block of scale by scale, so dividing the offset by the
                // scale gives its art cell.
                ASSERT_EQ(IsInvader(p), art.At((x - left) / scale, (y - top) / scale))
                    << x << "," << y;
                if (!IsInvader(p)) {
                    EXPECT_EQ(p.a, 255) << "the tile shows through the invader's gaps";
                    EXPECT_LT(p.r + p.g + p.b, 240) << "the tile is dark";
                }
            }
        }
        EXPECT_EQ(At(icon, 0, 0).a, 0);
        EXPECT_EQ(At(icon, size - 1, size - 1).a, 0);
    }
}

}  // namespace
}  // namespace zf::icongen
