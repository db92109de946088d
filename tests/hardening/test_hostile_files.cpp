// Damaged and hostile zf.cfg and zf.dat files: each is read by the lenient rules without a
// crash or a hang, is never rewritten by loading, and leaves a display that opens and is no
// larger than the screen.

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>

#include "platform/PlatformFactory.h"
#include "shell/SettingsFiles.h"
#include "support/TempHome.h"

namespace zf {
namespace {

using test::ReadWholeFile;
using test::TempHome;
using test::WriteWholeFile;
using namespace std::string_literals;

// Numbers outside the range of int are expected to end at these limits, not to wrap round.
constexpr int kMax = std::numeric_limits<int>::max();
constexpr int kMin = std::numeric_limits<int>::min();
const std::string kMegabyteOfNines(1 << 20, '9');

// Bytes a damaged disk or a wrong file might hold: no digit, no white space, no line end.
std::string Garbage() {
    std::string bytes;
    for (int i = 0; i < 4096; ++i) {
        // 37 is odd, so the remainders run through all 128 values before repeating: every byte
        // from 0x80 to 0xFF occurs 32 times, in the same order on each run.
        bytes.push_back(static_cast<char>(0x80 + (i * 37) % 128));
    }
    return bytes;
}

// A file that is well formed except for its first two lines. The fixed rest reads as Style 1,
// Backdrop 1, FullColour 1 and BunkerCount 4, so a case also shows that a bad depth or scale does
// not disturb the lines after it.
std::string Settings(const std::string& depth, const std::string& scale) {
    return depth + "\r\n" + scale + "\r\n1\r\n1\r\n1\r\n4\r\n";
}

// One file and the values expected after loading it. The display width is 320 times the expected
// Scale, so 2 gives 640.
struct HostileSettings {
    const char* name;
    std::string file;
    int SDepth;
    float Scale;
    int Style, Backdrop, FullColour, BunkerCount;
    int displayWidth;  // height follows at 3 to 4
};

TEST(HostileSettingsFile, ReadsByTheRulesAndLeavesADisplayThatOpens) {
    // Lines that are missing or hold no number read as 0, and a scale that cannot be used ends as
    // 2. With carriage returns alone the pieces join into 02.52302, which gives a depth of 2 and
    // no further lines. The limit lies between 12.8, where 320 times the scale is just 4096, and
    // 12.81, where it is about 4099. The picture needs the s suffix to keep the bytes after its
    // first NUL.
    const HostileSettings cases[] = {
        {"NUL-filled: every line ends at once", std::string(4096, '\0'), 0, 2.0f, 0, 0, 0, 0, 640},
        {"one line of a megabyte", kMegabyteOfNines + "\r\n1\r\n2\r\n", kMax, 1.0f, 2, 0, 0, 0,
         320},
        {"a megabyte of scale", "0\r\n" + kMegabyteOfNines + "\r\n3\r\n", 0, 2.0f, 3, 0, 0, 0, 640},
        {"binary garbage", Garbage(), 0, 2.0f, 0, 0, 0, 0, 640},
        {"a picture saved as the settings", "\x89PNG\r\n\x1a\n\0\0\0\rIHDR\0\0\x01@"s, 0, 2.0f, 0,
         0, 0, 0, 640},
        {"carriage returns only: one line", "0\r2.5\r2\r3\r0\r2\r", 2, 2.0f, 0, 0, 0, 0, 640},
        {"depth beyond int", Settings("2147483647", "1"), kMax, 1.0f, 1, 1, 1, 4, 320},
        {"depth below int", Settings("-1e40", "1"), kMin, 1.0f, 1, 1, 1, 4, 320},
        {"integers beyond int",
         "0\r\n1\r\n" + std::string(40, '9') + "\r\n-" + std::string(40, '9') +
             "\r\n000000000000000000042\r\n-0\r\n",
         0, 1.0f, kMax, kMin, 42, 0, 320},
        {"largest float scale overflows the display",
         Settings("0", "340282346638528859811704183484516925440"), 0, 2.0f, 1, 1, 1, 4, 640},
        {"denormal scale", Settings("0", "1e-45"), 0, 2.0f, 1, 1, 1, 4, 640},
        {"a display of 9600 by 7200", Settings("0", "30"), 0, 2.0f, 1, 1, 1, 4, 640},
        {"a display of 16384 by 12288", Settings("16", "51.2"), 16, 2.0f, 1, 1, 1, 4, 640},
        {"display just too large", Settings("0", "12.81"), 0, 2.0f, 1, 1, 1, 4, 640},
        {"largest display that can be asked for", Settings("0", "12.8"), 0, 12.8f, 1, 1, 1, 4,
         4096},
        {"words nan and inf are no numbers", "inf\r\n-inf\r\nnan\r\ninfinity\r\nNAN\r\n-nan\r\n", 0,
         2.0f, 0, 0, 0, 0, 640},
        {"hexadecimal is read up to the x", Settings("0x10", "0x1p1"), 0, 2.0f, 1, 1, 1, 4, 640},
        {"minus zero everywhere", "-0\r\n-0\r\n-0\r\n-0.0\r\n-0\r\n-0\r\n", 0, 2.0f, 0, 0, 0, 0,
         640},
    };
    for (const HostileSettings& c : cases) {
        SCOPED_TRACE(c.name);
        TempHome dir;
        WriteWholeFile(dir.File("zf.cfg"), c.file);
        Shell shell;
        shell.DataDirectory = dir.Path().string();
        // The scale in force before loading, which is also what the cases with an unusable scale
        // expect afterwards.
        shell.MainScreen.Scale = 2.0f;
        // The headless platform has no screen to ask: no display larger than 4096 a side.
        const std::unique_ptr<HeadlessPlatform> platform =
            MakeHeadlessPlatform(1, kCanvasWidth, kCanvasHeight);
        LoadSettings(shell, LargestDisplay(*platform));
        EXPECT_EQ(shell.MainScreen.SDepth, c.SDepth);
        // Exact comparison is meant: the text must become the same float as the literal, 12.8f
        // included.
        EXPECT_EQ(shell.MainScreen.Scale, c.Scale);
        EXPECT_EQ(shell.settings.Style, c.Style);
        EXPECT_EQ(shell.settings.Backdrop, c.Backdrop);
        EXPECT_EQ(shell.settings.FullColour, c.FullColour);
        EXPECT_EQ(shell.settings.BunkerCount, c.BunkerCount);
        EXPECT_EQ(ReadWholeFile(dir.File("zf.cfg")), c.file) << "loading never rewrites";

        // Opening comes after loading, because it is the loaded depth and scale that must give a
        // usable display.
        shell.MainScreen.Initialise(*platform, shell.RendererFlag);
        EXPECT_EQ(platform->DisplayWidth(), c.displayWidth);
        // Whole-number arithmetic is exact for the widths used: 320 gives 240, 640 gives 480 and
        // 4096 gives 3072.
        EXPECT_EQ(platform->DisplayHeight(), c.displayWidth * 3 / 4);
        // Any depth other than 0 means full screen, the negative limit included.
        EXPECT_EQ(platform->DisplayFullScreen(), c.SDepth != 0);
    }
}

TEST(HostileHiScoreFile, ReadsTheFirstLineByTheRules) {
    // A carriage return does not end a line or a number, so 12 and 34 join into 1234, while a NUL
    // does end it and leaves 12. That text is written as two literals because a backslash and 034
    // together would be read as one octal character.
    const struct {
        const char* name;
        std::string file;
        int HiScore;
    } cases[] = {
        {"NUL-filled", std::string(4096, '\0'), 0},
        {"NUL ends the line",
         "12\0"
         "34\r\n"s,
         12},
        {"one line of a megabyte", kMegabyteOfNines, kMax},
        {"a megabyte of minus", "-" + kMegabyteOfNines, kMin},
        {"binary garbage", Garbage(), 0},
        {"carriage returns only: one line", "12\r34\r", 1234},
        {"words are no numbers", "inf\r\n", 0},
        {"minus zero", "-0\r\n", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempHome dir;
        WriteWholeFile(dir.File("zf.dat"), c.file);
        Shell shell;
        shell.DataDirectory = dir.Path().string();
        LoadHiScore(shell);
        EXPECT_EQ(shell.HiScore, c.HiScore);
        EXPECT_EQ(ReadWholeFile(dir.File("zf.dat")), c.file) << "loading never rewrites";
    }
}

}  // namespace
}  // namespace zf
