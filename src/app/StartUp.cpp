#include "app/StartUp.h"

#include <algorithm>
#include <cctype>

#include "platform/Files.h"
#include "shell/Assets.h"
#include "shell/SettingsFiles.h"

namespace zf {

namespace {

std::string Lowercase(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// Settings, screenshots and the high score live in HOME/zentaflorix. Failures are
// ignored: the game then simply works in whatever directory is current.
void EnterDataDirectory(Shell& shell) {
    const std::string home = HomeDir();
    ChangeDir(home);
    CreateDir("zentaflorix");
    ChangeDir("zentaflorix");
    shell.DataDirectory = home + "/zentaflorix";
}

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

void StartUp(Platform& platform, const std::vector<std::string>& args, World& world) {
    Shell& shell = world.shell;
    GameState& game = world.game;

    RegisterBuiltinFiles(platform);
    EnterDataDirectory(shell);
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
    LoadSettings(shell);
    shell.MainScreen.Initialise(platform, shell.RendererFlag);
    LoadHiScore(shell);
    SetDrawingState(platform, shell.DrawAlpha);
}

}  // namespace zf
