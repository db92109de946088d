#pragma once
// The readers open their files by name in the working directory: each fuzz target works in
// a private directory of its own, in memory where the system offers it.

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace zf::fuzz {

inline std::string& PrivateDirectory() {
    static std::string directory;
    return directory;
}

// Removes the directory and the files the readers left in it when the fuzzer ends.
inline void RemovePrivateDirectory() {
    for (const char* name : {"zf.cfg", "zf.dat"}) {
        unlink(name);
    }
    rmdir(PrivateDirectory().c_str());
}

inline void EnterPrivateDirectory() {
    if (!PrivateDirectory().empty()) {
        return;
    }
    std::string pattern =
        access("/dev/shm", W_OK) == 0 ? "/dev/shm/zf-fuzz-XXXXXX" : "/tmp/zf-fuzz-XXXXXX";
    if (mkdtemp(pattern.data()) == nullptr || chdir(pattern.c_str()) != 0) {
        std::perror("zf-fuzz: private directory");
        std::abort();
    }
    PrivateDirectory() = pattern;
    std::atexit(RemovePrivateDirectory);
}

inline void WriteWholeFile(const char* name, const std::uint8_t* data, std::size_t size) {
    std::FILE* file = std::fopen(name, "wb");
    if (file == nullptr || std::fwrite(data, 1, size, file) != size || std::fclose(file) != 0) {
        std::perror(name);
        std::abort();
    }
}

}  // namespace zf::fuzz
