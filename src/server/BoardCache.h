#pragma once
// The board's answers as they were last written, kept until the store's board changes: a
// board read costs one look at the change count, not a query.

#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <tuple>

namespace zf::server {

class BoardCache {
  public:
    // The answer kept for this page of the board at version, or make's, kept from now on.
    std::string Get(std::int64_t version, int rules, int limit, int offset,
                    const std::function<std::string()>& make);

  private:
    std::mutex mutex_;
    std::int64_t version_ = -1;
    std::map<std::tuple<int, int, int>, std::string> pages_;
};

}  // namespace zf::server
