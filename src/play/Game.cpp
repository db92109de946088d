#include "play/Game.h"

namespace zf {

void RunGame(PlayContext&) {}

}  // namespace zf
