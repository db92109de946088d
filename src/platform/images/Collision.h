#pragma once
// Pixel-exact collision of two frame masks at integer positions.

#include "platform/images/ImageStore.h"

namespace zf {

bool MasksCollide(const FrameMask& a, int xA, int yA, const FrameMask& b, int xB, int yB);

}  // namespace zf
