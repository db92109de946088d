#pragma once
// A headless world with the title and options screens' variables beside the shell's.

#include "frontend/FrontendState.h"
#include "support/HeadlessWorld.h"

namespace zf::test {

struct ScreenVariables {
    Shell shell;
    FrontendState front;
};

using HeadlessScreens = HeadlessWorldOf<ScreenVariables>;

}  // namespace zf::test
