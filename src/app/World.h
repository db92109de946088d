#pragma once
// Every variable of the top-level routine: the shell's, the game's and the screens', and
// the volume and the recorded games, which no screen sees.

#include "app/Recordings.h"
#include "app/VolumeKeys.h"
#include "frontend/ControlsScreen.h"
#include "frontend/FrontendState.h"
#include "play/GameState.h"
#include "shell/Shell.h"

namespace zf {

struct World {
    Shell shell;
    GameState game;
    FrontendState front;
    VolumeControl volume;
    ControlsView controls;
    Recordings recordings;
};

}  // namespace zf
