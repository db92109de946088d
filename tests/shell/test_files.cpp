// The text files of the data directory: how lines are read and written, and that a save
// never loses the file it replaces.

#include <gtest/gtest.h>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/Files.h"
#include "shell/FullDisk.h"
#include "support/TempHome.h"

namespace zf {
namespace {

using test::ReadWholeFile;
using test::TempHome;
using test::WriteWholeFile;

std::vector<std::string> ReadLines(const std::string& content, int count) {
    WriteWholeFile("lines.txt", content);
    TextFilePtr file = OpenFile("lines.txt");
    EXPECT_NE(file, nullptr);
    std::vector<std::string> lines;
    for (int i = 0; i < count; ++i) {
        lines.push_back(ReadLine(*file));
    }
    EXPECT_TRUE(CloseFile(std::move(file)));
    return lines;
}

TEST(TextFiles, LinesEndAtLineFeedNulOrEndAndLoseEveryCarriageReturn) {
    TempHome home;
    using Lines = std::vector<std::string>;
    EXPECT_EQ(ReadLines("16\r\n2.5\r\n", 3), (Lines{"16", "2.5", ""}));
    EXPECT_EQ(ReadLines("16\n2.5", 3), (Lines{"16", "2.5", ""}));
    EXPECT_EQ(ReadLines("1\r6\r\r\n", 2), (Lines{"16", ""}));
    EXPECT_EQ(ReadLines(std::string("12\0"
                                    "34\n5",
                                    7),
                        3),
              (Lines{"12", "34", "5"}));
    EXPECT_EQ(ReadLines("", 2), (Lines{"", ""}));
}

TEST(TextFiles, WrittenLinesEndInCarriageReturnLineFeed) {
    TempHome home;
    TextFilePtr file = WriteFile("out.txt");
    ASSERT_NE(file, nullptr);
    EXPECT_TRUE(WriteLine(*file, "16"));
    EXPECT_TRUE(WriteLine(*file, ""));
    EXPECT_TRUE(CloseFile(std::move(file)));
    EXPECT_EQ(ReadWholeFile("out.txt"), "16\r\n\r\n");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator("."), {}), 1)
        << "no temporary file is left behind";
}

TEST(TextFiles, OldContentStaysUntilTheNewFileIsClosed) {
    TempHome home;
    WriteWholeFile("zf.dat", "1000\r\n");
    {
        TextFilePtr abandoned = WriteFile("zf.dat");
        ASSERT_NE(abandoned, nullptr);
        WriteLine(*abandoned, "99999");
        EXPECT_EQ(ReadWholeFile("zf.dat"), "1000\r\n");
    }
    EXPECT_EQ(ReadWholeFile("zf.dat"), "1000\r\n") << "a file dropped unclosed changes nothing";
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator("."), {}), 1);
}

TEST(TextFiles, AFailedSaveKeepsTheOldFileAndLeavesNoTemporary) {
    TempHome home;
    WriteWholeFile("zf.cfg", "0\r\n2.50000000\r\n2\r\n2\r\n0\r\n0\r\n");
    const std::string shortLine(100, '7');     // fails when the buffer is flushed
    const std::string longLine(1 << 16, '7');  // fails while the line is written
    for (const std::string* line : {&shortLine, &longLine}) {
        bool lineWritten = true;
        bool closed = true;
        {
            test::FullDisk disk(10);
            TextFilePtr file = WriteFile("zf.cfg");
            ASSERT_NE(file, nullptr);
            lineWritten = WriteLine(*file, *line);
            closed = CloseFile(std::move(file));
        }
        EXPECT_FALSE(closed) << line->size() << " bytes";
        if (line == &longLine) {
            EXPECT_FALSE(lineWritten);
        }
        EXPECT_EQ(ReadWholeFile("zf.cfg"), "0\r\n2.50000000\r\n2\r\n2\r\n0\r\n0\r\n");
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator("."), {}), 1);
    }
}

TEST(TextFiles, ADirectoryInPlaceOfTheFileIsMissingAndCannotBeWritten) {
    TempHome home;
    std::filesystem::create_directory("zf.cfg");
    EXPECT_EQ(OpenFile("zf.cfg"), nullptr);
    EXPECT_EQ(WriteFile("zf.cfg"), nullptr);
    EXPECT_TRUE(std::filesystem::is_directory("zf.cfg"));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator("."), {}), 1);
}

TEST(TextFiles, ASymbolicLinkStaysALinkToTheSavedFile) {
    TempHome home;
    std::filesystem::create_directory("kept");
    WriteWholeFile("kept/zf.cfg", "old\r\n");
    std::filesystem::create_symlink("kept/zf.cfg", "zf.cfg");
    TextFilePtr file = WriteFile("zf.cfg");
    ASSERT_NE(file, nullptr);
    WriteLine(*file, "new");
    ASSERT_TRUE(CloseFile(std::move(file)));
    EXPECT_TRUE(std::filesystem::is_symlink("zf.cfg"));
    EXPECT_EQ(ReadWholeFile("kept/zf.cfg"), "new\r\n");
}

TEST(TextFiles, AMissingFileIsNotOpened) {
    TempHome home;
    EXPECT_EQ(OpenFile("zf.cfg"), nullptr);
    EXPECT_FALSE(std::filesystem::exists("zf.cfg"));
}

TEST(Directories, HomeComesFromTheEnvironmentAndCreatingTwiceSucceeds) {
    TempHome home;
    EXPECT_EQ(HomeDir(), home.Path().string());
    EXPECT_TRUE(CreateDir("zentaflorix"));
    EXPECT_TRUE(CreateDir("zentaflorix"));
    EXPECT_TRUE(ChangeDir("zentaflorix"));
    EXPECT_EQ(std::filesystem::current_path(), home.Path() / "zentaflorix");
    EXPECT_FALSE(ChangeDir("no such directory"));
    WriteWholeFile("file", "x");
    EXPECT_FALSE(CreateDir("file")) << "a file of that name is not a directory";
}

}  // namespace
}  // namespace zf
