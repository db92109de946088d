// A headless run makes only the picture it said it would read: the rest of the platform
// (collisions, sounds, the frame count) works the same, and reading anything else is caught.

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "Fixtures.h"

namespace zf::test {
namespace {

struct PictureReadsRun : ::testing::Test {
    void SetUp() override {
        bench.Add("ring", MakePng({"###", "#.#", "###"}));
        bench.Add("sfx/shoot.ogg", MakeOgg(44100, 0.1f));
        ring = p().LoadImage("ring", kImageMasked);
        p().OpenDisplay(640, 480, 0, 60);
        p().SetLogicalCanvas(320, 240);
    }
    HeadlessPlatform& p() { return *bench.platform; }

    Bench bench;
    Image ring;
};

TEST_F(PictureReadsRun, ReadingNothingDrawsNothingAndLeavesPlayAsItIs) {
    p().SetPictureReads(PictureReads{false, nullptr});
    p().DrawImage(ring, 10, 10, 0);
    p().DrawText("A", 40, 40);
    p().PlaySound(p().LoadSound("sfx/shoot.ogg", false));
    p().FlipFrame();
    EXPECT_EQ(p().FramesPresented(), 1);
    EXPECT_EQ(p().TakeSoundLog(), std::vector<std::string>{"sfx/shoot.ogg"});
    EXPECT_TRUE(p().ImagesCollide(ring, 0, 0, 0, ring, 2, 2, 0));
    EXPECT_FALSE(p().ImagesCollide(ring, 0, 0, 0, ring, 3, 0, 0));
    EXPECT_THROW(p().GrabCanvas(0, 0, 320, 240), std::logic_error);
    EXPECT_THROW(p().PresentedCanvas(), std::logic_error);

    p().SetPictureReads(PictureReads{});
    const Pixmap canvas = bench.Grab();
    EXPECT_FALSE(AnyLit(canvas, 0, 0, 640, 480));
}

// The presented picture of a frame asked for is the one presented, overlay included, even
// when later frames draw over it unkept.
TEST_F(PictureReadsRun, KeepsThePresentedPictureOfTheFramesAskedForOnly) {
    p().SetPictureReads(PictureReads{false, [](long frame) { return frame == 2; }});
    p().DrawImage(ring, 10, 10, 0);
    p().FlipFrame();
    EXPECT_THROW(p().PresentedCanvas(), std::logic_error);
    p().SetOverlay({OverlayLine{"PAUSED", 100, 100}});
    p().FlipFrame();
    const Pixmap kept = p().PresentedCanvas();
    EXPECT_EQ(PixelAt(kept, 10, 10), (Rgb{255, 255, 255}));
    EXPECT_TRUE(AnyLit(kept, 100, 100, 48, 16)) << "the overlay";
    EXPECT_THROW(p().GrabCanvas(0, 0, 320, 240), std::logic_error);
    p().ClearScreen();
    p().FlipFrame();
    EXPECT_THROW(p().PresentedCanvas(), std::logic_error);
}

}  // namespace
}  // namespace zf::test
