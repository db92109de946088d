#pragma once
// The display manager: the size and mode of the display onto which the 320 by 240
// logical canvas is mapped. There is one, MainScreen.

#include <cstdint>

#include "platform/Platform.h"

namespace zf {

struct Screen {
    std::int32_t SWidth = 320;
    std::int32_t SHeight = 240;
    std::int32_t DWidth = 320;
    std::int32_t DHeight = 240;
    std::int32_t SDepth = 16;  // 0 window, otherwise full screen with that colour depth
    std::int32_t RRate = 60;
    float Scale = 1.0f;
    std::int32_t ScaleCounter = 0;

    // rendererFlag: 0 OpenGL (canvas scaled onto the display), 1 unscaled.
    int Initialise(Platform& platform, int rendererFlag);
    int ChangeResolution(Platform& platform, int rendererFlag, int n);
    int ToggleWindowed(Platform& platform, int rendererFlag);
    int DisplayScale(Platform& platform);
    static int ChangeDisplayResolution(Platform& platform, int rendererFlag, int sw, int sh, int dw,
                                       int dh, int depth, int hz);
};

// The largest display the screen can show: its largest mode, or 4096 pixels a side where
// there is no screen to ask.
DisplaySize LargestDisplay(Platform& platform);

// Whether the display for the screen's scale is at least a pixel each way and no larger
// than the largest display. Only a damaged or hand-edited settings file gives one that is not.
bool ScaleFits(const Screen& screen, DisplaySize largest);

}  // namespace zf
