#pragma once
// A headless world with the game's variables beside the shell's, and the play context over
// them.

#include "play/GameState.h"
#include "play/PlayContext.h"
#include "support/HeadlessWorld.h"

namespace zf::test {

struct PlayVariables {
    Shell shell;
    GameState game;
};

struct HeadlessPlay : HeadlessWorldOf<PlayVariables> {
    using HeadlessWorldOf::HeadlessWorldOf;

    PlayContext Play() { return {*platform, world.shell, world.game}; }
};

}  // namespace zf::test
