#pragma once
// The lines of the options screen and the marker beside the selected one.

#include <string>

#include "platform/Platform.h"
#include "shell/Shell.h"

namespace zf {

// The line numbers are the MenuCursor values; there are no lines 7 and 8, so that the
// marker of the last line lands at y 160.
inline constexpr int kResolutionLine = 1;
inline constexpr int kScreenLine = 2;
inline constexpr int kStyleLine = 3;
inline constexpr int kBackdropLine = 4;
inline constexpr int kColourLine = 5;
inline constexpr int kBunkersLine = 6;
inline constexpr int kReturnLine = 9;

// The text of one line with the current value, e.g. "BUNKERS   : 4".
std::string OptionsLineText(const Shell& shell, int line);

// The seven lines in white, the selected one at DrawAlpha and the others faint, then the
// "*" marker at y 70 + 10 x MenuCursor.
void DrawOptionsLines(Platform& platform, const Shell& shell);

}  // namespace zf
