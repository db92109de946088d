/*
 * Brings shell, game and platform from nothing to a state the title screen can run in. StartUp's
 * order matters: the data directory is found before the files in it are read, the renderer is
 * chosen before the start values that depend on it, and those are set before the saved settings
 * are loaded over them. The two argument readers share the same switches, so what one takes as a
 * switch the other does not take for a file.
 */
#include "app/StartUp.h"

#include <algorithm>
#include <cctype>

#include "app/HallLink.h"
#include "app/VolumeKeys.h"
#include "platform/Files.h"
#include "shell/Assets.h"
#include "shell/ControlsFile.h"
#include "shell/SettingsFiles.h"
#include "shell/VolumeFile.h"

namespace zf {

namespace {

std::string Lowercase(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// Settings, screenshots and the high score live in HOME/zentaflorix. When it cannot be
// made or entered they land in the home directory, and failing that in the current one.
std::string FindDataDirectory(const std::string& home) {
    // An empty base stands for the current directory. With a home that can be entered but no
    // zentaflorix in it to be had, the result is home itself.
    const std::string base = CanEnterDir(home) ? home : std::string();
    const std::string data = PathInDir(base, "zentaflorix");
    return CreateDir(data) && CanEnterDir(data) ? data : base;
}

// Runs before LoadSettings, so a value that is not loaded keeps what is set here. StartScale reads
// RendererFlag, which must be set by then.
void SetSettingsStartValues(Shell& shell) {
    shell.settings.Style = 1;
    shell.settings.Backdrop = 1;
    shell.settings.FullColour = 1;
    shell.DrawAlpha = 0.8f;
    shell.MainScreen = Screen{};
    shell.MainScreen.Scale = StartScale(shell.RendererFlag);
    shell.MainScreen.SDepth = 16;
    shell.settings.BunkerCount = 4;
}

}  // namespace

// The flag passed in is the default: from 0, "/DX" alone gives 1, and "/DX /gl" goes to 1 and back
// to 0.
int RendererFlagFromArgs(const std::vector<std::string>& args, int rendererFlag) {
    for (const std::string& arg : args) {
        const std::string lower = Lowercase(arg);
        if (lower == "/gl") {
            rendererFlag = 0;
        } else if (lower == "/dx") {
            rendererFlag = 1;
        }
    }
    return rendererFlag;
}

std::string ReplayFileArg(const std::vector<std::string>& args) {
    std::string path;
    for (const std::string& arg : args) {
        const std::string lower = Lowercase(arg);
        if (lower != "/gl" && lower != "/dx") {
            // Keeps the argument as typed, since lower case could name another file; a later file
            // replaces an earlier one.
            path = arg;
        }
    }
    return path;
}

void StartUp(Platform& platform, const std::vector<std::string>& args, const std::string& home,
             World& world) {
    Shell& shell = world.shell;
    GameState& game = world.game;

    RegisterBuiltinFiles(platform);
    shell.DataDirectory = FindDataDirectory(home);
    RemoveStaleSaves(shell);
    shell.RendererFlag = RendererFlagFromArgs(args, 0);
    platform.JoyCount();

    game.Score = 0;
    game.DescentStep = 4.5f;
    game.Invaders.clear();
    game.Shields.clear();
    game.InvaderShots.clear();

    shell.assets = LoadAssets(platform);
    platform.SetWindowIcon(shell.assets.icon);
    SetSettingsStartValues(shell);
    LoadSettings(shell, LargestDisplay(platform));
    shell.MainScreen.Initialise(platform, shell.RendererFlag);
    LoadHiScore(shell);
    // Controls and volume are loaded into World first and then handed to the platform, which does
    // not read them from there.
    shell.controls = LoadControls(shell.DataDirectory);
    platform.SetControls(shell.controls);
    world.volume.volume = LoadVolume(shell.DataDirectory);
    ApplyVolume(platform, world.volume.volume);
    // Comes after LoadSettings, so that it uses the DrawAlpha in force then.
    SetDrawingState(platform, shell.DrawAlpha);
    LoadHallAccount(world);
}

}  // namespace zf
