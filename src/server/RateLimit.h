#pragma once
// How many games each address may send a minute. An address is kept only for the minute its
// count runs, in memory.

#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <string>

namespace zf::server {

class RateLimit {
  public:
    explicit RateLimit(int perMinute) : perMinute_(perMinute) {}
    // Counts one more from address at now (seconds); the seconds to wait when it has sent
    // its number this minute, none when it may go on.
    std::optional<std::int64_t> Count(const std::string& address, std::int64_t now);

  private:
    struct Window {
        std::int64_t start = 0;
        int count = 0;
    };
    void Forget(std::int64_t now);

    int perMinute_;
    std::mutex mutex_;
    std::map<std::string, Window> windows_;
    std::int64_t lastSweep_ = 0;
};

}  // namespace zf::server
