// Writes COUNT copies of a recorded game, each played a second after the one before: the
// same play, other bytes, as the hall of fame takes a file it already has as sent again.
//
// usage: bench-copy-games GAME COUNT OUTDIR     writes OUTDIR/0.zfr to OUTDIR/COUNT-1.zfr

#include <cstdio>
#include <cstdlib>
#include <string>

#include "replay/ReplayFile.h"

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fputs("usage: bench-copy-games GAME COUNT OUTDIR\n", stderr);
        return 2;
    }
    const zf::ReplayRead read = zf::ReadReplayFile(argv[1]);
    if (!read.ok) {
        std::fprintf(stderr, "bench-copy-games: %s\n", read.error.c_str());
        return 1;
    }
    const long count = std::strtol(argv[2], nullptr, 10);
    zf::Replay copy = read.replay;
    for (long i = 0; i < count; ++i) {
        copy.header.startTime = read.replay.header.startTime + i;
        const std::string path = std::string(argv[3]) + "/" + std::to_string(i) + ".zfr";
        if (!zf::SaveReplay(path, copy)) {
            std::fprintf(stderr, "bench-copy-games: could not write %s\n", path.c_str());
            return 1;
        }
    }
    return 0;
}
