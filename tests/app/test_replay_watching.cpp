// Watching recorded games: jumps that land where straight play does, the keys while
// watching, the list, a file named or dropped, the title screen's invitation after a minute,
// and that watching leaves every file as it was.

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "app/Overlay.h"
#include "frontend/WatchControls.h"
#include "frontend/WatchedReplay.h"
#include "replay/DemoGame.h"
#include "replay/KeptGames.h"
#include "replay/StateHash.h"
#include "support/HeadlessWorld.h"
#include "support/ProgramRun.h"
#include "support/ScriptedRun.h"

namespace zf {
namespace {

using test::ScriptedRun;

const Replay& BuiltInGame() {
    static const ReplayRead read = ReadReplay(BuiltinDemoGame());
    EXPECT_TRUE(read.ok) << read.error;
    return read.replay;
}

std::string AsText(std::span<const std::uint8_t> bytes) {
    return {bytes.begin(), bytes.end()};
}

// A run of the whole program with the built-in game among the kept ones, or none kept.
struct KeptGameRun : test::ProgramRun {
    std::filesystem::path kept;
    explicit KeptGameRun(bool withKeptGame = true) {
        if (!withKeptGame) {
            return;
        }
        std::filesystem::create_directories(data / "replays");
        kept = data / "replays" / KeptGameName(BuiltInGame().header);
        test::WriteWholeFile(kept, AsText(BuiltinDemoGame()));
    }
};

TEST(WatchedReplay, AJumpLandsOnTheStateStraightPlayReachesAndPlaysOnToTheVerifiedEnd) {
    const Replay& replay = BuiltInGame();
    const std::uint32_t length = replay.header.frames;
    ASSERT_GT(length, 2100u);
    test::HeadlessWorld ground;
    std::vector<std::uint32_t> straight(length + 1);
    {
        WatchedReplay watched(replay, *ground.platform, ground.world.shell);
        while (watched.PlayFrame(false) == ReplayStep::Playing) {
            straight[watched.Frame()] = StateHash(watched.Game());
        }
        straight[watched.Frame()] = StateHash(watched.Game());
        ASSERT_EQ(watched.Step(), ReplayStep::Verified) << watched.Difference();
    }
    const struct {
        std::uint32_t from, to, lands;
    } jumps[] = {
        {100, 700, 700},     // forward beyond every snapshot taken so far
        {2000, 1400, 1400},  // back, between two snapshots
        {1000, kSnapshotFrames + 1, kSnapshotFrames + 1},  // just after a snapshot
        {1000, 1, 1},                                      // back to the start
        {length - 10, length + 600, length},               // beyond the end: its last frame
    };
    for (const auto& jump : jumps) {
        WatchedReplay watched(replay, *ground.platform, ground.world.shell);
        while (watched.Frame() < jump.from) {
            watched.PlayFrame(false);
        }
        watched.MoveBefore(jump.to);
        watched.PlayFrame(true);
        EXPECT_EQ(watched.Frame(), jump.lands) << jump.from << " to " << jump.to;
        EXPECT_EQ(StateHash(watched.Game()), straight[jump.lands])
            << jump.from << " to " << jump.to;
        while (watched.PlayFrame(false) == ReplayStep::Playing) {
        }
        EXPECT_EQ(watched.Step(), ReplayStep::Verified) << watched.Difference();
    }
}

// F2 on the title, then Enter on the list's first game.
constexpr const char* kWatchFirstKept = "10 press F2\n20 press Enter\n";

TEST(Watching, TheKeysPauseStepChangeTheSpeedAndJump) {
    // Watched frames over the 30 pictures after the keys, pressed 700 pictures in.
    const struct {
        const char* keys;
        long frames;
    } cases[] = {
        {"", 30},
        {"700 press Up\n", 60},
        {"700 press Up\n700 press Up\n", 120},
        {"700 press Down\n", 15},
        {"700 press P\n", 0},
        {"700 press Pause\n710 press Space\n720 press Enter\n", 2},
        {"700 press Space\n", 30},  // a step while playing is nothing
        {"700 press Right\n", kSeekFrames + 29},
        {"700 press Left\n", -kSeekFrames + 29},
    };
    for (const auto& c : cases) {
        KeptGameRun run;
        long before = 0;
        long after = 0;
        ScriptedRun(*run.platform, std::string(kWatchFirstKept) + c.keys)
            .At(700, [&] { before = run.world->watch.frame; })
            .At(730, [&] { after = run.world->watch.frame; })
            .StopAt(730)
            .RunProgram(*run.world, run.home.Path());
        EXPECT_EQ(run.shell().screen, ActiveScreen::Watching) << c.keys;
        EXPECT_EQ(after - before, c.frames) << c.keys;
    }
}

std::map<std::string, std::string> FilesUnder(const std::filesystem::path& directory) {
    std::map<std::string, std::string> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(directory)) {
        if (entry.is_regular_file()) {
            files[entry.path().string()] = test::ReadWholeFile(entry.path());
        }
    }
    return files;
}

TEST(Watching, ChangesNoFileAndLeavesNoPressForTheScreensAfter) {
    KeptGameRun run;
    run.Write("zf.cfg", "0\n2.5\n2\n0\n1\n3\n");
    run.Write("zf.dat", "4321\n");
    run.Write("zf.vol", "70\n0\n");
    const auto before = FilesUnder(run.data);
    std::map<long, ActiveScreen> screens;
    const std::string script = std::string(kWatchFirstKept) +
                               "40 press P\n50 press Space\n60 press Right\n70 press Left\n"
                               "80 press Up\n90 press Minus\n95 press M\n100 press F11\n"
                               "110 press P\n150 press Escape\n150 press Enter\n"
                               "170 press Escape\n";
    ScriptedRun(*run.platform, script)
        .EachFrame([&](long frame) { screens[frame] = run.world->shell.screen; })
        .StopAt(200)
        .RunProgram(*run.world, run.home.Path());
    EXPECT_EQ(screens[30], ActiveScreen::Watching);
    EXPECT_EQ(screens[160], ActiveScreen::Replays);
    EXPECT_EQ(screens[200], ActiveScreen::Title);
    EXPECT_EQ(FilesUnder(run.data), before);
}

TEST(TitleIdle, AMinuteWithoutAKeyPlaysAGameUntilAnyPressWhichDoesNothingElse) {
    // A press at 1000 starts the minute again; Enter ends the invitation and starts no game,
    // where without an invitation it starts one.
    const char* script = "1000 press Left\n4700 press Enter\n";
    const struct {
        bool kept;
        bool builtIn;
        bool invites;
    } cases[] = {
        {false, true, true},    // the game built into the program
        {true, false, true},    // the best kept game comes first
        {false, false, false},  // the runner that records the built-in game has none
    };
    for (const auto& c : cases) {
        KeptGameRun run(c.kept);
        if (c.builtIn) {
            run.world->demoGame = BuiltinDemoGame();
        }
        std::map<long, ActiveScreen> screens;
        std::map<long, float> fade;
        ScriptedRun(*run.platform, script)
            .EachFrame([&](long frame) {
                screens[frame] = run.world->shell.screen;
                fade[frame] = run.world->front.TitleFadeAlpha;
            })
            .StopAt(4760)
            .RunProgram(*run.world, run.home.Path());
        EXPECT_EQ(screens[4590], ActiveScreen::Title);
        EXPECT_EQ(screens[4620], c.invites ? ActiveScreen::Watching : ActiveScreen::Title);
        EXPECT_EQ(screens[4760], c.invites ? ActiveScreen::Title : ActiveScreen::Game);
        // A fresh title: its picture fades in from nothing again.
        if (c.invites) {
            EXPECT_LT(fade[4760], 0.1f);
        }
    }
}

TEST(Watching, AFileNamedOnTheCommandLineOrDroppedOnTheWindowPlays) {
    const struct {
        bool named;
        bool readable;
    } cases[] = {{true, true}, {true, false}, {false, true}, {false, false}};
    for (const auto& c : cases) {
        KeptGameRun run;
        const std::string path = c.readable ? run.kept.string() : (run.data / "none.zfr").string();
        std::map<long, ActiveScreen> screens;
        bool told = false;  // why the file does not play, over the picture
        ScriptedRun script(*run.platform, "100 press Escape\n");  // back from watching
        script.EachFrame([&](long frame) { screens[frame] = run.world->shell.screen; });
        script.At(90, [&] { told = run.world->replayProblem.frames > 0; });
        if (!c.named) {
            script.At(20, [&] { run.platform->DropFile(path); });
        }
        script.StopAt(120).RunProgram(
            *run.world, run.home.Path(),
            c.named ? std::vector<std::string>{path} : std::vector<std::string>{});
        EXPECT_EQ(screens[90], c.readable ? ActiveScreen::Watching : ActiveScreen::Title) << path;
        EXPECT_EQ(told, !c.readable) << path;
        if (c.readable) {
            EXPECT_EQ(screens[120], ActiveScreen::Title) << path;
        }
    }
}

}  // namespace
}  // namespace zf
