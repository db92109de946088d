#include "shell/Screenshot.h"

namespace zf {

void TakeScreenshot(Platform& platform) {
    const Pixmap capture = platform.GrabCanvas(0, 0, 320, 240);
    platform.SaveJPEG(capture, "screenshot.jpg", 75);
    platform.SavePNG(capture, "screenshot.png", 5);
}

}  // namespace zf
