#include "server/BoardCache.h"

namespace zf::server {
namespace {

// Pages asked for are few in practice; a client walking every offset is not let grow it.
constexpr std::size_t kMostPages = 1024;

}  // namespace

std::string BoardCache::Get(std::int64_t version, int rules, int limit, int offset,
                            const std::function<std::string()>& make) {
    const auto key = std::make_tuple(rules, limit, offset);
    {
        std::lock_guard lock(mutex_);
        if (version != version_) {
            pages_.clear();
            version_ = version;
        }
        auto found = pages_.find(key);
        if (found != pages_.end()) {
            return found->second;
        }
    }
    // Made outside the lock: readers of other pages are not held up by the query.
    std::string page = make();
    std::lock_guard lock(mutex_);
    if (version == version_) {
        if (pages_.size() >= kMostPages) {
            pages_.clear();
        }
        pages_.emplace(key, page);
    }
    return page;
}

}  // namespace zf::server
