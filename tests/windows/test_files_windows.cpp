// The data directory's files on Windows, run under Wine: a profile whose name has accents
// and CJK letters, saves that replace the old file in one step or rewrite it in place, a
// read-only file, the temporaries a killed save leaves, screenshots, and the log file that
// stands in for the terminal.

#include <gtest/gtest.h>
#include <windows.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/Files.h"
#include "platform/Messages.h"
#include "platform/images/ImageCodecs.h"

namespace zf {
namespace {

namespace fs = std::filesystem;

std::string ReadWholeFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A child process of this program's own executable, held suspended until it is ended.
class ChildProcess {
  public:
    ChildProcess() {
        wchar_t self[MAX_PATH] = {};
        GetModuleFileNameW(nullptr, self, MAX_PATH);
        STARTUPINFOW startup{};
        startup.cb = sizeof startup;
        std::wstring command = L"\"" + std::wstring(self) + L"\"";
        EXPECT_NE(CreateProcessW(self, command.data(), nullptr, nullptr, FALSE, CREATE_SUSPENDED,
                                 nullptr, nullptr, &startup, &info_),
                  0);
    }
    ~ChildProcess() {
        End();
        CloseHandle(info_.hThread);
        CloseHandle(info_.hProcess);
    }
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    // The process object stays open, so its id is not given to another process meanwhile.
    void End() {
        TerminateProcess(info_.hProcess, 1);
        WaitForSingleObject(info_.hProcess, INFINITE);
    }
    std::string Id() const { return std::to_string(info_.dwProcessId); }

  private:
    PROCESS_INFORMATION info_{};
};

// A fresh profile directory under a name no 8-bit code page holds, made the profile
// (USERPROFILE) of one test.
class UnicodeProfile : public ::testing::Test {
  protected:
    void SetUp() override {
        profile_ =
            fs::temp_directory_path() / (L"zf-Zoë-山田-" + std::to_wstring(GetCurrentProcessId()));
        fs::remove_all(profile_);
        fs::create_directories(profile_);
        _wputenv((L"USERPROFILE=" + profile_.wstring()).c_str());
    }
    void TearDown() override { fs::remove_all(profile_); }

    // The UTF-8 text the game holds for a path.
    static std::string Utf8(const fs::path& path) {
        const std::u8string text = path.u8string();
        return {text.begin(), text.end()};
    }
    std::string InProfile(const std::string& name) const { return PathInDir(Utf8(profile_), name); }

    fs::path profile_;
};

TEST_F(UnicodeProfile, TheDataDirectoryAndBothFilesLandUnderTheProfilesOwnName) {
    const std::string home = HomeDir();
    EXPECT_EQ(home, Utf8(profile_));
    const std::string data = PathInDir(home, "zentaflorix");
    EXPECT_EQ(data, home + "\\zentaflorix");
    ASSERT_TRUE(CreateDir(data));
    EXPECT_TRUE(CreateDir(data)) << "an existing directory is no failure";
    EXPECT_TRUE(CanEnterDir(data));
    for (const char* name : {"zf.cfg", "zf.dat"}) {
        TextFilePtr file = WriteFile(PathInDir(data, name));
        ASSERT_NE(file, nullptr) << name;
        EXPECT_TRUE(WriteLine(*file, "1000"));
        EXPECT_TRUE(CloseFile(std::move(file)));
        EXPECT_EQ(ReadWholeFile(profile_ / "zentaflorix" / name), "1000\r\n") << name;
    }
    TextFilePtr file = OpenFile(PathInDir(data, "zf.dat"));
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(ReadLine(*file), "1000");
    EXPECT_TRUE(CloseFile(std::move(file)));
    EXPECT_FALSE(CreateDir(PathInDir(data, "zf.dat"))) << "a file of that name is not a directory";
    EXPECT_FALSE(CanEnterDir(PathInDir(data, "zf.dat")));
    EXPECT_FALSE(CanEnterDir(PathInDir(data, "no such directory")));
}

TEST(Paths, AFileInADirectoryTakesOneSeparator) {
    EXPECT_EQ(PathInDir("C:\\Users\\Zoë", "zentaflorix"), "C:\\Users\\Zoë\\zentaflorix");
    EXPECT_EQ(PathInDir("C:\\", "zf.cfg"), "C:\\zf.cfg");
    EXPECT_EQ(PathInDir("C:/Users/", "zf.cfg"), "C:/Users/zf.cfg");
    EXPECT_EQ(PathInDir("", "zf.cfg"), "zf.cfg") << "no directory: the current one";
}

TEST_F(UnicodeProfile, ASaveReplacesTheOldFileOnlyWhenClosed) {
    std::ofstream(profile_ / "zf.dat", std::ios::binary) << "1000\r\n";
    {
        TextFilePtr abandoned = WriteFile(InProfile("zf.dat"));
        ASSERT_NE(abandoned, nullptr);
        WriteLine(*abandoned, "99999");
        EXPECT_EQ(ReadWholeFile(profile_ / "zf.dat"), "1000\r\n");
    }
    EXPECT_EQ(ReadWholeFile(profile_ / "zf.dat"), "1000\r\n");
    TextFilePtr file = WriteFile(InProfile("zf.dat"));
    ASSERT_NE(file, nullptr);
    EXPECT_TRUE(WriteLine(*file, "12345"));
    EXPECT_TRUE(CloseFile(std::move(file)));
    EXPECT_EQ(ReadWholeFile(profile_ / "zf.dat"), "12345\r\n");
    EXPECT_EQ(std::distance(fs::directory_iterator(profile_), {}), 1)
        << "no temporary file is left behind";
}

// A name so long that NAME.tmp-PID-N is too long for the file system: no temporary file
// can be made beside it, as in a folder the player may not add files to, so the file itself
// is rewritten when it is closed.
TEST_F(UnicodeProfile, WhereNoTemporaryCanBeMadeTheFileIsRewrittenInPlace) {
    const std::string name(250, 'z');
    const fs::path path = profile_ / name;
    const std::string old = "0\r\n2.50000000\r\n2\r\n2\r\n0\r\n0\r\n";
    std::ofstream(path, std::ios::binary) << old;
    {
        TextFilePtr abandoned = WriteFile(InProfile(name));
        ASSERT_NE(abandoned, nullptr);
        WriteLine(*abandoned, "99999");
    }
    EXPECT_EQ(ReadWholeFile(path), old) << "a save dropped unclosed changes nothing";
    TextFilePtr file = WriteFile(InProfile(name));
    ASSERT_NE(file, nullptr);
    EXPECT_TRUE(WriteLine(*file, "1"));
    EXPECT_EQ(ReadWholeFile(path), old) << "nothing is written before CloseFile";
    EXPECT_TRUE(CloseFile(std::move(file)));
    EXPECT_EQ(ReadWholeFile(path), "1\r\n") << "written over the old content and cut";
    EXPECT_EQ(std::distance(fs::directory_iterator(profile_), {}), 1);
}

TEST_F(UnicodeProfile, AReadOnlyFileIsNeitherOpenedNorReplaced) {
    const fs::path path = profile_ / "zf.cfg";
    std::ofstream(path, std::ios::binary) << "0\r\n";
    SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_READONLY);
    EXPECT_EQ(OpenFile(InProfile("zf.cfg")), nullptr);
    EXPECT_EQ(WriteFile(InProfile("zf.cfg")), nullptr);
    EXPECT_EQ(ReadWholeFile(path), "0\r\n");
    SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_NORMAL);
}

TEST_F(UnicodeProfile, StaleTemporariesOfTheFileAreRemovedAndNothingElse) {
    ChildProcess running;
    ChildProcess ended;
    ended.End();
    const std::string own = std::to_string(GetCurrentProcessId());  // no save of ours runs yet
    const std::string stale[] = {"zf.cfg.tmp-" + ended.Id() + "-0", "zf.cfg.tmp-" + own + "-3"};
    const std::string kept[] = {"zf.cfg",
                                "zf.cfg.tmp-" + running.Id() + "-0",
                                "zf.dat.tmp-" + ended.Id() + "-0",
                                "zf.cfg.tmp-" + ended.Id(),
                                "zf.cfg.tmp-" + ended.Id() + "-0x",
                                "zf.cfg.tmp-x-0",
                                "xzf.cfg.tmp-" + ended.Id() + "-0"};
    for (const std::string& name : stale) {
        std::ofstream(profile_ / name, std::ios::binary) << "16\r\n";
    }
    for (const std::string& name : kept) {
        std::ofstream(profile_ / name, std::ios::binary) << "16\r\n";
    }
    RemoveStaleTemporaries(InProfile("zf.cfg"));
    for (const std::string& name : stale) {
        EXPECT_FALSE(fs::exists(profile_ / name)) << name;
    }
    for (const std::string& name : kept) {
        EXPECT_TRUE(fs::exists(profile_ / name)) << name;
    }
}

TEST_F(UnicodeProfile, ScreenshotsAreWrittenUnderTheProfilesOwnName) {
    const Pixmap pixels{2, 2, std::vector<std::uint8_t>(16, 200)};
    EXPECT_TRUE(WritePng(pixels, InProfile("screenshot.png"), 5));
    EXPECT_TRUE(WriteJpeg(pixels, InProfile("screenshot.jpg"), 75));
    EXPECT_EQ(ReadWholeFile(profile_ / "screenshot.png").substr(0, 4), "\x89PNG");
    EXPECT_EQ(ReadWholeFile(profile_ / "screenshot.jpg").substr(0, 2), "\xFF\xD8");
}

TEST_F(UnicodeProfile, ProblemsGoToTheLogBesideTheSettings) {
    ReportProblem("zentaflorix: no sound: no device");
    ReportProblem("zentaflorix: no 640x480 full-screen mode");
    EXPECT_EQ(ReadWholeFile(profile_ / "zentaflorix" / "zentaflorix.log"),
              "zentaflorix: no sound: no device\r\n"
              "zentaflorix: no 640x480 full-screen mode\r\n");
}

}  // namespace
}  // namespace zf
