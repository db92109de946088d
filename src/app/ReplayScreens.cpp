/*
 * Leads from the title screen, a dropped file or the command line to WatchReplay, which returns
 * when the watching ends, so the caller simply waits. A file the player chose is reported when it
 * cannot be read, while the idle demo passes over it in silence and tries the next. The list of
 * kept games is a loop of its own that sets the active screen on entry and puts the title back
 * when it ends.
 */
#include "app/ReplayScreens.h"

#include "app/BetweenFrames.h"
#include "app/HallLink.h"
#include "app/HallScreens.h"
#include "app/Overlay.h"
#include "app/StartUp.h"
#include "app/Watching.h"
#include "frontend/ReplayListScreen.h"
#include "platform/Messages.h"
#include "replay/KeptGames.h"

namespace zf {

namespace {

// Line i stands for kept[i], which lets the list's cursor index both. The first kKeptBest entries
// are marked, so the order of `kept` matters.
std::vector<KeptGameLine> LinesOf(const std::vector<KeptGame>& kept) {
    std::vector<KeptGameLine> lines;
    for (std::size_t i = 0; i < kept.size(); ++i) {
        const ReplayHeader& header = kept[i].header;
        lines.push_back(
            {header.score, header.wave, header.frames, header.startTime, i < kKeptBest});
    }
    return lines;
}

// Watches the game in a file; one that cannot be read is reported and nothing else happens.
void WatchFile(Platform& platform, World& world, const std::string& path) {
    const ReplayRead read = ReadReplayFile(path);
    if (!read.ok) {
        ReportProblem(read.error);
        ShowReplayProblem(world, path, read.error);
        return;
    }
    WatchReplay(platform, world, read.replay, false);
}

bool WatchDroppedFile(Platform& platform, World& world) {
    const std::string dropped = platform.TakeDroppedFile();
    if (dropped.empty()) {
        return false;
    }
    WatchFile(platform, world, dropped);
    // True even when the file could not be read: the drop has been dealt with either way.
    return true;
}

// The player asked for this one: with sending off the overlay says what is missing.
void SendChosenGame(World& world, const std::string& path) {
    // Without a client there is no network to send by; with one, it is the set-up that is lacking.
    if (!SendingOn(world.hall)) {
        ShowHallNotice(world.hall, world.hall.client == nullptr
                                       ? "NO NETWORK IN THIS GAME"
                                       : "SET UP THE HALL OF FAME: F4, F5");
        return;
    }
    SendGameFile(world, path);
    ShowHallNotice(world.hall, "SENDING...");
}

void RunReplayList(Platform& platform, World& world) {
    world.shell.screen = ActiveScreen::Replays;
    platform.FlushKeys();
    // Listed once on entry: lines and paths must keep matching by index for as long as the screen
    // is open.
    const std::vector<KeptGame> kept = ListKeptGames(world.shell.DataDirectory);
    const std::vector<KeptGameLine> lines = LinesOf(kept);
    ReplayListState list;
    for (;;) {
        BetweenMenuFrames(platform, world);
        const ReplayListResult result = ReplayListPass(platform, world.shell, lines, list);
        if (result == ReplayListResult::Back) {
            break;
        }
        if (result == ReplayListResult::Watch) {
            // The cursor is used as it is, so this relies on ReplayListPass answering Watch or
            // Send only with the cursor on a game.
            WatchFile(platform, world, kept[static_cast<std::size_t>(list.cursor)].path);
        }
        if (result == ReplayListResult::Send) {
            SendChosenGame(world, kept[static_cast<std::size_t>(list.cursor)].path);
        }
        if (result == ReplayListResult::HallOfFame) {
            RunHallOfFame(platform, world);
        }
        WatchDroppedFile(platform, world);
    }
    // Spends the key that left the list, so that the title screen does not act on it too.
    platform.FlushKeys();
    world.shell.screen = ActiveScreen::Title;
}

}  // namespace

bool TitleReplayAsked(Platform& platform, World& world) {
    // F2 goes first; a file dropped in the same frame is then picked up by the list's own loop.
    if (platform.KeyHit(Key::F2) > 0) {
        RunReplayList(platform, world);
        return true;
    }
    return WatchDroppedFile(platform, world);
}

bool RunIdleDemo(Platform& platform, World& world) {
    // The first game in list order that can be read is played, and the rest are left alone.
    for (const KeptGame& kept : ListKeptGames(world.shell.DataDirectory)) {
        const ReplayRead read = ReadReplayFile(kept.path);
        if (read.ok) {
            WatchReplay(platform, world, read.replay, true);
            return true;
        }
    }
    // Reached only when no kept game could be played.
    const ReplayRead builtIn = ReadReplay(world.demoGame);
    if (builtIn.ok) {
        WatchReplay(platform, world, builtIn.replay, true);
    }
    return builtIn.ok;
}

void WatchReplayFromArgs(Platform& platform, World& world, const std::vector<std::string>& args) {
    const std::string path = ReplayFileArg(args);
    if (!path.empty()) {
        // WatchReplay goes back to the screen it was opened from, so the title must be set before
        // it runs.
        world.shell.screen = ActiveScreen::Title;
        WatchFile(platform, world, path);
    }
}

}  // namespace zf
