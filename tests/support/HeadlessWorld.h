#pragma once
// A headless platform with every built-in file loaded and the drawing state the game sets
// at start-up: the ground on which the screen and play tests run. Its State holds the
// variables the layer under test works on, the shell's at least; HeadlessWorld has only
// those, HeadlessPlay.h and HeadlessScreens.h add the game's and the screens'.

#include <cstdint>
#include <memory>

#include "platform/PlatformFactory.h"
#include "shell/Assets.h"
#include "shell/Screen.h"
#include "shell/Shell.h"

namespace zf::test {

template <typename State>
struct HeadlessWorldOf {
    std::unique_ptr<HeadlessPlatform> platform;
    State world;

    explicit HeadlessWorldOf(std::uint32_t seed = 1)
        : platform(MakeHeadlessPlatform(seed, kCanvasWidth, kCanvasHeight)) {
        RegisterBuiltinFiles(*platform);
        world.shell.assets = LoadAssets(*platform);
        platform->OpenDisplay(320, 240, 0, 60);
        platform->SetLogicalCanvas(320, 240);
        SetDrawingState(*platform, world.shell.DrawAlpha);
    }
};

struct ShellVariables {
    Shell shell;
};

using HeadlessWorld = HeadlessWorldOf<ShellVariables>;

}  // namespace zf::test
