#pragma once
// What every step of play works on: the platform, the shell's state (settings, assets,
// DrawAlpha, HiScore), which play only reads, and the game state.

#include "platform/Platform.h"
#include "play/GameState.h"
#include "shell/Shell.h"

namespace zf {

struct PlayContext {
    Platform& platform;
    const Shell& shell;
    GameState& game;
};

}  // namespace zf
