#pragma once
// Each fuzz target keeps the files the readers open in a private directory of its own, in
// memory where the system offers it.

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace zf::fuzz {

inline std::string& PrivateDirectoryPath() {
    static std::string directory;
    return directory;
}

// Removes the directory and the files the readers left in it when the fuzzer ends.
inline void RemovePrivateDirectory() {
    for (const char* name : {"/zf.cfg", "/zf.dat", "/zf.vol"}) {
        unlink((PrivateDirectoryPath() + name).c_str());
    }
    rmdir(PrivateDirectoryPath().c_str());
}

// The directory, made on the first call.
inline const std::string& PrivateDirectory() {
    if (!PrivateDirectoryPath().empty()) {
        return PrivateDirectoryPath();
    }
    std::string pattern =
        access("/dev/shm", W_OK) == 0 ? "/dev/shm/zf-fuzz-XXXXXX" : "/tmp/zf-fuzz-XXXXXX";
    if (mkdtemp(pattern.data()) == nullptr) {
        std::perror("zf-fuzz: private directory");
        std::abort();
    }
    PrivateDirectoryPath() = pattern;
    std::atexit(RemovePrivateDirectory);
    return PrivateDirectoryPath();
}

inline void WriteWholeFile(const std::string& path, const std::uint8_t* data, std::size_t size) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr || std::fwrite(data, 1, size, file) != size || std::fclose(file) != 0) {
        std::perror(path.c_str());
        std::abort();
    }
}

}  // namespace zf::fuzz
