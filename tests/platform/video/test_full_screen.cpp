/*
 * Checks the decisions behind full screen as plain calculations on hand-made display modes, so no
 * window or real display is needed. ExactMode either finds a usable mode or returns nothing,
 * FitPicture then matters for a screen of another size, and the two note functions put either
 * outcome into words.
 */
#include <gtest/gtest.h>

#include "platform/video/FullScreen.h"

namespace zf::test {
namespace {

// Fills the SDL struct by position: format, width, height, refresh rate, driver data. A rate of 0
// is SDL's way of saying unspecified.
SDL_DisplayMode Mode(int width, int height, int refreshHz) {
    return SDL_DisplayMode{SDL_PIXELFORMAT_RGB888, width, height, refreshHz, nullptr};
}

TEST(FullScreen, UsesOnlyAModeOfExactlyTheSizeAtSixtyHertz) {
    const struct {
        const char* what;
        std::vector<SDL_DisplayMode> modes;
        int refreshHz;  // of the mode chosen; -1 for none
    } cases[] = {
        {"60 Hz among others", {Mode(800, 600, 60), Mode(640, 480, 75), Mode(640, 480, 60)}, 60},
        {"59 Hz counts", {Mode(640, 480, 59)}, 59},
        {"a known 60 Hz before an unknown rate", {Mode(640, 480, 0), Mode(640, 480, 60)}, 60},
        {"an unknown rate, when that is all", {Mode(640, 480, 0)}, 0},
        {"only 75 Hz", {Mode(640, 480, 75)}, -1},
        {"only larger and smaller", {Mode(1280, 720, 60), Mode(320, 240, 60)}, -1},
        {"same width, other height", {Mode(640, 400, 60)}, -1},
        {"no modes", {}, -1},
    };
    for (const auto& c : cases) {
        // List order must not decide: in the third case the unknown rate comes first, yet 60 Hz is
        // expected.
        const auto mode = ExactMode(c.modes, 640, 480, 60);
        // The marker for no mode is negative because 0 is a valid result, a mode of unknown rate.
        if (c.refreshHz < 0) {
            EXPECT_FALSE(mode.has_value()) << c.what;
        } else {
            // Stops the test here, since the lines below dereference the optional.
            ASSERT_TRUE(mode.has_value()) << c.what;
            EXPECT_EQ(mode->w, 640) << c.what;
            EXPECT_EQ(mode->h, 480) << c.what;
            EXPECT_EQ(mode->refresh_rate, c.refreshHz) << c.what;
        }
    }
}

TEST(FullScreen, PictureKeepsItsShapeCentredBetweenBars) {
    const struct {
        int pictureWidth, pictureHeight, outputWidth, outputHeight;
        SDL_Rect fit;
    } cases[] = {
        {640, 480, 640, 480, {0, 0, 640, 480}},        // the exact mode
        {640, 480, 1280, 960, {0, 0, 1280, 960}},      // 4:3, twice the size
        {640, 480, 1280, 720, {160, 0, 960, 720}},     // 16:9: bars left and right
        {640, 480, 1920, 1080, {240, 0, 1440, 1080}},  //
        {1024, 768, 1280, 1024, {0, 32, 1280, 960}},   // 5:4: bars above and below
        {800, 600, 1366, 768, {171, 0, 1024, 768}},    // an odd margin rounds down
        {1024, 768, 800, 600, {0, 0, 800, 600}},       // smaller than the picture
        {320, 240, 1000, 1000, {0, 125, 1000, 750}},   // square
    };
    for (const auto& c : cases) {
        // The smaller of the two ratios sets the scale: 640x480 on 1280x720 gives min(2, 1.5) =
        // 1.5, so 960x720, with (1280 - 960) / 2 = 160 left at each side.
        const SDL_Rect fit =
            FitPicture(c.pictureWidth, c.pictureHeight, c.outputWidth, c.outputHeight);
        EXPECT_EQ(fit.x, c.fit.x) << c.outputWidth << "x" << c.outputHeight;
        EXPECT_EQ(fit.y, c.fit.y) << c.outputWidth << "x" << c.outputHeight;
        EXPECT_EQ(fit.w, c.fit.w) << c.outputWidth << "x" << c.outputHeight;
        EXPECT_EQ(fit.h, c.fit.h) << c.outputWidth << "x" << c.outputHeight;
    }
}

TEST(FullScreen, NotesSayWhichScreenIsUsed) {
    EXPECT_EQ(ExactModeNote(Mode(640, 480, 60)),
              "zentaflorix: full screen in the display's 640x480 mode at 60 Hz");
    EXPECT_EQ(DesktopNote("the display has no 640x480 mode at 60 Hz", 640, 480, Mode(1280, 720, 0)),
              "zentaflorix: the display has no 640x480 mode at 60 Hz; full screen on the "
              "desktop's 1280x720 at an unknown refresh rate, the picture scaled to 960x720 "
              "between black bars");
    // 1024x768 has the picture's 4:3 shape, so it fills the screen and the note leaves out the
    // black bars.
    EXPECT_EQ(DesktopNote("no mode", 640, 480, Mode(1024, 768, 60)),
              "zentaflorix: no mode; full screen on the desktop's 1024x768 at 60 Hz, the "
              "picture scaled to 1024x768");
}

}  // namespace
}  // namespace zf::test
