/*
 * Runs small drawn pictures through loading, drawing and collision on a headless platform.
 * Pictures are written as rows of characters, encoded as PNG and put into the bench under a name,
 * and the platform then loads them by that name. What was drawn is checked by grabbing the canvas,
 * what was cut or masked by reading a frame's alpha. Collisions are asked with positions and
 * frames alone and need no display.
 */
#include <gtest/gtest.h>

#include "Fixtures.h"

namespace zf::test {
namespace {

// A ring: white border, black hole in the middle.
const std::vector<std::string> kRing = {
    "###",
    "#.#",
    "###",
};

TEST(Images, BlackInsideAMaskedImageIsTransparentAndNeverCollides) {
    Bench bench;
    bench.Add("ring", MakePng(kRing));
    bench.Add("dot", MakePng({"#"}));
    bench.Add("red", MakePng({"rrrrr", "rrrrr", "rrrrr", "rrrrr", "rrrrr"}));
    HeadlessPlatform& p = *bench.platform;
    const Image ring = p.LoadImage("ring", kImageMasked);
    const Image dot = p.LoadImage("dot", kImageMasked);
    const Image red = p.LoadImage("red", 0);
    p.OpenDisplay(8, 8, 0, 60);
    // The first pass must run before any blend call, since it checks masking in the state a fresh
    // display starts with; SetBlendAlpha then stays on for the second.
    for (bool blend : {false, true}) {
        SCOPED_TRACE(blend ? "alpha blending" : "fresh display, no blending");
        if (blend) {
            p.SetBlendAlpha();
        }
        // The red square covers the ring left by the previous pass, so each pass is judged on its
        // own drawing.
        p.DrawImage(red, 0, 0, 0);
        p.DrawImage(ring, 1, 1, 0);
        const Pixmap picture = bench.Grab();
        EXPECT_EQ(PixelAt(picture, 2, 2), (Rgb{255, 0, 0})) << "the hole shows what lies below";
        EXPECT_EQ(PixelAt(picture, 1, 1), (Rgb{255, 255, 255}));
    }
    // The dot at 1,1 falls into the ring's hole, though the boxes overlap; one pixel to the right
    // it meets the white border.
    EXPECT_FALSE(p.ImagesCollide(ring, 0, 0, 0, dot, 1, 1, 0));
    EXPECT_TRUE(p.ImagesCollide(ring, 0, 0, 0, dot, 2, 1, 0));
    EXPECT_EQ(AlphaAt(p.ImagePixels(ring, 0), 1, 1), 0);
}

TEST(Images, PixelExactCollision) {
    Bench bench;
    // A 4 by 6 frame with a 2 by 4 bar in the middle, like a shot.
    bench.Add("shot", MakePng({"....", ".##.", ".##.", ".##.", ".##.", "...."}));
    bench.Add("block", MakePng({"##", "##"}));
    HeadlessPlatform& p = *bench.platform;
    const Image shot = p.LoadImage("shot", kImageMasked);
    const Image block = p.LoadImage("block", kImageMasked);
    struct Case {
        int blockX, blockY;
        bool hit;
    };
    // The bar fills x 1 to 2 and y 1 to 4 of the frame. A block at 2,4 covers x 2 to 3 and y 4 to
    // 5, so the two share just the pixel 2,4.
    const Case cases[] = {
        {-1, 2, false},  // overlaps the shot's left border column only
        {3, 2, false},   // its right border column
        {1, -1, false},  // its top border row
        {1, 5, false},   // its bottom border row
        {-2, 0, false},  // boxes apart
        {2, 4, true},    // the bar's bottom-right pixel
        {0, 0, true},    // the bar's top-left pixel
        {1, 4, true},    // the bar's bottom row
    };
    for (const Case& c : cases) {
        EXPECT_EQ(p.ImagesCollide(shot, 0, 0, 0, block, c.blockX, c.blockY, 0), c.hit)
            << "block at " << c.blockX << "," << c.blockY;
        // Swapping the two images must not change the answer.
        EXPECT_EQ(p.ImagesCollide(block, c.blockX, c.blockY, 0, shot, 0, 0, 0), c.hit);
    }
    EXPECT_FALSE(p.ImagesCollide(Image{}, 0, 0, 0, block, 0, 0, 0));
    EXPECT_FALSE(p.ImagesCollide(shot, 0, 0, 5, block, 1, 1, 0)) << "no such frame";
}

TEST(Images, FramesAreCutLeftToRight) {
    Bench bench;
    // Three 2 by 2 cells: the first has its top-left pixel set, the second its top-right,
    // the third its bottom-left.
    bench.Add("strip", MakePng({"#..#..", "....#."}));
    HeadlessPlatform& p = *bench.platform;
    const Image all = p.LoadAnimImage("strip", 2, 2, 0, 3, kImageMasked);
    // Starts at cell 1 and takes two, so frame 0 of this image is the strip's second cell.
    const Image tail = p.LoadAnimImage("strip", 2, 2, 1, 2, kImageMasked);
    ASSERT_EQ(p.ImageFrames(all), 3);
    EXPECT_EQ(p.ImageWidth(all), 2);
    EXPECT_EQ(p.ImageHeight(all), 2);
    auto opaque = [&](Image image, int frame, int x, int y) {
        return AlphaAt(p.ImagePixels(image, frame), x, y) != 0;
    };
    EXPECT_TRUE(opaque(all, 0, 0, 0));
    EXPECT_TRUE(opaque(all, 1, 1, 0));
    EXPECT_TRUE(opaque(all, 2, 0, 1));
    EXPECT_FALSE(opaque(all, 1, 0, 0));
    ASSERT_EQ(p.ImageFrames(tail), 2);
    EXPECT_TRUE(opaque(tail, 0, 1, 0)) << "the first frame is the cell asked for";

    p.OpenDisplay(8, 8, 0, 60);
    p.DrawImage(all, 0, 0, 1);
    // Frame 2 has its pixel at 0,1, which lands on 4,5 when drawn at 4,4.
    p.DrawImage(all, 4, 4, 2);
    const Pixmap picture = bench.Grab();
    EXPECT_EQ(PixelAt(picture, 1, 0), (Rgb{255, 255, 255}));
    EXPECT_EQ(PixelAt(picture, 0, 0), (Rgb{0, 0, 0}));
    EXPECT_EQ(PixelAt(picture, 4, 5), (Rgb{255, 255, 255}));

    // The whole 6 by 2 strip as one frame. Shifted by -2, its pixel at 3,0 lands on 1,0, right
    // where frame 1 is set.
    const Image dot = p.LoadImage("strip", kImageMasked);
    EXPECT_FALSE(p.ImagesCollide(all, 0, 0, 0, all, 0, 0, 1));
    EXPECT_TRUE(p.ImagesCollide(all, 0, 0, 1, dot, -2, 0, 0));
}

TEST(Images, UnknownOrBrokenFilesGiveNoImage) {
    Bench bench;
    bench.Add("junk", {1, 2, 3, 4});
    HeadlessPlatform& p = *bench.platform;
    p.OpenDisplay(4, 4, 0, 60);
    for (const char* name : {"missing", "junk"}) {
        const Image image = p.LoadImage(name, kImageMasked);
        EXPECT_FALSE(image.valid()) << name;
        EXPECT_EQ(p.ImageWidth(image), 0);
        // Drawing an image that failed to load must be harmless: the canvas is still black at the
        // end.
        p.DrawImage(image, 0, 0, 0);
        p.DrawImageRect(image, 0, 0, 4, 4, 0);
    }
    EXPECT_FALSE(p.LoadSound("junk", false).valid());
    EXPECT_EQ(PixelAt(bench.Grab(), 0, 0), (Rgb{0, 0, 0}));
}

}  // namespace
}  // namespace zf::test
