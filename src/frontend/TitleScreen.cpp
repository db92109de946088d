#include "frontend/TitleScreen.h"

namespace zf {

void ResetTitle(Platform&, Shell&, FrontendState&) {}
int TitlePass(Platform& platform, Shell&, FrontendState&, int) {
    platform.FlipFrame();
    return 0;
}

}  // namespace zf
