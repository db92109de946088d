/*
 * Replays a recorded game without a script and turns the outcome into a printed line and an exit
 * status. The file is read first, so an unreadable one fails before the program starts up. After
 * start-up the ReplayRun is stepped frame by frame until it reports something other than Playing.
 */
#include "VerifyReplay.h"

#include <cstdio>

#include "app/StartUp.h"
#include "platform/Messages.h"
#include "play/ReplayRun.h"

namespace zf {

namespace {

std::string Summary(const ReplayHeader& header) {
    return "score " + std::to_string(header.score) + ", wave " + std::to_string(header.wave) +
           ", " + std::to_string(header.frames) + " frames";
}

}  // namespace

int VerifyReplay(HeadlessPlatform& platform, World& world, const std::string& path,
                 const std::vector<std::string>& programArgs, const std::string& home) {
    const ReplayRead read = ReadReplayFile(path);
    if (!read.ok) {
        std::printf("%s\n", read.error.c_str());
        return 1;
    }
    const Replay& replay = read.replay;
    try {
        StartUp(platform, programArgs, home, world);
    } catch (const FatalError& error) {
        ReportFatal(error.what());
        return 1;
    }
    ReplayRun run(replay, platform);
    run.Start(world.shell, world.game);
    world.shell.screen = ActiveScreen::Game;
    ReplayStep step = ReplayStep::Playing;
    while (step == ReplayStep::Playing) {
        step = run.Frame(world.shell, world.game);
    }
    // Differs is the only failing outcome of the loop.
    if (step == ReplayStep::Differs) {
        std::printf("%s: %s: does not verify: %s\n", path.c_str(), Summary(replay.header).c_str(),
                    run.Difference().c_str());
        return 1;
    }
    // A recording cut short can still verify: it returns 0 and only the printed line tells it
    // apart.
    std::printf("%s: %s: verified%s\n", path.c_str(), Summary(replay.header).c_str(),
                replay.header.finished ? "" : " (unfinished: the game was cut short)");
    return 0;
}

}  // namespace zf
