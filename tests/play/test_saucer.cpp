/*
 * Drives the saucer one frame at a time by setting fields of the game state and calling
 * SaucerStep, then checks its place, the score and the sounds logged. The count of shots fired
 * brings it on: it appears when that count equals the due value, moves one unit a step, and goes
 * when it has crossed or when a live shot meets it. Both endings leave the count at 22 and set the
 * next due value. SaucerAt has to run before ShotThroughSaucer, since the shot is aimed from the
 * saucer's current place, and one more step then settles the hit.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "play/Player.h"
#include "play/Saucer.h"
#include "play/WaveSetup.h"
#include "support/PlayFixtures.h"

namespace zf {
namespace {

using test::Brightest;

class SaucerTest : public test::NewGamePlayTest {
  protected:
    // Brings a saucer on and moves it on until its left edge is at x.
    void SaucerAt(float x) {
        // Takes the due value from the game instead of a fixed 22, because a hit moves it: after
        // the first one it is 36, and a count of 22 would summon nothing.
        game.ShotsFired = game.SaucerDueAt;
        SaucerStep(play);
        ASSERT_EQ(game.SaucerX, 1.0f);
        // One short of x, as the next step adds one: for 100 it is set to 99 and lands on 100.
        game.SaucerX = x - 1;
        SaucerStep(play);
        // Drops the sound of the saucer coming on, so a test sees just what follows.
        hw.platform->TakeSoundLog();
    }

    // A shot whose bar lies across the saucer's middle.
    void ShotThroughSaucer() {
        game.PlayerShotActive = 1;
        // The 1 allows for the step that tests the hit, which moves the saucer first: from 100 it
        // goes to 101, and the shot at 115 is 14 in from its left edge.
        game.PlayerShotX = static_cast<int>(game.SaucerX) + 1 + 14;
        game.PlayerShotY = 24;
    }

    void FireOnce() {
        // The last shot is ended first, so that calls in a row count as separate shots.
        game.PlayerShotActive = 0;
        hw.platform->PressKey(Key::Space);
        PlayerInputStep(play);
    }
};

struct AppearCase {
    int shotsFired;
    int invaders;
    bool appears;
};

TEST_F(SaucerTest, TheDueShotSummonsItWhileMoreThanSevenInvadersAreLeft) {
    // The count must match exactly, since 23 shots bring nothing on, and 8 invaders are enough
    // where 7 are not.
    const AppearCase cases[] = {
        {21, 50, false}, {22, 50, true}, {23, 50, false}, {22, 8, true}, {22, 7, false},
    };
    for (const AppearCase& c : cases) {
        game.SaucerX = 0;
        game.ShotsFired = c.shotsFired;
        game.Invaders.resize(static_cast<std::size_t>(c.invaders));
        SaucerStep(play);
        EXPECT_EQ(game.SaucerX, c.appears ? 1.0f : 0.0f)
            << c.shotsFired << " shots, " << c.invaders << " invaders";
        // Taking the log also empties it: the third row expects no sound right after the second
        // row's.
        EXPECT_EQ(hw.platform->TakeSoundLog(),
                  c.appears ? std::vector<std::string>{"sfx/ufo.ogg"} : std::vector<std::string>{});
    }
}

TEST_F(SaucerTest, TheTwentySecondShotAfterARestartSummonsIt) {
    for (int shot = 1; shot <= 22; ++shot) {
        FireOnce();
        SaucerStep(play);
        EXPECT_EQ(game.SaucerX > 0, shot == 22) << "shot " << shot;
    }
}

TEST_F(SaucerTest, ItCrossesInThreeHundredAndTwentyFramesAndSchedulesTheNext) {
    game.ShotsFired = 22;
    int onScreen = 0;
    // The saucer is at 1 after the first step and at 320 after the last one on screen; the step
    // after that takes it off. The limit of 400 ends the loop if it should stay on.
    do {
        SaucerStep(play);
        if (game.SaucerX > 0) {
            ++onScreen;
            game.ShotsFired = 30;  // shots fired meanwhile do not count
        }
    } while (game.SaucerX > 0 && onScreen < 400);
    EXPECT_EQ(onScreen, 320);
    // The 30 set during the crossing is overwritten, and the next saucer is due 14 shots after 22.
    EXPECT_EQ(game.ShotsFired, 22);
    EXPECT_EQ(game.SaucerDueAt, 36);
    EXPECT_EQ(game.SaucerTopPrize, 0);
    EXPECT_EQ(hw.platform->TakeSoundLog(),
              (std::vector<std::string>{"sfx/ufo.ogg", "stop:sfx/ufo.ogg"}));
}

TEST_F(SaucerTest, AHitWithTheTopPrizeFlagScoresThreeHundred) {
    SaucerAt(100);
    ShotThroughSaucer();
    SaucerStep(play);
    EXPECT_EQ(game.SaucerX, 0.0f);
    EXPECT_EQ(game.PlayerShotActive, 0);
    EXPECT_EQ(game.Score, 300);
    EXPECT_EQ(game.PopupValue, 300);
    EXPECT_EQ(game.PopupTimer, 1.0f);
    // The text takes the saucer's place after the step's move, so 101 and not 100.
    EXPECT_EQ(game.PopupX, 101);
    EXPECT_EQ(game.ShotsFired, 22);
    EXPECT_EQ(game.SaucerDueAt, 36);
    EXPECT_EQ(game.SaucerTopPrize, 1) << "a hit leaves the prize flag alone";
    EXPECT_EQ(hw.platform->TakeSoundLog(),
              (std::vector<std::string>{"stop:sfx/ufo.ogg", "sfx/ufoshot.ogg"}));
}

TEST_F(SaucerTest, TheTwentiethShotTakesTheTopPrizeAway) {
    for (int shot = 1; shot <= 19; ++shot) {
        FireOnce();
    }
    EXPECT_EQ(game.SaucerTopPrize, 1);
    FireOnce();
    EXPECT_EQ(game.SaucerTopPrize, 0);
}

// A saucer still crossing when play restarts meets a fresh prize flag, which holds until
// the twentieth shot after the restart.
TEST_F(SaucerTest, ASaucerCarriedOverARestartScoresTheTopPrize) {
    for (int shot = 1; shot <= 22; ++shot) {
        FireOnce();
    }
    SaucerStep(play);
    ASSERT_GT(game.SaucerX, 0.0f);
    ASSERT_EQ(game.SaucerTopPrize, 0);
    game.DeathTimer = 119;
    RestartPlay(game, hw.world.shell.settings);
    for (int shot = 1; shot <= 19; ++shot) {
        FireOnce();
    }
    SaucerStep(play);
    ShotThroughSaucer();
    SaucerStep(play);
    EXPECT_EQ(game.SaucerX, 0.0f);
    EXPECT_EQ(game.Score, 300);
}

TEST_F(SaucerTest, WithoutTheTopPrizeAHitScoresSixtyToThreeHundredByTens) {
    std::set<int> prizes;
    for (int hit = 0; hit < 60; ++hit) {
        // Cleared in each round so that the prize is drawn and not the fixed 300.
        game.SaucerTopPrize = 0;
        SaucerAt(150);
        ShotThroughSaucer();
        SaucerStep(play);
        // Without a hit PopupValue would still hold the previous round's prize.
        ASSERT_EQ(game.SaucerX, 0.0f);
        prizes.insert(game.PopupValue);
    }
    // Tens from 60 to 300 allow 25 values; more than five in sixty hits shows that the prize
    // varies.
    EXPECT_GT(prizes.size(), 5u);
    for (const int prize : prizes) {
        EXPECT_TRUE(prize >= 60 && prize <= 300 && prize % 10 == 0) << prize;
    }
}

TEST_F(SaucerTest, AShotThatHasEndedDoesNotHit) {
    SaucerAt(100);
    ShotThroughSaucer();
    // The shot's position still lies across the saucer, so the flag alone decides.
    game.PlayerShotActive = 0;
    SaucerStep(play);
    EXPECT_GT(game.SaucerX, 0.0f);
    EXPECT_EQ(game.Score, 0);
}

TEST_F(SaucerTest, AHitThatReachesTheThresholdGivesALife) {
    // With the top prize of 300 this makes exactly 1500, the first bonus mark: reaching it is
    // enough.
    game.Score = 1200;
    SaucerAt(100);
    ShotThroughSaucer();
    SaucerStep(play);
    EXPECT_EQ(game.Lives, 4);
    EXPECT_EQ(game.NextBonusAt, 3000);
    EXPECT_EQ(
        hw.platform->TakeSoundLog(),
        (std::vector<std::string>{"stop:sfx/ufo.ogg", "sfx/ufoshot.ogg", "sfx/bonuslife.ogg"}));
}

// Drawn from the frame after the hit in 119 frames, fading out, where the saucer was.
TEST_F(SaucerTest, ThePointsTextFadesOutWhereTheSaucerWasHit) {
    game.PopupTimer = 1;
    game.PopupX = 200;
    game.PopupValue = 150;
    std::vector<int> brightness;
    // The limit of 200 turns a timer that does not run out into a failed size check, which also
    // guards the fixed indexes below.
    while (game.PopupTimer > 0 && brightness.size() < 200) {
        hw.platform->ClearScreen();
        PointsTextStep(play);
        hw.platform->FlipFrame();
        brightness.push_back(Brightest(hw.platform->PresentedCanvas(), 200, 20, 24, 16));
    }
    ASSERT_EQ(brightness.size(), 119u);
    EXPECT_GT(brightness[0], 240) << "alpha 118/120, above DrawAlpha";
    EXPECT_GT(brightness[0], brightness[59]);
    EXPECT_GT(brightness[59], brightness[110]);
    EXPECT_LE(brightness[118], 3);
}

}  // namespace
}  // namespace zf
