// The controls screen in the whole program: opened with F1 from the title, the options and a
// paused game and left to where it was; keys bound on it drive play and the menus at once,
// and the keys they replaced no longer do.

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "support/ProgramRun.h"
#include "support/ScriptedRun.h"

namespace zf {
namespace {

using test::ScriptedRun;

int Line(Action action) {
    return static_cast<int>(action) + 1;
}

TEST(Controls, KeysBoundOnTheScreenDrivePlayAndMenusAndTheOldOnesNoLonger) {
    test::ProgramRun run;
    std::map<long, ActiveScreen> screens;
    std::map<long, int> cursors;
    std::map<long, int> shots;
    ScriptedRun script(*run.platform,
                       "10 press F1\n"  // the controls, Left chosen
                       "12 press Down\n13 press Down\n"
                       "15 press Return\n17 press W\n"      // Fire: Space, W
                       "19 press Return\n21 press Space\n"  // Fire: W
                       "23 press Down\n24 press Down\n"
                       "26 press Return\n28 press S\n"     // Down: Down, S
                       "30 press Return\n32 press Down\n"  // Down: S
                       "34 press Escape\n"
                       "40 press Down\n42 press S\n"  // on the title
                       "44 press S\n46 press S\n"
                       "50 press Space\n52 press W\n"  // START GAME
                       "70 press Space\n80 press W\n");
    script.EachFrame([&](long frame) {
        screens[frame] = run.shell().screen;
        cursors[frame] = run.shell().MenuCursor;
        shots[frame] = run.world->game.PlayerShotActive;
    });
    script.At(33, [&] {
        EXPECT_EQ(run.world->controls.cursor, Line(Action::Down));
        EXPECT_EQ(run.world->controls.notice, "DOWN TAKEN OFF DOWN");
    });
    script.StopAt(90).RunProgram(*run.world, run.home.Path());

    EXPECT_EQ(screens[10], ActiveScreen::Title);
    for (long frame = 11; frame <= 34; ++frame) {
        ASSERT_EQ(screens[frame], ActiveScreen::Controls) << frame;
    }
    EXPECT_EQ(screens[36], ActiveScreen::Title);
    EXPECT_EQ(cursors[41], 1) << "the Down arrow no longer moves the menu";
    EXPECT_EQ(cursors[43], 2) << "S does";
    EXPECT_EQ(cursors[47], 1);
    EXPECT_EQ(screens[51], ActiveScreen::Title) << "Space no longer chooses";
    EXPECT_EQ(screens[54], ActiveScreen::Game) << "W does";
    EXPECT_EQ(shots[71], 0) << "Space no longer fires";
    EXPECT_EQ(shots[81], 1) << "W does";

    const std::string saved = run.File("zf.keys");
    EXPECT_NE(saved.find("\r\nFire = W\r\n"), std::string::npos) << saved;
    EXPECT_NE(saved.find("\r\nDown = S\r\n"), std::string::npos) << saved;
}

// A key another action had moves over, and the screen marks the action that lost it; Up's
// last key stays where it is; RESET TO DEFAULTS brings every first key back, saved.
TEST(Controls, MovedKeysShowWhereTheyCameFromAndTheDefaultsComeBack) {
    test::ProgramRun run;
    ScriptedRun script(*run.platform,
                       "10 press F1\n12 press Down\n13 press Down\n"  // Fire
                       "15 press Return\n17 press P\n"                // P leaves Pause
                       "19 press Return\n21 press Escape\n"           // cancelled
                       "23 press Return\n25 press Up\n"               // Up keeps its key
                       "27 press Up\n28 press Up\n29 press Up\n30 press Up\n"
                       "32 press Return\n");  // RESET TO DEFAULTS
    script.At(18, [&] {
        EXPECT_EQ(run.world->controls.notice, "P MOVED FROM PAUSE");
        EXPECT_EQ(run.world->controls.markedLine, Line(Action::Pause));
        EXPECT_EQ(run.shell().controls[Action::Pause].keys.size(), 1U);
    });
    script.At(22, [&] {
        EXPECT_FALSE(run.world->controls.listening);
        EXPECT_EQ(run.world->controls.notice, "") << "Escape cancels";
    });
    script.At(26, [&] {
        EXPECT_EQ(run.world->controls.notice, "UP NEEDS A KEY");
        EXPECT_EQ(run.shell().controls[Action::Up], DefaultControls()[Action::Up]);
    });
    script.At(33, [&] {
        EXPECT_EQ(run.world->controls.cursor, kResetLine);
        EXPECT_EQ(run.shell().controls, DefaultControls());
    });
    script.StopAt(34).RunProgram(*run.world, run.home.Path());
    EXPECT_NE(run.File("zf.keys").find("\r\nPause = P, Pause\r\n"), std::string::npos);
}

// F1 in the options and in a paused game opens the controls; Escape goes back to the same
// line of the options, and to the paused game's picture as it was.
TEST(Controls, EscapeGoesBackToWhereTheScreenWasOpened) {
    test::ProgramRun run;
    std::map<long, ActiveScreen> screens;
    std::map<long, Pixmap> pictures;
    ScriptedRun script(*run.platform,
                       "10 press Down\n11 press Return\n"  // OPTIONS
                       "13 press Down\n14 press F1\n16 press Escape\n"
                       "20 press Escape\n"               // back on the title
                       "22 press Up\n24 press Return\n"  // START GAME
                       "60 press P\n64 press F1\n70 press Escape\n"
                       "80 press P\n");
    script.EachFrame([&](long frame) {
        screens[frame] = run.shell().screen;
        pictures[frame] = run.platform->PresentedCanvas();
    });
    script.At(17, [&] { EXPECT_EQ(run.shell().MenuCursor, 2); });
    script.StopAt(82).RunProgram(*run.world, run.home.Path());

    EXPECT_EQ(screens[15], ActiveScreen::Controls);
    EXPECT_EQ(screens[17], ActiveScreen::Options);
    EXPECT_EQ(screens[65], ActiveScreen::Controls);
    EXPECT_EQ(screens[72], ActiveScreen::Paused);
    EXPECT_TRUE(pictures[72].rgba == pictures[63].rgba) << "the paused picture came back";
    EXPECT_EQ(screens[81], ActiveScreen::Game);
}

}  // namespace
}  // namespace zf
