// A request to the hall of fame holding any bytes at all: the first line is the method and
// target, the second the Authorization header, the rest the body. Every request gets an
// answer with a status HTTP knows, and only a sent game's answer waits for a verdict.

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "server/Api.h"
#include "server/Digest.h"
#include "server/SqliteStore.h"

namespace {

using namespace zf::server;

struct OpenQueue final : GameQueue {
    bool Admit() override { return true; }
    void Release() override {}
    void Wake() override {}
};

std::int64_t FixedNow() { return 1800000000; }

struct World {
    // One connection only, as the fuzzer calls from one thread: an in-memory database.
    std::unique_ptr<Store> store = MakeSqliteStore(":memory:");
    OpenQueue queue;
    RateLimit rateLimit{1 << 30};
    BoardCache board;
    Services services{*store, queue, rateLimit, board, {"/nonexistent", "none"},
                      {"/nonexistent", "none"}, &FixedNow};
    World() { store->AddPlayer("Fuzz", Sha256Hex(std::string("fuzz")), 0); }
};

std::string Line(std::string& rest) {
    const std::size_t end = rest.find('\n');
    std::string line = rest.substr(0, end);
    rest = end == std::string::npos ? "" : rest.substr(end + 1);
    return line;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static World world;
    std::string rest(reinterpret_cast<const char*>(data), size);
    const std::string first = Line(rest);
    const std::size_t space = first.find(' ');
    Request request;
    request.method = first.substr(0, space);
    request.target = space == std::string::npos ? "" : first.substr(space + 1);
    request.authorization = Line(rest);
    request.body = rest;
    request.address = "fuzz";
    const Reply reply = Handle(world.services, request);
    if (reply.response.status < 200 || reply.response.status > 599) {
        std::abort();
    }
    if (reply.awaitGame && (request.method != "POST" || reply.response.status != 202)) {
        std::abort();
    }
    if (reply.awaitGame) {
        const Response settled = Settle(world.services, *reply.awaitGame);
        if (settled.status != 202) {
            std::abort();
        }
    }
    return 0;
}
