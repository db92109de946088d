#pragma once
// Every variable of the top-level routine: the shell's, the game's and the screens'.

#include "frontend/FrontendState.h"
#include "play/GameState.h"
#include "shell/Shell.h"

namespace zf {

struct World {
    Shell shell;
    GameState game;
    FrontendState front;
};

}  // namespace zf
