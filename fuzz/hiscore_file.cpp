// zf.dat holding any bytes at all: loading never fails, and the high score saved and read
// back is the one that was loaded.

#include <cstdint>
#include <cstdlib>
#include <string>

#include "PrivateDirectory.h"
#include "shell/SettingsFiles.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string& directory = zf::fuzz::PrivateDirectory();
    zf::fuzz::WriteWholeFile(directory + "/zf.dat", data, size);
    zf::Shell loaded;
    loaded.DataDirectory = directory;
    zf::LoadHiScore(loaded);
    zf::SaveHiScore(loaded);
    zf::Shell reread;
    reread.DataDirectory = directory;
    reread.HiScore = loaded.HiScore ^ 1;  // anything else, so that a skipped read shows
    zf::LoadHiScore(reread);
    if (reread.HiScore != loaded.HiScore) {
        std::abort();
    }
    return 0;
}
