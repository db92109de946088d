// zf.hof holding any bytes at all: loading never fails, gives a server and a name the game can
// use (or none), and the settings saved and read back are the ones that were loaded.

#include <cstdint>
#include <cstdlib>
#include <string>

#include "PrivateDirectory.h"
#include "shell/HallOfFameFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string& directory = zf::fuzz::PrivateDirectory();
    zf::fuzz::WriteWholeFile(directory + "/zf.hof", data, size);
    const zf::HallOfFameSettings loaded = zf::LoadHallOfFame(directory);
    if ((!loaded.server.empty() && !zf::IsServerAddress(loaded.server)) ||
        (!loaded.name.empty() && !zf::IsPlayerName(loaded.name))) {
        std::abort();
    }
    zf::SaveHallOfFame(directory, loaded);
    if (!(zf::LoadHallOfFame(directory) == loaded)) {
        std::abort();
    }
    return 0;
}
