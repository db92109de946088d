// zf.dat holding any bytes at all: loading never fails, and the high score saved and read
// back is the one that was loaded.

#include <cstdint>
#include <cstdlib>

#include "PrivateDirectory.h"
#include "shell/SettingsFiles.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    zf::fuzz::EnterPrivateDirectory();
    zf::fuzz::WriteWholeFile("zf.dat", data, size);
    zf::Shell loaded;
    zf::LoadHiScore(loaded);
    zf::SaveHiScore(loaded);
    zf::Shell reread;
    reread.HiScore = loaded.HiScore ^ 1;  // anything else, so that a skipped read shows
    zf::LoadHiScore(reread);
    if (reread.HiScore != loaded.HiScore) {
        std::abort();
    }
    return 0;
}
