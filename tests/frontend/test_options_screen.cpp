/*
 * Runs the options screen one pass at a time on a headless platform and checks the line texts,
 * settings, display and pixels that result. The fixture enters the screen once per test; a test
 * then writes the cursor or a setting directly, queues a key and runs a pass, which handles the
 * key and, unless it leaves the screen, draws and presents a frame. Shell, settings and preview
 * state live in one world and carry over from pass to pass, so start values must be written before
 * the pass that uses them. Two preview tests skip the screen and call the animation steps on a
 * bare state.
 */
#include <gtest/gtest.h>
#include <png.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "frontend/OptionsLines.h"
#include "frontend/OptionsPreview.h"
#include "frontend/OptionsScreen.h"
#include "play/WaveSetup.h"
#include "support/HeadlessScreens.h"
#include "support/Pixels.h"
#include "support/TempHome.h"

namespace zf {
namespace {

// A screenshot as a picture viewer reads it.
std::optional<Pixmap> ReadPng(const std::string& bytes) {
    // libpng's simplified reader needs a zeroed structure with the version filled in before
    // reading begins.
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (png_image_begin_read_from_memory(&image, bytes.data(), bytes.size()) == 0) {
        return std::nullopt;
    }
    // Beginning the read fills in the size and the file's own format. Asking for RGBA here makes
    // libpng convert, and it must come before PNG_IMAGE_SIZE, which works from this format:
    // 320x240 needs 307200 bytes.
    image.format = PNG_FORMAT_RGBA;
    Pixmap pixmap{static_cast<int>(image.width), static_cast<int>(image.height),
                  std::vector<std::uint8_t>(PNG_IMAGE_SIZE(image))};
    // A row stride of 0 means tightly packed rows. No background colour is needed because the
    // output keeps its alpha channel.
    if (png_image_finish_read(&image, nullptr, pixmap.rgba.data(), 0, nullptr) == 0) {
        return std::nullopt;
    }
    return pixmap;
}

class OptionsScreenTest : public ::testing::Test {
  protected:
    OptionsScreenTest() {
        // Without a backdrop the lit pixels that the tests look for come from the lines and the
        // preview.
        h.world.shell.settings.Backdrop = 0;
        EnterOptions(h.world.shell, h.world.front);
    }

    OptionsResult Pass() { return OptionsPass(*h.platform, h.world.shell, h.world.front); }

    // Places the cursor directly instead of navigating to the line, then confirms with Space in a
    // single pass.
    OptionsResult Select(int line) {
        h.world.shell.MenuCursor = line;
        h.platform->PressKey(Key::Space);
        return Pass();
    }

    std::string LineText(int line) const { return OptionsLineText(h.world.shell, line); }

    // Must stay declared before the two references, which bind to parts of it while the fixture is
    // being constructed.
    test::HeadlessScreens h;
    Shell& shell = h.world.shell;
    GameSettings& settings = h.world.shell.settings;
};

TEST_F(OptionsScreenTest, LinesReadTheCurrentValues) {
    // The resolution text is the 320x240 canvas times the scale, here 640x480.
    shell.MainScreen.Scale = 2.0f;
    shell.MainScreen.SDepth = 0;
    settings = {2, 2, 0, 3};
    EXPECT_EQ(LineText(kResolutionLine), "RESOLUTION: 640x480");
    EXPECT_EQ(LineText(kScreenLine), "SCREEN    : WINDOWED");
    EXPECT_EQ(LineText(kStyleLine), "STYLE     : CLASSIC");
    EXPECT_EQ(LineText(kBackdropLine), "BACKDROP  : DELUXE INVADERS");
    EXPECT_EQ(LineText(kColourLine), "COLOUR    : MONO");
    EXPECT_EQ(LineText(kBunkersLine), "BUNKERS   : 3");
    EXPECT_EQ(LineText(kReturnLine), "RETURN TO MAIN SCREEN");
}

// Values outside the known range still get a name: style 7 reads as ATARI 2600, backdrop 9 as
// none, and a colour of -3 counts as full colour because it is not 0.
TEST_F(OptionsScreenTest, ValuesFromAnEditedFileAreNamedAsDrawn) {
    settings.Style = 7;
    settings.Backdrop = 9;
    settings.FullColour = -3;
    EXPECT_EQ(LineText(kStyleLine), "STYLE     : ATARI 2600");
    EXPECT_EQ(LineText(kBackdropLine), "BACKDROP  : NO BACKDROP");
    EXPECT_EQ(LineText(kColourLine), "COLOUR    : FULL COLOUR");
}

TEST_F(OptionsScreenTest, StyleBackdropAndBunkersCycle) {
    const struct {
        int line;
        // A pointer to member lets one loop read and write whichever setting the row is about.
        int GameSettings::*field;
        int start;
        std::vector<int> cycle;
    } cases[] = {
        {kStyleLine, &GameSettings::Style, 1, {2, 3, 1}},
        {kBackdropLine, &GameSettings::Backdrop, 1, {2, 3, 0, 1}},
        {kBunkersLine, &GameSettings::BunkerCount, 4, {0, 1, 2, 3, 4}},
        // Out of range from an edited settings file: back into the cycle at its start.
        {kStyleLine, &GameSettings::Style, 7, {1}},
        {kBackdropLine, &GameSettings::Backdrop, -5, {0}},
        {kBunkersLine, &GameSettings::BunkerCount, 12, {0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        settings.*c.field = c.start;
        for (const int next : c.cycle) {
            EXPECT_EQ(Select(c.line), OptionsResult::Stay);
            EXPECT_EQ(settings.*c.field, next);
        }
        EXPECT_EQ(shell.MenuCursor, c.line);
    }
    // The last backdrop row took -5 to 0, which is the value named here.
    EXPECT_EQ(LineText(kBackdropLine), "BACKDROP  : NO BACKDROP");
}

// The starting 0.8 is neither of the two values that the line sets, so switching to mono and back
// ends at 0.75 and not where it began.
TEST_F(OptionsScreenTest, ColourSetsDrawAlpha) {
    ASSERT_EQ(shell.DrawAlpha, 0.8f);
    Select(kColourLine);
    EXPECT_EQ(settings.FullColour, 0);
    EXPECT_EQ(shell.DrawAlpha, 0.5f);
    EXPECT_EQ(LineText(kColourLine), "COLOUR    : MONO");
    Select(kColourLine);
    EXPECT_EQ(settings.FullColour, 1);
    EXPECT_EQ(shell.DrawAlpha, 0.75f);
    EXPECT_EQ(LineText(kColourLine), "COLOUR    : FULL COLOUR");
}

// The rows from top to bottom - 1 with a lit pixel between x0 and x1 - 1.
std::vector<int> LitRows(const Pixmap& canvas, int x0, int x1, int top, int bottom) {
    std::vector<int> rows;
    for (int y = top; y < bottom; ++y) {
        for (int x = x0; x < x1; ++x) {
            if (test::Lit(canvas, x, y)) {
                rows.push_back(y);
                // One lit pixel is enough, so a row is listed once and the list runs from top to
                // bottom.
                break;
            }
        }
    }
    return rows;
}

// After a display reopening the ground line is still 2 pixels wide, cyan at DrawAlpha.
void ExpectDrawingStateRestored(HeadlessPlatform& platform) {
    const Pixmap canvas = platform.PresentedCanvas();
    int fullRows = 0;
    for (int y = 220; y < 235; ++y) {
        const test::Rgb pixel = test::PixelAt(canvas, 20, y);
        // Cyan at the starting DrawAlpha of 0.8 over black is 0.8 * 255 = 204. At 0.75 it would be
        // 191, outside the tolerance of 10, so this check does not fit a test that has switched
        // the colour line.
        if (pixel.r == 0 && std::abs(pixel.g - 204) <= 10 && std::abs(pixel.b - 204) <= 10) {
            ++fullRows;
        }
    }
    EXPECT_EQ(fullRows, 2);
}

// The scales run 1, 2, 2.5, 3.2 and back to 1; 3.2 gives 1024x768.
TEST_F(OptionsScreenTest, ResolutionStepsThroughTheScaleCycle) {
    shell.MainScreen.Scale = 1.0f;
    const struct {
        const char* text;
        int width;
    } steps[] = {{"RESOLUTION: 640x480", 640},
                 {"RESOLUTION: 800x600", 800},
                 {"RESOLUTION: 1024x768", 1024},
                 {"RESOLUTION: 320x240", 320}};
    for (const auto& step : steps) {
        SCOPED_TRACE(step.text);
        Select(kResolutionLine);
        EXPECT_EQ(LineText(kResolutionLine), step.text);
        EXPECT_EQ(h.platform->DisplayWidth(), step.width);
        // A further pass, so that the check sees a frame drawn wholly after the display was
        // reopened.
        Pass();
        ExpectDrawingStateRestored(*h.platform);
    }
}

TEST_F(OptionsScreenTest, ScreenSwitchesBetweenWindowAndFullScreen) {
    shell.MainScreen.SDepth = 16;
    Select(kScreenLine);
    EXPECT_EQ(shell.MainScreen.SDepth, 0);
    EXPECT_FALSE(h.platform->DisplayFullScreen());
    EXPECT_EQ(LineText(kScreenLine), "SCREEN    : WINDOWED");
    Pass();
    ExpectDrawingStateRestored(*h.platform);
    Select(kScreenLine);
    EXPECT_EQ(shell.MainScreen.SDepth, 16);
    EXPECT_TRUE(h.platform->DisplayFullScreen());
    EXPECT_EQ(LineText(kScreenLine), "SCREEN    : FULL");
}

TEST_F(OptionsScreenTest, ReturnAndEscapeLeaveWithoutPresenting) {
    Pass();
    // Counted after one ordinary pass; neither of the two leaving passes below may raise it.
    const long presented = h.platform->FramesPresented();
    // The rest of the leaving frame is skipped: no navigation either.
    h.platform->PressKey(Key::Down);
    EXPECT_EQ(Select(kReturnLine), OptionsResult::Leave);
    EXPECT_EQ(shell.MenuCursor, kReturnLine);
    // Escape has to leave from any line, so the cursor is moved off RETURN first.
    h.world.shell.MenuCursor = 1;
    h.platform->PressKey(Key::Escape);
    EXPECT_EQ(Pass(), OptionsResult::Leave);
    EXPECT_EQ(h.platform->FramesPresented(), presented);
}

TEST_F(OptionsScreenTest, MarkerStandsBesideTheSelectedLine) {
    for (const int line : {1, 2, 3, 4, 5, 6, 9}) {
        SCOPED_TRACE(line);
        shell.MenuCursor = line;
        Pass();
        const std::vector<int> rows = LitRows(h.platform->PresentedCanvas(), 40, 48, 60, 188);
        ASSERT_FALSE(rows.empty());
        EXPECT_GE(rows.front(), 70 + 10 * line);
        EXPECT_LT(rows.back(), 70 + 10 * line + 16);
    }
}

// The way from 255 to 10 is 245 pixels in 490 passes, half a pixel a pass. Floats hold such steps
// exactly, so the turning points can be compared for equality.
TEST_F(OptionsScreenTest, PreviewInvaderTurnsExactlyAtBothEnds) {
    std::vector<std::pair<int, float>> turns;  // pass number and x at the turn
    float step = h.world.front.PreviewInvaderStep;
    for (int pass = 1; pass <= 210 + 490 + 490; ++pass) {
        Pass();
        if (h.world.front.PreviewInvaderStep != step) {
            step = h.world.front.PreviewInvaderStep;
            turns.emplace_back(pass, h.world.front.PreviewInvaderX);
        }
    }
    const std::vector<std::pair<int, float>> expected{{210, 255.0f}, {700, 10.0f}, {1190, 255.0f}};
    EXPECT_EQ(turns, expected);
}

// Resetting sets the frame to 1 but leaves the tick at 15. The frame therefore changes after 5
// more steps, when the tick reaches 20 and returns to 0, and then after another full 20.
TEST(OptionsPreview, AnimationTickRunsOnAcrossEntries) {
    FrontendState front;
    front.PreviewAnimTick = 15;
    front.PreviewFrame = 0;
    ResetPreview(front);
    EXPECT_EQ(front.PreviewFrame, 1);
    for (int frame = 0; frame < 5; ++frame) {
        MarchPreviewInvaders(front);
    }
    EXPECT_EQ(front.PreviewFrame, 0);
    EXPECT_EQ(front.PreviewAnimTick, 0);
    for (int frame = 0; frame < 20; ++frame) {
        MarchPreviewInvaders(front);
    }
    EXPECT_EQ(front.PreviewFrame, 1);
}

TEST(OptionsPreview, BaseStaysBetweenTenAnd297) {
    auto platform = MakeHeadlessPlatform(7, kCanvasWidth, kCanvasHeight);
    FrontendState front;
    ResetPreview(front);
    int least = front.PreviewBaseX;
    int most = front.PreviewBaseX;
    // The walk must actually touch both ends, not merely stay between them, hence the many steps.
    for (int frame = 0; frame < 100000; ++frame) {
        WalkPreviewBase(*platform, front);
        least = std::min(least, front.PreviewBaseX);
        most = std::max(most, front.PreviewBaseX);
    }
    EXPECT_EQ(least, 10);
    EXPECT_EQ(most, 297);
}

TEST_F(OptionsScreenTest, BunkerCountDecidesThePreviewBunkers) {
    const struct {
        int count;
        std::vector<int> lefts;
    } cases[] = {
        {0, {}}, {1, {150}}, {2, {75, 215}}, {3, {50, 150, 250}}, {4, {50, 120, 190, 260}}};
    settings.FullColour = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.count);
        settings.BunkerCount = c.count;
        Pass();
        const Pixmap canvas = h.platform->PresentedCanvas();
        std::vector<int> lefts;
        // The bunkers' third row is solid across all ten blocks.
        bool inside = false;
        for (int x = 0; x < 320; ++x) {
            const bool lit = test::PixelAt(canvas, x, 195).r > 0;
            // A lit pixel after a dark one is a left edge, so a bunker counts once however wide it
            // is.
            if (lit && !inside) {
                lefts.push_back(x);
            }
            inside = lit;
        }
        EXPECT_EQ(lefts, c.lefts);
    }
}

// The preview shows exactly the blocks a wave builds for the same count, also for counts
// only a hand-edited zf.cfg can hold.
TEST_F(OptionsScreenTest, PreviewShowsTheBunkersAWaveBuilds) {
    settings.FullColour = 0;
    // The band of rows the bunkers stand in: nothing else of the preview reaches into it.
    const auto bunkerBand = [this] {
        // Grabs the canvas itself because the blocks drawn by hand below are never presented.
        const Pixmap canvas = h.platform->GrabCanvas(0, 190, 320, 16);
        std::vector<bool> lit;
        // Four bytes make a pixel and only the red one is tested, so shape is compared and
        // brightness is not.
        for (std::size_t at = 0; at < canvas.rgba.size(); at += 4) {
            lit.push_back(canvas.rgba[at] > 0);
        }
        return lit;
    };
    for (int count = -1; count <= 7; ++count) {
        SCOPED_TRACE(count);
        settings.BunkerCount = count;
        Pass();
        // Has to be taken before the screen is cleared for the wave's own blocks.
        const std::vector<bool> preview = bunkerBand();

        GameState game;
        WaveSetup(game, settings);
        h.platform->ClearScreen();
        for (const Shield& block : game.Shields) {
            h.platform->DrawImage(shell.assets.block, block.ShieldX, block.ShieldY, 0);
        }
        EXPECT_EQ(preview, bunkerBand());
        EXPECT_EQ(game.Shields.empty(), count <= 0);
    }
}

// F10 captures the options frame as drawn in that frame, before it is presented.
TEST_F(OptionsScreenTest, F10WritesBothScreenshotsOfTheFrameBeingDrawn) {
    test::TempHome dataDirectory;
    shell.DataDirectory = dataDirectory.Path().string();
    Pass();
    const Pixmap before = h.platform->PresentedCanvas();
    // Moves the marker, so this frame is sure to differ from the one kept in before.
    shell.MenuCursor = 6;
    h.platform->PressKey(Key::F10);
    Pass();
    const Pixmap presented = h.platform->PresentedCanvas();

    // JPEG compression loses detail, so this file is only checked for having content; the PNG is
    // compared pixel by pixel.
    EXPECT_FALSE(test::ReadWholeFile(dataDirectory.File("screenshot.jpg")).empty());
    const std::optional<Pixmap> png =
        ReadPng(test::ReadWholeFile(dataDirectory.File("screenshot.png")));
    ASSERT_TRUE(png.has_value());
    // The comparison below walks the first picture's size and reads the second at the same places,
    // so the sizes must be settled first.
    ASSERT_EQ(png->width, 320);
    ASSERT_EQ(png->height, 240);
    auto sameRgb = [](const Pixmap& a, const Pixmap& b) {
        for (int y = 0; y < a.height; ++y) {
            for (int x = 0; x < a.width; ++x) {
                if (test::PixelAt(a, x, y) != test::PixelAt(b, x, y)) {
                    return false;
                }
            }
        }
        return true;
    };
    EXPECT_TRUE(sameRgb(*png, presented));
    EXPECT_FALSE(sameRgb(*png, before));
}

}  // namespace
}  // namespace zf
