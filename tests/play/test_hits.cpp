/*
 * Checks how the player's shot meets the invaders: what a hit changes in the game, which pixels
 * count, and how the struck invader fades and leaves the list. The tests write the shot straight
 * into the shared game state, then call HitTest or FadeStep on one invader, or InvaderPass on the
 * whole list. A hit ends the shot and sets dframe to 1 and dalpha to 1; later passes lower dalpha
 * until the invader is removed. The fixture's SetUp fixes the score threshold and march values
 * that the expected results are computed from.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "play/Formation.h"
#include "play/Hits.h"
#include "presentation/Presentation.h"
#include "support/PlayFixtures.h"

namespace zf {
namespace {

using test::Brightest;
using test::kInvadersHoldFire;
using test::Lit;

class HitsTest : public test::PlayTest {
  protected:
    Image sprite10 = SpriteSetFor(hw.world.shell.assets, 1).invader10;

    void SetUp() override {
        hw.world.shell.settings.Backdrop = 0;
        game.Lives = 3;
        game.NextBonusAt = 1500;
        game.MarchSpeed = 0.125f;
        game.MarchPeriod = 50;
        game.FireOddsBase = kInvadersHoldFire;
    }

    // Puts the shot's bar (its opaque 2 by 4 at (1, 1)) on the first opaque pixel of the
    // sprite frame, for an invader whose truncated corner is (x, y).
    void AimAt(Image sprite, int frame, int x, int y) {
        // Scans row by row and takes the first lit pixel. The bar starts one pixel inside the
        // shot's image, hence the minus 1: for a lit pixel at column 3, row 0 of an invader at
        // (100, 100) the shot goes to (102, 99), and its bar covers x 103 to 104 and y 100 to 103.
        const Pixmap pixels = hw.platform->ImagePixels(sprite, frame);
        for (int row = 0; row < pixels.height; ++row) {
            for (int column = 0; column < pixels.width; ++column) {
                if (Lit(pixels, column, row)) {
                    game.PlayerShotActive = 1;
                    game.PlayerShotX = x + column - 1;
                    game.PlayerShotY = y + row - 1;
                    return;
                }
            }
        }
        // FAIL returns from this function only, so the calling test runs on with the shot left as
        // it was.
        FAIL() << "sprite frame without an opaque pixel";
    }

    // Each call runs one full pass, so it also advances a fade by one step; calling it twice gives
    // two different frames.
    Pixmap DrawnPass() {
        hw.platform->ClearScreen();
        InvaderPass(play);
        hw.platform->FlipFrame();
        return hw.platform->PresentedCanvas();
    }
};

TEST_F(HitsTest, AHitScoresSpeedsTheFormationUpAndStartsTheFade) {
    Invader invader{100, 100, 0, 2, 0, 0};
    AimAt(sprite10, 0, 100, 100);
    HitTest(play, invader, sprite10, 20);
    EXPECT_EQ(game.Score, 20);
    EXPECT_EQ(game.PlayerShotActive, 0);
    // Compared exactly, which holds because both sides are the same single float addition.
    EXPECT_EQ(game.MarchSpeed, 0.125f + 0.045f);
    EXPECT_EQ(game.MarchPeriod, 49.0f);
    EXPECT_EQ(invader.dframe, 1);
    EXPECT_EQ(invader.dalpha, 1.0f);
    EXPECT_EQ(hw.platform->TakeSoundLog(), std::vector<std::string>{"sfx/invshot.ogg"});
}

TEST_F(HitsTest, AHitThatReachesTheThresholdGivesALifeAfterTheHitSound) {
    // 1490 plus 10 lands exactly on the 1500 set in SetUp, so reaching the threshold is enough; it
    // need not be passed.
    game.Score = 1490;
    Invader invader{100, 100, 0, 5, 0, 0};
    AimAt(sprite10, 0, 100, 100);
    HitTest(play, invader, sprite10, 10);
    EXPECT_EQ(game.Lives, 4);
    EXPECT_EQ(hw.platform->TakeSoundLog(),
              (std::vector<std::string>{"sfx/invshot.ogg", "sfx/bonuslife.ogg"}));
}

// Every shot position around the invader against the sprite's own pixels: only the frame
// it shows, at its position truncated toward zero, can be hit.
TEST_F(HitsTest, OnlyTheOpaquePixelsOfTheShownFrameAreHit) {
    const Image sprite = SpriteSetFor(hw.world.shell.assets, 2).invader20;
    const Pixmap pixels = hw.platform->ImagePixels(sprite, 1);
    int hits = 0;
    int misses = 0;
    // The bar sweeps from 3 pixels left of the sprite's corner to 19 right of it, and from 5 above
    // to 23 below, so Lit is also asked about negative coordinates, which must count as not lit.
    for (int shotY = 54; shotY < 80; ++shotY) {
        for (int shotX = 96; shotX < 118; ++shotX) {
            bool covers = false;
            for (int dy = 1; dy <= 4; ++dy) {
                for (int dx = 1; dx <= 2; ++dx) {
                    covers = covers || Lit(pixels, shotX + dx - 100, shotY + dy - 60);
                }
            }
            // Rounding would put the sprite at (101, 61) instead of (100, 60) and shift the hits
            // by a pixel. Invader and shot are set anew each time because a hit changes both.
            Invader invader{100.9f, 60.8f, 1, 2, 0, 0};
            game.PlayerShotActive = 1;
            game.PlayerShotX = shotX;
            game.PlayerShotY = shotY;
            HitTest(play, invader, sprite, 20);
            ASSERT_EQ(invader.dframe == 1, covers) << "shot at " << shotX << "," << shotY;
            (covers ? hits : misses) += 1;
        }
    }
    // Both counts must be above zero, or the comparison in the loop would have proved only one of
    // the two outcomes.
    EXPECT_GT(hits, 0);
    EXPECT_GT(misses, 0);
}

TEST_F(HitsTest, NoShotInFlightHitsNothing) {
    Invader invader{100, 100, 0, 5, 0, 0};
    AimAt(sprite10, 0, 100, 100);
    // The shot still overlaps the invader, so the cleared flag alone has to prevent the hit.
    game.PlayerShotActive = 0;
    HitTest(play, invader, sprite10, 10);
    EXPECT_EQ(invader.dframe, 0);
    EXPECT_EQ(game.Score, 0);
}

// Three invaders on the same spot: the shot passes through the fading one, destroys the
// next in list order and ends there.
TEST_F(HitsTest, TheShotDestroysOnlyTheFirstLiveInvaderItOverlaps) {
    game.Invaders = {{100, 100, 0, 5, 1, 0.5f}, {100, 100, 0, 5, 0, 0}, {100, 100, 0, 4, 0, 0}};
    AimAt(sprite10, 0, 100, 100);
    InvaderPass(play);
    ASSERT_EQ(game.Invaders.size(), 3u);
    // The invader already fading takes its usual step of 0.03 in the same pass and neither stops
    // the shot nor scores again.
    EXPECT_EQ(game.Invaders[0].dalpha, 0.5f - 0.03f);
    EXPECT_EQ(game.Invaders[1].dframe, 1);
    EXPECT_EQ(game.Invaders[2].dframe, 0);
    EXPECT_EQ(game.Score, 10);
    EXPECT_EQ(hw.platform->TakeSoundLog(), std::vector<std::string>{"sfx/invshot.ogg"});
}

// Frame 0 of the fade is the hit frame; the invader leaves the list in frame 34.
TEST_F(HitsTest, AShotInvaderFadesForThirtyFourFramesThenLeaves) {
    game.Invaders = {{100, 100, 0, 5, 0, 0}};
    AimAt(sprite10, 0, 100, 100);
    std::vector<int> brightness{Brightest(DrawnPass(), 100, 100, 16, 18)};
    ASSERT_EQ(game.Invaders[0].dframe, 1);
    // The limit of 50 ends the loop if the invader never leaves the list.
    while (!game.Invaders.empty() && brightness.size() < 50) {
        brightness.push_back(Brightest(DrawnPass(), 100, 100, 16, 18));
    }
    // One hit frame plus 34 fade frames. The values follow the alpha: 247 is about 0.97 of 255,
    // one step of 0.03 below full, and the last entry is 0 because the invader is not drawn in the
    // pass that removes it.
    ASSERT_EQ(brightness.size(), 35u);
    EXPECT_NEAR(brightness[0], 204, 2) << "drawn at DrawAlpha in the hit frame";
    EXPECT_NEAR(brightness[1], 247, 2) << "the fade starts above DrawAlpha";
    EXPECT_GT(brightness[1], brightness[20]);
    EXPECT_EQ(brightness[34], 0);
}

TEST_F(HitsTest, TheThirtyFourthFadeStepIsTheFirstBelowZero) {
    Invader invader{100, 100, 0, 5, 1, 1.0f};
    // 33 steps of 0.03 take 0.99 from 1.0 and leave about 0.01, with the bound of 0.02 leaving
    // room for float rounding; the next step goes to about -0.02 and removes the invader.
    for (int step = 1; step <= 33; ++step) {
        ASSERT_EQ(FadeStep(play, invader), Visit::Keep) << "step " << step;
    }
    EXPECT_GT(invader.dalpha, 0.0f);
    EXPECT_LT(invader.dalpha, 0.02f);
    EXPECT_EQ(FadeStep(play, invader), Visit::Remove);
}

}  // namespace
}  // namespace zf
