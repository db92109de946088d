// The system's HTTP client against a server on the loopback: replies of every size, the ways a
// request fails, and that neither starting nor polling a request ever waits for the network.

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "platform/Network.h"
#include "support/LoopbackServer.h"

namespace zf {
namespace {

using test::LoopbackServer;
using test::SeenRequest;

// Polls as a frame loop would, for at most 30 s.
HttpReply AwaitReply(HttpClient& client, RequestId id) {
    // The steady clock never jumps, so a change of the system time can neither cut the wait short
    // nor stretch it.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (std::chrono::steady_clock::now() < deadline) {
        if (auto reply = client.TakeReply(id)) {
            return *reply;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // ADD_FAILURE marks the test failed and carries on. The fatal macros return without a value,
    // which does not compile in a function that returns a reply. The caller then gets an empty
    // reply, so its own expectations may fail as well.
    ADD_FAILURE() << "no reply within 30 s";
    return {};
}

// The text is built from the range, not from a C string, so zero bytes inside a body do not end
// it.
std::string Text(const std::vector<std::uint8_t>& bytes) {
    return {bytes.begin(), bytes.end()};
}

std::vector<std::uint8_t> Bytes(const std::string& text) {
    return {text.begin(), text.end()};
}

TEST(HttpClient, PostsHeadersAndBodyAndTakesTheWholeReplyOnce) {
    // Declared before the server because the handler writes to it by reference: locals are
    // destroyed in reverse order, so it outlives the server.
    SeenRequest seen;
    LoopbackServer server([&](const SeenRequest& request) {
        seen = request;
        return test::Reply(201, R"({"id":7})", {"Retry-After: 30"});
    });
    auto client = MakeHttpClient();
    HttpRequest request;
    request.method = "POST";
    request.url = server.Url("/api/games?x=1");
    request.headers = {{"Authorization", "Bearer abc"}, {"Content-Type", "application/json"}};
    request.body = Bytes("{\"name\": \"ZED\"}");
    RequestId id = client->StartRequest(request);

    HttpReply reply = AwaitReply(*client, id);
    EXPECT_EQ(reply.failure, HttpFailure::None) << reply.error;
    EXPECT_EQ(reply.status, 201);
    EXPECT_EQ(Text(reply.body), R"({"id":7})");
    // The server sends Retry-After and the test asks in lower case: header names are matched
    // whatever their case.
    EXPECT_EQ(reply.Header("retry-after"), "30");
    EXPECT_EQ(seen.method, "POST");
    EXPECT_EQ(seen.target, "/api/games?x=1");
    EXPECT_EQ(seen.Header("authorization"), "Bearer abc");
    EXPECT_EQ(seen.body, "{\"name\": \"ZED\"}");
    EXPECT_FALSE(client->TakeReply(id)) << "a reply is handed out once";
    EXPECT_FALSE(client->TakeReply(id + 100)) << "an id never given has no reply";
}

TEST(HttpClient, LargeBodiesGoBothWaysWhole) {
    // 3 << 20 is 3,145,728 bytes, 3 MiB.
    std::string big(3u << 20u, '\0');
    for (std::size_t i = 0; i < big.size(); ++i) {
        // i * 7 alone would repeat every 256 bytes. The second term shifts the pattern by one in
        // each block of 4096, so lost or swapped blocks show: byte 1 is 7, while byte 4097 is
        // 28680, which wraps to 8.
        big[i] = static_cast<char>(i * 7 + i / 4096);
    }
    std::string received;
    LoopbackServer server([&](const SeenRequest& request) {
        received = request.body;
        return test::Reply(200, big);
    });
    auto client = MakeHttpClient();
    HttpRequest request;
    request.method = "POST";
    request.url = server.Url("/big");
    request.body = Bytes(big);
    HttpReply reply = AwaitReply(*client, client->StartRequest(request));
    EXPECT_EQ(reply.status, 200) << reply.error;
    // Compared inside EXPECT_TRUE so that a failure prints the size, not megabytes of binary text.
    EXPECT_TRUE(Text(reply.body) == big) << "reply of " << reply.body.size() << " bytes";
    EXPECT_TRUE(received == big) << "request body of " << received.size() << " bytes";

    // One byte less than the server sends, the smallest excess there can be.
    request.maxReplyBytes = big.size() - 1;
    reply = AwaitReply(*client, client->StartRequest(request));
    EXPECT_EQ(reply.failure, HttpFailure::TooLarge);
    // The server did answer 200, but a failed request reports no status.
    EXPECT_EQ(reply.status, 0);
    EXPECT_TRUE(reply.body.empty() || reply.body.size() <= request.maxReplyBytes);
}

TEST(HttpClient, ARefusedConnectionSaysSoAndNamesTheHost) {
    auto client = MakeHttpClient();
    HttpRequest request;
    request.url = "http://127.0.0.1:" + std::to_string(test::ClosedPort()) + "/api/board";
    HttpReply reply = AwaitReply(*client, client->StartRequest(request));
    EXPECT_EQ(reply.failure, HttpFailure::Refused) << reply.error;
    EXPECT_EQ(reply.status, 0);
    EXPECT_NE(reply.error.find("127.0.0.1"), std::string::npos) << reply.error;
    // The message names the host but must leave the path out.
    EXPECT_EQ(reply.error.find("/api/board"), std::string::npos) << reply.error;
}

// The silent server holds its request while a second one is answered, and the first ends
// at its own bound; neither starting nor asking waits for it.
TEST(HttpClient, ASilentServerTimesOutWithinItsBoundWithoutHoldingAnything) {
    LoopbackServer silent([](const SeenRequest&) { return test::NoAnswer(); });
    LoopbackServer answering([](const SeenRequest&) { return test::Reply(204); });
    auto client = MakeHttpClient();
    HttpRequest held;
    held.url = silent.Url("/");
    // Longer than the quick request should need, yet well inside the 30 s AwaitReply allows. The
    // message checked at the end gives this bound in seconds, 3000 ms as "3 s".
    held.timeoutMs = 3000;
    RequestId heldId = client->StartRequest(held);
    EXPECT_FALSE(client->TakeReply(heldId)) << "nothing is there yet, and asking does not wait";

    HttpRequest quick;
    quick.url = answering.Url("/");
    HttpReply answered = AwaitReply(*client, client->StartRequest(quick));
    EXPECT_EQ(answered.status, 204) << answered.error;
    // This holds only if the quick reply came within the first request's 3 s.
    EXPECT_FALSE(client->TakeReply(heldId)) << "the silent server's request is still on its way";

    HttpReply timedOut = AwaitReply(*client, heldId);
    EXPECT_EQ(timedOut.failure, HttpFailure::TimedOut) << timedOut.error;
    EXPECT_NE(timedOut.error.find("3 s"), std::string::npos) << timedOut.error;
}

// A game closed while a request is on its way ends at once, not at the request's bound
// (a minute here, longer than the test may take).
TEST(HttpClient, DroppingTheClientAbandonsARequestOnItsWay) {
    LoopbackServer silent([](const SeenRequest&) { return test::NoAnswer(); });
    auto client = MakeHttpClient();
    HttpRequest request;
    request.url = silent.Url("/");
    request.timeoutMs = 60000;
    client->StartRequest(request);
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    // Wait until the server has seen the request. Dropping the client earlier could abandon a
    // request that never left, and the test would prove nothing.
    while (silent.RequestsSeen() == 0 && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_EQ(silent.RequestsSeen(), 1);
    // The reply is never taken. No expectation follows, as the check is that this call returns: a
    // destructor that waited for the request would hold the test here.
    client.reset();
}

}  // namespace
}  // namespace zf
