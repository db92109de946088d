#pragma once
// The hall of fame's routes: a request in, an answer out, with no socket in sight. A sent
// game's answer may wait for its verdict: the reply then names the game, and whoever holds
// the connection asks Settle for the answer once the verdict is in or the wait is over.

#include <cstdint>
#include <optional>

#include "server/BoardCache.h"
#include "server/GameQueue.h"
#include "server/Message.h"
#include "server/RateLimit.h"
#include "server/StaticFiles.h"
#include "server/Store.h"

namespace zf::server {

struct Services {
    Store& store;
    GameQueue& queue;
    RateLimit& rateLimit;
    BoardCache& board;
    StaticFolder web;       // the game's page, at /
    StaticFolder page;      // the hall of fame's page, at /hall/
    std::int64_t (*now)();  // seconds since 1970 UTC
};

struct Reply {
    Response response;
    std::optional<std::int64_t> awaitGame;  // the answer waits for this game's verdict
};

Reply Handle(Services& services, const Request& request);
// The answer to the sender of game id as it stands now: 201 verified, 422 refused, 202
// pending.
Response Settle(Services& services, std::int64_t id);

}  // namespace zf::server
