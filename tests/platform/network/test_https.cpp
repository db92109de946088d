// HTTPS on Linux checks the server's certificate against what the system trusts: a loopback
// server (openssl's own test server) with a certificate it made itself is refused as such.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

#include "platform/Network.h"
#include "support/LoopbackServer.h"
#include "support/TempHome.h"

namespace zf {
namespace {

// Runs openssl as a child process: the constructor makes a key and certificate in the given home,
// then forks the server, and the destructor stops it.
class SelfSignedServer {
  public:
    SelfSignedServer(const test::TempHome& home, int port) {
        const std::string key = home.File("key.pem");
        const std::string cert = home.File("cert.pem");
        // -nodes leaves the key without a passphrase and -subj gives the name, so openssl has
        // nothing to ask at a terminal. The quotes keep a path with blanks in one piece.
        const std::string make =
            "openssl req -x509 -newkey rsa:2048 -nodes -days 1 -subj "
            "/CN=127.0.0.1 -keyout '" +
            key + "' -out '" + cert + "' >/dev/null 2>&1";
        // On failure pid_ stays 0, so Started() is false and the destructor has nothing to stop.
        if (std::system(make.c_str()) != 0) {
            return;
        }
        const std::string accept = "127.0.0.1:" + std::to_string(port);
        pid_ = fork();
        if (pid_ == 0) {
            execlp("openssl", "openssl", "s_server", "-quiet", "-www", "-accept", accept.c_str(),
                   "-cert", cert.c_str(), "-key", key.c_str(), static_cast<char*>(nullptr));
            // Reached only if openssl could not be run. Without it the child would go on as a
            // second copy of the test program; _exit also skips the exit handlers and buffers
            // copied from the parent.
            _exit(127);
        }
    }
    ~SelfSignedServer() {
        // The check matters: kill with 0 would signal the test's own process group, and with -1, a
        // failed fork, every process it may signal.
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            // Collects the ended child so that it does not stay behind as a zombie.
            waitpid(pid_, nullptr, 0);
        }
    }
    SelfSignedServer(const SelfSignedServer&) = delete;
    SelfSignedServer& operator=(const SelfSignedServer&) = delete;

    // True once the fork worked, which does not mean the server is listening yet.
    bool Started() const { return pid_ > 0; }

  private:
    pid_t pid_ = 0;
};

HttpReply Ask(HttpClient& client, const std::string& url) {
    HttpRequest request;
    request.url = url;
    // Shorter than the 30 s of polling below, so a stalled request should end by its own bound
    // first.
    request.timeoutMs = 5000;
    RequestId id = client.StartRequest(request);
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (std::chrono::steady_clock::now() < deadline) {
        if (auto reply = client.TakeReply(id)) {
            return *reply;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return {};
}

TEST(Https, ACertificateTheSystemDoesNotTrustIsRefusedAsSuch) {
    test::TempHome home;
    const int port = test::ClosedPort();
    SelfSignedServer server(home, port);
    ASSERT_TRUE(server.Started()) << "openssl could not make a certificate";
    auto client = MakeHttpClient();
    const std::string url = "https://127.0.0.1:" + std::to_string(port) + "/";
    // The server takes a moment to listen: until then the connection is refused.
    HttpReply reply;
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    // Only a refusal is tried again. If it still refuses after 20 s, the last reply falls through
    // and fails the expectation below.
    do {
        reply = Ask(*client, url);
    } while (reply.failure == HttpFailure::Refused && std::chrono::steady_clock::now() < deadline);
    EXPECT_EQ(reply.failure, HttpFailure::BadCertificate) << reply.error;
    EXPECT_EQ(reply.status, 0);
    EXPECT_NE(reply.error.find("certificate"), std::string::npos) << reply.error;
}

}  // namespace
}  // namespace zf
