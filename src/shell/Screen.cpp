/*
 * Works out the display size from the canvas and scale, and reopens the display whenever the scale
 * or the window mode changes. A change of scale goes through ComputeDisplaySize before Reopen,
 * because Reopen passes on the stored DWidth and DHeight as they stand. The label and the fit test
 * work from Scale itself, so they do not depend on those two fields being up to date.
 */
#include "shell/Screen.h"

#include <cmath>

#include "shell/Saturate.h"

namespace zf {

namespace {

// The display size for the current scale, in single precision: 320 x 3.2 lies a hair above
// 1024 and truncates to it.
void ComputeDisplaySize(Screen& screen) {
    screen.DWidth = TruncateToInt32(static_cast<float>(screen.SWidth) * screen.Scale);
    screen.DHeight = TruncateToInt32(static_cast<float>(screen.SHeight) * screen.Scale);
}

// Only the pointer is hidden again here; line width, blending and alpha on the new display are
// left to SetDrawingState.
int Reopen(Platform& platform, int rendererFlag, const Screen& screen) {
    Screen::ChangeDisplayResolution(platform, rendererFlag, screen.SWidth, screen.SHeight,
                                    screen.DWidth, screen.DHeight, screen.SDepth, screen.RRate);
    platform.HideMouse();
    return 0;
}

}  // namespace

int Screen::Initialise(Platform& platform, int rendererFlag) {
    ComputeDisplaySize(*this);
    return Reopen(platform, rendererFlag, *this);
}

int Screen::ChangeResolution(Platform& platform, int rendererFlag, int n) {
    if (rendererFlag != 0) {
        return 0;
    }
    // A positive n sets the scale directly, anything else steps it by one. From 2 the step gives
    // 3, which becomes 2.5; from 2.5 it gives 3.5, which becomes 3.2. An n of 3 therefore also
    // ends as 2.5.
    Scale = n > 0 ? static_cast<float>(n) : Scale + 1.0f;
    // Exact single-precision tests, each on what the previous one left: 3.2f + 1 rounds to
    // 4.2f, which closes the cycle 1, 2, 2.5, 3.2.
    if (Scale == 3.0f) {
        Scale = 2.5f;
    }
    if (Scale == 3.5f) {
        Scale = 3.2f;
    }
    if (Scale == 4.2f) {
        Scale = 1.0f;
    }
    // Restarts the count that DisplayScale advances: from 1 it is back at 0 on the 59th call.
    ScaleCounter = 1;
    ComputeDisplaySize(*this);
    return Reopen(platform, rendererFlag, *this);
}

int Screen::ToggleWindowed(Platform& platform, int rendererFlag) {
    // Any depth other than 16, not just 0, turns into 16. DWidth and DHeight are kept, so the
    // display reopens at the same size.
    SDepth = SDepth == 16 ? 0 : 16;
    return Reopen(platform, rendererFlag, *this);
}

int Screen::DisplayScale(Platform& platform) {
    ScaleCounter = ScaleCounter + 1;
    if (ScaleCounter == 60) {
        ScaleCounter = 0;
    }
    const std::string label = DisplaySizeLabel(*this);
    // Right-aligned with a margin of 10: a label 56 wide starts at 320 - 56 - 10 = 254.
    platform.DrawText(label, static_cast<float>(SWidth - platform.TextWidth(label) - 10), 10.0f);
    return 0;
}

DisplaySize LargestDisplay(Platform& platform) {
    constexpr int kLargestUnknownSide = 4096;
    return platform.LargestDisplayMode().value_or(
        DisplaySize{kLargestUnknownSide, kLargestUnknownSide});
}

bool ScaleFits(const Screen& screen, DisplaySize largest) {
    const float width = static_cast<float>(screen.SWidth) * screen.Scale;
    const float height = static_cast<float>(screen.SHeight) * screen.Scale;
    // The lower bound is tested before truncation and the upper one after it. With a largest
    // display of 1920 by 1080, scale 4.5 gives 1440 by 1080 and fits, while 4.6 gives a height of
    // 1104 and does not. A huge finite scale saturates in TruncateToInt32 and so fails as too
    // large.
    return std::isfinite(screen.Scale) && width >= 1.0f && height >= 1.0f &&
           TruncateToInt32(width) <= largest.width && TruncateToInt32(height) <= largest.height;
}

std::string DisplaySizeLabel(const Screen& screen) {
    return std::to_string(TruncateToInt32(static_cast<float>(screen.SWidth) * screen.Scale)) + "x" +
           std::to_string(TruncateToInt32(static_cast<float>(screen.SHeight) * screen.Scale));
}

void SetDrawingState(Platform& platform, float drawAlpha) {
    platform.SetLineWidth(2);
    platform.SetBlendAlpha();
    platform.SetAlpha(drawAlpha);
    platform.HideMouse();
}

int Screen::ChangeDisplayResolution(Platform& platform, int rendererFlag, int sw, int sh, int dw,
                                    int dh, int depth, int hz) {
    platform.CloseDisplay();
    platform.OpenDisplay(dw, dh, depth, hz);
    // Unscaled renderer: the logical canvas is the display's own pixel grid.
    if (rendererFlag == 0) {
        platform.SetLogicalCanvas(sw, sh);
    }
    return 0;
}

}  // namespace zf
