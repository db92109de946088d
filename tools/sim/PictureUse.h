#pragma once
// What a run of the headless runner reads of the picture: the canvas when its script presses
// F10 (the screenshot step reads it), and the presented pictures of the --png-at frames.

#include <vector>

#include "InputScript.h"
#include "platform/PlatformFactory.h"

namespace zf {

PictureReads PictureReadsOf(const InputScript& script, std::vector<long> pngAt);

}  // namespace zf
