#pragma once
// The replies that have come and wait to be taken, and the ids handed out: what every system's
// client shares. The transfer thread puts, the game's thread takes.

#include <map>
#include <mutex>
#include <optional>

#include "platform/Network.h"

namespace zf {

class ReplyBox {
  public:
    RequestId NextId();
    void Put(RequestId id, HttpReply reply);
    std::optional<HttpReply> Take(RequestId id);

  private:
    std::mutex mutex_;
    RequestId last_ = 0;
    std::map<RequestId, HttpReply> replies_;
};

}  // namespace zf
