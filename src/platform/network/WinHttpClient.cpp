// Windows: WinHTTP, the system's own client, so the game brings no TLS library of its own and
// HTTPS trusts what Windows trusts. Each request runs its blocking calls on a thread of its
// own, which owns everything it uses: a dropped client leaves a request on its way to end at
// its bound, and the game closes without waiting for it.

#include <windows.h>
#include <winhttp.h>

#include <chrono>
#include <memory>
#include <string>
#include <system_error>
#include <thread>
#include <utility>

#include "platform/Network.h"
#include "platform/network/Replies.h"
#include "platform/network/ReplyBox.h"
#include "platform/system/WideText.h"

namespace zf {
namespace {

// Owns one WinHTTP handle and closes it on scope exit, so each early return in Perform cleans up.
// Null stands for a failed open and is not closed; copying is deleted because two owners would
// close the same handle twice.
struct Handle {
    HINTERNET handle = nullptr;
    explicit Handle(HINTERNET opened) : handle(opened) {}
    ~Handle() {
        if (handle != nullptr) {
            WinHttpCloseHandle(handle);
        }
    }
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;
    explicit operator bool() const { return handle != nullptr; }
};

// Sorts a system error code into the kinds the game tells apart; a code not listed counts as Lost.
HttpFailure FailureOf(DWORD error) {
    switch (error) {
        case ERROR_WINHTTP_NAME_NOT_RESOLVED:
            return HttpFailure::NoNetwork;
        // Wine hands on the socket's own errors where Windows has WinHTTP's.
        case ERROR_WINHTTP_CANNOT_CONNECT:
        case WSAECONNREFUSED:
            return HttpFailure::Refused;
        case ERROR_WINHTTP_TIMEOUT:
        case WSAETIMEDOUT:
            return HttpFailure::TimedOut;
        case ERROR_WINHTTP_SECURE_FAILURE:
        case ERROR_WINHTTP_SECURE_INVALID_CA:
        case ERROR_WINHTTP_SECURE_INVALID_CERT:
        case ERROR_WINHTTP_SECURE_CERT_CN_INVALID:
        case ERROR_WINHTTP_SECURE_CERT_DATE_INVALID:
        case ERROR_WINHTTP_SECURE_CERT_REVOKED:
            return HttpFailure::BadCertificate;
        default:
            return HttpFailure::Lost;
    }
}

// Only Lost carries the number, since the other kinds explain themselves:
// ERROR_WINHTTP_CONNECTION_ERROR (12030) is not listed in FailureOf, so its detail reads "error
// 12030".
HttpReply Failed(const HttpRequest& request, DWORD error) {
    HttpFailure failure = FailureOf(error);
    std::string detail = failure == HttpFailure::Lost ? "error " + std::to_string(error) : "";
    return FailedReply(failure, request.url, detail, request.timeoutMs);
}

// A fixed end point on the steady clock, which a change of the system's time does not move. With
// 5000 ms given and 1200 ms spent, LeftMs answers 3800.
class Deadline {
  public:
    explicit Deadline(int ms)
        : end_(std::chrono::steady_clock::now() + std::chrono::milliseconds(ms)) {}
    // What is left, at least 1 ms (WinHTTP reads 0 as no bound at all); 0 once it has passed.
    int LeftMs() const {
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                        end_ - std::chrono::steady_clock::now())
                        .count();
        // The cast to milliseconds drops the fraction, so a remainder under 1 ms also counts as
        // passed.
        return left <= 0 ? 0 : static_cast<int>(left);
    }

  private:
    std::chrono::steady_clock::time_point end_;
};

// One "Name: value" line per header, each closed by CR LF; without headers the text is empty,
// which Perform checks for.
std::wstring HeaderLines(const HttpRequest& request) {
    std::string lines;
    for (const HttpHeader& header : request.headers) {
        lines += header.name + ": " + header.value + "\r\n";
    }
    return Widen(lines);
}

std::string ReplyHeaders(HINTERNET request) {
    DWORD size = 0;
    // With no buffer this call fails on purpose and leaves the needed size in bytes, terminator
    // included. If it leaves 0, the second call fails too and the result is empty.
    WinHttpQueryHeaders(request, WINHTTP_QUERY_RAW_HEADERS_CRLF, WINHTTP_HEADER_NAME_BY_INDEX,
                        nullptr, &size, WINHTTP_NO_HEADER_INDEX);
    std::wstring block(size / sizeof(wchar_t) + 1, L'\0');
    if (!WinHttpQueryHeaders(request, WINHTTP_QUERY_RAW_HEADERS_CRLF, WINHTTP_HEADER_NAME_BY_INDEX,
                             block.data(), &size, WINHTTP_NO_HEADER_INDEX)) {
        return {};
    }
    // On success size no longer counts the terminator: 40 bytes asked for come back as 38, which
    // leaves 19 characters.
    block.resize(size / sizeof(wchar_t));
    return Narrow(block);
}

// The body, within the reply's bound and what is left of the request's time.
HttpReply ReadBody(const HttpRequest& request, HINTERNET handle, const Deadline& deadline,
                   HttpReply reply) {
    for (;;) {
        // Measured anew on each pass, so a server that sends a little at a time cannot stretch the
        // total.
        DWORD timeout = static_cast<DWORD>(deadline.LeftMs());
        if (timeout == 0) {
            return FailedReply(HttpFailure::TimedOut, request.url, "", request.timeoutMs);
        }
        WinHttpSetOption(handle, WINHTTP_OPTION_RECEIVE_TIMEOUT, &timeout, sizeof timeout);
        DWORD available = 0;
        if (!WinHttpQueryDataAvailable(handle, &available)) {
            return Failed(request, GetLastError());
        }
        // Success with nothing available marks the end of the body.
        if (available == 0) {
            return reply;
        }
        // Checked before the buffer grows. With a bound of 100 and 90 bytes held, 10 more are
        // accepted and 11 give TooLarge; the part already read is dropped.
        if (reply.body.size() + available > request.maxReplyBytes) {
            return FailedReply(HttpFailure::TooLarge, request.url, "", request.timeoutMs);
        }
        std::size_t start = reply.body.size();
        reply.body.resize(start + available);
        DWORD read = 0;
        if (!WinHttpReadData(handle, reply.body.data() + start, available, &read)) {
            return Failed(request, GetLastError());
        }
        // A read may bring less than was announced, so the unused tail is cut before the next pass
        // appends.
        reply.body.resize(start + read);
    }
}

// Runs one whole exchange and blocks until it ends; every way out returns a reply, either the
// server's or a failure.
HttpReply Perform(const HttpRequest& request) {
    Deadline deadline(request.timeoutMs);
    std::wstring url = Widen(request.url);
    URL_COMPONENTS parts{};
    parts.dwStructSize = sizeof parts;
    // A length of -1 with a null pointer asks for a pointer into url instead of a copy. The parts
    // are not terminated, so they are copied out by length below, and url has to outlive them.
    parts.dwHostNameLength = static_cast<DWORD>(-1);
    parts.dwUrlPathLength = static_cast<DWORD>(-1);
    parts.dwExtraInfoLength = static_cast<DWORD>(-1);
    if (!WinHttpCrackUrl(url.c_str(), 0, 0, &parts) ||
        (parts.nScheme != INTERNET_SCHEME_HTTP && parts.nScheme != INTERNET_SCHEME_HTTPS)) {
        return FailedReply(HttpFailure::Lost, request.url, "not a web address", 0);
    }
    std::wstring host(parts.lpszHostName, parts.dwHostNameLength);
    std::wstring path = std::wstring(parts.lpszUrlPath, parts.dwUrlPathLength) +
                        std::wstring(parts.lpszExtraInfo, parts.dwExtraInfoLength);

    // Session, connection and request are declared in this order so that they close in reverse,
    // the request first.
    Handle session(WinHttpOpen(L"zentaflorix", WINHTTP_ACCESS_TYPE_DEFAULT_PROXY,
                               WINHTTP_NO_PROXY_NAME, WINHTTP_NO_PROXY_BYPASS, 0));
    if (!session) {
        return Failed(request, GetLastError());
    }
    int bound = request.timeoutMs;
    // The four bounds cover resolving, connecting, sending and receiving.
    WinHttpSetTimeouts(session.handle, bound, bound, bound, bound);
    Handle connection(WinHttpConnect(session.handle, host.c_str(), parts.nPort, 0));
    std::wstring method = Widen(request.method);
    DWORD secure = parts.nScheme == INTERNET_SCHEME_HTTPS ? WINHTTP_FLAG_SECURE : 0;
    // A failed connection leaves this handle null as well, so the one check below covers both
    // calls.
    Handle handle(connection
                      ? WinHttpOpenRequest(connection.handle, method.c_str(), path.c_str(), nullptr,
                                           WINHTTP_NO_REFERER, WINHTTP_DEFAULT_ACCEPT_TYPES, secure)
                      : nullptr);
    if (!handle) {
        return Failed(request, GetLastError());
    }
    // The wait for the reply's headers has a bound of its own, 90 s unless told.
    auto headersBound = static_cast<DWORD>(request.timeoutMs);
    WinHttpSetOption(handle.handle, WINHTTP_OPTION_RECEIVE_RESPONSE_TIMEOUT, &headersBound,
                     sizeof headersBound);
    // A redirect is not followed: the caller gets the 3xx status and its headers as the reply.
    DWORD noRedirects = WINHTTP_DISABLE_REDIRECTS;
    WinHttpSetOption(handle.handle, WINHTTP_OPTION_DISABLE_FEATURE, &noRedirects,
                     sizeof noRedirects);
    std::wstring headers = HeaderLines(request);
    auto size = static_cast<DWORD>(request.body.size());
    // WinHTTP's parameter is not const, but the bytes are only read for sending.
    void* body = const_cast<std::uint8_t*>(request.body.data());
    // The -1 lets WinHTTP measure the terminated header text. Size is given twice, as the part
    // sent now and as the total, because the whole body goes in this call. The wait for the reply
    // starts only if sending succeeded.
    if (!WinHttpSendRequest(
            handle.handle, headers.empty() ? WINHTTP_NO_ADDITIONAL_HEADERS : headers.c_str(),
            static_cast<DWORD>(-1), size == 0 ? WINHTTP_NO_REQUEST_DATA : body, size, size, 0) ||
        !WinHttpReceiveResponse(handle.handle, nullptr)) {
        return Failed(request, GetLastError());
    }
    DWORD status = 0;
    DWORD statusSize = sizeof status;
    // The flag asks for the status as a number instead of text. A 404 is thus an ordinary reply
    // with its body, not a failure.
    WinHttpQueryHeaders(handle.handle, WINHTTP_QUERY_STATUS_CODE | WINHTTP_QUERY_FLAG_NUMBER,
                        WINHTTP_HEADER_NAME_BY_INDEX, &status, &statusSize,
                        WINHTTP_NO_HEADER_INDEX);
    HttpReply reply;
    reply.status = static_cast<int>(status);
    reply.headers = ParseHeaderBlock(ReplyHeaders(handle.handle));
    return ReadBody(request, handle.handle, deadline, std::move(reply));
}

class WinHttpClient final : public HttpClient {
  public:
    // Returns without waiting for the transfer; the id is drawn first so that the thread can file
    // its reply under it.
    RequestId StartRequest(HttpRequest request) override {
        RequestId id = replies_->NextId();
        try {
            // The thread holds its own share of the box and never touches the client, which may be
            // gone by the time Put runs.
            std::thread([replies = replies_, id, request = std::move(request)] {
                replies->Put(id, Perform(request));
            }).detach();
        } catch (const std::system_error&) {
            replies_->Put(
                id, FailedReply(HttpFailure::Lost, request.url, "cannot start a transfer", 0));
        }
        return id;
    }

    // Empty while the transfer is under way, and again once the reply has been taken.
    std::optional<HttpReply> TakeReply(RequestId id) override { return replies_->Take(id); }

  private:
    // Shared with the running threads; the last holder frees it, along with replies that nobody
    // took.
    std::shared_ptr<ReplyBox> replies_ = std::make_shared<ReplyBox>();
};

}  // namespace

// Opens nothing yet: each request makes its own session in Perform.
std::unique_ptr<HttpClient> MakeHttpClient() {
    return std::make_unique<WinHttpClient>();
}

}  // namespace zf
