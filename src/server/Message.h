#pragma once
// A request as the API sees it and the answer it gives: plain values, so that routing and
// every answer are tested without a socket.

#include <string>
#include <utility>
#include <vector>

namespace zf::server {

struct Request {
    std::string method;         // "GET", "POST", ...
    std::string target;         // the path and query as sent, still percent-encoded
    std::string authorization;  // the Authorization header, empty when there is none
    std::string body;           // as sent, bytes and all
    std::string address;        // who sent it: the rate limit's key, kept no longer than it
};

struct Response {
    int status = 200;
    std::string contentType;
    std::string body;
    std::vector<std::pair<std::string, std::string>> headers;
};

}  // namespace zf::server
