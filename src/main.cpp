#include <cstdio>
#include <exception>
#include <memory>
#include <string>
#include <vector>

#include "app/MasterLoop.h"
#include "platform/Files.h"
#include "platform/PlatformFactory.h"

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    try {
        const std::unique_ptr<zf::Platform> platform = zf::MakeWindowPlatform();
        const auto world = std::make_unique<zf::World>();
        return zf::RunProgramGuarded(*platform, args, zf::HomeDir(), *world);
    } catch (const std::exception& error) {
        // No display (no X server, no video driver) or no memory: one line, never a crash.
        std::fprintf(stderr, "zentaflorix: %s\n", error.what());
        return 1;
    }
}
