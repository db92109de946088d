#include "play/Bunkers.h"

namespace zf {

void EatBlocksUnder(PlayContext&, const Invader&, Image) {}
void BunkerPass(PlayContext&) {}

}  // namespace zf
