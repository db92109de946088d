#pragma once
// A fresh temporary directory that serves as the working directory and HOME for one test;
// both are put back, and the directory removed, afterwards.

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

namespace zf::test {

class TempHome {
  public:
    TempHome() : previousDir_(std::filesystem::current_path()) {
        std::string pattern = (std::filesystem::temp_directory_path() / "zf-test-XXXXXX").string();
        dir_ = mkdtemp(pattern.data());
        if (const char* home = std::getenv("HOME")) {
            previousHome_ = home;
        }
        setenv("HOME", dir_.c_str(), 1);
        std::filesystem::current_path(dir_);
    }
    ~TempHome() {
        std::filesystem::current_path(previousDir_);
        if (previousHome_) {
            setenv("HOME", previousHome_->c_str(), 1);
        } else {
            unsetenv("HOME");
        }
        std::filesystem::remove_all(dir_);
    }
    TempHome(const TempHome&) = delete;
    TempHome& operator=(const TempHome&) = delete;

    const std::filesystem::path& Path() const { return dir_; }

  private:
    std::filesystem::path previousDir_;
    std::optional<std::string> previousHome_;
    std::filesystem::path dir_;
};

inline std::string ReadWholeFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void WriteWholeFile(const std::filesystem::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

}  // namespace zf::test
