#pragma once
// What the API asks of the verifiers: room in the queue for a game, and a word that one is
// waiting. The verifier pool is one; a test or the fuzzer may give another.

#include <cstdint>

namespace zf::server {

class GameQueue {
  public:
    virtual ~GameQueue() = default;
    // Room for one more game; false when the queue is full.
    virtual bool Admit() = 0;
    // The admitted game was not added after all (the same file was there already).
    virtual void Release() = 0;
    // A game was added: a verifier should take it.
    virtual void Wake() = 0;
};

}  // namespace zf::server
