#pragma once
// Full screen that keeps the picture's shape: the display's own mode of exactly the asked
// size at 60 Hz when it has one; otherwise the desktop's full screen, with the picture
// scaled to fit and centred between black bars, never stretched.

#include <SDL.h>

#include <optional>
#include <string>
#include <vector>

namespace zf {

// The mode of `modes` that is width by height at refreshHz (within 1 Hz), or, when none
// is, one of that size whose refresh rate SDL cannot tell (0).
std::optional<SDL_DisplayMode> ExactMode(const std::vector<SDL_DisplayMode>& modes, int width,
                                         int height, int refreshHz);

// The largest rectangle of the picture's shape inside the output, centred on it.
SDL_Rect FitPicture(int pictureWidth, int pictureHeight, int outputWidth, int outputHeight);

// The line that says which full screen is used: the exact mode, or the desktop's, saying
// `why` the exact mode is not.
std::string ExactModeNote(const SDL_DisplayMode& mode);
std::string DesktopNote(const std::string& why, int width, int height,
                        const SDL_DisplayMode& desktop);

}  // namespace zf
