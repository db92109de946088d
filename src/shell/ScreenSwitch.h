#pragma once

#include "platform/Platform.h"
#include "shell/Shell.h"

namespace zf {

// F11 (or Alt+Enter) on any screen: the display switches between window and full screen at
// its size, as SCREEN on the options screen switches it, with the game's drawing state
// restored, and zf.cfg takes the new SCREEN at once. The picture drawn so far stays. A full
// screen left from outside the game is taken, and saved, as the window it now is.
void ScreenSwitchKey(Platform& platform, Shell& shell);
// The same switch without the save, for a replay being watched, which changes no file: true
// when SCREEN changed.
bool SwitchScreenOnKey(Platform& platform, Shell& shell);

}  // namespace zf
