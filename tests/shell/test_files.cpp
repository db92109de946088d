// The text files of the data directory: how lines are read and written, and that a save
// never loses the file it replaces.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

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

long FilesIn(const TempHome& dir) {
    // Counts all entries, folders included. The tests use it to see that a save leaves no
    // temporary file beside the real one.
    return std::distance(std::filesystem::directory_iterator(dir.Path()), {});
}

std::vector<std::string> ReadLines(const std::string& content, int count) {
    TempHome dir;
    WriteWholeFile(dir.File("lines.txt"), content);
    TextFilePtr file = OpenFile(dir.File("lines.txt"));
    EXPECT_NE(file, nullptr);
    std::vector<std::string> lines;
    // Reads a fixed number of lines, which may be more than the file has, to show what comes back
    // after the end.
    for (int i = 0; i < count; ++i) {
        lines.push_back(ReadLine(*file));
    }
    EXPECT_TRUE(CloseFile(std::move(file)));
    return lines;
}

TEST(TextFiles, LinesEndAtLineFeedNulOrEndAndLoseEveryCarriageReturn) {
    using Lines = std::vector<std::string>;
    // The third read is past the end and gives an empty line, the same as a blank line would.
    EXPECT_EQ(ReadLines("16\r\n2.5\r\n", 3), (Lines{"16", "2.5", ""}));
    EXPECT_EQ(ReadLines("16\n2.5", 3), (Lines{"16", "2.5", ""}));
    // Carriage returns go wherever they stand, so the 1 and the 6 join to 16.
    EXPECT_EQ(ReadLines("1\r6\r\r\n", 2), (Lines{"16", ""}));
    // The length of 7 is needed because a string made from the literal alone would stop at the
    // NUL. The literal is split so that the digits after it are not read as part of the escape.
    EXPECT_EQ(ReadLines(std::string("12\0"
                                    "34\n5",
                                    7),
                        3),
              (Lines{"12", "34", "5"}));
    EXPECT_EQ(ReadLines("", 2), (Lines{"", ""}));
}

TEST(TextFiles, WrittenLinesEndInCarriageReturnLineFeed) {
    TempHome dir;
    TextFilePtr file = WriteFile(dir.File("out.txt"));
    ASSERT_NE(file, nullptr);
    EXPECT_TRUE(WriteLine(*file, "16"));
    EXPECT_TRUE(WriteLine(*file, ""));
    EXPECT_TRUE(CloseFile(std::move(file)));
    EXPECT_EQ(ReadWholeFile(dir.File("out.txt")), "16\r\n\r\n");
    EXPECT_EQ(FilesIn(dir), 1) << "no temporary file is left behind";
}

TEST(TextFiles, OldContentStaysUntilTheNewFileIsClosed) {
    TempHome dir;
    const std::string score = dir.File("zf.dat");
    WriteWholeFile(score, "1000\r\n");
    {
        // Goes out of scope without CloseFile, which is how a save is given up.
        TextFilePtr abandoned = WriteFile(score);
        ASSERT_NE(abandoned, nullptr);
        WriteLine(*abandoned, "99999");
        EXPECT_EQ(ReadWholeFile(score), "1000\r\n");
    }
    EXPECT_EQ(ReadWholeFile(score), "1000\r\n") << "a file dropped unclosed changes nothing";
    EXPECT_EQ(FilesIn(dir), 1);
}

TEST(TextFiles, AFailedSaveKeepsTheOldFileAndLeavesNoTemporary) {
    TempHome dir;
    const std::string settings = dir.File("zf.cfg");
    WriteWholeFile(settings, "0\r\n2.50000000\r\n2\r\n2\r\n0\r\n0\r\n");
    // With its line end this is 102 bytes, few enough to wait in the buffer, so the error may not
    // show before the close. That is why WriteLine's result is checked for the long line alone.
    const std::string shortLine(100, '7');     // fails when the buffer is flushed
    const std::string longLine(1 << 16, '7');  // fails while the line is written
    for (const std::string* line : {&shortLine, &longLine}) {
        // Declared outside the block so that the checks run after the limit is lifted.
        bool lineWritten = true;
        bool closed = true;
        {
            // Set after the old file of 27 bytes was written, as that would not fit within 10
            // bytes either. Declared before the file, so it outlives it.
            test::FullDisk disk(10);
            TextFilePtr file = WriteFile(settings);
            ASSERT_NE(file, nullptr);
            lineWritten = WriteLine(*file, *line);
            closed = CloseFile(std::move(file));
        }
        EXPECT_FALSE(closed) << line->size() << " bytes";
        if (line == &longLine) {
            EXPECT_FALSE(lineWritten);
        }
        EXPECT_EQ(ReadWholeFile(settings), "0\r\n2.50000000\r\n2\r\n2\r\n0\r\n0\r\n");
        EXPECT_EQ(FilesIn(dir), 1);
    }
}

TEST(TextFiles, ADirectoryInPlaceOfTheFileIsMissingAndCannotBeWritten) {
    TempHome dir;
    const std::string settings = dir.File("zf.cfg");
    std::filesystem::create_directory(settings);
    // Opening a directory for reading can succeed at system level, so it has to be turned down
    // explicitly to count as missing.
    EXPECT_EQ(OpenFile(settings), nullptr);
    EXPECT_EQ(WriteFile(settings), nullptr);
    EXPECT_TRUE(std::filesystem::is_directory(settings));
    EXPECT_EQ(FilesIn(dir), 1);
}

TEST(TextFiles, ASymbolicLinkStaysALinkToTheSavedFile) {
    TempHome dir;
    std::filesystem::create_directory(dir.File("kept"));
    WriteWholeFile(dir.File("kept/zf.cfg"), "old\r\n");
    // The target is relative and so is looked up from the folder of the link, not from the current
    // one.
    std::filesystem::create_symlink("kept/zf.cfg", dir.File("zf.cfg"));
    TextFilePtr file = WriteFile(dir.File("zf.cfg"));
    ASSERT_NE(file, nullptr);
    WriteLine(*file, "new");
    ASSERT_TRUE(CloseFile(std::move(file)));
    // Renaming a new file over the link would replace the link itself and leave the old content in
    // the kept folder.
    EXPECT_TRUE(std::filesystem::is_symlink(dir.File("zf.cfg")));
    EXPECT_EQ(ReadWholeFile(dir.File("kept/zf.cfg")), "new\r\n");
}

// A name so long that NAME.tmp-PID-N is too long for the file system: no temporary file
// can be made beside it, as in a folder the player may not add files to. (The tests may run
// as root, who may add files to any folder.)
std::string NameWithoutRoomForATemporary(const TempHome& dir) {
    // Common file systems allow 255 bytes for a name. 250 fit, but the shortest ending, such as
    // ".tmp-1-0", adds 8 and makes 258.
    return dir.File(std::string(250, 'z'));
}

TEST(TextFiles, WhereNoTemporaryCanBeMadeTheFileIsRewrittenInPlace) {
    const struct {
        const char* old;
        const char* line;
    } cases[] = {{"0\r\n2.50000000\r\n2\r\n2\r\n0\r\n0\r\n", "1"},  // shorter: cut
                 {"9\r\n", "12345678"}};                            // longer
    // The first case goes from 27 bytes to 3: if the file were not cut, the rest of the old lines
    // would follow the new one.
    for (const auto& c : cases) {
        TempHome dir;
        const std::string path = NameWithoutRoomForATemporary(dir);
        WriteWholeFile(path, c.old);
        TextFilePtr file = WriteFile(path);
        ASSERT_NE(file, nullptr);
        EXPECT_TRUE(WriteLine(*file, c.line));
        // There is no second file to hold the new text here, so it has to wait in memory until the
        // close.
        EXPECT_EQ(ReadWholeFile(path), c.old) << "nothing is written before CloseFile";
        EXPECT_TRUE(CloseFile(std::move(file)));
        EXPECT_EQ(ReadWholeFile(path), std::string(c.line) + "\r\n");
        EXPECT_EQ(FilesIn(dir), 1);
    }
}

TEST(TextFiles, AnInPlaceSaveDroppedUnclosedChangesNothing) {
    TempHome dir;
    const std::string path = NameWithoutRoomForATemporary(dir);
    {
        // The first save makes the file, so that the second has content to lose.
        TextFilePtr created = WriteFile(path);
        ASSERT_NE(created, nullptr) << "a missing file is made in place too";
        WriteLine(*created, "1000");
        ASSERT_TRUE(CloseFile(std::move(created)));
    }
    {
        TextFilePtr abandoned = WriteFile(path);
        ASSERT_NE(abandoned, nullptr);
        WriteLine(*abandoned, "99999");
    }
    EXPECT_EQ(ReadWholeFile(path), "1000\r\n");
}

// A process that has ended: the owner of a temporary file a killed save left behind.
pid_t EndedProcess() {
    const pid_t child = fork();
    if (child == 0) {
        // Ends the child at once, without exit handlers or a flush of the output buffers it shares
        // a copy of with the test run.
        _exit(0);
    }
    // Until it is waited for, an ended child keeps its process number and would still look alive.
    waitpid(child, nullptr, 0);
    return child;
}

TEST(TextFiles, StaleTemporariesOfTheFileAreRemovedAndNothingElse) {
    TempHome dir;
    const std::string ended = std::to_string(EndedProcess());
    const std::string own = std::to_string(getpid());  // at start-up no save of ours runs
    const std::string stale[] = {"zf.cfg.tmp-" + ended + "-0", "zf.cfg.tmp-" + own + "-3"};
    // Near misses, one rule each: the file itself, an owner still running, another file's
    // temporary, no counter, letters after the counter, an owner that is no number, and a longer
    // name that merely contains the pattern.
    const std::string kept[] = {"zf.cfg",
                                "zf.cfg.tmp-1-0",  // process 1 always runs
                                "zf.dat.tmp-" + ended + "-0",
                                "zf.cfg.tmp-" + ended,
                                "zf.cfg.tmp-" + ended + "-0x",
                                "zf.cfg.tmp-x-0",
                                "xzf.cfg.tmp-" + ended + "-0"};
    for (const std::string& name : stale) {
        WriteWholeFile(dir.File(name), "16\r\n");
    }
    for (const std::string& name : kept) {
        WriteWholeFile(dir.File(name), "16\r\n");
    }
    // Takes the path of the real file, not of a temporary; the names to remove are derived from
    // it.
    RemoveStaleTemporaries(dir.File("zf.cfg"));
    for (const std::string& name : stale) {
        EXPECT_FALSE(std::filesystem::exists(dir.File(name))) << name;
    }
    for (const std::string& name : kept) {
        EXPECT_TRUE(std::filesystem::exists(dir.File(name))) << name;
    }
}

TEST(TextFiles, AMissingFileIsNotOpened) {
    TempHome dir;
    EXPECT_EQ(OpenFile(dir.File("zf.cfg")), nullptr);
    // Trying to read must not leave an empty file behind.
    EXPECT_FALSE(std::filesystem::exists(dir.File("zf.cfg")));
}

TEST(Directories, CreatingTwiceSucceedsAndAFileIsNoDirectory) {
    TempHome dir;
    const std::string data = PathInDir(dir.Path().string(), "zentaflorix");
    EXPECT_EQ(data, dir.File("zentaflorix"));
    EXPECT_TRUE(CreateDir(data));
    // An existing directory counts as success, so a caller need not check for it first.
    EXPECT_TRUE(CreateDir(data));
    EXPECT_TRUE(CanEnterDir(data));
    EXPECT_FALSE(CanEnterDir(dir.File("no such directory")));
    WriteWholeFile(dir.File("file"), "x");
    EXPECT_FALSE(CreateDir(dir.File("file"))) << "a file of that name is not a directory";
    EXPECT_FALSE(CanEnterDir(dir.File("file")));
    EXPECT_EQ(PathInDir("", "zf.cfg"), "zf.cfg") << "no directory: the current one";
}

}  // namespace
}  // namespace zf
