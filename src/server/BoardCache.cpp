#include "server/BoardCache.h"

namespace zf::server {
namespace {

// Pages asked for are few in practice; a client walking every offset is not let grow it.
constexpr std::size_t kMostPages = 1024;

}  // namespace

void BoardCache::Changed() {
    std::lock_guard lock(mutex_);
    changed_ = true;
}

std::int64_t BoardCache::Look(const std::function<std::int64_t()>& version) {
    const auto now = std::chrono::steady_clock::now();
    if (changed_ || now - looked_ >= lookEvery_) {
        const std::int64_t count = version();
        changed_ = false;
        looked_ = now;
        if (count != version_) {
            pages_.clear();
            version_ = count;
        }
    }
    return version_;
}

std::string BoardCache::Get(const std::function<std::int64_t()>& version, int rules, int limit,
                            int offset, const std::function<std::string()>& make) {
    const auto key = std::make_tuple(rules, limit, offset);
    std::int64_t seen = 0;
    {
        std::lock_guard lock(mutex_);
        seen = Look(version);
        auto found = pages_.find(key);
        if (found != pages_.end()) {
            return found->second;
        }
    }
    // Made outside the lock: readers of other pages are not held up by the query.
    std::string page = make();
    std::lock_guard lock(mutex_);
    if (seen == version_ && !changed_) {
        if (pages_.size() >= kMostPages) {
            pages_.clear();
        }
        pages_.emplace(key, page);
    }
    return page;
}

}  // namespace zf::server
