#include "app/MasterLoop.h"

#include <ctime>
#include <memory>

#include "app/BetweenFrames.h"
#include "app/DailyRun.h"
#include "app/HallScreens.h"
#include "app/Pause.h"
#include "app/Recordings.h"
#include "app/ReplayScreens.h"
#include "app/StartUp.h"
#include "app/TitleIdle.h"
#include "frontend/OptionsScreen.h"
#include "frontend/TitleScreen.h"
#include "platform/Messages.h"
#include "play/Game.h"
#include "play/Lives.h"
#include "play/PlayContext.h"
#include "shell/SettingsFiles.h"

namespace zf {

namespace {

void SaveBeatenHiScore(World& world) {
    if (world.game.Score > world.shell.HiScore) {
        world.shell.HiScore = world.game.Score;
        SaveHiScore(world.shell);
    }
}

void RunOptions(Platform& platform, World& world) {
    Shell& shell = world.shell;
    shell.screen = ActiveScreen::Options;
    EnterOptions(shell, world.front);
    for (;;) {
        BetweenMenuFrames(platform, world);
        const OptionsResult result = OptionsPass(platform, shell, world.front);
        if (result == OptionsResult::Leave) {
            break;
        }
        if (result == OptionsResult::Controls) {
            RunControls(platform, world);
        }
    }
    // The options exit: every visit rewrites the settings, changed or not.
    SaveSettings(shell);
    platform.FlushKeys();
    shell.MenuCursor = kOptionsLine;
    shell.screen = ActiveScreen::Title;
}

// The frames of play, recorded when the run records games: play asks its input through the
// recording, the pause and the keys between frames ask the platform itself.
void PlayFrames(Platform& platform, World& world, GameRecording* recording) {
    PlayContext play{recording != nullptr ? recording->PlayPlatform() : platform, world.shell,
                     world.game};
    GameResult result = GameResult::Playing;
    do {
        BetweenFrames(platform, world);
        // F1 in play pauses the game and opens the controls over it.
        const bool controls = platform.KeyHit(Key::F1) > 0;
        if ((PauseAsked(platform) || controls) && RunPause(platform, world, controls) &&
            recording != nullptr) {
            recording->NoteAbandon();
        }
        result = GamePass(play);
        if (recording != nullptr) {
            AfterRecordedFrame(*recording, world, result);
        }
    } while (result == GameResult::Playing);
}

void RunGame(Platform& platform, World& world, std::optional<CalendarDate> daily) {
    world.shell.screen = ActiveScreen::Game;
    const std::unique_ptr<GameRecording> recording =
        StartRecording(platform, world, static_cast<std::int64_t>(std::time(nullptr)), daily);
    EnterGame(world.game, world.shell.settings);
    try {
        PlayFrames(platform, world, recording.get());
    } catch (...) {
        // The window closing, the runner's last frame or a fatal error: the game so far is
        // kept, unfinished.
        if (recording != nullptr) {
            SaveRecording(*recording, world);
        }
        throw;
    }
    PlayContext play{platform, world.shell, world.game};
    world.shell.screen = ActiveScreen::GameOver;
    // The game-over text has no pause, like the menus, but the volume and screen keys work.
    TypedText gameOver = EnterGameOver(play);
    do {
        BetweenMenuFrames(platform, world);
    } while (TypeTextFrame(platform, gameOver));
}

// The player's own settings come back after the daily game, however it ends.
void RunDailyGame(Platform& platform, World& world) {
    const CalendarDate date = DailyDate(world);
    const PlayerStart own = SetUpDailyGame(platform, world, date);
    try {
        RunGame(platform, world, date);
    } catch (...) {
        GiveBackPlayerStart(platform, world, own);
        throw;
    }
    GiveBackPlayerStart(platform, world, own);
}

enum class TitleExit { Game, DailyGame, Quit };

// Title passes until a game is started or the program is to end.
TitleExit RunTitle(Platform& platform, World& world) {
    TitleIdle idle;
    for (;;) {
        BetweenMenuFrames(platform, world);
        const int cursor = world.shell.MenuCursor;
        const TitleResult chosen = TitlePass(platform, world.shell, world.front, world.game.Score);
        if (chosen == TitleResult::StartGame) {
            return TitleExit::Game;
        }
        if (chosen == TitleResult::DailyGame) {
            return TitleExit::DailyGame;
        }
        if (chosen == TitleResult::Quit) {
            return TitleExit::Quit;
        }
        if (chosen == TitleResult::Options) {
            RunOptions(platform, world);
        }
        if (chosen == TitleResult::Controls) {
            RunControls(platform, world);
        }
        if (chosen == TitleResult::HallOfFame) {
            RunHallOfFame(platform, world);
        }
        if (chosen == TitleResult::Stay && TitleReplayAsked(platform, world)) {
            idle = TitleIdle{};
        }
        // The invitation hands back a fresh title screen, the press that ended it spent.
        if (TitleIdleEnded(platform, idle, cursor != world.shell.MenuCursor) &&
            RunIdleDemo(platform, world)) {
            EnterTitle(platform, world.shell, world.front);
            continue;
        }
        // Escape is not looked at in a pass whose entry was confirmed, except after the
        // options, the controls and the hall of fame screen, where the keys were just flushed.
        if (chosen != TitleResult::StartGame && platform.KeyHit(Key::Escape) > 0) {
            return TitleExit::Quit;
        }
    }
}

void RunMasterLoop(Platform& platform, World& world) {
    for (;;) {
        SaveBeatenHiScore(world);
        world.shell.screen = ActiveScreen::Title;
        EnterTitle(platform, world.shell, world.front);
        // Presses made during the game-over text must not act on the title screen.
        platform.FlushKeys();
        const TitleExit exit = RunTitle(platform, world);
        if (exit == TitleExit::Quit) {
            return;
        }
        if (exit == TitleExit::DailyGame) {
            RunDailyGame(platform, world);
        } else {
            RunGame(platform, world, std::nullopt);
        }
    }
}

// The window closed, or the desktop ending the session: keep what the player would lose,
// as the way out of the screen would have kept it.
void SaveOnQuit(World& world) {
    const ActiveScreen screen = world.shell.screen == ActiveScreen::Controls
                                    ? world.controls.openedFrom
                                    : world.shell.screen;
    switch (screen) {
        case ActiveScreen::Options:
            SaveSettings(world.shell);
            break;
        case ActiveScreen::Game:
        case ActiveScreen::Paused:
        case ActiveScreen::GameOver:
            SaveBeatenHiScore(world);
            break;
        case ActiveScreen::Startup:
        case ActiveScreen::Title:
        case ActiveScreen::Controls:
        case ActiveScreen::Replays:
        case ActiveScreen::Watching:
        case ActiveScreen::HallOfFame:
        case ActiveScreen::HallSetup:
            break;
    }
}

}  // namespace

int RunProgram(Platform& platform, const std::vector<std::string>& args, const std::string& home,
               World& world) {
    try {
        StartUp(platform, args, home, world);
        WatchReplayFromArgs(platform, world, args);
        RunMasterLoop(platform, world);
    } catch (const QuitRequest&) {
        SaveOnQuit(world);
    }
    return 0;
}

int RunProgramGuarded(Platform& platform, const std::vector<std::string>& args,
                      const std::string& home, World& world) {
    try {
        return RunProgram(platform, args, home, world);
    } catch (const FatalError& error) {
        ReportFatal(error.what());
        return -1;
    } catch (const ProgramEnd& end) {
        return end.status;
    }
}

}  // namespace zf
