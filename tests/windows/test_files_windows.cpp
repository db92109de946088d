// The data directory's files on Windows, run under Wine: a profile whose name has accents
// and CJK letters, saves that replace the old file in one step, a read-only file, and the
// log file that stands in for the terminal.

#include <gtest/gtest.h>
#include <windows.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/Files.h"
#include "platform/Messages.h"

namespace zf {
namespace {

namespace fs = std::filesystem;

std::string ReadWholeFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A fresh profile directory under a name no 8-bit code page holds, made the profile
// (USERPROFILE) and the working directory of one test.
class UnicodeProfile : public ::testing::Test {
  protected:
    void SetUp() override {
        previousDir_ = fs::current_path();
        profile_ =
            fs::temp_directory_path() / (L"zf-Zoë-山田-" + std::to_wstring(GetCurrentProcessId()));
        fs::remove_all(profile_);
        fs::create_directories(profile_);
        _wputenv((L"USERPROFILE=" + profile_.wstring()).c_str());
    }
    void TearDown() override {
        fs::current_path(previousDir_);
        fs::remove_all(profile_);
    }

    // The UTF-8 text the game holds for a path.
    static std::string Utf8(const fs::path& path) {
        const std::u8string text = path.u8string();
        return {text.begin(), text.end()};
    }

    fs::path previousDir_;
    fs::path profile_;
};

TEST_F(UnicodeProfile, TheDataDirectoryAndBothFilesLandUnderTheProfilesOwnName) {
    const std::string home = HomeDir();
    EXPECT_EQ(home, Utf8(profile_));
    ASSERT_TRUE(CreateDir(home + "/zentaflorix"));
    EXPECT_TRUE(CreateDir(home + "/zentaflorix")) << "an existing directory is no failure";
    ASSERT_TRUE(ChangeDir(home + "/zentaflorix"));
    for (const char* name : {"zf.cfg", "zf.dat"}) {
        TextFilePtr file = WriteFile(name);
        ASSERT_NE(file, nullptr) << name;
        EXPECT_TRUE(WriteLine(*file, "1000"));
        EXPECT_TRUE(CloseFile(std::move(file)));
        EXPECT_EQ(ReadWholeFile(profile_ / "zentaflorix" / name), "1000\r\n") << name;
    }
    TextFilePtr file = OpenFile(Utf8(profile_ / "zentaflorix" / "zf.dat"));
    ASSERT_NE(file, nullptr) << "a full UTF-8 path opens too";
    EXPECT_EQ(ReadLine(*file), "1000");
    EXPECT_TRUE(CloseFile(std::move(file)));
}

TEST_F(UnicodeProfile, ASaveReplacesTheOldFileOnlyWhenClosed) {
    fs::current_path(profile_);
    std::ofstream(profile_ / "zf.dat", std::ios::binary) << "1000\r\n";
    {
        TextFilePtr abandoned = WriteFile("zf.dat");
        ASSERT_NE(abandoned, nullptr);
        WriteLine(*abandoned, "99999");
        EXPECT_EQ(ReadWholeFile(profile_ / "zf.dat"), "1000\r\n");
    }
    EXPECT_EQ(ReadWholeFile(profile_ / "zf.dat"), "1000\r\n");
    TextFilePtr file = WriteFile("zf.dat");
    ASSERT_NE(file, nullptr);
    EXPECT_TRUE(WriteLine(*file, "12345"));
    EXPECT_TRUE(CloseFile(std::move(file)));
    EXPECT_EQ(ReadWholeFile(profile_ / "zf.dat"), "12345\r\n");
    EXPECT_EQ(std::distance(fs::directory_iterator(profile_), {}), 1)
        << "no temporary file is left behind";
}

TEST_F(UnicodeProfile, AReadOnlyFileIsNeitherOpenedNorReplaced) {
    fs::current_path(profile_);
    const fs::path path = profile_ / "zf.cfg";
    std::ofstream(path, std::ios::binary) << "0\r\n";
    SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_READONLY);
    EXPECT_EQ(OpenFile("zf.cfg"), nullptr);
    EXPECT_EQ(WriteFile("zf.cfg"), nullptr);
    EXPECT_EQ(ReadWholeFile(path), "0\r\n");
    SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_NORMAL);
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
