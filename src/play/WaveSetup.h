#pragma once
// Setting up a game: the new-game block, the restart of play after every run of the frame
// loop, and the setup of a fresh wave.

#include "play/GameState.h"
#include "shell/Shell.h"

namespace zf {

// Resets what a game starts from; RestartPlay follows.
void NewGame(GameState& game);
// Before every run of the frame loop: restarts the saucer count, puts the base back after a
// death, and sets up the next wave when no invaders are left.
void RestartPlay(GameState& game, const GameSettings& settings);
// Rebuilds the bunkers and lays out a fresh formation, one step lower than the last.
void WaveSetup(GameState& game, const GameSettings& settings);

}  // namespace zf
