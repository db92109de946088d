/*
 * Serves HTTP with one Session per connection, which Listener creates on a strand of its own, so a
 * session's handlers run one at a time and its fields need no lock. A session goes round from
 * ReadHeader through OnRead to Write and back while the connection is kept alive. OnRead asks
 * Handle for the reply; one that names a game passes through Await first, ended by a timer or the
 * verdict. Each pending operation holds a shared pointer to its session, and the session ends when
 * none is left.
 */
#include "server/HttpServer.h"

#include <boost/asio.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <memory>
#include <optional>
#include <stdexcept>
#include <thread>
#include <vector>

#include "replay/ReplayFile.h"

namespace zf::server {
namespace {

namespace beast = boost::beast;
namespace http = beast::http;
namespace net = boost::asio;
using tcp = net::ip::tcp;

constexpr std::uint32_t kMostHeaderBytes = 8 * 1024;
constexpr std::size_t kReadBytes = 64 * 1024;

// Holds references only and itself lives on Serve's stack: handlers run inside io.run, which is
// over on every thread before Serve returns.
struct Shared {
    Services& services;
    VerifierPool& pool;
    const HttpSettings& settings;
};

class Session : public std::enable_shared_from_this<Session> {
  public:
    Session(tcp::socket socket, Shared& shared)
        : stream_(std::move(socket)),
          timer_(stream_.get_executor()),
          shared_(shared),
          buffer_(kMostReplayBytes + kMostHeaderBytes) {
        // Beast reads at most 64 KB at a time: a buffer of that size takes a whole replay
        // (ten minutes of play are under 8 KB) with its headers in one read, and a
        // thousand idle connections hold 64 MB, not a thousand replays' worth.
        buffer_.reserve(kReadBytes);
    }

    // Kept apart from the constructor because shared_from_this works only once a shared pointer
    // owns the session. The dispatch puts the first read on the connection's strand.
    void Start() {
        net::dispatch(stream_.get_executor(),
                      beast::bind_front_handler(&Session::ReadHeader, shared_from_this()));
    }

  private:
    void ReadHeader() {
        // A parser reads a single message, so each request gets a new one. buffer_ is kept, as it
        // may already hold the start of the next request.
        parser_.emplace();
        parser_->header_limit(kMostHeaderBytes);
        parser_->body_limit(kMostReplayBytes);
        // One deadline covers the wait for a request, its headers and its body; no later step of
        // the read renews it. An idle kept-alive connection ends by it too.
        stream_.expires_after(shared_.settings.timeout);
        http::async_read_header(stream_, buffer_, *parser_,
                                beast::bind_front_handler(&Session::OnHeader, shared_from_this()));
    }

    void OnHeader(beast::error_code error, std::size_t) {
        if (error) {
            return Refuse(error);
        }
        const auto& header = parser_->get();
        // Such a client holds its body back until it hears 100, so reading on without a word could
        // leave both sides waiting. The handler's copy of go keeps the message alive until it is
        // written.
        if (beast::iequals(header[http::field::expect], "100-continue")) {
            auto go = std::make_shared<http::response<http::empty_body>>(http::status::continue_,
                                                                         header.version());
            http::async_write(stream_, *go,
                              [self = shared_from_this(), go](beast::error_code e, std::size_t) {
                                  if (!e) {
                                      self->ReadBody();
                                  }
                              });
            return;
        }
        ReadBody();
    }

    void ReadBody() {
        http::async_read(stream_, buffer_, *parser_,
                         beast::bind_front_handler(&Session::OnRead, shared_from_this()));
    }

    // A request that could not be read: answered when the fault is the sender's, dropped
    // when the connection is gone or too slow.
    void Refuse(beast::error_code error) {
        if (error == http::error::header_limit) {
            // Like the other refusals, this ends the connection: the rest of the request may still
            // be unread and would be taken for the next one.
            return Write(Text(431, "the request's headers are larger than 8 KB"), false);
        }
        if (error == http::error::body_limit) {
            return Write(Text(413, "the body is larger than any replay file"), false);
        }
        // Made only to get at the category of Beast's HTTP errors. End of stream and a partial
        // message belong to it as well, but then the sender has stopped sending, so they fall
        // through to Close with timeouts and socket errors.
        const beast::error_code httpFault = http::error::end_of_stream;
        if (error.category() == httpFault.category() && error != http::error::end_of_stream &&
            error != http::error::partial_message) {
            return Write(Text(400, "the request is not HTTP/1.1: " + error.message()), false);
        }
        Close();
    }

    void OnRead(beast::error_code error, std::size_t) {
        if (error) {
            return Refuse(error);
        }
        const auto& message = parser_->get();
        // HEAD is answered as GET would be, without the body.
        head_ = message.method() == http::verb::head;
        // Handle sees GET for a HEAD request; head_ remembers the difference for Write.
        Request request{
            head_ ? "GET" : std::string(message.method_string()), std::string(message.target()),
            std::string(message[http::field::authorization]), message.body(), Address(message)};
        const bool keepAlive = message.keep_alive();
        Reply reply = Handle(shared_.services, request);
        if (reply.awaitGame) {
            return Await(*reply.awaitGame, keepAlive);
        }
        Write(std::move(reply.response), keepAlive);
    }

    // Behind a proxy each connection comes from the proxy, so its peer address would put all
    // senders under one rate limit. A missing header or a peer already gone gives an empty
    // address.
    std::string Address(const http::request<http::string_body>& message) {
        if (shared_.settings.behindProxy) {
            return std::string(message["X-Real-IP"]);
        }
        beast::error_code error;
        const tcp::endpoint peer = stream_.socket().remote_endpoint(error);
        return error ? std::string() : peer.address().to_string();
    }

    // Waits for the game's verdict, or until the wait is over, then answers as it stands.
    void Await(std::int64_t id, bool keepAlive) {
        // The wait is set up before WhenSettled is called, so a verdict that comes at once finds a
        // timer to cancel.
        awaiting_ = id;
        timer_.expires_after(shared_.settings.verdictWait);
        // Runs on expiry and on cancel alike, which is why the error is ignored. Being the only
        // place that answers a waiting request, it cannot answer twice.
        timer_.async_wait([self = shared_from_this(), id, keepAlive](beast::error_code) {
            self->awaiting_.reset();
            self->Write(Settle(self->shared_.services, id), keepAlive);
        });
        // The callback holds the session weakly, so a game still without a verdict does not keep a
        // closed connection's session alive.
        std::weak_ptr<Session> weak = weak_from_this();
        shared_.pool.WhenSettled(id, [weak, id] {
            if (auto self = weak.lock()) {
                // Posted to the strand, because the timer and awaiting_ may be touched only there,
                // whatever thread the callback runs on.
                net::post(self->stream_.get_executor(), [self, id] {
                    // A verdict that comes after the wait was over finds awaiting_ empty or naming
                    // another game, and must not cut that one's wait short.
                    if (self->awaiting_ == id) {
                        self->timer_.cancel();
                    }
                });
            }
        });
    }

    static Response Text(int status, const std::string& text) {
        return {status, "text/plain; charset=utf-8", text + "\n", {}};
    }

    void Write(Response response, bool keepAlive) {
        // Shared, because async_write only refers to the message, which must last until the
        // handler has run. 11 is Beast's way of writing HTTP/1.1.
        auto message = std::make_shared<http::response<http::string_body>>(
            static_cast<http::status>(response.status), 11);
        message->set(http::field::server, "zentaflorix-server");
        if (!response.contentType.empty()) {
            message->set(http::field::content_type, response.contentType);
        }
        message->set("X-Content-Type-Options", "nosniff");
        for (const auto& [name, value] : response.headers) {
            message->set(name, value);
        }
        message->body() = std::move(response.body);
        message->keep_alive(keepAlive);
        message->prepare_payload();
        if (head_) {
            // The size is taken before the body is cleared, so that HEAD reports the length GET
            // would send: a 500-byte page gives Content-Length 500 and no body.
            const std::size_t size = message->body().size();
            message->body().clear();
            message->content_length(size);
        }
        // The answer gets a full deadline of its own, however long the request or the verdict
        // took.
        stream_.expires_after(shared_.settings.timeout);
        http::async_write(
            stream_, *message,
            [self = shared_from_this(), message](beast::error_code error, std::size_t) {
                // Nothing else is started, so the last pointer to the session goes and its socket
                // closes with it.
                if (error) {
                    return;
                }
                if (!message->keep_alive()) {
                    return self->Close();
                }
                // The next request is read only after this answer is out, so a client that sends
                // several at once gets its answers in order.
                self->ReadHeader();
            });
    }

    void Close() {
        beast::error_code ignored;
        // Ending the sending side first tells the client that the answer is complete. A failure
        // changes nothing, as the socket is closed next.
        stream_.socket().shutdown(tcp::socket::shutdown_send, ignored);
        stream_.close();
    }

    beast::tcp_stream stream_;
    net::steady_timer timer_;
    Shared& shared_;
    beast::flat_buffer buffer_;
    std::optional<http::request_parser<http::string_body>> parser_;
    // Holds a game's id only while Await's timer is pending.
    std::optional<std::int64_t> awaiting_;
    bool head_ = false;
};

class Listener : public std::enable_shared_from_this<Listener> {
  public:
    Listener(net::io_context& io, tcp::acceptor acceptor, Shared& shared)
        : io_(io), acceptor_(std::move(acceptor)), pause_(io), shared_(shared) {}

    void Accept() {
        // Each accepted socket gets a strand of its own: several threads run io, yet one session's
        // handlers never overlap.
        acceptor_.async_accept(net::make_strand(io_),
                               beast::bind_front_handler(&Listener::OnAccept, shared_from_this()));
    }

  private:
    void OnAccept(beast::error_code error, tcp::socket socket) {
        if (error) {
            // Out of file descriptors, most likely: the connections that hold them end by
            // their deadlines, so try again shortly instead of spinning.
            pause_.expires_after(std::chrono::milliseconds(50));
            pause_.async_wait([self = shared_from_this()](beast::error_code) { self->Accept(); });
            return;
        }
        beast::error_code ignored;
        // Small answers go out at once instead of waiting for earlier data to be acknowledged. The
        // connection works without the option, so a failure is ignored.
        socket.set_option(tcp::no_delay(true), ignored);
        std::make_shared<Session>(std::move(socket), shared_)->Start();
        Accept();
    }

    net::io_context& io_;
    tcp::acceptor acceptor_;
    net::steady_timer pause_;
    Shared& shared_;
};

tcp::acceptor Listen(net::io_context& io, const HttpSettings& settings) {
    beast::error_code error;
    const net::ip::address address = net::ip::make_address(settings.address, error);
    if (error) {
        throw std::runtime_error(settings.address + " is not an IP address");
    }
    tcp::acceptor acceptor(io);
    const tcp::endpoint endpoint(address, settings.port);
    acceptor.open(endpoint.protocol(), error);
    if (!error) {
        // Set before bind, where it counts: a restarted server can take its port again while old
        // connections linger in the system.
        acceptor.set_option(net::socket_base::reuse_address(true), error);
        acceptor.bind(endpoint, error);
    }
    if (!error) {
        acceptor.listen(net::socket_base::max_listen_connections, error);
    }
    if (error) {
        throw std::runtime_error("cannot listen on " + settings.address + ":" +
                                 std::to_string(settings.port) + ": " + error.message());
    }
    return acceptor;
}

}  // namespace

void Serve(Services& services, VerifierPool& pool, const HttpSettings& settings,
           const std::function<void(const std::string&)>& ready) {
    // The calling thread runs io as well, so the loop below starts at 1: ioThreads 2 adds one
    // thread, and 0 or less still leaves this one.
    const int threads = std::max(1, settings.ioThreads);
    net::io_context io(threads);
    Shared shared{services, pool, settings};
    tcp::acceptor acceptor = Listen(io, settings);
    // Asked before the acceptor is moved away; with port 0 only this tells which port the system
    // chose.
    const tcp::endpoint bound = acceptor.local_endpoint();
    auto listener = std::make_shared<Listener>(io, std::move(acceptor), shared);
    listener->Accept();

    net::signal_set signals(io, SIGINT, SIGTERM);
    // stop drops what is pending, so answers still being sent or waiting for a verdict are cut
    // off.
    signals.async_wait([&io](beast::error_code, int) { io.stop(); });

    // IPv6 addresses need brackets to set the port apart: [::1]:8000.
    const std::string host = bound.address().is_v6() ? "[" + bound.address().to_string() + "]"
                                                     : bound.address().to_string();
    // The socket is listening by now, so a client that connects on this word waits in the system's
    // queue until io runs.
    ready(host + ":" + std::to_string(bound.port()));
    std::vector<std::thread> others;
    for (int i = 1; i < threads; ++i) {
        others.emplace_back([&io] { io.run(); });
    }
    io.run();
    for (std::thread& thread : others) {
        thread.join();
    }
}

}  // namespace zf::server
