#pragma once
// The options screen with its live preview.

#include "frontend/FrontendState.h"
#include "platform/Platform.h"
#include "shell/Shell.h"

namespace zf {

enum class OptionsResult { Stay, Leave, Controls };

// Entry from the title's OPTIONS: MenuCursor 1 and the preview's entry values.
void EnterOptions(Shell& shell, FrontendState& front);
// One frame; Leave when RETURN TO MAIN SCREEN or Escape ends the screen (that frame is
// not presented). The caller then does the options exit (save, flush, MenuCursor 2).
OptionsResult OptionsPass(Platform& platform, Shell& shell, FrontendState& front);

}  // namespace zf
