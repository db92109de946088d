#pragma once
// The threads that play sent games again, apart from the threads that serve requests. Each
// keeps a verifier of its own and takes games from the store under a lease, so a game whose
// verifier died is taken up again once the lease runs out, here or in another process
// sharing the store.

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "server/GameQueue.h"
#include "server/Store.h"

namespace zf::server {

struct PoolSettings {
    int threads = 1;
    int mostWaiting = 64;     // games admitted and not yet judged; more gets 503
    std::int64_t lease = 60;  // seconds a verifier holds a game it took
    std::string owner;        // names this process in the leases it takes
    // Called on a verifier's thread after each verdict is kept, before its sender hears.
    std::function<void()> judged;
};

class VerifierPool final : public GameQueue {
  public:
    VerifierPool(Store& store, PoolSettings settings);
    // Lets each verifier finish the game in hand, then stops them.
    ~VerifierPool() override;
    VerifierPool(const VerifierPool&) = delete;
    VerifierPool& operator=(const VerifierPool&) = delete;

    bool Admit() override;
    void Release() override;
    void Wake() override;

    // Calls settled, on a verifier's thread or at once, when game id has been judged here;
    // not at all when another process judges it or it was judged long before.
    void WhenSettled(std::int64_t id, std::function<void()> settled);

  private:
    void Run(int index);
    void Settled(std::int64_t id);

    Store& store_;
    PoolSettings settings_;
    std::mutex mutex_;
    std::condition_variable wake_;
    bool stopping_ = false;
    int waiting_ = 0;
    int wakes_ = 0;
    std::map<std::int64_t, std::vector<std::function<void()>>> listeners_;
    std::deque<std::int64_t> recent_;  // games judged lately, for a listener that comes late
    std::vector<std::thread> threads_;
};

}  // namespace zf::server
