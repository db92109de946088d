/*
 * Hands out request ids counting up from 1 and holds each reply under its id until it is taken,
 * once; one mutex guards both the counter and the map.
 */
#include "platform/network/ReplyBox.h"

#include <utility>

namespace zf {

RequestId ReplyBox::NextId() {
    std::lock_guard lock(mutex_);
    return ++last_;
}

void ReplyBox::Put(RequestId id, HttpReply reply) {
    std::lock_guard lock(mutex_);
    replies_.insert_or_assign(id, std::move(reply));
}

std::optional<HttpReply> ReplyBox::Take(RequestId id) {
    std::lock_guard lock(mutex_);
    auto found = replies_.find(id);
    if (found == replies_.end()) {
        return std::nullopt;
    }
    HttpReply reply = std::move(found->second);
    replies_.erase(found);
    return reply;
}

}  // namespace zf
