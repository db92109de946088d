#pragma once
// HTTP/1.1 over Boost.Beast: asynchronous, so a slow or idle client holds no thread. Every
// connection has a deadline for each request it reads and each answer it is sent; headers
// are bounded (431) and a body is measured against the largest replay before it is read
// (413). What a request means is the API's business (Api.h).

#include <chrono>
#include <functional>
#include <string>

#include "server/Api.h"
#include "server/VerifierPool.h"

namespace zf::server {

struct HttpSettings {
    std::string address = "127.0.0.1";
    unsigned short port = 8000;  // 0: any free port
    int ioThreads = 2;
    std::chrono::milliseconds timeout{10000};     // to read one request, or send one answer
    std::chrono::milliseconds verdictWait{2000};  // a sent game's answer waits this long for
                                                  // its verdict before it says 202
    bool behindProxy = false;  // the sender's address is the proxy's X-Real-IP header
};

// Serves until SIGINT or SIGTERM. ready hears the address it listens on, once it does.
// Throws std::runtime_error with a sentence when it cannot listen.
void Serve(Services& services, VerifierPool& pool, const HttpSettings& settings,
           const std::function<void(const std::string&)>& ready);

}  // namespace zf::server
