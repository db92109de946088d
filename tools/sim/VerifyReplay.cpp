/*
 * Replays one recorded game and turns the outcome into a printed line and an exit status. The file
 * is read first, so one that cannot be read fails before any start-up; then the program starts up,
 * and only then is the game played on the world that start-up prepared.
 */
#include "VerifyReplay.h"

#include <cstdio>

#include "app/StartUp.h"
#include "platform/Messages.h"
#include "replay/ReplayVerifier.h"

namespace zf {

namespace {

// What play gave, never what the file claims; and which daily game it is.
std::string Summary(const ReplayVerdict& verdict) {
    const std::string daily =
        verdict.header.daily ? "daily game of " + DateText(*verdict.header.daily) + ", " : "";
    return daily + "score " + std::to_string(verdict.score) + ", wave " +
           std::to_string(verdict.wave) + ", " + std::to_string(verdict.frames) + " frames";
}

}  // namespace

int VerifyReplay(HeadlessPlatform& platform, World& world, const std::string& path,
                 const std::vector<std::string>& programArgs, const std::string& home) {
    const ReplayRead read = ReadReplayFile(path);
    if (!read.ok) {
        std::printf("%s\n", read.error.c_str());
        return 1;
    }
    try {
        // Only start-up is covered by this handler; an exception thrown during play goes on to the
        // caller.
        StartUp(platform, programArgs, home, world);
    } catch (const FatalError& error) {
        ReportFatal(error.what());
        return 1;
    }
    world.shell.screen = ActiveScreen::Game;
    const ReplayVerdict verdict = PlayForVerdict(read.replay, platform, world.shell, world.game);
    if (!verdict.verified) {
        std::printf("%s: %s: does not verify: %s\n", path.c_str(), Summary(verdict).c_str(),
                    verdict.reason.c_str());
        return 1;
    }
    // A recording that was cut short still counts as verified and returns 0.
    std::printf("%s: %s: verified%s\n", path.c_str(), Summary(verdict).c_str(),
                verdict.finished ? "" : " (unfinished: the game was cut short)");
    return 0;
}

}  // namespace zf
