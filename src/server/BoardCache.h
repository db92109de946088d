#pragma once
// The board's answers as they were last written, kept until the store's board changes. The
// store's change count is looked at after every change made here, and otherwise at most once
// in a while: a board read costs no query, and a change made by another process sharing the
// store shows within that while.

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <tuple>

namespace zf::server {

class BoardCache {
  public:
    explicit BoardCache(std::chrono::milliseconds lookEvery = std::chrono::milliseconds(50))
        : lookEvery_(lookEvery) {}

    // A change of the board made here: the next Get looks at the count.
    void Changed();

    // The answer kept for this page of the board, or make's, kept from now on. version gives
    // the store's change count.
    std::string Get(const std::function<std::int64_t()>& version, int rules, int limit, int offset,
                    const std::function<std::string()>& make);

  private:
    // The change count, looked at again when it is due; clears the pages when it moved.
    std::int64_t Look(const std::function<std::int64_t()>& version);

    const std::chrono::milliseconds lookEvery_;
    std::mutex mutex_;
    bool changed_ = true;
    std::chrono::steady_clock::time_point looked_;
    std::int64_t version_ = -1;
    std::map<std::tuple<int, int, int>, std::string> pages_;
};

}  // namespace zf::server
