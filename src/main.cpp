#include <cstdio>
#include <string>
#include <vector>

#include "platform/PlatformFactory.h"
#include "shell/MasterLoop.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    try {
        auto platform = zf::MakeWindowPlatform();
        auto world = std::make_unique<zf::World>();
        return zf::RunProgramGuarded(*platform, args, *world);
    } catch (const zf::FatalError& error) {
        std::fprintf(stderr, "zentaflorix: %s\n", error.what());
        return 1;
    }
}
