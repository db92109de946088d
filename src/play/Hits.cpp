#include "play/Hits.h"

namespace zf {

void HitTest(PlayContext&, Invader&, Image, int) {}
Visit FadeStep(PlayContext&, Invader&) { return Visit::Keep; }

}  // namespace zf
