/*
 * Drives the title screen one pass at a time on a headless platform and checks the fade of its
 * picture, its keys and the pixels it presents. Each test builds its own screens, so no fade,
 * cursor or queued key carries over from another. The fade tests run on two shared fields, an
 * alpha and a signed step, which EnterTitle resets and TitlePass advances. The pixel tests run a
 * single pass and then read the presented canvas. They turn the backdrop off, so that brightness
 * can be worked out from the tint and alpha alone.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <utility>

#include "frontend/TitleScreen.h"
#include "presentation/Presentation.h"
#include "support/HeadlessScreens.h"
#include "support/Pixels.h"
#include "support/TempHome.h"

namespace zf {
namespace {

// The number of passes until the fading picture turns back down.
int PassesUntilFadeTurns(test::HeadlessScreens& h) {
    // Entering first puts the alpha at 0 and the step at 0.001, so the count starts from a known
    // point.
    EnterTitle(*h.platform, h.world.shell, h.world.front);
    for (int pass = 1; pass <= 2000; ++pass) {
        TitlePass(*h.platform, h.world.shell, h.world.front, 0);
        // A negative step is the sign of the turn; the pass that flips it is counted.
        if (h.world.front.TitleFadeStep < 0) {
            return pass;
        }
    }
    // No turn within 2000 passes gives -1, which fails the caller's comparison instead of hanging.
    return -1;
}

TEST(TitleScreen, FadeTurnsJustAboveDrawAlpha) {
    const struct {
        float drawAlpha;
        // At 0.001 a pass, 800 passes only bring the alpha to about 0.8, so pass 801 is the one
        // that goes above it; 0.5 turns after 501 in the same way.
        int turnAfter;
    } cases[] = {{0.8f, 801}, {0.5f, 501}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.drawAlpha);
        test::HeadlessScreens h;
        h.world.shell.settings.Backdrop = 0;
        h.world.shell.DrawAlpha = c.drawAlpha;
        EXPECT_EQ(PassesUntilFadeTurns(h), c.turnAfter);
        EXPECT_GE(h.world.front.TitleFadeAlpha, c.drawAlpha);
        // The overshoot is at most one step of 0.001; the extra 0.0001 allows for rounding.
        EXPECT_LE(h.world.front.TitleFadeAlpha, c.drawAlpha + 0.0011f);
    }
}

TEST(TitleScreen, FadeFallsBackBelowZeroAndClimbsAgain) {
    test::HeadlessScreens h;
    h.world.shell.settings.Backdrop = 0;
    // The count down below holds only for a climb of 801 passes, so a different climb ends the
    // test here.
    ASSERT_EQ(PassesUntilFadeTurns(h), 801);
    int pass = 0;
    while (h.world.front.TitleFadeStep < 0 && pass < 2000) {
        TitlePass(*h.platform, h.world.shell, h.world.front, 0);
        ++pass;
    }
    // 801 steps down from 0.80099 leave a hair above 0 in single precision: one more.
    EXPECT_EQ(pass, 802);
    // The step turns positive only once the alpha has passed below 0, by no more than one step.
    EXPECT_LT(h.world.front.TitleFadeAlpha, 0.0f);
    EXPECT_GT(h.world.front.TitleFadeAlpha, -0.0011f);
}

TEST(TitleScreen, EnteringStartsTheFadeAgainAndForgetsPresses) {
    test::HeadlessScreens h;
    // Leftovers of an earlier visit: a fade on its way down, a moved cursor and two waiting keys.
    h.world.front.TitleFadeAlpha = 0.4f;
    h.world.front.TitleFadeStep = -0.001f;
    h.world.shell.MenuCursor = 3;
    h.platform->PressKey(Key::Space);
    h.platform->PressKey(Key::Down);
    EnterTitle(*h.platform, h.world.shell, h.world.front);
    // Exact comparison works because these values are assigned on entry, not summed up pass by
    // pass.
    EXPECT_EQ(h.world.front.TitleFadeAlpha, 0.0f);
    EXPECT_EQ(h.world.front.TitleFadeStep, 0.001f);
    EXPECT_EQ(h.world.shell.MenuCursor, 1);
    // A Space that survived would leave the screen and a Down would move the cursor; Stay and an
    // unmoved cursor show that both were dropped.
    EXPECT_EQ(TitlePass(*h.platform, h.world.shell, h.world.front, 0), TitleResult::Stay);
    EXPECT_EQ(h.world.shell.MenuCursor, 1);
}

TEST(TitleScreen, EscapeIsLeftForTheMasterLoop) {
    test::HeadlessScreens h;
    h.platform->PressKey(Key::Escape);
    EXPECT_EQ(TitlePass(*h.platform, h.world.shell, h.world.front, 0), TitleResult::Stay);
    // The press is still there to be read after the pass, so the title screen did not use it up.
    EXPECT_EQ(h.platform->KeyHit(Key::Escape), 1);
}

// The title screen has its own F10 step, after the flip.
TEST(TitleScreen, F10WritesBothScreenshots) {
    test::TempHome dataDirectory;
    test::HeadlessScreens h;
    h.world.shell.DataDirectory = dataDirectory.Path().string();
    h.platform->PressKey(Key::F10);
    EXPECT_EQ(TitlePass(*h.platform, h.world.shell, h.world.front, 0), TitleResult::Stay);
    EXPECT_FALSE(test::ReadWholeFile(dataDirectory.File("screenshot.jpg")).empty());
    EXPECT_FALSE(test::ReadWholeFile(dataDirectory.File("screenshot.png")).empty());
}

using test::PixelAt;
using test::Rgb;

// The first lit pixel of frame 0 of an image.
std::pair<int, int> FirstSolidPixel(const Platform& platform, Image image) {
    const Pixmap pixels = platform.ImagePixels(image, 0);
    for (int y = 0; y < pixels.height; ++y) {
        for (int x = 0; x < pixels.width; ++x) {
            // Only red is tested, which is enough for images whose lit pixels contain red.
            if (PixelAt(pixels, x, y).r > 0) {
                return {x, y};
            }
        }
    }
    // An image without a lit pixel gives -1, which the caller must check before using the offset.
    return {-1, -1};
}

// The score advance table's icons on a black screen in the first frame, when the large
// picture is still invisible: tinted in full colour, white in mono, at DrawAlpha.
TEST(TitleScreen, AdvanceTableIconsAreTintedOnlyInFullColour) {
    for (const int fullColour : {1, 0}) {
        SCOPED_TRACE(fullColour);
        test::HeadlessScreens h;
        Shell& shell = h.world.shell;
        shell.settings.Backdrop = 0;
        shell.settings.FullColour = fullColour;
        const SpriteSet sprites = SpriteSetFor(shell.assets, shell.settings.Style);
        const struct {
            Image image;
            int x, y;
            Tint tint;
        } icons[] = {{shell.assets.ufo, 90, 90, kRed},
                     {sprites.invader30, 100, 110, kGreen},
                     {sprites.invader20, 100, 130, kCyan},
                     {sprites.invader10, 100, 150, kMagenta}};
        EnterTitle(*h.platform, shell, h.world.front);
        TitlePass(*h.platform, shell, h.world.front, 0);
        const Pixmap canvas = h.platform->PresentedCanvas();
        for (const auto& icon : icons) {
            // The corner of an icon may be unlit, so the probe moves to a pixel known to be drawn.
            const auto [dx, dy] = FirstSolidPixel(*h.platform, icon.image);
            ASSERT_GE(dx, 0);
            const Rgb seen = PixelAt(canvas, icon.x + dx, icon.y + dy);
            const Tint want = fullColour != 0 ? icon.tint : kWhite;
            // DrawAlpha of 0.8 over black leaves eight tenths of a channel: 255 becomes 204.
            const auto lit = [](int channel) { return channel * 8 / 10; };
            EXPECT_NEAR(seen.r, lit(want.r), 2) << icon.x << "," << icon.y;
            EXPECT_NEAR(seen.g, lit(want.g), 2) << icon.x << "," << icon.y;
            EXPECT_NEAR(seen.b, lit(want.b), 2) << icon.x << "," << icon.y;
        }
    }
}

TEST(TitleScreen, SelectedMenuEntryIsBrighterThanTheOthers) {
    test::HeadlessScreens h;
    h.world.shell.settings.Backdrop = 0;
    // Set without EnterTitle, which would put the cursor back to 1.
    h.world.shell.MenuCursor = 2;
    TitlePass(*h.platform, h.world.shell, h.world.front, 0);
    const Pixmap canvas = h.platform->PresentedCanvas();
    // The peak over a band of 13 rows finds a fully lit text pixel whatever the letters; entries
    // are 15 rows apart, so bands do not overlap.
    auto brightest = [&](int top) {
        int best = 0;
        for (int y = top; y < top + 13; ++y) {
            for (int x = 100; x < 220; ++x) {
                best = std::max(best, PixelAt(canvas, x, y).r);
            }
        }
        return best;
    };
    // The second entry shows at 0.8 of 255, which is 204; its neighbours show at about a tenth,
    // 26.
    EXPECT_NEAR(brightest(185), 204, 2);
    EXPECT_NEAR(brightest(170), 26, 2);
    EXPECT_NEAR(brightest(200), 26, 2);
}

}  // namespace
}  // namespace zf
