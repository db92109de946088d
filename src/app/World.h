#pragma once
// Every variable of the top-level routine: the shell's, the game's and the screens', and
// the volume, the recorded games, the replay being watched and the hall of fame's link,
// which no screen sees.

#include <cstdint>
#include <optional>
#include <span>

#include "app/HallLink.h"
#include "app/Recordings.h"
#include "app/VolumeKeys.h"
#include "app/WatchStatus.h"
#include "frontend/ControlsScreen.h"
#include "frontend/FrontendState.h"
#include "frontend/HallOfFameScreen.h"
#include "play/GameState.h"
#include "replay/CalendarDate.h"
#include "shell/Shell.h"

namespace zf {

struct World {
    Shell shell;
    GameState game;
    FrontendState front;
    VolumeControl volume;
    ControlsView controls;
    Recordings recordings;
    WatchStatus watch;
    ReplayProblem replayProblem;
    HallLink hall;
    HallView hallView;
    // The game the title screen shows when no game is kept: recorded into the program when
    // it was built (none for the runner that records it).
    std::span<const std::uint8_t> demoGame;
    // The date whose daily game the title screen's key starts: the runner's own, or none for
    // today's by the clock.
    std::optional<CalendarDate> dailyDate;
};

}  // namespace zf
