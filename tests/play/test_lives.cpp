#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <string>
#include <vector>

#include "play/FrameLoop.h"
#include "play/Lives.h"
#include "play/Saucer.h"
#include "play/WaveSetup.h"
#include "presentation/Presentation.h"
#include "support/PlayFixtures.h"

namespace zf {
namespace {

using test::AnyLit;
using test::kInvadersHoldFire;

bool Contains(const std::vector<std::string>& sounds, const std::string& name) {
    return std::find(sounds.begin(), sounds.end(), name) != sounds.end();
}

class LivesTest : public test::NewGamePlayTest {
  protected:
    void SetUp() override {
        NewGamePlayTest::SetUp();
        game.FireOddsBase = kInvadersHoldFire;
    }

    // Runs frames until the loop ends; the number of frames run.
    int FramesUntilLoopEnds() {
        int frames = 1;
        while (RunFrame(play) && frames < 1000) {
            ++frames;
        }
        return frames;
    }

    // An invader shot just above the base's middle, due to hit it within a few frames.
    void ShotOverBase() { game.InvaderShots.push_back({game.PlayerX + 5, 204, 0}); }

    // Runs frames until the shot over the base hits.
    void RunUntilBaseHit() {
        int frames = 0;
        while (game.DeathTimer == 0 && frames < 20) {
            EXPECT_TRUE(RunFrame(play));
            ++frames;
        }
        EXPECT_EQ(game.DeathTimer, 2.0f) << "hit frame drawn at 1, raised after the flip";
    }
};

TEST_F(LivesTest, ExtraLivesComeAtDoublingThresholds) {
    std::vector<int> awardedAt;
    for (int score = 0; score < 13'000; score += 10) {
        const int lives = game.Lives;
        AddScore(game, 10);
        BonusLifeCheck(play);
        if (game.Lives != lives) {
            awardedAt.push_back(game.Score);
        }
    }
    EXPECT_EQ(awardedAt, (std::vector<int>{1500, 3000, 6000, 12000}));
    EXPECT_EQ(game.NextBonusAt, 24000);
    EXPECT_EQ(hw.platform->TakeSoundLog(), std::vector<std::string>(4, "sfx/bonuslife.ogg"));
}

// The last threshold below the top of int still gives its life; after it the score holds
// at the top, and neither a wrapped threshold nor a wrapped score gives lives away.
TEST_F(LivesTest, NothingWrapsAtTheTopOfTheScore) {
    const int lastThreshold = 1500 << 20;
    game.NextBonusAt = lastThreshold;
    game.Score = lastThreshold - 10;
    AddScore(game, 30);
    BonusLifeCheck(play);
    EXPECT_EQ(game.Lives, 4);
    EXPECT_GT(game.NextBonusAt, lastThreshold);

    for (int award = 0; award < 2'000'000; ++award) {
        AddScore(game, 300);
        BonusLifeCheck(play);
    }
    EXPECT_EQ(game.Score, INT_MAX);
    EXPECT_EQ(game.Lives, 4);
    EXPECT_GT(game.NextBonusAt, lastThreshold);
}

// Brighter than DrawAlpha at first, gone at 60 frames; the platform clamps what follows.
TEST_F(LivesTest, TheBaseFadesOutByHalfTheSequence) {
    EXPECT_NEAR(DeathFadeAlpha(1), 0.98333f, 1e-5f);
    EXPECT_EQ(DeathFadeAlpha(30), 0.5f);
    EXPECT_EQ(DeathFadeAlpha(60), 0.0f);
    EXPECT_EQ(DeathFadeAlpha(90), -0.5f);
}

TEST_F(LivesTest, EscapeEndsTheGameAfterOneHundredAndNineteenFrames) {
    RunFrame(play);
    hw.platform->PressKey(Key::Escape);
    EXPECT_EQ(FramesUntilLoopEnds(), 119);
    EXPECT_EQ(game.Lives, 0);
    EXPECT_EQ(game.DeathTimer, 120.0f);
    EXPECT_FALSE(Contains(hw.platform->TakeSoundLog(), "sfx/boom.ogg")) << "Escape is silent";
}

TEST_F(LivesTest, ABaseHitPlaysOutInOneHundredAndNineteenFramesThenPlayRestarts) {
    game.PlayerX = 150;
    ShotOverBase();
    RunUntilBaseHit();
    EXPECT_EQ(game.Lives, 2);
    EXPECT_EQ(FramesUntilLoopEnds(), 118) << "plus the hit frame: 119 drawn";
    const std::size_t invaders = game.Invaders.size();
    RestartPlay(game, hw.world.shell.settings);
    EXPECT_EQ(game.PlayerX, 40.0f);
    EXPECT_EQ(game.DeathTimer, 0.0f);
    EXPECT_EQ(game.Invaders.size(), invaders) << "the same wave goes on";
    EXPECT_EQ(game.Wave, 1);
}

TEST_F(LivesTest, LandedInvadersEndTheGameInOneHundredAndEighteenFrames) {
    game.InvadersLanded = 1;
    EXPECT_TRUE(RunFrame(play));
    EXPECT_EQ(game.DeathTimer, 2.0f) << "started after the flip and raised at once";
    EXPECT_EQ(game.Lives, 0);
    EXPECT_TRUE(Contains(hw.platform->TakeSoundLog(), "sfx/boom.ogg"));
    EXPECT_EQ(FramesUntilLoopEnds(), 118);
}

struct TogetherCase {
    int clearedBeforeHit;  // frames; negative: cleared after the hit
    bool waveClearEndsIt;
};

// Whichever wait ends first ends the loop; either way the base goes back to x 40 and a new
// wave starts.
TEST_F(LivesTest, ADeathAndAClearedWaveEndTogether) {
    const TogetherCase cases[] = {{50, true}, {-50, false}};
    for (const TogetherCase& c : cases) {
        NewGame(game);
        RestartPlay(game, hw.world.shell.settings);
        game.FireOddsBase = kInvadersHoldFire;
        game.PlayerX = 150;
        if (c.clearedBeforeHit > 0) {
            game.Invaders.clear();
            for (int i = 0; i < c.clearedBeforeHit; ++i) {
                ASSERT_TRUE(RunFrame(play));
            }
        }
        ShotOverBase();
        RunUntilBaseHit();
        if (c.clearedBeforeHit < 0) {
            for (int i = 0; i < -c.clearedBeforeHit; ++i) {
                ASSERT_TRUE(RunFrame(play));
            }
            game.Invaders.clear();
        }
        FramesUntilLoopEnds();
        EXPECT_EQ(game.WaveClearTimer == 120, c.waveClearEndsIt) << c.clearedBeforeHit;
        EXPECT_EQ(game.DeathTimer == 120.0f, !c.waveClearEndsIt) << c.clearedBeforeHit;
        RestartPlay(game, hw.world.shell.settings);
        EXPECT_EQ(game.PlayerX, 40.0f);
        EXPECT_EQ(game.Wave, 2);
        EXPECT_EQ(game.Lives, 2);
        EXPECT_EQ(game.Invaders.size(), 50u);
    }
}

// The shot flies on after Escape, destroys the invader above and lifts the score to the
// threshold: the extra life turns the end of the game into a restart.
TEST_F(LivesTest, EscapeWithAShotInFlightThatEarnsALife) {
    const Image sprite = SpriteSetFor(hw.world.shell.assets, 1).invader10;
    const Pixmap pixels = hw.platform->ImagePixels(sprite, 1);
    int column = 0;
    while (!AnyLit(pixels, column, 0, 1, pixels.height)) {
        ++column;
    }
    game.Invaders = {{static_cast<float>(46 - column), 120, 1, 5, 0, 0}};
    game.Score = 1490;
    hw.platform->PressKey(Key::Space);
    hw.platform->PressKey(Key::Escape);
    EXPECT_EQ(FramesUntilLoopEnds(), 119);
    EXPECT_EQ(game.Score, 1500);
    EXPECT_EQ(game.Lives, 1);
    RestartPlay(game, hw.world.shell.settings);
    EXPECT_EQ(game.PlayerX, 40.0f);
    EXPECT_EQ(game.DeathTimer, 0.0f);
}

// Letters land one by one over the last picture, 40 frames each, 10 pixels apart; the
// crossing saucer falls silent.
TEST_F(LivesTest, GameOverSilencesTheSaucerAndTypesItsTextInFourHundredFrames) {
    game.ShotsFired = game.SaucerDueAt;
    SaucerStep(play);
    ASSERT_GT(game.SaucerX, 0.0f);
    hw.platform->TakeSoundLog();
    hw.platform->ClearScreen();
    hw.platform->DrawImage(hw.world.shell.assets.block, 10, 10, 0);

    const long start = hw.platform->FramesPresented();
    std::vector<Pixmap> afterFlips;
    hw.platform->SetAfterFlip([&](long frame) {
        if (frame == start + 40 || frame == start + 41) {
            afterFlips.push_back(hw.platform->PresentedCanvas());
        }
    });
    test::TypeGameOver(play);
    hw.platform->SetAfterFlip({});
    EXPECT_EQ(hw.platform->FramesPresented() - start, 400);
    EXPECT_EQ(hw.platform->TakeSoundLog(), std::vector<std::string>{"stop:sfx/ufo.ogg"});

    ASSERT_EQ(afterFlips.size(), 2u);
    EXPECT_TRUE(AnyLit(afterFlips[0], 110, 115, 8, 16)) << "G";
    EXPECT_FALSE(AnyLit(afterFlips[0], 120, 115, 8, 16)) << "A not yet";
    EXPECT_TRUE(AnyLit(afterFlips[1], 120, 115, 8, 16)) << "A";
    const Pixmap last = hw.platform->PresentedCanvas();
    EXPECT_TRUE(AnyLit(last, 190, 115, 8, 16)) << "R";
    EXPECT_TRUE(AnyLit(last, 10, 10, 2, 2)) << "the picture under the letters stays";
}

TEST_F(LivesTest, GameOverWithoutASaucerStopsNothing) {
    test::TypeGameOver(play);
    EXPECT_TRUE(hw.platform->TakeSoundLog().empty());
}

}  // namespace
}  // namespace zf
