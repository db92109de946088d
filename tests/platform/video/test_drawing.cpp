/*
 * Checks what the drawing calls leave on the canvas, pixel by pixel, with no window. The fixture
 * loads a few two-by-two images before a display is open; each test then opens one at the size it
 * needs, draws, and reads the result back through a grab. Most positions are logical ones on a 320
 * by 240 canvas, while grabs are in device pixels, so expected places are the logical ones times
 * the scale. Tint, alpha, blending and line width stay set until changed or until the display is
 * closed and opened again, which makes the order of calls matter.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <set>

#include "Fixtures.h"
#include "platform/video/FontGlyphs.h"

namespace zf::test {
namespace {

class Drawing : public ::testing::Test {
  protected:
    void SetUp() override {
        bench.Add("white", MakePng({"##", "##"}));
        bench.Add("sprite", MakePng({"#.", ".."}));
        bench.Add("grey", MakePng({"gg", "gg"}));
        white = p().LoadImage("white", kImageMasked);
        sprite = p().LoadImage("sprite", kImageMasked);
        grey = p().LoadImage("grey", kImageDefault);
        // The same picture as white, loaded with another flag: the flag decides how edges are
        // placed when the image is scaled.
        tile = p().LoadImage("white", kImageTile);
    }
    HeadlessPlatform& p() { return *bench.platform; }
    // The scale is width / 320, so 640 by 480 gives 2 and 800 by 600 gives 2.5. The logical canvas
    // is set after each opening, because a newly opened display starts out unscaled.
    void OpenScaled(int width, int height) {
        p().OpenDisplay(width, height, 0, 60);
        p().SetLogicalCanvas(320, 240);
    }

    Bench bench;
    Image white, sprite, grey, tile;
};

// Allows 2 steps a channel, since blending may round either way: half of 255 over half of 128 is
// 191.5.
bool Near(const Rgb& a, const Rgb& b) {
    return std::abs(a.r - b.r) <= 2 && std::abs(a.g - b.g) <= 2 && std::abs(a.b - b.b) <= 2;
}

// The same at scale 1 and scaled up, where images are drawn from their scaled copies.
TEST_F(Drawing, TintAndAlphaBlending) {
    for (const int display : {8, 20}) {
        SCOPED_TRACE(display);
        p().OpenDisplay(display, display, 0, 60);
        p().SetLogicalCanvas(8, 8);
        const float scale = static_cast<float>(display) / 8.0f;
        // Reads the device pixel under the middle of a logical one, clear of scaled edges: at
        // scale 2.5, x = 4 gives 4.5 * 2.5 = 11.25, so column 11.
        const auto at = [&](int x, int y) {
            return PixelAt(bench.Grab(), static_cast<int>((static_cast<float>(x) + 0.5f) * scale),
                           static_cast<int>((static_cast<float>(y) + 0.5f) * scale));
        };
        p().DrawImage(grey, 0, 0, 0);  // grey 128 under what follows
        p().SetBlendAlpha();
        p().SetTint(255, 0, 0);
        p().SetAlpha(0.5f);
        p().DrawImage(white, 0, 0, 0);
        EXPECT_PRED2(Near, at(0, 0), (Rgb{191, 64, 64}));

        p().SetAlpha(7.0f);  // clamped to 1
        p().SetTint(0, 255, 0);
        p().DrawImage(white, 4, 4, 0);
        EXPECT_EQ(at(4, 4), (Rgb{0, 255, 0}));
        // Drawn over the green just checked: had the negative alpha not been held at 0, the white
        // image would change it.
        p().SetAlpha(-3.0f);  // clamped to 0: invisible
        p().SetTint(255, 255, 255);
        p().DrawImage(white, 4, 4, 0);
        EXPECT_EQ(at(4, 4), (Rgb{0, 255, 0}));
        // Alpha is 0 here; without the fresh state of a reopened display, the next round's grey
        // would not show.
        p().CloseDisplay();
    }
}

// A frame keeps scaled copies for a few sizes only; drawing it at many sizes and then at
// sizes drawn before again still gives the right picture, transparent pixel included.
TEST_F(Drawing, AnImageDrawnAtManySizesIsRightAtEach) {
    OpenScaled(640, 480);
    for (const float size : {4.0f, 6.0f, 8.0f, 10.0f, 12.0f, 14.0f, 4.0f, 10.0f, 12.0f, 14.0f}) {
        SCOPED_TRACE(size);
        p().ClearScreen();
        p().DrawImageRect(sprite, 10, 10, size, size, 0);
        const Pixmap picture = bench.Grab();
        // The scale of 2 and the sprite's two pixels across cancel out: at size 4 it covers 8
        // device pixels, 4 for each of its own. White then runs from 20 to 23, and 24 is dark.
        const int cell = static_cast<int>(size);  // device pixels per image pixel
        EXPECT_EQ(PixelAt(picture, 20, 20), (Rgb{255, 255, 255}));
        EXPECT_EQ(PixelAt(picture, 20 + cell - 1, 20 + cell - 1), (Rgb{255, 255, 255}));
        EXPECT_EQ(PixelAt(picture, 20 + cell, 20), (Rgb{0, 0, 0}));
        EXPECT_EQ(PixelAt(picture, 20, 20 + cell), (Rgb{0, 0, 0}));
    }
}

// A marching sprite keeps its device width at every scale: 16 logical pixels are 52 device
// pixels at 3.2 (51.2 rounded up) wherever it stands, and its left edge is its position
// rounded.
TEST_F(Drawing, ASpriteKeepsItsWidthAsItMarches) {
    bench.Add("bar", MakePng({std::string(16, '#')}));
    const Image bar = p().LoadImage("bar", kImageMasked);
    for (const auto& [width, expected] : {std::pair{800, 40}, {1024, 52}}) {
        SCOPED_TRACE(width);
        OpenScaled(width, width * 3 / 4);
        const float scale = static_cast<float>(width) / 320.0f;
        for (int step = 0; step <= 16; ++step) {
            // Steps of an eighth are exact in a float and take the bar through many fractions of a
            // device pixel: 0.3125 a step at scale 2.5, 0.4 at 3.2.
            const float x = 100.0f + 0.125f * static_cast<float>(step);
            p().ClearScreen();
            p().DrawImage(bar, x, 10, 0);
            // One row down from the bar's top edge is still inside it, as one logical row is at
            // least 2.5 device pixels high here.
            const Pixmap row = p().GrabCanvas(0, static_cast<int>(10.0f * scale) + 1, width, 1);
            int left = -1, lit = 0;
            for (int col = 0; col < width; ++col) {
                if (PixelAt(row, col, 0).r == 255) {
                    left = left < 0 ? col : left;
                    ++lit;
                }
            }
            EXPECT_EQ(lit, expected) << "at x " << x;
            // At scale 3.2, x = 100.125 lands on 320.4 and starts at 320, while x = 100.25 lands
            // on 320.8 and starts at 321. The width must not change with that rounding.
            EXPECT_EQ(left, static_cast<int>(std::floor(x * scale + 0.5f))) << "at x " << x;
        }
    }
}

// A bunker's 2 by 2 blocks, laid at their own pitch, tinted and translucent as the game
// draws them: at every scale each block's edges are where its logical edges fall, so the
// bunker is one colour throughout, with no seam where blocks would leave a gap and no grid
// where they would overlap and be blended twice (a 6.4 device-pixel pitch at 1024x768).
TEST_F(Drawing, BlocksLaidSideBySideTileWithoutGapOrOverlap) {
    // Scales of 2, 2.5, 3.2 and 2.1875; at the last three a block's edges can fall between device
    // pixels.
    for (const int width : {640, 800, 1024, 700}) {
        SCOPED_TRACE(width);
        OpenScaled(width, width * 3 / 4);
        p().ClearScreen();
        p().SetBlendAlpha();
        p().SetAlpha(0.8f);
        p().SetTint(255, 0, 0);
        for (int row = 0; row < 4; ++row) {
            for (int col = 0; col < 8; ++col) {
                p().DrawImage(tile, static_cast<float>(51 + 2 * col),
                              static_cast<float>(190 + 2 * row), 0);
            }
        }
        const float scale = static_cast<float>(width) / 320.0f;
        // Rounds a logical edge to a device pixel. At 1024 wide the left edge, 51, gives 163.2 and
        // so 163, and the right edge, 67, gives 214.4 and so 214. Right and bottom are the first
        // pixels outside.
        auto device = [scale](float v) { return static_cast<int>(std::floor(v * scale + 0.5f)); };
        const int left = device(51), right = device(67), top = device(190), bottom = device(198);
        const Pixmap picture = bench.Grab();
        const Rgb solid = PixelAt(picture, left, top);
        // Red at 0.8 over black is 204. A pixel covered by two blocks would come to about 245 and
        // a gap would stay 0, so either one shows in the count below.
        EXPECT_EQ(solid, (Rgb{204, 0, 0}));
        int other = 0;
        // Goes one pixel beyond the bunker on every side, so that spilling over an edge is counted
        // as well.
        for (int y = top - 1; y <= bottom; ++y) {
            for (int x = left - 1; x <= right; ++x) {
                const bool inside = x >= left && x < right && y >= top && y < bottom;
                other += PixelAt(picture, x, y) != (inside ? solid : Rgb{0, 0, 0});
            }
        }
        EXPECT_EQ(other, 0) << "pixels off the bunker's colour or outside its edges";
    }
}

TEST_F(Drawing, NewDisplayStartsWithWhiteOpaqueUnblendedState) {
    p().OpenDisplay(4, 4, 0, 60);
    p().SetBlendAlpha();
    p().SetTint(10, 20, 30);
    p().SetAlpha(0.1f);
    p().SetLineWidth(3);
    p().CloseDisplay();
    p().OpenDisplay(4, 4, 0, 60);
    p().DrawImage(grey, 0, 0, 0);
    p().SetAlpha(0.5f);  // ignored without blending
    p().DrawImage(white, 0, 0, 0);
    p().DrawLine(0, 3, 4, 3);
    const Pixmap picture = bench.Grab();
    // White shows three things reset at once: the old tint would have darkened it, and either the
    // old alpha or blending at 0.5 would have let the grey through.
    EXPECT_EQ(PixelAt(picture, 0, 0), (Rgb{255, 255, 255}));
    EXPECT_EQ(PixelAt(picture, 0, 3), (Rgb{255, 255, 255}));
    EXPECT_EQ(PixelAt(picture, 0, 2), (Rgb{0, 0, 0})) << "line width back to 1";
}

TEST_F(Drawing, LogicalCanvasScalesOntoTheDisplay) {
    OpenScaled(640, 480);
    p().DrawImage(sprite, 100, 50, 0);
    const Pixmap picture = bench.Grab();
    // The sprite's single white pixel becomes a 2 by 2 block; the second list looks just outside
    // each of its four sides.
    for (auto [x, y] : {std::pair{200, 100}, {201, 100}, {200, 101}, {201, 101}}) {
        EXPECT_EQ(PixelAt(picture, x, y), (Rgb{255, 255, 255})) << x << "," << y;
    }
    for (auto [x, y] : {std::pair{199, 100}, {202, 100}, {200, 99}, {200, 102}}) {
        EXPECT_EQ(PixelAt(picture, x, y), (Rgb{0, 0, 0})) << x << "," << y;
    }
    // Stretched, and at 2.5 (800 by 600) the picture still fills the whole display.
    OpenScaled(800, 600);
    p().DrawImageRect(white, 0, 0, 320, 240, 0);
    const Pixmap full = bench.Grab();
    EXPECT_EQ(PixelAt(full, 0, 0), (Rgb{255, 255, 255}));
    EXPECT_EQ(PixelAt(full, 799, 599), (Rgb{255, 255, 255}));
}

TEST_F(Drawing, BackdropsAreSmoothedWhenScaledAndSpritesStaySharp) {
    bench.Add("stripes", MakePng({"r#r#", "r#r#"}));
    const Image smooth = p().LoadImage("stripes", kImageDefault);
    const Image sharp = p().LoadImage("stripes", kImageMasked);
    p().OpenDisplay(1280, 960, 0, 60);
    p().SetLogicalCanvas(320, 240);
    p().DrawImage(smooth, 0, 0, 0);
    p().DrawImage(sharp, 0, 10, 0);
    const Pixmap picture = bench.Grab();
    auto greens = [&](int y) {
        // Red has green 0 and white has green 255, so any other value in the set was mixed from
        // two neighbouring stripes.
        std::set<int> values;
        for (int x = 0; x < 16; ++x) {
            values.insert(PixelAt(picture, x, y).g);
        }
        return values;
    };
    // At scale 4 the images are 16 pixels wide and 8 high: row 2 lies in the smoothed one and row
    // 42 in the sharp one, which starts at row 40.
    EXPECT_GT(greens(2).size(), 2u) << "in-between shades";
    EXPECT_EQ(greens(42), (std::set<int>{0, 255}));
}

TEST_F(Drawing, UnscaledDrawingIsOneToOne) {
    // No logical canvas is set, so coordinates are device pixels.
    p().OpenDisplay(640, 480, 0, 60);
    p().DrawImage(sprite, 100, 50, 0);
    const Pixmap picture = bench.Grab();
    EXPECT_EQ(PixelAt(picture, 100, 50), (Rgb{255, 255, 255}));
    EXPECT_EQ(PixelAt(picture, 101, 50), (Rgb{0, 0, 0}));
}

TEST_F(Drawing, GroundLineCoversTwoLogicalRows) {
    for (int scale : {1, 2}) {
        SCOPED_TRACE(scale);
        OpenScaled(320 * scale, 240 * scale);
        p().SetLineWidth(2);
        p().SetTint(0, 255, 0);
        p().DrawLine(10, 226, 310, 226);
        const Pixmap picture = p().GrabCanvas(0, 0, 320 * scale, 240 * scale);
        // Takes in one logical row on either side of the line. At scale 2 the lit rows are 452 to
        // 455, so the width grows with the canvas.
        for (int row = 225 * scale; row < 229 * scale; ++row) {
            const bool inside = row >= 226 * scale && row < 228 * scale;
            EXPECT_EQ(PixelAt(picture, 100 * scale, row).g, inside ? 255 : 0) << "row " << row;
        }
        EXPECT_EQ(PixelAt(picture, 10 * scale, 226 * scale).g, 255);
        EXPECT_EQ(PixelAt(picture, 10 * scale - 1, 226 * scale).g, 0);
    }
}

TEST_F(Drawing, VerticalAndSlantedLinesHaveTheLineWidth) {
    p().OpenDisplay(32, 32, 0, 60);
    p().SetLineWidth(2);
    p().DrawLine(5, 20, 5, 30);
    p().DrawLine(0, 0, 16, 16);
    const Pixmap picture = bench.Grab();
    EXPECT_EQ(PixelAt(picture, 4, 25).g, 0);
    // The width is laid from the line's own coordinate to the right, columns 5 and 6, just as a
    // level line grows downwards from its row.
    EXPECT_EQ(PixelAt(picture, 5, 25).g, 255);
    EXPECT_EQ(PixelAt(picture, 6, 25).g, 255);
    EXPECT_EQ(PixelAt(picture, 7, 25).g, 0);
    EXPECT_EQ(PixelAt(picture, 8, 9).g, 255) << "just below the diagonal";
    EXPECT_EQ(PixelAt(picture, 8, 2).g, 0);
    EXPECT_EQ(PixelAt(picture, 2, 8).g, 0);
}

TEST_F(Drawing, GrabReadsDevicePixelsClippedToTheDisplay) {
    OpenScaled(640, 480);
    p().DrawImageRect(white, 0, 0, 160, 120, 0);  // the top-left quarter, in device pixels
    const Pixmap quarter = p().GrabCanvas(0, 0, 320, 240);
    ASSERT_EQ(quarter.width, 320);
    ASSERT_EQ(quarter.height, 240);
    EXPECT_EQ(PixelAt(quarter, 0, 0), (Rgb{255, 255, 255}));
    EXPECT_EQ(PixelAt(quarter, 319, 239), (Rgb{255, 255, 255}));
    EXPECT_EQ(AlphaAt(quarter, 5, 5), 255);

    // The white ends at pixel 319, 239, which is 1, 1 in this grab; 2, 2 is the first one past it.
    const Pixmap edge = p().GrabCanvas(318, 238, 4, 4);
    EXPECT_EQ(PixelAt(edge, 1, 1), (Rgb{255, 255, 255}));
    EXPECT_EQ(PixelAt(edge, 2, 2), (Rgb{0, 0, 0}));
    // Pixel 15, 15 of this grab would be 645, 485 on a 640 by 480 display. What lies outside reads
    // as opaque black.
    const Pixmap outside = p().GrabCanvas(630, 470, 20, 20);
    EXPECT_EQ(PixelAt(outside, 15, 15), (Rgb{0, 0, 0}));
    EXPECT_EQ(AlphaAt(outside, 15, 15), 255);
}

TEST_F(Drawing, PictureStaysAcrossFlipsAndIsPresentedAtLogicalSize) {
    OpenScaled(640, 480);
    p().DrawImage(sprite, 100, 50, 0);
    p().FlipFrame();
    p().DrawImage(sprite, 10, 10, 0);
    p().FlipFrame();
    const Pixmap presented = p().PresentedCanvas();
    // The presented picture is brought back to 320 by 240, so positions are logical again: 100, 50
    // and not 200, 100.
    ASSERT_EQ(presented.width, 320);
    ASSERT_EQ(presented.height, 240);
    EXPECT_EQ(PixelAt(presented, 100, 50), (Rgb{255, 255, 255}));
    EXPECT_EQ(PixelAt(presented, 10, 10), (Rgb{255, 255, 255}));
    EXPECT_EQ(PixelAt(presented, 101, 50), (Rgb{0, 0, 0}));
    EXPECT_EQ(p().FramesPresented(), 2);
    p().ClearScreen();
    EXPECT_EQ(PixelAt(bench.Grab(), 200, 100), (Rgb{0, 0, 0}));
}

// Switching between window and full screen reopens the display at its size: the picture
// goes on, the drawing state starts afresh.
TEST_F(Drawing, ReopeningAtTheSameSizeKeepsThePictureWithAFreshState) {
    OpenScaled(640, 480);
    p().SetTint(0, 255, 0);
    p().DrawImage(white, 10, 10, 0);
    p().CloseDisplay();
    p().OpenDisplay(640, 480, 16, 60);
    p().DrawImage(white, 20, 10, 0);
    const Pixmap picture = bench.Grab();
    EXPECT_EQ(PixelAt(picture, 23, 23), (Rgb{0, 255, 0})) << "drawn before, scaled";
    EXPECT_EQ(PixelAt(picture, 20, 10), (Rgb{255, 255, 255})) << "unscaled, untinted after";
    // Had the old scale of 2 survived, the second image would have landed here and not at 20, 10.
    EXPECT_EQ(PixelAt(picture, 40, 20), (Rgb{0, 0, 0}));
}

TEST_F(Drawing, ReopeningKeepsImagesUsable) {
    p().OpenDisplay(320, 240, 0, 60);
    p().DrawImage(white, 0, 0, 0);
    for (int i = 0; i < 2; ++i) {
        p().CloseDisplay();
        // First 640 by 480 at scale 2, then 320 by 240 at scale 1, so the image at 5, 5 is looked
        // for at 10, 10 and then at 5, 5.
        OpenScaled(640 - 320 * i, 480 - 240 * i);
        p().DrawImage(white, 5, 5, 0);
        EXPECT_EQ(PixelAt(p().GrabCanvas(0, 0, 20, 20), 5 * (2 - i), 5 * (2 - i)),
                  (Rgb{255, 255, 255}));
    }
    p().OpenDisplay(0, -4, 16, 60);  // nonsense sizes are clamped, never a crash
    EXPECT_EQ(p().DisplayWidth(), 1);
    EXPECT_TRUE(p().DisplayFullScreen());
}

TEST_F(Drawing, TextIsDrawnFromTheFontInTintAndAlpha) {
    p().OpenDisplay(64, 32, 0, 60);
    EXPECT_EQ(p().TextWidth("SCORE"), 40);
    EXPECT_EQ(p().TextWidth(""), 0);
    // Find a glyph with a pixel set; the font supplies them.
    const auto& glyphs = FontGlyphs();
    for (int g = 0; g < kGlyphCount; ++g) {
        for (int row = 0; row < kFontHeight; ++row) {
            const unsigned bits =
                glyphs[static_cast<std::size_t>(g)][static_cast<std::size_t>(row)];
            if (bits == 0) {
                continue;
            }
            int col = 0;
            // The highest of the eight bits is the leftmost column. The loop ends because empty
            // rows were passed over above.
            while ((bits & (0x80u >> col)) == 0) {
                ++col;
            }
            // The leading x puts the glyph in the second cell, 8 pixels on, so the advance from
            // one character to the next is checked too.
            const std::string text = {'x', static_cast<char>(kFirstGlyph + g)};
            p().SetTint(0, 0, 255);
            p().DrawText(text, 3, 2);
            EXPECT_EQ(PixelAt(bench.Grab(), 3 + 8 + col, 2 + row), (Rgb{0, 0, 255}));
            // One lit pixel is enough; the skip below is reached only when every row of every
            // glyph is empty.
            return;
        }
    }
    GTEST_SKIP() << "the font has no glyphs yet";
}

}  // namespace
}  // namespace zf::test
