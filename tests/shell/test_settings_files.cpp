// zf.cfg and zf.dat: the lenient reading rules, the exact bytes written, the mended scale
// and the two fatal errors.

#include <gtest/gtest.h>

#include <filesystem>
#include <limits>
#include <string>

#include "shell/FullDisk.h"
#include "shell/SettingsFiles.h"
#include "support/TempHome.h"

namespace zf {
namespace {

using test::ReadWholeFile;
using test::TempHome;
using test::WriteWholeFile;

// Each case writes zf.cfg or zf.dat in a fresh TempHome, or leaves it missing, points a Shell's
// DataDirectory there and calls the load or save under test. Loads are judged by the fields they
// leave in the Shell, saves by the bytes on disk. Both files hold one value a line, told apart by
// position alone. The last two tests make the writing fail and check what is thrown and what
// survives.
constexpr int kMax = std::numeric_limits<int>::max();
constexpr int kMin = std::numeric_limits<int>::min();
// The width sets the limit here: a picture 320 wide at scale 4 is exactly 1280 and is kept, while
// 4.01 needs about 1283 and is mended. The height has room to spare, 240 * 4 = 960.
constexpr DisplaySize kLargest{1280, 1024};

// The fields from SDepth on are the expected values, in the order of the file's six lines.
// rendererFlag is an input set on the Shell, not read from the file; it decides whether a bad
// scale is mended to 2 or to 1.
struct SettingsCase {
    const char* name;
    std::string file;
    int rendererFlag;
    int SDepth;
    float Scale;
    int Style, Backdrop, FullColour, BunkerCount;
};

TEST(LoadSettings, ReadsEveryLineLeniently) {
    // A number ends at the first character that cannot belong to it and the rest of its line is
    // dropped, so " 7 8" gives 7 and the 8 does not slide into the next field. Whole-number fields
    // truncate toward zero: 16.9 gives 16 and -0.5 gives 0.
    const SettingsCase cases[] = {
        {"as written", "16\r\n2.00000000\r\n1\r\n1\r\n1\r\n4\r\n", 0, 16, 2.0f, 1, 1, 1, 4},
        {"bare line feeds, short scale", "0\n3.2\n2\n3\n0\n2\n", 0, 0, 3.2f, 2, 3, 0, 2},
        {"written 3.2 is the same float", "0\r\n3.20000005\r\n3\r\n0\r\n1\r\n1\r\n", 0, 0, 3.2f, 3,
         0, 1, 1},
        {"fractions truncate", "16.9\r\n2.5\r\n2.7\r\n1.9\r\n-0.5\r\n3.99\r\n", 0, 16, 2.5f, 2, 1,
         0, 3},
        {"white space, signs, trailing text", " \t-5\r\n +25e-1x\r\n +3abc\r\n-2\r\n 7 8\r\n-0\r\n",
         0, -5, 2.5f, 3, -2, 7, 0},
        {"missing lines read 0", "0\r\n2.5\r\n", 0, 0, 2.5f, 0, 0, 0, 0},
        {"no digits read 0", "abc\r\n1\r\nx\r\n.\r\n-\r\n\r\n", 0, 0, 1.0f, 0, 0, 0, 0},
        {"numbers beyond int saturate", "1e30\r\n1\r\n99999999999\r\n-99999999999\r\n1\r\n1\r\n", 0,
         kMax, 1.0f, kMax, kMin, 1, 1},
        {"empty file: scale mended", "", 0, 0, 2.0f, 0, 0, 0, 0},
        {"zero scale mended", "16\r\n0\r\n1\r\n1\r\n1\r\n4\r\n", 0, 16, 2.0f, 1, 1, 1, 4},
        {"negative scale mended", "16\r\n-2.5\r\n1\r\n1\r\n1\r\n4\r\n", 0, 16, 2.0f, 1, 1, 1, 4},
        {"nan is no number: mended", "16\r\nnan\r\n1\r\n1\r\n1\r\n4\r\n", 0, 16, 2.0f, 1, 1, 1, 4},
        {"infinite scale mended", "16\r\n1e40\r\n1\r\n1\r\n1\r\n4\r\n", 0, 16, 2.0f, 1, 1, 1, 4},
        {"too large a display mended", "16\r\n60\r\n1\r\n1\r\n1\r\n4\r\n", 0, 16, 2.0f, 1, 1, 1, 4},
        {"as large as the screen: kept", "16\r\n4\r\n1\r\n1\r\n1\r\n4\r\n", 0, 16, 4.0f, 1, 1, 1,
         4},
        {"wider than the screen: mended", "16\r\n4.01\r\n1\r\n1\r\n1\r\n4\r\n", 0, 16, 2.0f, 1, 1,
         1, 4},
        {"tiny scale mended", "16\r\n0.001\r\n1\r\n1\r\n1\r\n4\r\n", 0, 16, 2.0f, 1, 1, 1, 4},
        {"unscaled renderer mends to 1", "16\r\n0\r\n1\r\n1\r\n1\r\n4\r\n", 1, 16, 1.0f, 1, 1, 1,
         4},
        {"unscaled renderer keeps 2", "0\r\n2.00000000\r\n1\r\n1\r\n1\r\n4\r\n", 1, 0, 2.0f, 1, 1,
         1, 4},
    };
    for (const SettingsCase& c : cases) {
        TempHome dir;
        WriteWholeFile(dir.File("zf.cfg"), c.file);
        // A new Shell for each case, so that no value carries over. It starts with non-zero
        // settings, so a 0 expected for a missing line shows that the load overwrote the field.
        Shell shell;
        shell.DataDirectory = dir.Path().string();
        shell.RendererFlag = c.rendererFlag;
        LoadSettings(shell, kLargest);
        EXPECT_EQ(shell.MainScreen.SDepth, c.SDepth) << c.name;
        // Exact equality is meant: "3.2" and "3.20000005" both round to the float nearest 3.2.
        EXPECT_EQ(shell.MainScreen.Scale, c.Scale) << c.name;
        EXPECT_EQ(shell.settings.Style, c.Style) << c.name;
        EXPECT_EQ(shell.settings.Backdrop, c.Backdrop) << c.name;
        EXPECT_EQ(shell.settings.FullColour, c.FullColour) << c.name;
        EXPECT_EQ(shell.settings.BunkerCount, c.BunkerCount) << c.name;
        // A mended scale lives in the Shell only; the file keeps the bad value until something
        // saves.
        EXPECT_EQ(ReadWholeFile(dir.File("zf.cfg")), c.file)
            << c.name << ": loading never rewrites";
    }
}

// Only Scale is set by hand; the other five lines written are what a new Shell holds.
TEST(LoadSettings, CreatesAMissingFileWithTheCurrentValues) {
    TempHome dir;
    Shell shell;
    shell.DataDirectory = dir.Path().string();
    shell.MainScreen.Scale = 1.0f;
    LoadSettings(shell, kLargest);
    EXPECT_EQ(ReadWholeFile(dir.File("zf.cfg")), "16\r\n1.00000000\r\n1\r\n1\r\n1\r\n4\r\n");
}

// Nine significant digits are enough to bring any float back unchanged. 3.2f is really
// 3.2000000477, hence the 5 at the end of its text.
TEST(SaveSettings, WritesSixLinesWithTheScaleToNineDigits) {
    const struct {
        float scale;
        const char* text;
    } scales[] = {
        {1.0f, "1.00000000"}, {2.0f, "2.00000000"}, {2.5f, "2.50000000"}, {3.2f, "3.20000005"}};
    for (const auto& s : scales) {
        EXPECT_EQ(FormatScale(s.scale), s.text);
    }
    TempHome dir;
    Shell shell;
    shell.DataDirectory = dir.Path().string();
    shell.MainScreen.SDepth = 0;
    shell.MainScreen.Scale = 3.2f;
    // The -7 goes out as it stands: saving does not check the range of a setting.
    shell.settings = {3, 0, 0, -7};
    SaveSettings(shell);
    EXPECT_EQ(ReadWholeFile(dir.File("zf.cfg")), "0\r\n3.20000005\r\n3\r\n0\r\n0\r\n-7\r\n");
}

// An empty file gives 0, not the 1000 of a missing one, and a second line is ignored.
TEST(HiScoreFile, ReadsTheFirstLineAsAnInteger) {
    const struct {
        std::string file;
        int hiScore;
    } cases[] = {{"12345\r\n", 12345}, {"1000\n", 1000},         {"", 0},
                 {"-50\r\n", -50},     {"  77xyz\r\n", 77},      {"abc\r\n", 0},
                 {"3\r\n4\r\n", 3},    {"99999999999\r\n", kMax}};
    for (const auto& c : cases) {
        TempHome dir;
        WriteWholeFile(dir.File("zf.dat"), c.file);
        Shell shell;
        shell.DataDirectory = dir.Path().string();
        // No case expects 5, so a load that left the field alone would fail.
        shell.HiScore = 5;
        LoadHiScore(shell);
        EXPECT_EQ(shell.HiScore, c.hiScore) << c.file;
    }
}

TEST(HiScoreFile, IsCreatedWith1000AndSavedAsOneLine) {
    TempHome dir;
    Shell shell;
    shell.DataDirectory = dir.Path().string();
    // Unlike the settings, the current score is not what a missing file is created with: 77 gives
    // way to 1000.
    shell.HiScore = 77;
    LoadHiScore(shell);
    EXPECT_EQ(shell.HiScore, 1000);
    EXPECT_EQ(ReadWholeFile(dir.File("zf.dat")), "1000\r\n");
    shell.HiScore = 12345;
    SaveHiScore(shell);
    EXPECT_EQ(ReadWholeFile(dir.File("zf.dat")), "12345\r\n");
}

// A directory where the file should be stands for any file that cannot be written (the
// tests may run as root, for whom no plain file is read-only).
TEST(SettingsFiles, AFileThatCannotBeWrittenIsFatal) {
    TempHome dir;
    std::filesystem::create_directory(dir.File("zf.cfg"));
    std::filesystem::create_directory(dir.File("zf.dat"));
    Shell shell;
    shell.DataDirectory = dir.Path().string();
    // Turns an action into the text of its FatalError, so that an action that throws nothing fails
    // with a readable "no error".
    const auto message = [](auto action) {
        try {
            action();
        } catch (const FatalError& error) {
            return std::string(error.what());
        }
        return std::string("no error");
    };
    // Loading ends in the write error too: finding no file to read, it goes on to create one, and
    // the directory blocks that.
    EXPECT_EQ(message([&] { LoadSettings(shell, kLargest); }), "Cannot write configuration file");
    EXPECT_EQ(message([&] { SaveSettings(shell); }), "Cannot write configuration file");
    EXPECT_EQ(message([&] { LoadHiScore(shell); }), "Cannot write score file");
    EXPECT_EQ(message([&] { SaveHiScore(shell); }), "Cannot write score file");
    // The load had already put 1000 in place when its write failed.
    EXPECT_EQ(shell.HiScore, 1000);
}

TEST(SettingsFiles, ASaveThatRunsOutOfSpaceIsFatalAndKeepsTheOldFiles) {
    TempHome dir;
    // These values differ from the new Shell's, so a file that was replaced or cut short would
    // show.
    const std::string settings = "0\r\n2.50000000\r\n2\r\n2\r\n0\r\n0\r\n";
    WriteWholeFile(dir.File("zf.cfg"), settings);
    WriteWholeFile(dir.File("zf.dat"), "1000\r\n");
    Shell shell;
    shell.DataDirectory = dir.Path().string();
    shell.HiScore = 123456;
    // Set up after the old files are written, so that it bears on the saves alone.
    test::FullDisk disk(3);
    EXPECT_THROW(SaveSettings(shell), FatalError);
    EXPECT_THROW(SaveHiScore(shell), FatalError);
    EXPECT_EQ(ReadWholeFile(dir.File("zf.cfg")), settings);
    EXPECT_EQ(ReadWholeFile(dir.File("zf.dat")), "1000\r\n");
}

}  // namespace
}  // namespace zf
