// A recorded game file holding any bytes at all: reading never crashes, hangs or allocates
// beyond the file's size, and a file that reads, written again (in today's format), reads back
// as the same game.

#include <cstdint>
#include <cstdlib>
#include <span>

#include "replay/ReplayFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const zf::ReplayRead read = zf::ReadReplay(std::span(data, size));
    if (read.ok != read.error.empty()) {
        std::abort();
    }
    if (read.ok) {
        zf::Replay game = read.replay;
        game.header.formatVersion = zf::kReplayFormatVersion;
        const zf::ReplayRead again = zf::ReadReplay(zf::WriteReplay(game));
        if (!again.ok || !(again.replay == game)) {
            std::abort();
        }
    }
    return 0;
}
