#include <exception>
#include <memory>
#include <string>
#include <vector>

#include "app/MasterLoop.h"
#include "app/StartUp.h"
#include "platform/Files.h"
#include "platform/Messages.h"
#include "platform/Network.h"
#include "platform/PlatformFactory.h"
#include "replay/DemoGame.h"

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    try {
        const zf::WindowRenderer renderer = zf::RendererFlagFromArgs(args, 0) != 0
                                                ? zf::WindowRenderer::Direct3D
                                                : zf::WindowRenderer::OpenGL;
        const std::unique_ptr<zf::Platform> platform = zf::MakeWindowPlatform(renderer);
        // Made before the world and ended after it: the outbox asks it until the last frame.
        const std::unique_ptr<zf::HttpClient> client = zf::MakeHttpClient();
        const auto world = std::make_unique<zf::World>();
        world->hall.client = client.get();
        world->recordings.keepGames = true;
        world->demoGame = zf::BuiltinDemoGame();
        return zf::RunProgramGuarded(*platform, args, zf::HomeDir(), *world);
    } catch (const std::exception& error) {
        // No display (no X server, no video driver) or no memory: one line, never a crash.
        zf::ReportFatal(std::string("zentaflorix: ") + error.what());
        return 1;
    }
}
