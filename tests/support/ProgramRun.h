#pragma once
// One run of the whole program on the headless platform, in a fresh home directory, and
// the files it keeps there.

#include <filesystem>
#include <memory>
#include <string>

#include "app/World.h"
#include "platform/PlatformFactory.h"
#include "support/TempHome.h"

namespace zf::test {

struct ProgramRun {
    TempHome home;
    std::unique_ptr<HeadlessPlatform> platform =
        MakeHeadlessPlatform(1, kCanvasWidth, kCanvasHeight);
    std::unique_ptr<World> world = std::make_unique<World>();
    std::filesystem::path data = home.Path() / "zentaflorix";

    // A file in the data directory as the player left it before the start.
    void Write(const char* name, const std::string& text) {
        std::filesystem::create_directory(data);
        WriteWholeFile(data / name, text);
    }
    std::string File(const char* name) const { return ReadWholeFile(data / name); }
    const Shell& shell() const { return world->shell; }
};

}  // namespace zf::test
