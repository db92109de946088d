// zf.vol: the master volume and its mute, read leniently, saved whole or not at all.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "shell/FullDisk.h"
#include "shell/VolumeFile.h"
#include "support/TempHome.h"

namespace zf {
namespace {

using test::ReadWholeFile;
using test::TempHome;
using test::WriteWholeFile;

TEST(VolumeFile, ReadsALevelInStepsOfTenAndAMuteElseFullAndSounding) {
    const struct {
        const char* file;
        int level;
        bool muted;
    } cases[] = {
        {"70\r\n0\r\n", 70, false},      {"0\n1\n", 0, true},
        {" 100 \r\n 1\r\n", 100, true},  {"", 100, false},
        {"40\r\n", 100, false},           // the mute line missing
        {"45\r\n0\r\n", 100, false},      // between two steps
        {"110\r\n0\r\n", 100, false},     // beyond full
        {"-10\r\n0\r\n", 100, false},     // below nothing
        {"30\r\n2\r\n", 100, false},      // neither muted nor not
        {"30%\r\n0\r\n", 100, false},     // not a whole number
        {"loud\r\nyes\r\n", 100, false},  // no numbers at all
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        TempHome dir;
        WriteWholeFile(dir.File("zf.vol"), c.file);
        const Volume volume = LoadVolume(dir.Path().string());
        EXPECT_EQ(volume.Level, c.level);
        EXPECT_EQ(volume.Muted, c.muted);
    }
    TempHome empty;
    EXPECT_EQ(LoadVolume(empty.Path().string()).Level, 100);
    EXPECT_FALSE(std::filesystem::exists(empty.File("zf.vol"))) << "reading writes nothing";
}

TEST(VolumeFile, IsSavedAsTwoLinesAndReadBack) {
    TempHome dir;
    SaveVolume(dir.Path().string(), Volume{30, true});
    EXPECT_EQ(ReadWholeFile(dir.File("zf.vol")), "30\r\n1\r\n");
    const Volume read = LoadVolume(dir.Path().string());
    EXPECT_EQ(read.Level, 30);
    EXPECT_TRUE(read.Muted);
}

// Losing the volume is no reason to stop a game: the failed save says so and the old file
// stays as it was.
TEST(VolumeFile, ASaveThatFailsSaysSoAndKeepsTheOldFile) {
    TempHome dir;
    WriteWholeFile(dir.File("zf.vol"), "60\r\n0\r\n");
    {
        test::FullDisk disk(3);
        SaveVolume(dir.Path().string(), Volume{100, true});
    }
    EXPECT_EQ(ReadWholeFile(dir.File("zf.vol")), "60\r\n0\r\n");

    TempHome blocked;
    std::filesystem::create_directory(blocked.File("zf.vol"));
    testing::internal::CaptureStderr();
    SaveVolume(blocked.Path().string(), Volume{100, true});
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("cannot write volume file"), std::string::npos) << said;
}

}  // namespace
}  // namespace zf
