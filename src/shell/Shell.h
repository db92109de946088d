#pragma once
// The shell's state: what the top-level routine keeps for the whole run besides the game.

#include <string>

#include "shell/Assets.h"
#include "shell/Screen.h"

namespace zf {

// The four settings that are not fields of the display record.
struct GameSettings {
    int Style = 1;        // 1 ZENTAFLORIX, 2 CLASSIC, anything else ATARI 2600
    int Backdrop = 1;     // 0 none, 1 to 3 a picture
    int FullColour = 1;   // 0 mono
    int BunkerCount = 4;  // 0 to 4
};

// Which screen is running; read by the headless runner's trace.
enum class ActiveScreen { Startup, Title, Options, Game, GameOver };

struct Shell {
    int RendererFlag = 0;  // 0 OpenGL (scaled canvas), 1 unscaled
    float DrawAlpha = 0.8f;
    int MenuCursor = 1;
    Screen MainScreen;
    GameSettings settings;
    int HiScore = 1000;
    std::string DataDirectory;  // where the files are kept; empty: the current directory
    Assets assets;
    ActiveScreen screen = ActiveScreen::Startup;
};

}  // namespace zf
