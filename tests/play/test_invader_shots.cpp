#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "play/InvaderShots.h"
#include "support/PlayFixtures.h"

namespace zf {
namespace {

using test::AnyLit;

class InvaderShotsTest : public test::PlayTest {
  protected:
    void SetUp() override {
        game.Lives = 3;
        game.PlayerX = 40;
        game.PlayerY = 215;
        game.FireOddsBase = 3000;
        game.FormationTop = 19;
        game.Invaders.assign(50, Invader{});
    }

    // One frame of the pass as the frame loop runs it: drawn on black, flipped, aged.
    Pixmap Frame() {
        hw.platform->ClearScreen();
        if (game.PlayerHitFlag == 0) {
            InvaderShotPass(play);
        }
        hw.platform->FlipFrame();
        AgePlayerHitFlag(game);
        return hw.platform->PresentedCanvas();
    }
};

struct OddsCase {
    int formationTop;
    int members;
    int odds;
};

TEST_F(InvaderShotsTest, FiringOddsFallWithHeightAndThinning) {
    const OddsCase cases[] = {
        {19, 50, 2240},  // wave 1, full formation
        {28, 50, 1880},  // wave 2
        {73, 50, 80},    // wave 7
        {82, 50, 60},    // wave 8: below the floor
        {100, 50, 60},   // from wave 10 on
        {19, 49, 2200},  // every member that leaves lowers the odds by 40
        {19, 10, 640},   //
        {19, 1, 280},    //
        {55, 45, 600},   // wave 5, five gone
        {73, 49, 60},    // wave 7 thinned past the floor
    };
    for (const OddsCase& c : cases) {
        game.FormationTop = c.formationTop;
        game.Invaders.assign(static_cast<std::size_t>(c.members), Invader{});
        EXPECT_EQ(FiringOdds(game), c.odds)
            << "FormationTop " << c.formationTop << ", " << c.members << " invaders";
    }
}

TEST_F(InvaderShotsTest, FiringOddsCountFadingInvaders) {
    game.Invaders[3].dframe = 1;
    game.Invaders[7].dframe = 1;
    EXPECT_EQ(FiringOdds(game), 2240);
}

TEST_F(InvaderShotsTest, AShotLeavesFromBelowTheInvadersMiddle) {
    game.FormationTop = 100;  // odds at the floor, so a shot comes soon
    const Invader invader{123.25f, 140.5f, 0, 4, 0, 0};
    for (int roll = 0; roll < 10'000 && game.InvaderShots.empty(); ++roll) {
        FiringChance(play, invader);
    }
    ASSERT_EQ(game.InvaderShots.size(), 1u);
    EXPECT_EQ(game.InvaderShots[0].ShotX, 128.25f);
    EXPECT_EQ(game.InvaderShots[0].ShotY, 150.5f);
    EXPECT_TRUE(hw.platform->TakeSoundLog().empty()) << "firing is silent";
}

TEST_F(InvaderShotsTest, AShotFallsTwoPixelsAFrameAndGoesAtTwoHundredAndTwenty) {
    game.InvaderShots = {{200, 200, 0}};
    for (float expected = 202; expected <= 218; expected += 2) {
        const Pixmap canvas = Frame();
        ASSERT_EQ(game.InvaderShots.size(), 1u);
        EXPECT_EQ(game.InvaderShots[0].ShotY, expected);
        EXPECT_TRUE(AnyLit(canvas, 201, static_cast<int>(expected) + 1, 2, 4));
    }
    const Pixmap canvas = Frame();
    EXPECT_TRUE(game.InvaderShots.empty());
    EXPECT_FALSE(AnyLit(canvas, 195, 210, 15, 20)) << "the shot is not drawn as it goes";
}

// The shot passes down through the base: one life, one boom, and the shot falls on to the
// bottom. The invader shots stand still for exactly the frame after the hit.
TEST_F(InvaderShotsTest, ABaseHitCostsOneLifeAndFreezesTheShotsForOneFrame) {
    game.PlayerShotActive = 1;
    game.InvaderShots = {{45, 190, 0}, {250, 150, 0}};
    int frames = 0;
    while (game.DeathTimer == 0 && frames < 20) {
        Frame();
        ++frames;
    }
    ASSERT_EQ(game.DeathTimer, 1.0f) << "the shot never touched the base";
    EXPECT_EQ(game.Lives, 2);
    EXPECT_EQ(game.PlayerShotActive, 0);
    EXPECT_EQ(hw.platform->TakeSoundLog(), std::vector<std::string>{"sfx/boom.ogg"});
    ASSERT_EQ(game.InvaderShots.size(), 2u) << "the base does not stop the shot";
    EXPECT_EQ(game.PlayerHitFlag, 2) << "aged after the hit frame's flip";

    const float hitY = game.InvaderShots[0].ShotY;
    const float otherY = game.InvaderShots[1].ShotY;
    const Pixmap frozen = Frame();
    EXPECT_EQ(game.InvaderShots[0].ShotY, hitY);
    EXPECT_EQ(game.InvaderShots[1].ShotY, otherY);
    EXPECT_FALSE(AnyLit(frozen, 250, 150, 5, 30)) << "no shot drawn in the frozen frame";
    EXPECT_EQ(game.PlayerHitFlag, 0);

    const Pixmap moving = Frame();
    EXPECT_EQ(game.InvaderShots[1].ShotY, otherY + 2);
    EXPECT_TRUE(AnyLit(moving, 251, static_cast<int>(otherY) + 3, 2, 4));

    while (!game.InvaderShots.empty() && game.InvaderShots[0].ShotX == 45) {
        ASSERT_LT(game.InvaderShots[0].ShotY, 220.0f);
        Frame();
    }
    EXPECT_EQ(game.Lives, 2) << "no second life lost while the shot passes the base";
    EXPECT_TRUE(hw.platform->TakeSoundLog().empty());
}

// Aligned on neither block grid line, the shot's bar covers four blocks at once; the
// position is truncated, not rounded, for the test.
TEST_F(InvaderShotsTest, AShotEatsEveryBlockItOverlapsAndGoesOnce) {
    game.Shields = {{48, 190}, {50, 190}, {52, 190}, {54, 190}, {50, 192}, {52, 192}, {50, 194}};
    game.InvaderShots = {{50.9f, 186.5f, 0}, {250, 100, 0}};
    const Pixmap canvas = Frame();
    const std::vector<Shield> left = game.Shields;
    ASSERT_EQ(left.size(), 3u);
    EXPECT_EQ(left[0].ShieldX, 48);
    EXPECT_EQ(left[1].ShieldX, 54);
    EXPECT_EQ(left[2].ShieldY, 194);
    ASSERT_EQ(game.InvaderShots.size(), 1u);
    EXPECT_EQ(game.InvaderShots[0].ShotX, 250) << "only the biting shot goes";
    EXPECT_TRUE(AnyLit(canvas, 51, 190, 2, 2)) << "drawn in the frame it bites";
}

TEST_F(InvaderShotsTest, NothingIsInReachAboveOneHundredAndEighty) {
    game.Shields = {{100, 182}};
    game.InvaderShots = {{99, 178, 0}};
    Frame();  // at 180 its bar covers the block, but it is not tested yet
    EXPECT_EQ(game.Shields.size(), 1u);
    Frame();
    EXPECT_TRUE(game.Shields.empty());
    EXPECT_TRUE(game.InvaderShots.empty());
}

TEST_F(InvaderShotsTest, ShotsFallingDuringTheDeathSequenceStillEatBlocksButSpareTheBase) {
    game.DeathTimer = 30;
    game.Lives = 2;
    game.Shields = {{150, 196}};
    game.InvaderShots = {{45, 206, 0}, {149, 192, 0}};
    for (int i = 0; i < 4; ++i) {
        Frame();
    }
    EXPECT_EQ(game.Lives, 2);
    EXPECT_TRUE(game.Shields.empty());
    ASSERT_EQ(game.InvaderShots.size(), 1u);
    EXPECT_EQ(game.InvaderShots[0].ShotY, 214);
}

TEST_F(InvaderShotsTest, PlayerHitFlagAges) {
    const int before[] = {0, 1, 2};
    const int after[] = {0, 2, 0};
    for (int i = 0; i < 3; ++i) {
        game.PlayerHitFlag = before[i];
        AgePlayerHitFlag(game);
        EXPECT_EQ(game.PlayerHitFlag, after[i]) << "from " << before[i];
    }
}

}  // namespace
}  // namespace zf
