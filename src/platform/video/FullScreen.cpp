/*
 * Chooses a display mode, places a picture on an output and words the notes about both. Nothing
 * here calls SDL: modes arrive as a list and results go back as values. DesktopNote takes its size
 * from the same FitPicture that WindowPresenter draws with.
 */
#include "platform/video/FullScreen.h"

#include <cstdlib>

namespace zf {

namespace {

std::string Size(int width, int height) {
    return std::to_string(width) + "x" + std::to_string(height);
}

std::string Refresh(int refreshHz) {
    return refreshHz > 0 ? std::to_string(refreshHz) + " Hz" : "an unknown refresh rate";
}

}  // namespace

std::optional<SDL_DisplayMode> ExactMode(const std::vector<SDL_DisplayMode>& modes, int width,
                                         int height, int refreshHz) {
    std::optional<SDL_DisplayMode> unknownRefresh;
    for (const SDL_DisplayMode& mode : modes) {
        if (mode.w != width || mode.h != height) {
            continue;
        }
        // The first match in list order wins; at 60 Hz asked, 59 and 61 pass too.
        if (std::abs(mode.refresh_rate - refreshHz) <= 1) {
            return mode;
        }
        // Only remembered, since a later mode in the list may still match the refresh rate.
        if (mode.refresh_rate == 0 && !unknownRefresh) {
            unknownRefresh = mode;
        }
    }
    return unknownRefresh;
}

SDL_Rect FitPicture(int pictureWidth, int pictureHeight, int outputWidth, int outputHeight) {
    // Compared in 64 bits: which side limits the picture, and the other side rounded once.
    const long long across = static_cast<long long>(outputWidth) * pictureHeight;
    const long long down = static_cast<long long>(outputHeight) * pictureWidth;
    int width = outputWidth;
    int height = outputHeight;
    // The output is wider in shape than the picture, so its height limits. For 640x480 on
    // 1920x1080, across is 921600 and down 691200: the width becomes 1440, with 240 columns left
    // on either side. Adding half the divisor rounds to nearest.
    if (across > down) {
        width = static_cast<int>((down + pictureHeight / 2) / pictureHeight);
    } else if (across < down) {
        height = static_cast<int>((across + pictureWidth / 2) / pictureWidth);
    }
    return SDL_Rect{(outputWidth - width) / 2, (outputHeight - height) / 2, width, height};
}

std::string ExactModeNote(const SDL_DisplayMode& mode) {
    return "zentaflorix: full screen in the display's " + Size(mode.w, mode.h) + " mode at " +
           Refresh(mode.refresh_rate);
}

std::string DesktopNote(const std::string& why, int width, int height,
                        const SDL_DisplayMode& desktop) {
    const SDL_Rect fit = FitPicture(width, height, desktop.w, desktop.h);
    // A fit smaller than the desktop in either direction leaves bars.
    const bool bars = fit.w != desktop.w || fit.h != desktop.h;
    return "zentaflorix: " + why + "; full screen on the desktop's " + Size(desktop.w, desktop.h) +
           " at " + Refresh(desktop.refresh_rate) + ", the picture scaled to " +
           Size(fit.w, fit.h) + (bars ? " between black bars" : "");
}

}  // namespace zf
