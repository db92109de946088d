/*
 * Checks how keys and joystick move the base and fire its shot, and how that shot flies. Most
 * tests feed input to the headless platform, run PlayerInputStep and read the result from the
 * shared game state and the sound log. ShotFlightStep is tested apart from input, and the last
 * test runs a whole frame with RunFrame to see both steps and the drawing together.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "play/FrameLoop.h"
#include "play/Player.h"
#include "play/WaveSetup.h"
#include "support/PlayFixtures.h"

namespace zf {
namespace {

class PlayerTest : public test::NewGamePlayTest {
  protected:
    // The same object takes the simulated input and gives back the sounds and the picture.
    HeadlessPlatform& input = *hw.platform;

    // Runs the input step alone: a shot fired here does not move or end, so tests that fire again
    // clear PlayerShotActive themselves.
    void InputSteps(int count) {
        for (int i = 0; i < count; ++i) {
            PlayerInputStep(play);
        }
    }
};

struct Move {
    const char* name;
    float startX;
    bool left;
    bool right;
    int frames;
    float endX;
};

// PlayerTest already brings the gtest base class, so only the parameter interface is added;
// TestWithParam would bring that base in a second time.
class BaseMovement : public PlayerTest, public testing::WithParamInterface<Move> {};

// The base moves one pixel per step: from 14 it reaches 10 after four steps and the other six are
// refused.
TEST_P(BaseMovement, StopsAtTheEndsOfTheGroundLine) {
    const Move move = GetParam();
    game.PlayerX = move.startX;
    if (move.left) {
        input.HoldKey(Key::Left);
    }
    if (move.right) {
        input.HoldKey(Key::Right);
    }
    InputSteps(move.frames);
    EXPECT_FLOAT_EQ(game.PlayerX, move.endX);
}

// With both keys held, left is handled before right. At 297 each step goes to 296 and back. At 10
// the first step ends at 11, and later ones go to 10 and back to 11. The opposite order would end
// at 10 and 296.
INSTANTIATE_TEST_SUITE_P(Arrows, BaseMovement,
                         testing::Values(Move{"LeftToTheStop", 14, true, false, 10, 10},
                                         Move{"RightToTheStop", 293, false, true, 10, 297},
                                         Move{"BothInTheMiddle", 100, true, true, 5, 100},
                                         // The left move is refused at 10, the right one is not.
                                         Move{"BothAtTheLeftStop", 10, true, true, 5, 11},
                                         Move{"BothAtTheRightStop", 297, true, true, 5, 297}),
                         [](const testing::TestParamInfo<Move>& param) {
                             // gtest builds the test's name from this, so the names must be unique
                             // and hold no spaces or punctuation.
                             return std::string(param.param.name);
                         });

struct Stick {
    float x;
    float moveBy;
};

class JoystickMovement : public PlayerTest, public testing::WithParamInterface<Stick> {};

// Exactly half way does not move the base, and a full tilt moves it no faster than 0.51 does.
TEST_P(JoystickMovement, MovesOnlyBeyondHalfWay) {
    game.PlayerX = 100;
    input.SetJoyAxes(GetParam().x, 0);
    InputSteps(1);
    EXPECT_FLOAT_EQ(game.PlayerX, 100 + GetParam().moveBy);
}

INSTANTIATE_TEST_SUITE_P(Axis, JoystickMovement,
                         testing::Values(Stick{-1.0f, -1}, Stick{-0.51f, -1}, Stick{-0.5f, 0},
                                         Stick{0.0f, 0}, Stick{0.5f, 0}, Stick{0.51f, 1},
                                         Stick{1.0f, 1}));

TEST_F(PlayerTest, FiringStartsTheShotAboveTheBaseWithItsSound) {
    game.PlayerX = 297;
    input.PressKey(Key::Space);
    InputSteps(1);
    EXPECT_EQ(game.PlayerShotActive, 1);
    // The shot starts 5 pixels right of PlayerX, here with the base at its right stop.
    EXPECT_EQ(game.PlayerShotX, 302);
    EXPECT_EQ(game.PlayerShotY, 215);
    EXPECT_EQ(game.ShotsFired, 1);
    EXPECT_EQ(input.TakeSoundLog(), std::vector<std::string>{"sfx/shoot.ogg"});
}

TEST_F(PlayerTest, EachJoystickButtonFires) {
    for (int button = 0; button <= 2; ++button) {
        // A shot in flight would block the next button.
        game.PlayerShotActive = 0;
        input.PressJoyButton(button);
        InputSteps(1);
        EXPECT_EQ(game.PlayerShotActive, 1) << button;
    }
    EXPECT_EQ(game.ShotsFired, 3);
}

TEST_F(PlayerTest, PressWhileTheShotFliesIsForgotten) {
    input.PressKey(Key::Space);
    InputSteps(1);
    input.PressKey(Key::Space);
    InputSteps(1);
    EXPECT_EQ(game.ShotsFired, 1);

    // The second press was used up while the shot flew; if it were kept, this step would fire
    // without a new press.
    game.PlayerShotActive = 0;
    InputSteps(1);
    EXPECT_EQ(game.ShotsFired, 1);
    input.PressKey(Key::Space);
    InputSteps(1);
    EXPECT_EQ(game.ShotsFired, 2);
    EXPECT_EQ(game.PlayerShotActive, 1);
}

TEST_F(PlayerTest, TheTwentiethShotTakesAwayTheSaucersTopPrize) {
    // The first press makes 19 shots and must leave the prize; the next makes 20 and removes it.
    game.ShotsFired = 18;
    input.PressKey(Key::Space);
    InputSteps(1);
    EXPECT_EQ(game.SaucerTopPrize, 1);

    game.PlayerShotActive = 0;
    input.PressKey(Key::Space);
    InputSteps(1);
    EXPECT_EQ(game.ShotsFired, 20);
    EXPECT_EQ(game.SaucerTopPrize, 0);
}

// Escape must not cut the step short before the shot is fired, and the shot's sound is the only
// one heard.
TEST_F(PlayerTest, EscapeEndsTheGameSilentlyAfterAShotOfTheSameFrame) {
    input.PressKey(Key::Space);
    input.PressKey(Key::Escape);
    InputSteps(1);
    EXPECT_EQ(game.Lives, 0);
    EXPECT_FLOAT_EQ(game.DeathTimer, 1);
    EXPECT_EQ(game.PlayerShotActive, 1);
    EXPECT_EQ(input.TakeSoundLog(), std::vector<std::string>{"sfx/shoot.ogg"});
}

TEST_F(PlayerTest, ShotEndsOnItsSeventySecondMove) {
    game.PlayerShotActive = 1;
    game.PlayerShotY = 215;
    // Each move is 3 pixels: 71 moves take the shot from 215 to 2, where it still flies, and the
    // next takes it to -1 and ends it.
    for (int move = 1; move <= 71; ++move) {
        ShotFlightStep(game);
    }
    EXPECT_EQ(game.PlayerShotActive, 1);
    EXPECT_EQ(game.PlayerShotY, 2);
    ShotFlightStep(game);
    EXPECT_EQ(game.PlayerShotActive, 0);
    EXPECT_EQ(game.PlayerShotY, -1);
}

TEST_F(PlayerTest, ShotIsFirstDrawnAtTwoHundredAndTwelveInCyan) {
    // Odds this long make an invader shot in the picture very unlikely.
    game.FireOddsBase = 1'000'000'000;
    game.PlayerX = 200;
    input.PressKey(Key::Space);
    ASSERT_TRUE(RunFrame(play));
    // The shot starts at 215 and moves 3 pixels in the frame that fires it, before it is drawn.
    // With PlayerX at 200 its image is at (205, 212), so the bar covers x 206 to 207 and y 213 to
    // 216.
    EXPECT_EQ(game.PlayerShotY, 212);
    const Pixmap canvas = input.PresentedCanvas();
    // The shot's bar is 2 by 4 pixels at (1, 1) inside its image.
    for (int x = 206; x <= 207; ++x) {
        for (int y = 213; y <= 216; ++y) {
            const test::Rgb pixel = test::PixelAt(canvas, x, y);
            EXPECT_LT(pixel.r, 60) << x << "," << y;
            EXPECT_GT(pixel.g, 150) << x << "," << y;
            EXPECT_GT(pixel.b, 150) << x << "," << y;
        }
    }
    // The pixels just above and just left of the bar must stay dark, which pins down its corner.
    EXPECT_LT(test::PixelAt(canvas, 206, 212).g, 30);
    EXPECT_LT(test::PixelAt(canvas, 205, 213).g, 30);
}

}  // namespace
}  // namespace zf
