// zf.cfg holding any bytes at all: loading never fails, always leaves a display that can
// be opened, and saving what was loaded then loading it again changes nothing.

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "PrivateDirectory.h"
#include "shell/Saturate.h"
#include "shell/SettingsFiles.h"

namespace {

constexpr zf::DisplaySize kLargest{4096, 4096};

void Check(bool condition) {
    if (!condition) {
        std::abort();
    }
}

void LoadSaveLoad(const std::uint8_t* data, std::size_t size, int rendererFlag) {
    const std::string& directory = zf::fuzz::PrivateDirectory();
    zf::fuzz::WriteWholeFile(directory + "/zf.cfg", data, size);
    zf::Shell loaded;
    loaded.DataDirectory = directory;
    loaded.RendererFlag = rendererFlag;
    zf::LoadSettings(loaded, kLargest);

    const zf::Screen& screen = loaded.MainScreen;
    const float width = static_cast<float>(screen.SWidth) * screen.Scale;
    const float height = static_cast<float>(screen.SHeight) * screen.Scale;
    Check(std::isfinite(screen.Scale) && width >= 1.0f && height >= 1.0f);
    Check(width < 4097.0f && height < 4097.0f);

    zf::SaveSettings(loaded);
    zf::Shell reread;
    reread.DataDirectory = directory;
    reread.RendererFlag = rendererFlag;
    zf::LoadSettings(reread, kLargest);
    // The first line is read as a float, so a depth beyond 2^24 comes back rounded.
    Check(reread.MainScreen.SDepth == zf::TruncateToInt32(static_cast<float>(screen.SDepth)));
    Check(reread.MainScreen.Scale == screen.Scale);
    Check(reread.settings.Style == loaded.settings.Style);
    Check(reread.settings.Backdrop == loaded.settings.Backdrop);
    Check(reread.settings.FullColour == loaded.settings.FullColour);
    Check(reread.settings.BunkerCount == loaded.settings.BunkerCount);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    LoadSaveLoad(data, size, 0);
    LoadSaveLoad(data, size, 1);
    return 0;
}
