#pragma once
// What a run of the headless runner reads of the picture: the canvas when its script presses
// a key or pad button of the Screenshot action (F10 unless zf.keys moved it; the screenshot
// step reads it), and the presented pictures of the --png-at frames.

#include <vector>

#include "InputScript.h"
#include "platform/PlatformFactory.h"

namespace zf {

PictureReads PictureReadsOf(const InputScript& script, std::vector<long> pngAt,
                            const Controls& controls = DefaultControls());

}  // namespace zf
