/*
 * Checks what NewGame and RestartPlay leave in a game state, with no platform or frame loop
 * involved. NewGame resets the whole game, and the RestartPlay that follows sets up the first
 * wave. After that RestartPlay goes by the invaders left: with none it builds the next wave and
 * whole bunkers, with some it carries the wave on and puts the base back at its start. So the
 * tests empty the invader list to stand for a cleared wave, and spoil fields beforehand to see
 * which ones are reset and which are kept.
 */
#include <gtest/gtest.h>

#include <vector>

#include "play/WaveSetup.h"

namespace zf {
namespace {

// Starts a game and clears waves until the given one is set up.
GameState GameAtWave(int wave, const GameSettings& settings = {}) {
    GameState game;
    NewGame(game);
    RestartPlay(game, settings);
    while (game.Wave < wave) {
        // Needed for the loop to end: with invaders left, RestartPlay keeps the wave number as it
        // is.
        game.Invaders.clear();
        RestartPlay(game, settings);
    }
    return game;
}

struct Entry {
    int wave;
    int marchDir;
    float firstColumnX;
    // The formation top plus one row of 18: wave 1 has 19 + 18 = 37, wave 2 has 28 + 18 = 46.
    float topRowY;
};

class WaveEntry : public testing::TestWithParam<Entry> {};

TEST_P(WaveEntry, FormationStartsOnItsSideAtItsHeight) {
    const Entry entry = GetParam();
    const GameState game = GameAtWave(entry.wave);
    // Stops here on a wrong count, as front and back need a filled list.
    ASSERT_EQ(game.Invaders.size(), 50u);
    EXPECT_EQ(game.MarchDir, entry.marchDir);
    EXPECT_FLOAT_EQ(game.Invaders.front().intInvaderX, entry.firstColumnX);
    // The last invader is in column 10 and row 5, so nine columns of 20 to the right and four rows
    // of 18 below the first.
    EXPECT_FLOAT_EQ(game.Invaders.back().intInvaderX, entry.firstColumnX + 180);
    EXPECT_FLOAT_EQ(game.Invaders.front().intInvaderY, entry.topRowY);
    EXPECT_FLOAT_EQ(game.Invaders.back().intInvaderY, entry.topRowY + 72);
}

INSTANTIATE_TEST_SUITE_P(FirstFourWaves, WaveEntry,
                         testing::Values(Entry{1, -1, 120, 37},    // on the playfield, right side
                                         Entry{2, -1, 320, 46},    // beyond the right edge
                                         Entry{3, 1, -200, 55},    // beyond the left edge
                                         Entry{4, -1, 120, 64}));  // like wave 1, 27 lower

TEST(WaveSetup, FormationTopStopsAtOneHundred) {
    GameState game;
    NewGame(game);
    std::vector<int> tops;
    for (int wave = 1; wave <= 12; ++wave) {
        game.Invaders.clear();
        RestartPlay(game, {});
        tops.push_back(game.FormationTop);
    }
    // Each wave starts 9 lower until the limit: wave 10 gets 19 + 81 = 100, and wave 11 would have
    // got 109.
    EXPECT_EQ(tops, (std::vector<int>{19, 28, 37, 46, 55, 64, 73, 82, 91, 100, 100, 100}));
}

TEST(WaveSetup, FormationIsBuiltColumnByColumnWithRowsInOppositePhase) {
    const GameState game = GameAtWave(1);
    for (std::size_t i = 0; i < game.Invaders.size(); ++i) {
        const Invader& invader = game.Invaders[i];
        // Five invaders fill a column before the next begins. Index 7 gives column 2 and row 3, so
        // x is 140, y is 73 and the frame is 1.
        const int column = static_cast<int>(i / 5) + 1;
        const int row = static_cast<int>(i % 5) + 1;
        SCOPED_TRACE(i);
        EXPECT_FLOAT_EQ(invader.intInvaderX, static_cast<float>(100 + 20 * column));
        EXPECT_FLOAT_EQ(invader.intInvaderY, static_cast<float>(19 + 18 * row));
        EXPECT_EQ(invader.invtype, row);
        // Odd rows start on frame 1 and even rows on frame 0, which puts neighbouring rows out of
        // step.
        EXPECT_EQ(invader.frame, row % 2);
        EXPECT_EQ(invader.dframe, 0);
    }
}

TEST(WaveSetup, EveryWaveStartsAtTheSameSpeedAndTempo) {
    GameState game = GameAtWave(1);
    // Values unlike the starting ones, so that a field the new wave fails to reset shows up.
    game.MarchSpeed = 2.0f;
    game.MarchPeriod = 3;
    game.BeatIndex = 3;
    game.MarchTimer = 2;
    game.MarchDY = 4.5f;
    game.InvaderShots.push_back({});
    game.Invaders.clear();
    RestartPlay(game, {});
    EXPECT_EQ(game.Wave, 2);
    EXPECT_FLOAT_EQ(game.MarchSpeed, 0.125f);
    EXPECT_FLOAT_EQ(game.MarchPeriod, 50);
    EXPECT_EQ(game.BeatIndex, 1);
    EXPECT_FLOAT_EQ(game.MarchTimer, 0);
    EXPECT_FLOAT_EQ(game.MarchDY, 0);
    EXPECT_EQ(game.FireOddsBase, 3000);
    // Shots of the old wave are dropped here, while a restart after a death keeps them.
    EXPECT_TRUE(game.InvaderShots.empty());
}

struct Layout {
    // The count as asked for in the settings, which may lie outside 0 to 4; lefts tells how many
    // are really built.
    int bunkerCount;
    std::vector<float> lefts;  // left edges of the bunkers built
};

class BunkerLayout : public testing::TestWithParam<Layout> {};

TEST_P(BunkerLayout, BuildsSixtyBlocksPerBunkerAtItsLeftEdge) {
    const Layout layout = GetParam();
    GameSettings settings;
    settings.BunkerCount = layout.bunkerCount;
    const GameState game = GameAtWave(1, settings);
    // Also guards the indexes below. With no bunkers the loop does not run and this is the whole
    // check.
    ASSERT_EQ(game.Shields.size(), 60 * layout.lefts.size());
    for (std::size_t b = 0; b < layout.lefts.size(); ++b) {
        // Blocks run bunker by bunker, row by row from the top: the first block of a bunker
        // is the third cell of its top row, the last the tenth cell of its bottom row.
        const Shield& first = game.Shields[60 * b];
        // With two bunkers, the second has blocks 60 to 119: the first is at 215 + 4 = 219, the
        // last at 215 + 18 = 233, as cells are 2 wide.
        const Shield& last = game.Shields[60 * b + 59];
        EXPECT_FLOAT_EQ(first.ShieldX, layout.lefts[b] + 4);
        EXPECT_FLOAT_EQ(first.ShieldY, 190);
        EXPECT_FLOAT_EQ(last.ShieldX, layout.lefts[b] + 18);
        EXPECT_FLOAT_EQ(last.ShieldY, 204);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Counts, BunkerLayout,
    testing::Values(Layout{0, {}}, Layout{1, {150}}, Layout{2, {75, 215}},
                    Layout{3, {50, 150, 250}}, Layout{4, {50, 120, 190, 260}},
                    // Only a hand-edited settings file holds these: the nearest count is built.
                    Layout{-3, {}}, Layout{9, {50, 120, 190, 260}}));

TEST(WaveSetup, NoBunkersLeaveThePlacementAsItWas) {
    GameState game = GameAtWave(1);
    // Marker values that no bunker layout here uses, so any new placement would overwrite them
    // visibly.
    game.BunkerLeft = 123;
    game.BunkerGap = 45;
    game.Invaders.clear();
    GameSettings none;
    none.BunkerCount = 0;
    RestartPlay(game, none);
    EXPECT_TRUE(game.Shields.empty());
    EXPECT_EQ(game.BunkerLeft, 123);
    EXPECT_EQ(game.BunkerGap, 45);
}

TEST(RestartPlay, AfterADeathTheWaveGoesOnWithTheBaseBackAtTheStart) {
    GameState game = GameAtWave(1);
    // One invader gone and one moved: a rebuilt formation would have 50 again, with the first back
    // at 120.
    game.Invaders.erase(game.Invaders.begin());
    game.Invaders.front().intInvaderX = 77;
    game.Shields.pop_back();
    game.InvaderShots.push_back({10, 100, 0});
    game.PlayerX = 200;
    game.DeathTimer = 120;
    game.ShotsFired = 30;
    game.SaucerDueAt = 36;
    game.SaucerTopPrize = 0;
    game.WaveClearTimer = 5;
    RestartPlay(game, {});
    EXPECT_EQ(game.Wave, 1);
    EXPECT_EQ(game.Invaders.size(), 49u);
    EXPECT_FLOAT_EQ(game.Invaders.front().intInvaderX, 77);
    // One short of the four default bunkers' 240 blocks, so damage lasts through a death.
    EXPECT_EQ(game.Shields.size(), 239u);
    EXPECT_EQ(game.InvaderShots.size(), 1u);
    EXPECT_FLOAT_EQ(game.PlayerX, 40);
    EXPECT_FLOAT_EQ(game.DeathTimer, 0);
    // The saucer's schedule starts afresh even though the wave does not: no shots counted, due at
    // 22, top prize on offer.
    EXPECT_EQ(game.ShotsFired, 0);
    EXPECT_EQ(game.SaucerDueAt, 22);
    EXPECT_EQ(game.SaucerTopPrize, 1);
    EXPECT_EQ(game.WaveClearTimer, 0);
}

TEST(RestartPlay, AfterAClearedWaveTheBaseStaysAndTheBunkersAreWholeAgain) {
    GameState game = GameAtWave(1);
    // Leaves 10 of 240 blocks, less than one bunker.
    game.Shields.resize(10);
    game.PlayerX = 200;
    game.PlayerShotActive = 1;
    game.PlayerShotY = 50;
    game.Invaders.clear();
    RestartPlay(game, {});
    EXPECT_EQ(game.Wave, 2);
    // Unlike after a death, where the base goes back to 40.
    EXPECT_FLOAT_EQ(game.PlayerX, 200);
    EXPECT_EQ(game.Shields.size(), 240u);
    EXPECT_EQ(game.Invaders.size(), 50u);
    // A shot in flight carries on into the new wave.
    EXPECT_EQ(game.PlayerShotActive, 1);
    EXPECT_EQ(game.PlayerShotY, 50);
}

TEST(NewGame, StartsFromTheFirstWaveWhateverTheLastGameLeft) {
    GameState game = GameAtWave(7);
    game.Score = 4321;
    game.Lives = 0;
    game.InvadersLanded = 1;
    game.PlayerHitFlag = 2;
    game.SaucerX = 100;
    game.DeathTimer = 120;
    // The list still holds wave 7's full formation at this point, so the first wave has to come
    // out whatever invaders are left.
    NewGame(game);
    RestartPlay(game, {});
    EXPECT_EQ(game.Wave, 1);
    // Wave 7 had its top at 73, so this shows that the descent starts over as well.
    EXPECT_EQ(game.FormationTop, 19);
    EXPECT_EQ(game.Score, 0);
    EXPECT_EQ(game.Lives, 3);
    EXPECT_EQ(game.NextBonusAt, 1500);
    EXPECT_EQ(game.InvadersLanded, 0);
    EXPECT_EQ(game.PlayerHitFlag, 0);
    EXPECT_FLOAT_EQ(game.SaucerX, 0);
    EXPECT_FLOAT_EQ(game.PlayerX, 40);
    EXPECT_FLOAT_EQ(game.PlayerY, 215);
    EXPECT_EQ(game.PlayerShotSpeed, 3);
    EXPECT_EQ(game.Invaders.size(), 50u);
}

}  // namespace
}  // namespace zf
