#pragma once
// The three backdrop pictures, painted by code from fixed seeds. They sit behind play at
// full opacity, so they stay dark and calm: white sprites and texts at 80 percent must read
// clearly everywhere on them.

#include "PngEncode.h"

namespace zf::assetgen {

inline constexpr int kBackdropWidth = 320;
inline constexpr int kBackdropHeight = 240;

RgbPicture PaintStarfieldBackdrop();  // 1 "INVADERS": stars over a planet's horizon
RgbPicture PaintNebulaBackdrop();     // 2 "DELUXE INVADERS": a nebula scene
RgbPicture PaintTitleBackdrop();      // 3 "ZENTAFLORIX": the title-art landscape

}  // namespace zf::assetgen
