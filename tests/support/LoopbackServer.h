#pragma once
// A tiny HTTP server on 127.0.0.1 at a port the system picks, for the network client's tests:
// each connection gets one request read and one answer from the test's handler, on a thread
// of its own. An answer may also be held back for as long as the server runs, as a server
// that never answers does. Every wait is bounded, and dropping the server ends them all. It
// builds on Windows too, over Winsock, for the client's test under Wine.

#ifdef _WIN32
#include <winsock2.h>
#else
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>
#endif

#include <atomic>
#include <cctype>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace zf::test {

#ifdef _WIN32
using Socket = SOCKET;
using SocketLength = int;
constexpr int kNoSignal = 0;
inline int CloseSocket(Socket s) {
    return closesocket(s);
}
inline int PollSockets(pollfd* fds, unsigned long count, int ms) {
    return WSAPoll(fds, count, ms);
}
// Winsock wants starting once per process before any socket.
inline void StartSockets() {
    static const bool started = [] {
        WSADATA data;
        return WSAStartup(MAKEWORD(2, 2), &data) == 0;
    }();
    (void)started;
}
#else
using Socket = int;
using SocketLength = socklen_t;
constexpr int kNoSignal = MSG_NOSIGNAL;
inline int CloseSocket(Socket s) {
    return close(s);
}
inline int PollSockets(pollfd* fds, nfds_t count, int ms) {
    return poll(fds, count, ms);
}
inline void StartSockets() {}
#endif

struct SeenRequest {
    std::string method;
    std::string target;
    std::string head;  // the request line and headers, as sent
    std::string body;

    // The value of a header, by its name in lower case; empty when absent.
    std::string Header(const std::string& lowerName) const {
        std::string lower;
        for (char c : head) {
            lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        }
        std::size_t at = lower.find("\r\n" + lowerName + ":");
        if (at == std::string::npos) {
            return {};
        }
        std::size_t start = head.find_first_not_of(' ', at + lowerName.size() + 3);
        return head.substr(start, head.find("\r\n", start) - start);
    }
};

struct Answer {
    int status = 200;
    std::string body;
    std::vector<std::string> headers;  // "Name: value"
    bool never = false;                // hold the connection open and answer nothing
};

inline Answer Reply(int status, std::string body = {}, std::vector<std::string> headers = {}) {
    return {status, std::move(body), std::move(headers), false};
}
inline Answer NoAnswer() {
    return {0, {}, {}, true};
}

// A port nothing listens on: one the system gave out and that is closed again.
inline int ClosedPort() {
    StartSockets();
    Socket s = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(s, reinterpret_cast<sockaddr*>(&address), sizeof address);
    SocketLength length = sizeof address;
    getsockname(s, reinterpret_cast<sockaddr*>(&address), &length);
    CloseSocket(s);
    return ntohs(address.sin_port);
}

class LoopbackServer {
  public:
    using Handler = std::function<Answer(const SeenRequest&)>;

    // port 0: one the system picks; another: one that a test found free (ClosedPort), for a
    // server that comes up where a client found none.
    explicit LoopbackServer(Handler handler, int port = 0) : handler_(std::move(handler)) {
        StartSockets();
        listener_ = socket(AF_INET, SOCK_STREAM, 0);
        int reuse = 1;
        setsockopt(listener_, SOL_SOCKET, SO_REUSEADDR, reinterpret_cast<const char*>(&reuse),
                   sizeof reuse);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = htons(static_cast<std::uint16_t>(port));
        bound_ = bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
        listen(listener_, 16);
        SocketLength length = sizeof address;
        getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
        port_ = ntohs(address.sin_port);
        acceptor_ = std::thread([this] { Accept(); });
    }

    ~LoopbackServer() {
        stopping_ = true;
        acceptor_.join();
        std::lock_guard lock(mutex_);
        for (std::thread& connection : connections_) {
            connection.join();
        }
        CloseSocket(listener_);
    }

    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    std::string Url(const std::string& path = "") const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }
    int RequestsSeen() const { return seen_; }
    bool Listening() const { return bound_; }

  private:
    // Waits until the socket can be read or the server stops: false on stopping.
    bool WaitReadable(Socket s) const {
        while (!stopping_) {
            pollfd wait{s, POLLIN, 0};
            if (PollSockets(&wait, 1, 50) > 0) {
                return true;
            }
        }
        return false;
    }

    void Accept() {
        while (WaitReadable(listener_)) {
            Socket connection = accept(listener_, nullptr, nullptr);
            if (connection == static_cast<Socket>(-1)) {
                continue;
            }
            std::lock_guard lock(mutex_);
            connections_.emplace_back([this, connection] { Serve(connection); });
        }
    }

    void Serve(Socket connection) {
        SeenRequest request;
        if (Read(connection, request)) {
            ++seen_;
            Answer answer = handler_(request);
            if (answer.never) {
                while (WaitReadable(connection)) {
                    char drop[256];
                    if (recv(connection, drop, sizeof drop, 0) <= 0) {
                        break;
                    }
                }
            } else {
                Write(connection, answer);
            }
        }
        CloseSocket(connection);
    }

    bool Read(Socket connection, SeenRequest& request) const {
        std::string data;
        std::size_t headEnd = std::string::npos;
        std::size_t wanted = 0;
        while (headEnd == std::string::npos || data.size() < headEnd + 4 + wanted) {
            char chunk[65536];
            if (!WaitReadable(connection)) {
                return false;
            }
            auto got = recv(connection, chunk, sizeof chunk, 0);
            if (got <= 0) {
                return false;
            }
            data.append(chunk, static_cast<std::size_t>(got));
            if (headEnd == std::string::npos && (headEnd = data.find("\r\n\r\n")) != data.npos) {
                request.head = data.substr(0, headEnd + 2);
                std::string length = request.Header("content-length");
                wanted = length.empty() ? 0 : std::stoul(length);
            }
        }
        request.method = request.head.substr(0, request.head.find(' '));
        std::size_t targetStart = request.method.size() + 1;
        request.target =
            request.head.substr(targetStart, request.head.find(' ', targetStart) - targetStart);
        request.body = data.substr(headEnd + 4, wanted);
        return true;
    }

    static void Write(Socket connection, const Answer& answer) {
        std::string out = "HTTP/1.1 " + std::to_string(answer.status) + " X\r\n";
        for (const std::string& header : answer.headers) {
            out += header + "\r\n";
        }
        out += "Content-Length: " + std::to_string(answer.body.size()) +
               "\r\nConnection: close\r\n\r\n" + answer.body;
        for (std::size_t sent = 0; sent < out.size();) {
            auto put =
                send(connection, out.data() + sent, static_cast<int>(out.size() - sent), kNoSignal);
            if (put <= 0) {
                return;
            }
            sent += static_cast<std::size_t>(put);
        }
    }

    Handler handler_;
    Socket listener_ = static_cast<Socket>(-1);
    int port_ = 0;
    bool bound_ = false;
    std::atomic<bool> stopping_ = false;
    std::atomic<int> seen_ = 0;
    std::mutex mutex_;
    std::vector<std::thread> connections_;
    std::thread acceptor_;
};

}  // namespace zf::test
