/*
 * Runs single frames of a fresh first wave and checks how the invader formation marches, beats,
 * turns, descends, fades and lands. The tests set up the shared game state by hand, advance it
 * with RunFrame, and then read back the state, the sound log or the presented picture. A turn at a
 * side is spread over two frames: the one that reaches the side reverses MarchDir and stores the
 * drop in MarchDY, and the next one applies the drop. The expected positions rest on a march of
 * 0.125 pixels a frame.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "play/FrameLoop.h"
#include "play/WaveSetup.h"
#include "support/PlayFixtures.h"

namespace zf {
namespace {

class FormationTest : public test::NewGamePlayTest {
  protected:
    // No invader fires: the base stays alive and the formation keeps marching.
    void SetUp() override {
        // The hold-fire value goes in after the base set-up, so nothing done there can overwrite
        // it.
        NewGamePlayTest::SetUp();
        game.FireOddsBase = test::kInvadersHoldFire;
    }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            // A failed ASSERT returns from this helper only; the calling test still goes on to its
            // own checks.
            ASSERT_TRUE(RunFrame(play));
        }
    }

    std::vector<std::string> Beats() {
        std::vector<std::string> beats;
        // Taking the log has to empty it too: the tests expect 49 silent frames right after a beat
        // they have already collected.
        for (const std::string& name : hw.platform->TakeSoundLog()) {
            // A beat's name has nine characters, as in sfx/1.ogg. The length is checked before
            // name[4] is read, and other sounds are dropped.
            if (name.rfind("sfx/", 0) == 0 && name.size() == 9 && name[4] >= '1' &&
                name[4] <= '4') {
                beats.push_back(name);
            }
        }
        return beats;
    }

    std::vector<int> AnimationFrames() const {
        std::vector<int> frames;
        for (const Invader& invader : game.Invaders) {
            frames.push_back(invader.frame);
        }
        return frames;
    }

    void ShiftFormation(float dx, float dy) {
        for (Invader& invader : game.Invaders) {
            invader.intInvaderX += dx;
            invader.intInvaderY += dy;
        }
    }
};

TEST_F(FormationTest, FirstBeatAndFlipComeTogetherInTheFiftiethFrame) {
    const std::vector<int> start = AnimationFrames();
    Frames(49);
    EXPECT_TRUE(Beats().empty());
    EXPECT_EQ(AnimationFrames(), start);

    Frames(1);
    EXPECT_EQ(Beats(), std::vector<std::string>{"sfx/1.ogg"});
    for (std::size_t i = 0; i < start.size(); ++i) {
        EXPECT_EQ(game.Invaders[i].frame, 1 - start[i]) << i;
    }
    EXPECT_FLOAT_EQ(game.MarchTimer, 0);
}

// The 250 frames move the left column 31.25 pixels, from x 120 to 88.75, so no turn at a side gets
// mixed in.
TEST_F(FormationTest, BeatsFollowInOrderAndWrapAroundEveryFiftyFrames) {
    std::vector<std::string> beats;
    for (int i = 0; i < 5; ++i) {
        Frames(49);
        EXPECT_TRUE(Beats().empty());
        Frames(1);
        for (const std::string& beat : Beats()) {
            beats.push_back(beat);
        }
    }
    EXPECT_EQ(beats, (std::vector<std::string>{"sfx/1.ogg", "sfx/2.ogg", "sfx/3.ogg", "sfx/4.ogg",
                                               "sfx/1.ogg"}));
}

TEST_F(FormationTest, ReachingTheLeftSideReversesAtTheEndOfThatFrameAndDescendsInTheNext) {
    // Left column at x 6: at 0.125 a frame it reaches x 5 in the eighth frame.
    ShiftFormation(-114, 0);
    Frames(7);
    EXPECT_EQ(game.MarchDir, -1);
    EXPECT_FLOAT_EQ(game.Invaders.front().intInvaderX, 5.125f);

    Frames(1);
    // The reversal comes after the move, so this frame still ends at x 5 and the old height, with
    // the drop only pending.
    EXPECT_EQ(game.MarchDir, 1);
    EXPECT_FLOAT_EQ(game.MarchDY, 4.5f);
    EXPECT_EQ(game.EdgeHit, 0);
    EXPECT_FLOAT_EQ(game.Invaders.front().intInvaderX, 5.0f);
    EXPECT_FLOAT_EQ(game.Invaders.front().intInvaderY, 37);

    // The pending 4.5 takes the top row from 37 to 41.5 and the bottom row from 109 to 113.5, then
    // returns to zero so that it is applied once.
    Frames(1);
    EXPECT_FLOAT_EQ(game.Invaders.front().intInvaderX, 5.125f);
    EXPECT_FLOAT_EQ(game.Invaders.front().intInvaderY, 41.5f);
    EXPECT_FLOAT_EQ(game.Invaders.back().intInvaderY, 113.5f);
    EXPECT_FLOAT_EQ(game.MarchDY, 0);

    // Still at the side, but heading away from it: no second reversal.
    Frames(1);
    EXPECT_EQ(game.MarchDir, 1);
    EXPECT_FLOAT_EQ(game.Invaders.front().intInvaderY, 41.5f);
}

TEST_F(FormationTest, ColumnAtTheRightSideTurnsOnlyAFormationHeadingRight) {
    // Wave 1 starts with its right column at x 300, moving left.
    Frames(1);
    EXPECT_EQ(game.MarchDir, -1);

    // The first frame left the right column at 299.875. Shifting it back by 0.125 repeats the same
    // position with only the direction changed.
    game.MarchDir = 1;
    ShiftFormation(0.125f, 0);
    Frames(1);
    EXPECT_EQ(game.MarchDir, -1);
    EXPECT_FLOAT_EQ(game.MarchDY, 4.5f);
}

TEST_F(FormationTest, FadingInvaderAtASideStillReversesTheFormation) {
    Invader& fading = game.Invaders.front();
    fading.dframe = 1;
    fading.dalpha = 1;
    // From 5.2 the first step reaches 5.075, still short of the side at 5; the second reaches 4.95
    // and turns the formation.
    fading.intInvaderX = 5.2f;
    Frames(1);
    EXPECT_EQ(game.MarchDir, -1);
    Frames(1);
    EXPECT_EQ(game.MarchDir, 1);
    EXPECT_FLOAT_EQ(game.MarchDY, 4.5f);
}

// The brightest green in a rectangle of the presented picture.
int PeakGreen(const Pixmap& canvas, int x0, int y0, int x1, int y1) {
    // The peak ignores the dark gaps in a sprite. Green and cyan both have a full green channel,
    // so this one channel measures the alpha of either.
    int peak = 0;
    for (int y = y0; y <= y1; ++y) {
        for (int x = x0; x <= x1; ++x) {
            peak = std::max(peak, test::PixelAt(canvas, x, y).g);
        }
    }
    return peak;
}

TEST_F(FormationTest, FadingInvaderIsDrawnAtItsOwnAlphaAndTheNextOneAtDrawAlpha) {
    Invader& fading = game.Invaders.front();
    fading.dframe = 1;
    // The frame takes 0.03 off before drawing. Undiminished, 0.33 would give about 84, outside the
    // tolerance of 6 around 76.5.
    fading.dalpha = 0.33f;
    Frames(1);
    const Pixmap canvas = hw.platform->PresentedCanvas();
    // Top row (green) fading at 0.30; the invader below it (cyan) at DrawAlpha 0.8.
    EXPECT_NEAR(PeakGreen(canvas, 117, 37, 137, 54), 0.30 * 255, 6);
    EXPECT_NEAR(PeakGreen(canvas, 117, 55, 137, 72), 0.8 * 255, 6);
}

TEST_F(FormationTest, OnlyALiveInvaderCanLand) {
    Invader& low = game.Invaders.back();
    low.dframe = 1;
    low.dalpha = 1;
    low.intInvaderY = 210;
    Frames(1);
    EXPECT_EQ(game.InvadersLanded, 0);

    Invader& live = game.Invaders.front();
    live.intInvaderY = 200;
    // The pending drop brings the live invader from 200 to 204, which counts as landed, while the
    // fading one at 210 did not.
    game.MarchDY = 4;
    RunFrame(play);
    EXPECT_EQ(game.InvadersLanded, 1);
}

TEST_F(FormationTest, DeathSequenceFreezesTheFormationButKeepsItAnimating) {
    // A beat, a sideways step and a reversal are all due here, so the unchanged values show that
    // the death sequence holds them back.
    game.DeathTimer = 5;
    game.MarchTimer = 50;
    game.MarchDX = -0.125f;
    game.EdgeHit = 1;
    const std::vector<int> start = AnimationFrames();
    const float x = game.Invaders.front().intInvaderX;
    Frames(2);
    EXPECT_FLOAT_EQ(game.Invaders.front().intInvaderX, x);
    EXPECT_FLOAT_EQ(game.MarchTimer, 50);
    EXPECT_EQ(game.EdgeHit, 1);
    EXPECT_EQ(game.MarchDir, -1);
    EXPECT_TRUE(Beats().empty());
    // Flipped in both frames, since the beat that would reset the timer is not taken.
    EXPECT_EQ(AnimationFrames(), start);
}

TEST_F(FormationTest, EmptyFormationTakesNoBeatAndKeepsAPendingReversal) {
    game.Invaders.clear();
    // The timer is past the 50 at which a beat falls due, so only the lack of invaders keeps it
    // silent.
    game.MarchTimer = 60;
    game.EdgeHit = 1;
    Frames(1);
    EXPECT_TRUE(Beats().empty());
    EXPECT_EQ(game.EdgeHit, 1);
    EXPECT_EQ(game.MarchDir, -1);
}

}  // namespace
}  // namespace zf
