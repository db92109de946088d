#pragma once
// A headless platform with every built-in file loaded and the drawing state the game sets
// at start-up: the ground on which the screen and play tests run.

#include <memory>

#include "app/World.h"
#include "platform/PlatformFactory.h"
#include "play/PlayContext.h"
#include "shell/Assets.h"
#include "shell/Screen.h"

namespace zf::test {

struct HeadlessWorld {
    std::unique_ptr<HeadlessPlatform> platform;
    World world;

    explicit HeadlessWorld(std::uint32_t seed = 1)
        : platform(MakeHeadlessPlatform(seed, kCanvasWidth, kCanvasHeight)) {
        RegisterBuiltinFiles(*platform);
        world.shell.assets = LoadAssets(*platform);
        platform->OpenDisplay(320, 240, 0, 60);
        platform->SetLogicalCanvas(320, 240);
        SetDrawingState(*platform, world.shell.DrawAlpha);
    }

    PlayContext Play() { return {*platform, world.shell, world.game}; }
};

}  // namespace zf::test
