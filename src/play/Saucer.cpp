#include "play/Saucer.h"

namespace zf {

void PointsTextStep(PlayContext&) {}
void SaucerStep(PlayContext&) {}

}  // namespace zf
