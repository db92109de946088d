#include "frontend/OptionsScreen.h"

namespace zf {

void EnterOptions(Shell&, FrontendState&) {}
OptionsResult OptionsPass(Platform&, Shell&, FrontendState&) { return OptionsResult::Leave; }

}  // namespace zf
