#pragma once
// Handles of every built-in image and sound, loaded once at start-up and kept for the run.

#include <array>

#include "platform/Platform.h"

namespace zf {

struct Assets {
    Image base, baseb, basec, shot;
    Image invader1, invader2, invader3;     // style 1: 10, 30 and 20 points
    Image invader1b, invader2b, invader3b;  // style 2
    Image invader1c, invader2c, invader3c;  // style 3
    std::array<Image, 3> backdrops;         // backdrop pictures 1 to 3
    Image block, ufo;
    Sound shoot, invshot, boom, bonuslife;
    std::array<Sound, 4> beats;  // the four march notes, in playing order
    Sound ufoSound, ufoshot;
    Image icon;  // the window's
};

// Registers the built-in files with the platform, in catalogue order.
void RegisterBuiltinFiles(Platform& platform);
// Loads every image, then every sound, in catalogue order with their flags; the window's
// icon last.
Assets LoadAssets(Platform& platform);

}  // namespace zf
