/*
 * Grabs the canvas once and writes that one picture as both JPEG and PNG, so the two files show
 * the same frame; several F10 presses between two asks still give one screenshot.
 */
#include "shell/Screenshot.h"

#include "platform/Files.h"

namespace zf {

void TakeScreenshot(Platform& platform, const std::string& directory) {
    const Pixmap capture = platform.GrabCanvas(0, 0, 320, 240);
    platform.SaveJPEG(capture, PathInDir(directory, "screenshot.jpg"), 75);
    platform.SavePNG(capture, PathInDir(directory, "screenshot.png"), 5);
}

void ScreenshotKey(Platform& platform, const std::string& directory) {
    if (platform.KeyHit(Key::F10) > 0) {
        TakeScreenshot(platform, directory);
    }
}

}  // namespace zf
