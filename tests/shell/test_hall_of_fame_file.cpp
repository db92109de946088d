// zf.hof, written by hand or by the game, and the secret kept beside it: a damaged line keeps
// its default and the file says so once; the secret is the player's alone from its creation.

#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "shell/HallOfFameFile.h"
#include "shell/HallOfFameSecret.h"
#include "support/TempHome.h"

namespace zf {
namespace {

using test::ReadWholeFile;
using test::TempHome;
using test::WriteWholeFile;

// What a load returned, together with what it wrote to stderr meanwhile.
struct Loaded {
    HallOfFameSettings settings;
    std::string said;
};

Loaded LoadWritten(const std::string& text) {
    TempHome dir;
    WriteWholeFile(dir.File("zf.hof"), text);
    // The capture starts after the file is written, so it holds only the load's own words.
    // GoogleTest allows one stderr capture at a time, so it must be ended before another test or
    // call begins one.
    testing::internal::CaptureStderr();
    Loaded loaded{LoadHallOfFame(dir.Path().string()), {}};
    loaded.said = testing::internal::GetCapturedStderr();
    return loaded;
}

int Count(const std::string& text, const std::string& part) {
    int count = 0;
    // The search moves on by one character, so overlapping matches count too: "aa" is found twice
    // in "aaa".
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
        ++count;
    }
    return count;
}

// A page served by a hall of fame sends there; a build that names a server keeps it.
TEST(HallOfFameFile, TheDefaultServerIsTheBuildsOrElseThePagesOrigin) {
    // A server named by the build wins over any origin. Otherwise an http or https origin is
    // taken; "null", which browsers give for a page without a real origin, and other schemes leave
    // the server empty.
    const struct {
        const char* built;
        const char* origin;
        const char* chosen;
    } cases[] = {
        {"", "", ""},
        {"", "https://hall.example.org", "https://hall.example.org"},
        {"", "http://127.0.0.1:8000", "http://127.0.0.1:8000"},
        {"https://built.example", "https://hall.example.org", "https://built.example"},
        {"https://built.example", "", "https://built.example"},
        {"", "null", ""},
        {"", "file://", ""},
        {"", "chrome-extension://abc", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(DefaultHallOfFameServer(c.built, c.origin), c.chosen)
            << c.built << " / " << c.origin;
    }
}

TEST(HallOfFameFile, ADamagedLineKeepsItsDefaultAndTheFileSaysSoOnce) {
    // The default server may differ from build to build, so rows whose server line is absent or
    // damaged expect defaults.server and not a fixed text.
    const HallOfFameSettings defaults = DefaultHallOfFame();
    const std::string server = "https://hof.example.org:8443/zf";
    const struct {
        const char* what;
        std::string file;
        HallOfFameSettings read;
        const char* said;  // nullptr: nothing said
    } cases[] = {
        {"by hand, bare line feeds",
         "server = " + server + "\nname = ACE_1\nsend = on\n",
         {server, "ACE_1", true},
         nullptr},
        {"any order, spaces and case",
         "  SEND=Off\r\n\r\nName =  Mo. Z-9 \r\nserver=http://h\r\n",
         {"http://h", "Mo. Z-9", false},
         nullptr},
        {"none chosen yet", "server =\nname =\nsend = off\n", {"", "", false}, nullptr},
        {"a name of 13",
         "name = ABCDEFGHIJKLM\nsend = on\n",
         {defaults.server, "", true},
         "line 1: a name is 1 to 12"},
        {"a name the font cannot draw", "name = J\xc3\xa9r\xc3\xb4me\n", defaults,
         "line 1: a name is"},
        {"a name with a comma", "name = A,B\n", defaults, "line 1: a name is"},
        {"a server of another scheme", "server = ftp://h\n", defaults, "line 1: the server is not"},
        {"a server with a space", "server = http://a b\n", defaults, "line 1: the server is not"},
        {"send neither on nor off",
         "name = X\nsend = yes\n",
         {defaults.server, "X", false},
         "line 2: send is on or off"},
        {"no equals sign", "send on\n", defaults, "line 1: it is not KEY = VALUE"},
        {"an unknown key", "colour = red\n", defaults, "line 1: no setting is called \"colour\""},
        {"a key twice",
         "name = A\nname = B\n",
         {defaults.server, "A", false},
         "line 2: name is given twice"},
        {"three damaged lines", "name = \nsend = 1\nserver = x\nwho = me\n", defaults,
         "line 2: send is on or off; line 3: the server is not"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const Loaded loaded = LoadWritten(c.file);
        EXPECT_EQ(loaded.settings, c.read);
        if (c.said == nullptr) {
            EXPECT_EQ(loaded.said, "");
        } else {
            // Only a part of the message is looked for, so a row pins the line number and the
            // reason but not the rest of the wording.
            EXPECT_NE(loaded.said.find(c.said), std::string::npos) << loaded.said;
            // However many lines are damaged, the file is named once and the reasons are joined
            // with semicolons into one line of output.
            EXPECT_EQ(Count(loaded.said, "zf.hof"), 1) << loaded.said;
            EXPECT_EQ(Count(loaded.said, "\n"), 1) << loaded.said;
        }
    }
}

TEST(HallOfFameFile, MissingGivesTheDefaultsAndASaveReadsBack) {
    TempHome dir;
    // One capture spans both loads and the save, so the check at the end shows that neither a
    // missing file nor a saved one draws a complaint.
    testing::internal::CaptureStderr();
    EXPECT_EQ(LoadHallOfFame(dir.Path().string()), DefaultHallOfFame());
    EXPECT_EQ(DefaultHallOfFame().name, "");
    EXPECT_FALSE(DefaultHallOfFame().send);
    EXPECT_FALSE(std::filesystem::exists(dir.File("zf.hof"))) << "reading writes nothing";

    const HallOfFameSettings chosen{"http://127.0.0.1:8080", "ZED 12", true};
    SaveHallOfFame(dir.Path().string(), chosen);
    // A save writes CRLF line ends, while the reader takes bare line feeds as well, as the first
    // row of the table above shows.
    EXPECT_EQ(ReadWholeFile(dir.File("zf.hof")),
              "server = http://127.0.0.1:8080\r\nname = ZED 12\r\nsend = on\r\n");
    EXPECT_EQ(LoadHallOfFame(dir.Path().string()), chosen);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

mode_t ModeOf(const std::string& path) {
    struct stat info {};
    EXPECT_EQ(stat(path.c_str(), &info), 0) << path;
    // The mask drops the file type and keeps the setuid, setgid and sticky bits with the
    // permissions, so a match with 0600 also rules those out.
    return info.st_mode & 07777;
}

// Created 0600 whatever the umask allows, and a wider file it replaces is made the
// player's alone.
TEST(HallOfFameSecret, IsThePlayersAloneFromItsCreationAndReadsBack) {
    TempHome dir;
    const std::string data = dir.Path().string();
    // With a umask of 0 nothing is trimmed from the mode asked for, so a file created too wide
    // would show it. The umask belongs to the whole process and must be put back for the tests
    // that follow.
    const mode_t umaskBefore = umask(0);
    SecretSaves saves;
    EXPECT_TRUE(SaveHallOfFameSecret(data, "s3cr3t-Token_42", saves));
    EXPECT_EQ(ModeOf(dir.File("zf.secret")), 0600u);
    // The old file is widened on purpose: a save that kept the mode of the file it replaces would
    // leave 0644.
    chmod(dir.File("zf.secret").c_str(), 0644);
    EXPECT_TRUE(SaveHallOfFameSecret(data, "another", saves));
    umask(umaskBefore);
    EXPECT_EQ(ModeOf(dir.File("zf.secret")), 0600u);
    EXPECT_EQ(ReadWholeFile(dir.File("zf.secret")), "another\r\n");
    EXPECT_EQ(LoadHallOfFameSecret(data), "another");

    TempHome none;
    EXPECT_EQ(LoadHallOfFameSecret(none.Path().string()), std::nullopt);
    // A secret is a single word, so a file with a space inside is reported and gives no secret,
    // just like a missing file.
    WriteWholeFile(none.File("zf.secret"), "two words\n");
    testing::internal::CaptureStderr();
    EXPECT_EQ(LoadHallOfFameSecret(none.Path().string()), std::nullopt);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("holds no secret"), std::string::npos);
}

// A folder the player may not add files to: two saves, one message, and the program goes
// on. Root may write anywhere, so the saves are made as nobody, in a child process.
TEST(HallOfFameSecret, AFolderThatCannotBeWrittenSaysSoOnceAndPlayGoesOn) {
    const passwd* nobody = getpwnam("nobody");
    if (geteuid() == 0 && nobody == nullptr) {
        GTEST_SKIP() << "running as root, and no user nobody to save as";
    }
    TempHome dir;
    ASSERT_EQ(chmod(dir.Path().c_str(), 0555), 0);
    // The child's stderr comes back through this pipe and its verdict through the exit status,
    // because a GoogleTest failure recorded in the child would never reach the parent.
    int said[2];
    ASSERT_EQ(pipe(said), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        dup2(said[1], STDERR_FILENO);
        // The group must go first: once the user is no longer root, setgid would be refused. The
        // test for root also guards the pointer, which may be null for an ordinary user. Status 3
        // keeps a failed change of user apart from a save that wrongly succeeded, which is 1.
        if (geteuid() == 0 && (setgid(nobody->pw_gid) != 0 || setuid(nobody->pw_uid) != 0)) {
            _exit(3);
        }
        // Both saves share this object, and the pair together may give only one message.
        SecretSaves saves;
        const bool first = SaveHallOfFameSecret(dir.Path().string(), "s", saves);
        const bool second = SaveHallOfFameSecret(dir.Path().string(), "s", saves);
        // _exit skips the exit handlers and the flushing of stdio buffers copied from the parent,
        // which could otherwise print the parent's output a second time.
        _exit(first || second ? 1 : 0);
    }
    // The parent's copy of the write end must be closed, or the read loop would never see the end
    // of the pipe and would hang.
    close(said[1]);
    std::string message;
    char buffer[256];
    // The pipe is emptied before waiting for the child, so a child with much to say cannot block
    // on a full pipe while the parent waits for it to exit.
    for (ssize_t got = 0; (got = read(said[0], buffer, sizeof buffer)) > 0;) {
        message.append(buffer, static_cast<std::size_t>(got));
    }
    close(said[0]);
    int status = 0;
    waitpid(child, &status, 0);
    // The folder is made writable again before the assertion below, which would leave the test on
    // failure and skip it.
    chmod(dir.Path().c_str(), 0700);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "a save into the read-only folder was said to succeed";
    EXPECT_EQ(Count(message, "cannot write the hall of fame secret"), 1) << message;
    EXPECT_EQ(Count(message, "\n"), 1) << message;
    EXPECT_FALSE(std::filesystem::exists(dir.File("zf.secret")));
}

}  // namespace
}  // namespace zf
