// Whole games as the master loop plays them, driven by the runner's input scripts: from
// the first frame to the end of the game-over text.

#include <gtest/gtest.h>

#include "play/Game.h"
#include "play/Lives.h"
#include "support/PlayFixtures.h"
#include "support/ScriptedRun.h"

namespace zf {
namespace {

// One game as the master loop runs it, to the end of the game-over text.
int PlayOneGame(PlayContext& play) {
    EnterGame(play.game, play.shell.settings);
    while (GamePass(play) == GameResult::Playing) {
    }
    test::TypeGameOver(play);
    return 0;
}

using GameTest = test::PlayTest;

TEST_F(GameTest, EscapeEndsTheGameThroughTheDeathSequenceAndTheGameOverText) {
    long lastFrame = 0;
    test::ScriptedRun run(*hw.platform, "0 press Escape\n");
    run.EachFrame([&](long frame) { lastFrame = frame; });
    ASSERT_EQ(run.Run([&] { return PlayOneGame(play); }), 0);
    // 119 frames of the exploding base, then 40 frames for each of "GAME OVER ".
    EXPECT_EQ(lastFrame, 119 + 400);
    EXPECT_EQ(game.Lives, 0);
}

TEST_F(GameTest, ClearedWaveStartsTheNextWithTheBaseWhereItWas) {
    int waveAtFrame122 = 0;
    float playerXAtFrame122 = 0;
    test::ScriptedRun run(*hw.platform, "0 down Right\n122 up Right\n122 press Escape\n");
    run.At(1, [&] { game.Invaders.clear(); }).At(122, [&] {
        waveAtFrame122 = game.Wave;
        playerXAtFrame122 = game.PlayerX;
    });
    ASSERT_EQ(run.Run([&] { return PlayOneGame(play); }), 0);
    // The wave-clear wait ends after the 120th frame; the base moved in all 122 frames.
    EXPECT_EQ(waveAtFrame122, 2);
    EXPECT_FLOAT_EQ(playerXAtFrame122, 40 + 122);
    EXPECT_EQ(game.Wave, 2);
}

}  // namespace
}  // namespace zf
