// The display manager: the scale cycle and its display sizes, the window toggle, and the
// exact reopening sequence under both renderers.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "shell/DisplayRecorder.h"
#include "shell/Screen.h"

namespace zf {
namespace {

using Calls = std::vector<std::string>;

// The calls expected for one reopening, compared in order and in full, so an extra or misplaced
// call fails too. mapped is true for renderer flag 0 only, the one that draws on a 320 by 240
// canvas scaled up to the display.
Calls Reopened(const std::string& open, bool mapped) {
    Calls calls{"CloseDisplay", open};
    if (mapped) {
        calls.push_back("SetLogicalCanvas 320 240");
    }
    calls.push_back("HideMouse");
    return calls;
}

// SDepth is left at its default, so the 16 in the expected call is that default. The close is
// expected even though no display has been opened yet.
TEST(Screen, InitialiseOpensTheDisplayAtTheScaledSize) {
    for (const int flag : {0, 1}) {
        test::DisplayRecorder platform;
        Screen screen;
        screen.Scale = 2.0f;
        screen.Initialise(platform, flag);
        EXPECT_EQ(screen.DWidth, 640);
        EXPECT_EQ(screen.DHeight, 480);
        EXPECT_EQ(platform.calls, Reopened("OpenDisplay 640 480 16 60", flag == 0)) << flag;
    }
}

// The last argument, 0, asks for the next scale. The sizes are 320 and 240 times the scale, as in
// 3.2 * 320 = 1024, and the scales are compared exactly as floats.
TEST(Screen, ResolutionCyclesThroughFourScalesInSinglePrecision) {
    const struct {
        float scale;
        int width, height;
    } cycle[] = {
        {2.0f, 640, 480}, {2.5f, 800, 600}, {3.2f, 1024, 768}, {1.0f, 320, 240}, {2.0f, 640, 480}};
    test::DisplayRecorder platform;
    Screen screen;
    screen.SDepth = 0;
    for (const auto& step : cycle) {
        platform.calls.clear();
        // Any value but 0 or 1 would do: the 1 expected afterwards then shows that the counter is
        // restarted, not counted on.
        screen.ScaleCounter = 7;
        screen.ChangeResolution(platform, 0, 0);
        EXPECT_EQ(screen.Scale, step.scale);
        EXPECT_EQ(screen.DWidth, step.width);
        EXPECT_EQ(screen.DHeight, step.height);
        EXPECT_EQ(screen.ScaleCounter, 1);
        EXPECT_EQ(platform.calls, Reopened("OpenDisplay " + std::to_string(step.width) + " " +
                                               std::to_string(step.height) + " 0 60",
                                           true));
    }
}

TEST(Screen, ResolutionTakesAGivenScaleAndLeavesOddScalesOutOfTheCycle) {
    test::DisplayRecorder platform;
    Screen screen;
    screen.ChangeResolution(platform, 0, 3);
    EXPECT_EQ(screen.Scale, 2.5f) << "3 is replaced as in the cycle";
    // 1.5 is not in the cycle; the next step from it lands on 2.5, and from there on the scale is
    // one of the four.
    screen.Scale = 1.5f;
    screen.ChangeResolution(platform, 0, 0);
    EXPECT_EQ(screen.Scale, 2.5f);
    EXPECT_EQ(screen.DWidth, 800);
}

TEST(Screen, ResolutionDoesNothingUnderTheUnscaledRenderer) {
    test::DisplayRecorder platform;
    Screen screen;
    screen.Scale = 2.0f;
    screen.Initialise(platform, 1);
    // Drops the calls made by Initialise, so that the list stays empty only if ChangeResolution
    // makes none.
    platform.calls.clear();
    const Screen before = screen;
    screen.ChangeResolution(platform, 1, 0);
    EXPECT_TRUE(platform.calls.empty());
    EXPECT_EQ(screen.Scale, before.Scale);
    EXPECT_EQ(screen.DWidth, before.DWidth);
    EXPECT_EQ(screen.ScaleCounter, before.ScaleCounter);
}

TEST(Screen, ToggleWindowedKeepsTheSizeUnderBothRenderers) {
    for (const int flag : {0, 1}) {
        test::DisplayRecorder platform;
        Screen screen;
        screen.Scale = 2.5f;
        screen.Initialise(platform, flag);
        // The screen starts at depth 16, so the first toggle gives 0, a window, and the next ones
        // go back and forth. The display stays 800 by 600, which is 2.5 times 320 by 240.
        for (const int depth : {0, 16, 0}) {
            platform.calls.clear();
            screen.ToggleWindowed(platform, flag);
            EXPECT_EQ(screen.SDepth, depth);
            EXPECT_EQ(platform.calls,
                      Reopened("OpenDisplay 800 600 " + std::to_string(depth) + " 60", flag == 0));
        }
        // Neither of the two usual depths: the toggle tests for 16 alone, so 24 goes to 16 just as
        // 0 does.
        screen.SDepth = 24;
        screen.ToggleWindowed(platform, flag);
        EXPECT_EQ(screen.SDepth, 16) << "any depth but 16 becomes full screen";
    }
}

// The counter goes from 58 to 59, and the step that would make it 60 sets it to 0. The label has 8
// characters of 8 pixels, so it starts at 320 - 64 - 10 = 246 to end 10 pixels from the right
// edge.
TEST(Screen, DisplayScaleCountsTo60AndRightAlignsTheLabel) {
    test::DisplayRecorder platform;
    Screen screen;
    screen.Scale = 3.2f;
    screen.ScaleCounter = 58;
    screen.DisplayScale(platform);
    EXPECT_EQ(screen.ScaleCounter, 59);
    screen.DisplayScale(platform);
    EXPECT_EQ(screen.ScaleCounter, 0);
    EXPECT_EQ(platform.calls.back(), "DrawText 1024x768 246 10");  // 320 - 8 * 8 - 10
}

// A display the screen cannot show (only from an edited settings file) counts as damaged.
TEST(Screen, AScaleFitsWhenItsDisplayIsNoLargerThanTheScreensLargestMode) {
    // Sizes are cut to whole pixels: 4.01 * 320 = 1283.2 counts as 1283, still over 1280, and
    // 0.003 * 240 = 0.72 counts as 0. With no mode known, 12.8 * 320 = 4096 just fits and 12.81
    // does not.
    const struct {
        std::optional<DisplaySize> mode;
        float scale;
        bool fits;
    } cases[] = {
        {DisplaySize{1366, 768}, 3.2f, true},     // 1024 x 768
        {DisplaySize{1366, 768}, 3.25f, false},   // 1040 x 780: too tall
        {DisplaySize{1280, 1024}, 4.0f, true},    // 1280 x 960
        {DisplaySize{1280, 1024}, 4.01f, false},  // 1283 wide
        {std::nullopt, 12.8f, true},              // no screen to ask: 4096 a side
        {std::nullopt, 12.81f, false},
        {std::nullopt, 0.003f, false},  // not a pixel tall
    };
    for (const auto& c : cases) {
        test::DisplayRecorder platform;
        platform.largestMode = c.mode;
        Screen screen;
        screen.Scale = c.scale;
        // Initialise is not called, so the answer has to come from Scale and not from the size of
        // an opened display.
        EXPECT_EQ(ScaleFits(screen, LargestDisplay(platform)), c.fits) << c.scale;
    }
}

}  // namespace
}  // namespace zf
