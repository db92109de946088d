/*
 * Runs the server binary as a child process and talks HTTP to it as an outside client would. The
 * ServerProcess constructor forks, executes the binary and blocks until the child prints its
 * address or the wait ends, so a test checks Port() before connecting. Connection keeps one socket
 * and a buffer: Fill adds received bytes, Read cuts whole answers off its front, and bytes beyond
 * an answer stay for the next Read. RequestText builds the request, and Exchange uses a fresh
 * connection for a single round trip. Waits for output or answers end at a deadline on the steady
 * clock, so a silent server fails a test instead of hanging it.
 */
#pragma once
// zentaflorix-server run as a process on a free loopback port, and a plain HTTP/1.1 client
// over POSIX sockets that waits a bounded time for everything.

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace zf::server::test {

using Clock = std::chrono::steady_clock;

class ServerProcess {
  public:
    // Starts the server on db with any port of 127.0.0.1; Port() is 0 when it did not start.
    ServerProcess(const std::string& db, const std::vector<std::string>& options) {
        int out[2];
        if (pipe(out) != 0) {
            return;
        }
        // Port 0 lets the kernel pick a free port, so servers can run side by side; the number it
        // picked is known only from the child's output.
        std::vector<std::string> args = {ZF_SERVER_BINARY, "--db", db, "--listen", "127.0.0.1:0"};
        args.insert(args.end(), options.begin(), options.end());
        pid_ = fork();
        if (pid_ == 0) {
            dup2(out[1], 1);
            close(out[0]);
            close(out[1]);
            std::vector<char*> argv;
            for (std::string& arg : args) {
                argv.push_back(arg.data());
            }
            argv.push_back(nullptr);
            execv(argv[0], argv.data());
            // Reached only when execv fails. _exit skips the exit handlers and stream buffers
            // copied from the test program, and the parent then sees the pipe end without an
            // address, which gives port 0.
            _exit(127);
        }
        // While the parent held the write end too, the pipe would never report its end, and a
        // child that died early would cost the full 30 s.
        close(out[1]);
        port_ = ReadPort(out[0]);
        close(out[0]);
    }
    ~ServerProcess() { Stop(SIGTERM); }
    ServerProcess(const ServerProcess&) = delete;
    ServerProcess& operator=(const ServerProcess&) = delete;

    int Port() const { return port_; }
    // Ends it at once, as a crash or a power cut would.
    void Kill() { Stop(SIGKILL); }

  private:
    // The port from the line "... on http://127.0.0.1:PORT/", waited for up to 30 s.
    static int ReadPort(int fd) {
        std::string text;
        const auto deadline = Clock::now() + std::chrono::seconds(30);
        // Waits for the slash and line end after the port, since a read may stop in the middle of
        // the digits.
        while (Clock::now() < deadline && text.find("/\n") == std::string::npos) {
            pollfd wait{fd, POLLIN, 0};
            if (poll(&wait, 1, 100) <= 0) {
                continue;
            }
            char chunk[256];
            const ssize_t got = read(fd, chunk, sizeof chunk);
            if (got <= 0) {
                break;
            }
            text.append(chunk, static_cast<std::size_t>(got));
        }
        const std::size_t at = text.find("http://127.0.0.1:");
        return at == std::string::npos ? 0 : std::atoi(text.c_str() + at + 17);
    }

    // Signals the child and reaps it, forcing it with SIGKILL after 10 s. The guard matters
    // because kill() takes 0 or a negative pid as a group of processes.
    void Stop(int signal) {
        if (pid_ <= 0) {
            return;
        }
        kill(pid_, signal);
        const auto deadline = Clock::now() + std::chrono::seconds(10);
        while (waitpid(pid_, nullptr, WNOHANG) == 0) {
            if (Clock::now() > deadline) {
                kill(pid_, SIGKILL);
                waitpid(pid_, nullptr, 0);
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        // Makes a second call do nothing, so the destructor after Kill() can't signal a pid the
        // system has since reused.
        pid_ = 0;
    }

    pid_t pid_ = 0;
    int port_ = 0;
};

struct Answer {
    int status = 0;  // 0: none came
    std::string head;
    std::string body;
};

class Connection {
  public:
    explicit Connection(int port) {
        fd_ = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(static_cast<std::uint16_t>(port));
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        if (connect(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
            close(fd_);
            fd_ = -1;
        }
    }
    ~Connection() {
        if (fd_ >= 0) {
            close(fd_);
        }
    }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    bool Open() const { return fd_ >= 0; }

    // Loops because send may take only part of the bytes. MSG_NOSIGNAL turns a connection closed
    // by the server into a false result instead of a SIGPIPE that would end the test program.
    bool Send(const std::string& bytes) {
        std::size_t sent = 0;
        while (fd_ >= 0 && sent < bytes.size()) {
            const ssize_t n = send(fd_, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
            if (n <= 0) {
                return false;
            }
            sent += static_cast<std::size_t>(n);
        }
        return fd_ >= 0;
    }

    // The next whole answer, or what came before the server closed or the time ran out. The
    // answer to HEAD has no body, whatever its Content-Length says.
    Answer Read(std::chrono::milliseconds timeout = std::chrono::seconds(30), bool head = false) {
        const auto deadline = Clock::now() + timeout;
        Answer answer;
        for (;;) {
            const std::size_t end = buffer_.find("\r\n\r\n");
            if (end != std::string::npos) {
                const std::size_t length = head ? 0 : ContentLength(buffer_.substr(0, end));
                // The 4 is the blank line's "\r\n\r\n". With a head of 40 bytes and a length of 5,
                // the answer is whole once 49 bytes are buffered.
                if (buffer_.size() >= end + 4 + length) {
                    answer.head = buffer_.substr(0, end);
                    answer.body = buffer_.substr(end + 4, length);
                    // The status follows the 9 characters of "HTTP/1.1 ".
                    answer.status = std::atoi(answer.head.c_str() + 9);
                    buffer_.erase(0, end + 4 + length);
                    return answer;
                }
            }
            // Without a whole answer the status stays 0 and head and body stay empty; bytes
            // already received remain in buffer_.
            if (!Fill(deadline)) {
                return answer;
            }
        }
    }

    // True when the server closed the connection before the time ran out.
    bool ClosedWithin(std::chrono::milliseconds timeout) {
        const auto deadline = Clock::now() + timeout;
        // Fill returns false both on time-out and on close, so closed_ tells which it was.
        while (Fill(deadline)) {
        }
        return closed_;
    }

  private:
    static std::size_t ContentLength(const std::string& head) {
        const std::size_t at = head.find("Content-Length: ");
        return at == std::string::npos ? 0 : std::strtoul(head.c_str() + at + 16, nullptr, 10);
    }

    // Waits for one batch of bytes and appends it. False means no socket, a closed one, or no time
    // left.
    bool Fill(Clock::time_point deadline) {
        if (fd_ < 0 || closed_) {
            return false;
        }
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        pollfd wait{fd_, POLLIN, 0};
        // A negative time would make poll wait without limit, so a passed deadline is caught
        // first.
        if (left.count() <= 0 || poll(&wait, 1, static_cast<int>(left.count())) <= 0) {
            return false;
        }
        char chunk[65536];
        const ssize_t got = recv(fd_, chunk, sizeof chunk, 0);
        // An error such as a reset counts as closed, just like an orderly end.
        if (got <= 0) {
            closed_ = true;
            return false;
        }
        buffer_.append(chunk, static_cast<std::size_t>(got));
        return true;
    }

    int fd_ = -1;
    bool closed_ = false;
    std::string buffer_;
};

inline std::string RequestText(const std::string& method, const std::string& target,
                               const std::string& body = "", const std::string& secret = "") {
    std::string text = method + " " + target + " HTTP/1.1\r\nHost: 127.0.0.1\r\n";
    if (!secret.empty()) {
        text += "Authorization: Bearer " + secret + "\r\n";
    }
    if (method == "POST") {
        text += "Content-Length: " + std::to_string(body.size()) + "\r\n";
    }
    return text + "\r\n" + body;
}

// A failed connection needs no check here: Send and Read both give up at once, and the caller sees
// status 0.
inline Answer Exchange(int port, const std::string& request) {
    Connection connection(port);
    connection.Send(request);
    return connection.Read();
}

}  // namespace zf::server::test
