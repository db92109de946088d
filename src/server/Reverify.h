#pragma once
// Plays every verified game of the store again with this build: a change of play that forgot
// to raise the rules version shows as games that no longer verify, or no longer give the
// figures they are listed with.

#include <cstdio>

#include "server/Store.h"

namespace zf::server {

struct ReverifyCount {
    int played = 0;
    int failed = 0;
};

// Names each game that fails on out, one line each.
ReverifyCount Reverify(Store& store, std::FILE* out);

}  // namespace zf::server
