/*
 * Checks whole frames of play by what they leave on the presented canvas and in the game state,
 * then plays complete games from a key script. The picture tests sort pixels into a few coarse
 * colours and ask whether a rectangle holds one colour or stays dark, which works because the
 * set-up turns the backdrop off. Keys are queued on the headless platform before the frame that
 * should react to them. The complete games go through EnterGame, repeated GamePass calls and the
 * game-over text, with hooks that read or change the state at chosen frames.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "play/FrameLoop.h"
#include "play/Game.h"
#include "play/Lives.h"
#include "play/WaveSetup.h"
#include "presentation/PadScore.h"
#include "support/PlayFixtures.h"
#include "support/ScriptedRun.h"
#include "support/TempHome.h"

namespace zf {
namespace {

TEST(PadScore, PadsToFiveDigitsAndNeverCuts) {
    EXPECT_EQ(PadScore(0, 5), "00000");
    EXPECT_EQ(PadScore(1234, 5), "01234");
    EXPECT_EQ(PadScore(99999, 5), "99999");
    EXPECT_EQ(PadScore(123456, 5), "123456");
}

enum class Colour { Black, White, Cyan, Green, Other };

// The bounds leave room for translucent drawing: full cyan at alpha 0.8 over black is (0, 204,
// 204) and still counts as Cyan. Values between the dark and bright bounds fall through to Other,
// so a badly blended pixel fails a colour check instead of passing as its nearest colour.
Colour Classify(const test::Rgb& pixel) {
    const auto [r, g, b] = pixel;
    if (r < 30 && g < 30 && b < 30) {
        return Colour::Black;
    }
    if (r > 150 && g > 150 && b > 150) {
        return Colour::White;
    }
    if (r < 60 && g > 150 && b > 150) {
        return Colour::Cyan;
    }
    if (r < 60 && g > 150 && b < 60) {
        return Colour::Green;
    }
    return Colour::Other;
}

// Every lit pixel of the rectangle has the colour, and there is at least one.
testing::AssertionResult LitIn(const Pixmap& canvas, int x0, int y0, int x1, int y1,
                               Colour colour) {
    int lit = 0;
    for (int y = y0; y <= y1; ++y) {
        for (int x = x0; x <= x1; ++x) {
            const Colour c = Classify(test::PixelAt(canvas, x, y));
            if (c == Colour::Black) {
                continue;
            }
            // The message gives the colour as its position in the enum, so 4 stands for Other.
            if (c != colour) {
                return testing::AssertionFailure()
                       << "pixel " << x << "," << y << " is " << static_cast<int>(c);
            }
            ++lit;
        }
    }
    // Without this, an object that was not drawn at all would pass, since no pixel had the wrong
    // colour.
    if (lit == 0) {
        return testing::AssertionFailure() << "nothing drawn";
    }
    return testing::AssertionSuccess();
}

// Both corners belong to the rectangle, as in LitIn.
bool Dark(const Pixmap& canvas, int x0, int y0, int x1, int y1) {
    for (int y = y0; y <= y1; ++y) {
        for (int x = x0; x <= x1; ++x) {
            if (Classify(test::PixelAt(canvas, x, y)) != Colour::Black) {
                return false;
            }
        }
    }
    return true;
}

class FrameTest : public test::PlayTest {
  protected:
    // The base class part, with hw in it, is constructed before this member, so the reference can
    // be bound here.
    GameSettings& settings = hw.world.shell.settings;

    void SetUp() override {
        settings.Backdrop = 0;
        settings.Style = 1;
        NewGame(game);
        RestartPlay(game, settings);
        // Set last, so that neither NewGame nor RestartPlay can overwrite it.
        game.FireOddsBase = test::kInvadersHoldFire;
    }

    Pixmap Frames(int count) {
        for (int i = 0; i < count; ++i) {
            // ASSERT_TRUE needs a function that returns void; this one returns the picture, so a
            // failed frame is reported and the loop goes on.
            EXPECT_TRUE(RunFrame(play));
        }
        return hw.platform->PresentedCanvas();
    }
};

// The expected colours for one setting of FullColour. The two score texts are not listed because
// they stay white in both modes.
struct Look {
    int fullColour;
    Colour base;  // also the ground line
    Colour topInvader;
};

class RenderedFrame : public FrameTest, public testing::WithParamInterface<Look> {};

TEST_P(RenderedFrame, ShowsEachObjectInItsColour) {
    settings.FullColour = GetParam().fullColour;
    // The second frame shows whether the first one left the tint white behind it.
    const Pixmap canvas = Frames(2);
    EXPECT_TRUE(LitIn(canvas, 40, 215, 53, 223, GetParam().base));
    EXPECT_TRUE(LitIn(canvas, 40, 226, 300, 226, GetParam().base));
    EXPECT_TRUE(LitIn(canvas, 117, 37, 137, 54, GetParam().topInvader));
    EXPECT_TRUE(LitIn(canvas, 10, 0, 81, 25, Colour::White));
    EXPECT_TRUE(LitIn(canvas, 150, 0, 213, 25, Colour::White));
}

INSTANTIATE_TEST_SUITE_P(ColourModes, RenderedFrame,
                         testing::Values(Look{1, Colour::Cyan, Colour::Green},
                                         Look{0, Colour::White, Colour::White}));

TEST_F(FrameTest, SixDigitScoreIsShownWhole) {
    // The sixth digit's cell, below the "SCORE <1>" line.
    game.Score = 12345;
    // Characters are 8 pixels wide and the score starts at x 10, so the sixth digit begins at 10 +
    // 5 * 8 = 50. Five digits must leave that cell dark.
    EXPECT_TRUE(Dark(Frames(1), 50, 16, 57, 25));
    game.Score = 123456;
    EXPECT_TRUE(LitIn(Frames(1), 50, 16, 57, 25, Colour::White));
}

TEST_F(FrameTest, SpareLivesShowOneIconLessThanTheLives) {
    game.Lives = 3;
    const Pixmap three = Frames(1);
    // Icons stand 20 pixels apart from x 5. Three lives give icons at 5 and 25, and the place of a
    // third, at 45, stays dark up to the right edge.
    EXPECT_TRUE(LitIn(three, 5, 230, 18, 239, Colour::Cyan));
    EXPECT_TRUE(LitIn(three, 25, 230, 38, 239, Colour::Cyan));
    EXPECT_TRUE(Dark(three, 45, 230, 319, 239));
    game.Lives = 1;
    EXPECT_TRUE(Dark(Frames(1), 0, 228, 319, 239));
}

TEST_F(FrameTest, BackdropIsDrawnFullyOpaqueWhateverDrawAlphaIs) {
    settings.Backdrop = 1;
    const Pixmap canvas = Frames(1);
    // Backdrop 1 is the first picture, at index 0. Drawn at alpha 0.8 over black, a channel of 200
    // would come out as 160, far outside the tolerance of 2.
    const Pixmap picture = hw.platform->ImagePixels(hw.world.shell.assets.backdrops[0], 0);
    // An empty spot of the playfield, left of and below the formation.
    const test::Rgb drawn = test::PixelAt(canvas, 10, 150);
    const test::Rgb painted = test::PixelAt(picture, 10, 150);
    EXPECT_NEAR(drawn.r, painted.r, 2);
    EXPECT_NEAR(drawn.g, painted.g, 2);
    EXPECT_NEAR(drawn.b, painted.b, 2);
}

TEST_F(FrameTest, DyingBaseNeitherMovesNorFiresAndTheFormationStands) {
    game.DeathTimer = 1;
    // Both keys are waiting when the frame runs, so an unmoved base and no shot mean that the
    // input was ignored.
    hw.platform->HoldKey(Key::Left);
    hw.platform->PressKey(Key::Space);
    const float x = game.Invaders.front().intInvaderX;
    Frames(1);
    EXPECT_FLOAT_EQ(game.PlayerX, 40);
    EXPECT_EQ(game.PlayerShotActive, 0);
    EXPECT_FLOAT_EQ(game.MarchTimer, 0);
    EXPECT_FLOAT_EQ(game.Invaders.front().intInvaderX, x);
}

TEST_F(FrameTest, ShotInFlightGoesOnDuringTheDeathSequence) {
    // Both keys arrive in the same frame: the shot still leaves, and the second frame then has to
    // carry it on while the base is dying.
    hw.platform->PressKey(Key::Space);
    hw.platform->PressKey(Key::Escape);
    Frames(2);
    EXPECT_EQ(game.PlayerShotActive, 1);
    EXPECT_EQ(game.PlayerShotY, 209);
}

class ScreenshotTest : public FrameTest {
  protected:
    void SetUp() override {
        FrameTest::SetUp();
        // Sends the pictures to the temporary directory instead of the data directory in use.
        hw.world.shell.DataDirectory = directory.string();
    }

    test::TempHome home;
    // Members are initialised in the order they are declared, so home has to stay above this
    // reference to its path.
    const std::filesystem::path& directory = home.Path();
};

TEST_F(ScreenshotTest, F10InAGameWritesBothPictures) {
    Frames(1);
    hw.platform->PressKey(Key::F10);
    Frames(1);
    // file_size throws if the file does not exist, so a missing picture fails the test just as an
    // empty one does.
    EXPECT_GT(std::filesystem::file_size(directory / "screenshot.jpg"), 0u);
    EXPECT_GT(std::filesystem::file_size(directory / "screenshot.png"), 0u);
}

TEST_F(ScreenshotTest, F10IsAlsoTakenWhileTheBaseExplodes) {
    game.DeathTimer = 10;
    hw.platform->PressKey(Key::F10);
    Frames(1);
    EXPECT_TRUE(std::filesystem::exists(directory / "screenshot.png"));
}

// One game as the master loop runs it, to the end of the game-over text.
int PlayOneGame(PlayContext& play) {
    EnterGame(play.game, play.shell.settings);
    // The loop body is empty because GamePass does the work of each pass inside the condition.
    while (GamePass(play) == GameResult::Playing) {
    }
    test::TypeGameOver(play);
    return 0;
}

using GameTest = test::PlayTest;

TEST_F(GameTest, EscapeEndsTheGameThroughTheDeathSequenceAndTheGameOverText) {
    long lastFrame = 0;
    test::ScriptedRun run(*hw.platform, "0 press Escape\n");
    // Each frame overwrites the number, so the value left after the run is that of the last frame.
    run.EachFrame([&](long frame) { lastFrame = frame; });
    ASSERT_EQ(run.Run([&] { return PlayOneGame(play); }), 0);
    // 119 frames of the exploding base, then 40 frames for each of "GAME OVER ".
    EXPECT_EQ(lastFrame, 119 + 400);
    // The frame count has room for one death sequence only, so Escape ends the game outright,
    // however many lives were left.
    EXPECT_EQ(game.Lives, 0);
}

TEST_F(GameTest, ClearedWaveStartsTheNextWithTheBaseWhereItWas) {
    int waveAtFrame122 = 0;
    float playerXAtFrame122 = 0;
    test::ScriptedRun run(*hw.platform, "0 down Right\n122 up Right\n122 press Escape\n");
    // Clearing the list stands in for shooting the whole wave. The values are copied at frame 122
    // because the game plays on to its end before Run returns.
    run.At(1, [&] { game.Invaders.clear(); }).At(122, [&] {
        waveAtFrame122 = game.Wave;
        playerXAtFrame122 = game.PlayerX;
    });
    ASSERT_EQ(run.Run([&] { return PlayOneGame(play); }), 0);
    // The wave-clear wait ends after the 120th frame; the base moved in all 122 frames.
    EXPECT_EQ(waveAtFrame122, 2);
    // The base moves one pixel a frame from x 40, giving 162. Had the new wave put it back at the
    // start, it would be only a few pixels past 40.
    EXPECT_FLOAT_EQ(playerXAtFrame122, 40 + 122);
    EXPECT_EQ(game.Wave, 2);
}

}  // namespace
}  // namespace zf
