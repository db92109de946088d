#include "replay/StateHash.h"

#include <vector>

#include "replay/ReplayFile.h"

namespace zf {

namespace {

// FNV-1a over 32-bit words: every field is one, so the hash is the same on every system.
class StateHasher {
  public:
    void operator()(const char*, int value) { Mix(static_cast<std::uint32_t>(value)); }
    void operator()(const char*, float value) { Mix(AnswerBits(value)); }
    void operator()(const char*, Channel) {}
    template <class T>
    void operator()(const char*, const std::vector<T>& list) {
        Mix(static_cast<std::uint32_t>(list.size()));
        for (const T& record : list) {
            VisitFields(record, *this);
        }
    }

    std::uint32_t Hash() const { return hash_; }

  private:
    void Mix(std::uint32_t word) {
        for (int shift = 0; shift < 32; shift += 8) {
            hash_ = (hash_ ^ ((word >> shift) & 0xFFu)) * 16777619u;
        }
    }

    std::uint32_t hash_ = 2166136261u;
};

}  // namespace

std::uint32_t StateHash(const GameState& game) {
    StateHasher hasher;
    VisitFields(game, hasher);
    return hasher.Hash();
}

}  // namespace zf
