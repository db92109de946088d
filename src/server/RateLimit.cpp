/*
 * Counts games per address in one-minute windows, each starting with a game rather than on the
 * clock's minute; one mutex guards them all.
 */
#include "server/RateLimit.h"

namespace zf::server {
namespace {

constexpr std::int64_t kMinute = 60;

}  // namespace

std::optional<std::int64_t> RateLimit::Count(const std::string& address, std::int64_t now) {
    std::lock_guard lock(mutex_);
    Forget(now);
    Window& window = windows_[address];
    if (now - window.start >= kMinute) {
        window = {now, 0};
    }
    if (window.count >= perMinute_) {
        // A window begun at 100 and full at 130 gives 30. Refused tries are not counted.
        return window.start + kMinute - now;
    }
    ++window.count;
    return std::nullopt;
}

void RateLimit::Forget(std::int64_t now) {
    if (now - lastSweep_ < kMinute) {
        return;
    }
    lastSweep_ = now;
    std::erase_if(windows_,
                  [now](const auto& entry) { return now - entry.second.start >= kMinute; });
}

}  // namespace zf::server
