#pragma once
// What the play tests share: fixtures over a headless world, and the probes of the picture.

#include <gtest/gtest.h>

#include "play/Lives.h"
#include "play/WaveSetup.h"
#include "support/HeadlessPlay.h"
#include "support/Pixels.h"

namespace zf::test {

// Odds so long that no invader fires.
inline constexpr int kInvadersHoldFire = 1'000'000'000;

// The game-over text as the master loop runs it, to its last frame.
inline void TypeGameOver(PlayContext& play) {
    TypedText text = EnterGameOver(play);
    while (TypeTextFrame(play.platform, text)) {
    }
}

// A headless world with the play context over it; each test sets up the game it needs.
class PlayTest : public testing::Test {
  protected:
    HeadlessPlay hw;
    PlayContext play = hw.Play();
    GameState& game = hw.world.game;
};

// A new game at the start of its first wave on a black backdrop, with nothing in the sound
// log yet.
class NewGamePlayTest : public PlayTest {
  protected:
    void SetUp() override {
        hw.world.shell.settings.Backdrop = 0;
        NewGame(game);
        RestartPlay(game, hw.world.shell.settings);
        hw.platform->TakeSoundLog();
    }
};

}  // namespace zf::test
