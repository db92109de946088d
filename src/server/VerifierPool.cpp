#include "server/VerifierPool.h"

#include <algorithm>
#include <chrono>
#include <cstdio>

#ifdef __linux__
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>
#endif

#include "replay/ReplayVerifier.h"
#include "server/GameJudge.h"

namespace zf::server {
namespace {

// How often an idle verifier looks for games nobody woke it for: another process's, or one
// whose lease ran out.
constexpr auto kIdleLook = std::chrono::seconds(1);
// Half way down the nice scale: the requests come first, and verifying still gets most of a
// core that answers only a steady stream of board reads.
constexpr int kVerifierNice = 10;
constexpr std::size_t kMostRecent = 4096;

// A verifier gives way to the threads that answer requests: a board read waits for no game
// being played, and verifying takes what the requests leave of the cores. Linux keeps a nice
// value per thread; elsewhere this changes nothing.
void YieldToRequests() {
#ifdef __linux__
    setpriority(PRIO_PROCESS, static_cast<id_t>(syscall(SYS_gettid)), kVerifierNice);
#endif
}

std::int64_t Now() {
    return std::chrono::duration_cast<std::chrono::seconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

}  // namespace

VerifierPool::VerifierPool(Store& store, PoolSettings settings)
    : store_(store), settings_(std::move(settings)) {
    for (int i = 0; i < std::max(1, settings_.threads); ++i) {
        threads_.emplace_back([this, i] { Run(i); });
    }
}

VerifierPool::~VerifierPool() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    for (std::thread& thread : threads_) {
        thread.join();
    }
}

bool VerifierPool::Admit() {
    std::lock_guard lock(mutex_);
    if (waiting_ >= settings_.mostWaiting) {
        return false;
    }
    ++waiting_;
    return true;
}

void VerifierPool::Release() {
    std::lock_guard lock(mutex_);
    waiting_ = std::max(0, waiting_ - 1);
}

void VerifierPool::Wake() {
    {
        std::lock_guard lock(mutex_);
        ++wakes_;
    }
    wake_.notify_one();
}

void VerifierPool::WhenSettled(std::int64_t id, std::function<void()> settled) {
    {
        std::lock_guard lock(mutex_);
        if (std::find(recent_.begin(), recent_.end(), id) == recent_.end()) {
            listeners_[id].push_back(std::move(settled));
            return;
        }
    }
    settled();
}

void VerifierPool::Settled(std::int64_t id) {
    std::vector<std::function<void()>> listeners;
    {
        std::lock_guard lock(mutex_);
        waiting_ = std::max(0, waiting_ - 1);
        auto found = listeners_.find(id);
        if (found != listeners_.end()) {
            listeners = std::move(found->second);
            listeners_.erase(found);
        }
        recent_.push_back(id);
        if (recent_.size() > kMostRecent) {
            recent_.pop_front();
        }
    }
    for (auto& listener : listeners) {
        listener();
    }
}

void VerifierPool::Run(int index) {
    YieldToRequests();
    ReplayVerifier verifier;
    const std::string owner = settings_.owner + "/" + std::to_string(index);
    for (;;) {
        {
            std::lock_guard lock(mutex_);
            if (stopping_) {
                return;
            }
        }
        std::optional<PendingGame> game;
        try {
            const std::int64_t now = Now();
            game = store_.TakePending(owner, now, now + settings_.lease);
        } catch (const StoreError& e) {
            std::fprintf(stderr, "zentaflorix-server: cannot take a game: %s\n", e.what());
        }
        if (!game) {
            std::unique_lock lock(mutex_);
            // Nothing pending in the store: nothing admitted here is waiting any more.
            waiting_ = 0;
            wake_.wait_for(lock, kIdleLook, [this] { return stopping_ || wakes_ > 0; });
            wakes_ = std::max(0, wakes_ - 1);
            continue;
        }
        const GameOutcome outcome = Judge(verifier, game->bytes);
        try {
            store_.FinishGame(game->id, outcome);
        } catch (const StoreError& e) {
            // The lease runs out and the game is taken again.
            std::fprintf(stderr, "zentaflorix-server: cannot keep the verdict on game %lld: %s\n",
                         static_cast<long long>(game->id), e.what());
            continue;
        }
        if (settings_.judged) {
            settings_.judged();
        }
        Settled(game->id);
    }
}

}  // namespace zf::server
