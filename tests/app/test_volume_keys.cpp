// The volume keys of the whole program: the steps, the mute, the file they are kept in,
// and the level shown for a moment on each screen that reads them.

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "app/VolumeKeys.h"
#include "support/ProgramRun.h"
#include "support/ScriptedRun.h"

namespace zf {
namespace {

using test::ProgramRun;
using test::ScriptedRun;

// One run through the title, a game, its pause and the options screen, starting from a
// muted 30 %; after each press the file holds what the player set.
TEST(VolumeKeys, StepAndMuteOnEveryScreenThatReadsThemAndAreKept) {
    ProgramRun run;
    run.Write("zf.vol", "30\r\n1\r\n");
    const struct {
        long frame;
        const char* key;
        const char* file;
    } presses[] = {
        {3, "Plus", "40\r\n0\r\n"},  // a step unmutes
        {4, "M", "40\r\n1\r\n"},
        {5, "M", "40\r\n0\r\n"},
        // a game from frame 10 on
        {20, "Minus", "30\r\n0\r\n"},
        {21, "Minus", "20\r\n0\r\n"},
        {22, "Minus", "10\r\n0\r\n"},
        {23, "Minus", "0\r\n0\r\n"},
        {24, "Minus", "0\r\n0\r\n"},  // nothing below silence
        // paused from frame 30 on
        {31, "Plus", "10\r\n0\r\n"},
        {32, "M", "10\r\n1\r\n"},
    };
    std::string script = "10 press Space\n30 press P\n40 press Escape\n";
    for (const auto& press : presses) {
        script += std::to_string(press.frame) + " press " + press.key + "\n";
    }
    ScriptedRun checked(*run.platform, script);
    for (const auto& press : presses) {
        checked.At(press.frame + 1, [&run, &press] {
            EXPECT_EQ(run.File("zf.vol"), press.file) << press.frame << " " << press.key;
        });
    }
    checked.StopWhen([&](long) { return run.world->shell.screen == ActiveScreen::GameOver; });
    checked.RunProgram(*run.world, run.home.Path());

    // The options screen, after the game, reads them too.
    ProgramRun options;
    ScriptedRun(*options.platform, "1 press Down\n2 press Enter\n5 press Minus\n6 press Minus\n")
        .At(6, [&] { EXPECT_EQ(options.world->shell.screen, ActiveScreen::Options); })
        .StopAt(8)
        .RunProgram(*options.world, options.home.Path());
    EXPECT_EQ(options.File("zf.vol"), "80\r\n0\r\n");
}

// A press shows the level over the picture for a few seconds; then the picture is the one
// a run without the press shows.
TEST(VolumeKeys, TheLevelShowsForAMomentThenThePictureIsAsBefore) {
    for (const long pressedAt : {3L, 30L}) {  // on the title, in a game
        SCOPED_TRACE(pressedAt);
        const long firstShown = pressedAt + 1;
        const long lastShown = firstShown + kVolumeNoticeFrames - 1;
        const auto pictures = [&](const std::string& press) {
            ProgramRun run;
            std::map<long, Pixmap> at;
            ScriptedRun scripted(*run.platform, "10 press Space\n" + press);
            for (const long frame : {firstShown, lastShown, lastShown + 1}) {
                scripted.At(frame, [&, frame] { at[frame] = run.platform->PresentedCanvas(); });
            }
            scripted.StopAt(lastShown + 1).RunProgram(*run.world, run.home.Path());
            return at;
        };
        auto with = pictures(std::to_string(pressedAt) + " press Minus\n");
        auto without = pictures("");
        EXPECT_NE(with[firstShown].rgba, without[firstShown].rgba);
        EXPECT_NE(with[lastShown].rgba, without[lastShown].rgba);
        EXPECT_EQ(with[lastShown + 1].rgba, without[lastShown + 1].rgba);
    }
}

}  // namespace
}  // namespace zf
