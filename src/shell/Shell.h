#pragma once
// The shell's state: what the top-level routine keeps for the whole run besides the game.

#include <optional>
#include <string>

#include "platform/Controls.h"
#include "shell/Assets.h"
#include "shell/Screen.h"

namespace zf {

// The four settings that are not fields of the display record.
struct GameSettings {
    int Style = 1;        // 1 ZENTAFLORIX, 2 CLASSIC, anything else ATARI 2600
    int Backdrop = 1;     // 0 none, 1 to 3 a picture
    int FullColour = 1;   // 0 mono
    int BunkerCount = 4;  // 0 to 4
    bool operator==(const GameSettings&) const = default;
};

template <class Visit>
void VisitFields(const GameSettings& settings, Visit&& visit) {
    visit("Style", settings.Style);
    visit("Backdrop", settings.Backdrop);
    visit("FullColour", settings.FullColour);
    visit("BunkerCount", settings.BunkerCount);
}

// The high score before any game has beaten it, also what a missing zf.dat is created with.
inline constexpr int kHiScoreStart = 1000;

// Which screen is running: set by the master loop alone, read by the headless runner's trace.
enum class ActiveScreen {
    Startup,
    Title,
    Options,
    Game,
    Paused,
    GameOver,
    Controls,
    Replays,
    Watching,
    HallOfFame,
    HallSetup
};

struct Shell {
    int RendererFlag = 0;  // 0 OpenGL (scaled canvas), 1 unscaled
    float DrawAlpha = 0.8f;
    int MenuCursor = 1;
    Screen MainScreen;
    GameSettings settings;
    // The player's own settings while a daily game plays with the start ones: zf.cfg keeps
    // these.
    std::optional<GameSettings> ownSettings;
    int HiScore = kHiScoreStart;
    std::string DataDirectory;  // where the files are kept; empty: the current directory
    Assets assets;
    Controls controls = DefaultControls();  // the keys and buttons of each action, from zf.keys
    ActiveScreen screen = ActiveScreen::Startup;
};

// The shell's variables once, by name, with the display record's and the settings' among
// them, for whatever reads the state as a whole (the headless runner's trace): a variable
// added here belongs in the visitor too. The image and sound handles and the data
// directory never change during a run; which screen runs is traced on its own; the
// controls change which keys press what, never what the game does with it.
template <class Visit>
void VisitFields(const Shell& shell, Visit&& visit) {
    visit("RendererFlag", shell.RendererFlag);
    visit("DrawAlpha", shell.DrawAlpha);
    visit("MenuCursor", shell.MenuCursor);
    visit("HiScore", shell.HiScore);
    VisitFields(shell.MainScreen, visit);
    VisitFields(shell.settings, visit);
}

}  // namespace zf
