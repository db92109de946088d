#pragma once
// Requests to a web server, polled like keys: StartRequest hands the request over and returns
// at once, and TakeReply, asked in any later frame, gives the reply once it has come. The
// transfer runs off the game's thread on the desktop and in the browser's own fetch on the
// page, so no frame ever waits for the network. Each request ends within its time bound:
// with the server's reply, or with a failure that says why in a sentence.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zf {

struct HttpHeader {
    std::string name;
    std::string value;
};

struct HttpRequest {
    std::string method = "GET";
    std::string url;  // http:// or https://
    std::vector<HttpHeader> headers;
    std::vector<std::uint8_t> body;
    int timeoutMs = 15000;                  // the whole request, connecting included
    std::size_t maxReplyBytes = 8u << 20u;  // a longer reply fails as too large
};

// Why a request got no reply from the server.
enum class HttpFailure {
    None,
    NoNetwork,       // no route, or the server's name cannot be looked up
    Refused,         // nothing listens there
    TimedOut,        // no whole reply within the request's bound
    BadCertificate,  // HTTPS, and the server's certificate is not trusted
    TooLarge,        // the reply is longer than the request allows
    Lost,            // the connection broke off, or anything else went wrong on the way
};

struct HttpReply {
    int status = 0;  // the HTTP status; 0 when failure says there was none
    HttpFailure failure = HttpFailure::None;
    std::string error;  // for a failure: a sentence for the player, naming no secret
    std::vector<HttpHeader> headers;
    std::vector<std::uint8_t> body;

    // The value of the first header of that name, in any letter case.
    std::optional<std::string> Header(std::string_view name) const;
};

using RequestId = std::uint64_t;

class HttpClient {
  public:
    virtual ~HttpClient() = default;
    // Never waits. Ids start at 1 and are never given twice by one client.
    virtual RequestId StartRequest(HttpRequest request) = 0;
    // The reply once it has come, handed out once; none while the request is on its way, and
    // none for an id this client did not give.
    virtual std::optional<HttpReply> TakeReply(RequestId id) = 0;
};

// The system's own client: libcurl on Linux, WinHTTP on Windows, fetch in the browser. HTTPS
// trusts the certificates the system (or the browser) trusts. Dropping it abandons the requests
// still on their way.
std::unique_ptr<HttpClient> MakeHttpClient();

}  // namespace zf
