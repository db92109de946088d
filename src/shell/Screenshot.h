#pragma once

#include <string>

#include "platform/Platform.h"

namespace zf {

// F10: the top-left 320 by 240 device pixels of the picture, as screenshot.jpg
// (quality 75) and screenshot.png (level 5) in the directory. Failures are ignored.
void TakeScreenshot(Platform& platform, const std::string& directory);

// The screenshot key: one screenshot when F10 was pressed since it was last asked. Each
// screen asks at its own point of the frame.
void ScreenshotKey(Platform& platform, const std::string& directory);

}  // namespace zf
