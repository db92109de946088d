#pragma once
// The display manager: the size and mode of the display onto which the 320 by 240
// logical canvas is mapped. There is one, MainScreen.

#include <cstdint>
#include <string>

#include "platform/Platform.h"

namespace zf {

// The logical canvas everything is drawn on.
inline constexpr std::int32_t kCanvasWidth = 320;
inline constexpr std::int32_t kCanvasHeight = 240;

struct Screen {
    std::int32_t SWidth = kCanvasWidth;
    std::int32_t SHeight = kCanvasHeight;
    std::int32_t DWidth = kCanvasWidth;
    std::int32_t DHeight = kCanvasHeight;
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

// Every field once, by name, for whatever reads the state as a whole (the headless runner's
// trace): a field added to the record belongs in the visitor too.
template <class Visit>
void VisitFields(const Screen& screen, Visit&& visit) {
    visit("SWidth", screen.SWidth);
    visit("SHeight", screen.SHeight);
    visit("DWidth", screen.DWidth);
    visit("DHeight", screen.DHeight);
    visit("SDepth", screen.SDepth);
    visit("RRate", screen.RRate);
    visit("Scale", screen.Scale);
    visit("ScaleCounter", screen.ScaleCounter);
}

// The display size the screen's scale gives, as the game names it: "640x480".
std::string DisplaySizeLabel(const Screen& screen);

// The scale the display starts at, and falls back to when a saved one cannot be opened:
// twice the canvas under OpenGL, the canvas itself unscaled. Inline, so that the settings
// reader needs nothing else of the display manager.
inline constexpr float StartScale(int rendererFlag) {
    return rendererFlag != 0 ? 1.0f : 2.0f;
}

// The drawing state the game keeps on every display it opens, which starts with a fresh one:
// 2-pixel lines, alpha blending at drawAlpha, and no mouse pointer over the picture.
void SetDrawingState(Platform& platform, float drawAlpha);

// The largest display the screen can show: its largest mode, or 4096 pixels a side where
// there is no screen to ask.
DisplaySize LargestDisplay(Platform& platform);

// Whether the display for the screen's scale is at least a pixel each way and no larger
// than the largest display. Only a damaged or hand-edited settings file gives one that is not.
bool ScaleFits(const Screen& screen, DisplaySize largest);

}  // namespace zf
