#pragma once
// What every system's client makes of a transfer's outcome: the reply's headers as the
// server sent them, and a failure with the sentence that explains it.

#include <string>
#include <string_view>
#include <vector>

#include "platform/Network.h"

namespace zf {

// The headers of a block of "Name: value" lines (CR LF or LF); the status line and anything
// without a colon are skipped.
std::vector<HttpHeader> ParseHeaderBlock(std::string_view block);

// A reply with no status: the failure, and a sentence about it that names the server's host
// (never the whole address, which could carry more than a host) and adds detail, when the
// system gave any.
HttpReply FailedReply(HttpFailure failure, const std::string& url, const std::string& detail,
                      int timeoutMs);

}  // namespace zf
