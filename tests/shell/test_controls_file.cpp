// zf.keys: the player's controls, read line by line, each bad line keeping its action's
// default; never written unless saved.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "shell/ControlsFile.h"
#include "support/TempHome.h"

namespace zf {
namespace {

using test::ReadWholeFile;
using test::TempHome;
using test::WriteWholeFile;

// An unknown name fails the test but does not stop it: the 0 lets the table of cases go on to the
// next entry.
int KeyCode(const char* name) {
    const std::optional<int> code = KeyFromName(name);
    EXPECT_TRUE(code) << name;
    return code.value_or(0);
}

int ButtonCode(const char* name) {
    // Unlike KeyCode, an unknown name is not reported here; it comes back as -1.
    return PadButtonFromName(name).value_or(-1);
}

// Splits at line feeds and keeps any carriage return. A line feed at the end adds no empty line:
// "a\nb\n" gives two lines.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream stream(text);
    for (std::string line; std::getline(stream, line);) {
        lines.push_back(line);
    }
    return lines;
}

TEST(ControlsFile, EachBadLineKeepsItsActionsDefault) {
    const struct {
        const char* what;
        const char* file;
        // Applied to a fresh set of defaults, so a case names just what differs and the comparison
        // still covers all the actions.
        std::function<void(Controls&)> change;  // from the defaults
        // Counts reports, not lines. The blank line among the damaged ones adds none, while "Up =
        // Escape" adds two: one for the key it takes from Back, one for getting its own default
        // back.
        std::size_t problems;
    } cases[] = {
        {"good lines, in any case",
         "Fire = Space, Left Ctrl\nleft = a\nLouder = =, +\nPad Fire = y\nPAD PAUSE = back\n",
         [](Controls& c) {
             // Keys and pad buttons come from two separate lines of the file, and each of them
             // replaces its default list as a whole.
             c[Action::Fire] = {{KeyCode("Space"), KeyCode("Left Ctrl")}, {ButtonCode("y")}};
             c[Action::Left].keys = {KeyCode("A")};
             // The first equals sign splits the line, so the second can be a key.
             c[Action::Louder].keys = {KeyCode("="), KeyCode("+")};
             c[Action::Pause].buttons = {ButtonCode("back")};
         },
         0},
        {"an empty list takes every key off", "Mute =\nPad Fire =\n",
         [](Controls& c) {
             // An empty list is a valid choice and not a damaged line, hence no problem is
             // counted.
             c[Action::Mute].keys.clear();
             c[Action::Fire].buttons.clear();
         },
         0},
        {"the comma key by its own name", "Fire = Comma\n",
         [](Controls& c) { c[Action::Fire].keys = {KeyCode(",")}; }, 0},
        {"damaged lines", "Fire Space\nJump = J\n\n=\n", [](Controls&) {}, 3},
        {"an unknown key name", "Fire = Spcae, W\nPad Fire = z\n", [](Controls&) {}, 2},
        // SDL reads stray bytes as a character's code, which would not read back as saved.
        {"stray bytes for a key",
         "Left = \xC1"
         "A\n",
         [](Controls&) {}, 1},
        {"four keys", "Fire = A, B, C, D\n", [](Controls&) {}, 1},
        {"F1 is not bound", "Fire = F1\n", [](Controls&) {}, 1},
        {"an action given twice: the first line counts", "Fire = W\nFire = Q\n",
         [](Controls& c) { c[Action::Fire].keys = {KeyCode("W")}; }, 1},
        {"a key moved to another action leaves the old one", "Left = Space\n",
         [](Controls& c) {
             c[Action::Left].keys = {KeyCode("Space")};
             // Fire has no line of its own here, so its default gives way to a key that a line
             // asks for.
             c[Action::Fire].keys.clear();
         },
         1},
        {"a key in two lines stays with the first", "Fire = W\nLeft = W, A\n",
         [](Controls& c) {
             c[Action::Fire].keys = {KeyCode("W")};
             // Just the key already taken is dropped and A stays. A line with an unknown name is
             // treated differently: "Fire = Spcae, W" loses W too.
             c[Action::Left].keys = {KeyCode("A")};
         },
         1},
        {"a pad button in two lines", "Pad Pause = a\n",
         [](Controls& c) {
             c[Action::Pause].buttons = {ButtonCode("a")};
             // The default had button a as well; the others stay when it moves to Pause.
             c[Action::Fire].buttons = {ButtonCode("b"), ButtonCode("x")};
         },
         1},
        {"the menus' actions keep a key", "Back =\nSelect = \n", [](Controls&) {}, 2},
        {"an action that takes Back's only key gives it back", "Up = Escape\n",
         [](Controls& c) { c[Action::Up].keys = {KeyCode("Up")}; }, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Controls expected = DefaultControls();
        c.change(expected);
        const ReadControlsResult read = ReadControls(Lines(c.file));
        EXPECT_EQ(read.controls, expected);
        EXPECT_EQ(read.problems.size(), c.problems) << ::testing::PrintToString(read.problems);
    }
}

TEST(ControlsFile, SavedControlsReadBackTheSameInTheLineForm) {
    Controls controls = DefaultControls();
    controls[Action::Fire] = {{KeyCode("Space"), KeyCode("Left Ctrl")}, {ButtonCode("y")}};
    // A bare comma separates names in a list, so this key has to be saved under the name Comma to
    // be read back.
    controls[Action::Left].keys = {KeyCode(","), KeyCode("Keypad 4")};
    // An action without keys must still be written as an empty list: with its line left out,
    // reading would bring the default back.
    controls[Action::Mute].keys.clear();
    TempHome dir;
    SaveControls(dir.Path().string(), controls);
    const std::string text = ReadWholeFile(dir.File("zf.keys"));
    // The line ends on both sides make sure that this is the whole line, with nothing before or
    // after it.
    EXPECT_NE(text.find("\r\nFire = Space, Left Ctrl\r\n"), std::string::npos) << text;
    // Searching backwards from position 0 can match just at the start, so this asks for Left to be
    // the first line.
    EXPECT_EQ(text.rfind("Left = Comma, Keypad 4\r\n", 0), 0U) << text;
    EXPECT_NE(text.find("\r\nPad Fire = y\r\n"), std::string::npos) << text;
    EXPECT_EQ(LoadControls(dir.Path().string()), controls);
}

// Loading reports each problem once and writes nothing: a missing file stays missing, a
// damaged one stays as the player left it.
TEST(ControlsFile, LoadingNeverWrites) {
    TempHome dir;
    EXPECT_EQ(LoadControls(dir.Path().string()), DefaultControls());
    EXPECT_FALSE(std::filesystem::exists(dir.File("zf.keys")));

    const std::string damaged = "Fire = Spcae\nLeft = A\n";
    WriteWholeFile(dir.File("zf.keys"), damaged);
    ::testing::internal::CaptureStderr();
    const Controls controls = LoadControls(dir.Path().string());
    const std::string said = ::testing::internal::GetCapturedStderr();
    // The whole output is compared, so a second report of the same problem would fail as well.
    EXPECT_EQ(said,
              "zentaflorix: zf.keys line 1: no key is called \"Spcae\"; Fire keeps its "
              "default\n");
    // The bad first line does not stop the reading: the second still takes effect.
    EXPECT_EQ(controls[Action::Left].keys, std::vector<int>{KeyCode("A")});
    EXPECT_EQ(ReadWholeFile(dir.File("zf.keys")), damaged);
}

}  // namespace
}  // namespace zf
