// zf.vol holding any bytes at all: loading never fails and always gives a level the keys
// could have set, and the volume saved and read back is the one that was loaded.

#include <cstdint>
#include <cstdlib>
#include <string>

#include "PrivateDirectory.h"
#include "shell/VolumeFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string& directory = zf::fuzz::PrivateDirectory();
    zf::fuzz::WriteWholeFile(directory + "/zf.vol", data, size);
    const zf::Volume loaded = zf::LoadVolume(directory);
    if (loaded.Level < 0 || loaded.Level > zf::kVolumeFull || loaded.Level % zf::kVolumeStep != 0) {
        std::abort();
    }
    zf::SaveVolume(directory, loaded);
    const zf::Volume reread = zf::LoadVolume(directory);
    if (reread.Level != loaded.Level || reread.Muted != loaded.Muted) {
        std::abort();
    }
    return 0;
}
