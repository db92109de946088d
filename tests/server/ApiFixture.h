#pragma once
// The API as the HTTP layer drives it, without a socket: a SQLite store in a scratch folder,
// a real verifier pool, and a clock the test sets.

#include <gtest/gtest.h>

#include <atomic>
#include <boost/json.hpp>
#include <chrono>
#include <future>
#include <memory>
#include <string>
#include <vector>

#include "platform/Files.h"
#include "replay/ReplayFile.h"
#include "server/Api.h"
#include "server/VerifierPool.h"
#include "support/TempHome.h"

namespace zf::server::test {

inline std::atomic<std::int64_t> testNow{1800000000};
inline std::int64_t TestNow() {
    return testNow.load();
}

inline std::string GameFile(const std::string& name) {
    const FileBytes file =
        ReadFileBytes(std::string(ZF_RECORDED_GAMES) + "/" + name + ".zfr", kMostReplayBytes);
    EXPECT_TRUE(file.readable) << name;
    return std::string(file.bytes.begin(), file.bytes.end());
}

// The same game with its header changed and its check sum made to match again.
template <typename Change>
std::string Forged(const std::string& bytes, Change change) {
    ReplayRead read = ReadReplay(std::span<const std::uint8_t>(
        reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
    EXPECT_TRUE(read.ok) << read.error;
    change(read.replay.header);
    const std::vector<std::uint8_t> written = WriteReplay(read.replay);
    return std::string(written.begin(), written.end());
}

inline boost::json::object Body(const Response& response) {
    boost::system::error_code error;
    boost::json::value value = boost::json::parse(response.body, error);
    EXPECT_FALSE(error) << response.body;
    return value.is_object() ? value.as_object() : boost::json::object();
}

class ApiTest : public ::testing::Test {
  protected:
    ApiTest()
        : store_(OpenStore(home_.File("hall.sqlite"))),
          pool_(*store_, {1, 64, 60, "test", [this] { board_.Changed(); }}),
          services_{*store_,
                    pool_,
                    rateLimit_,
                    board_,
                    {home_.File("web"), "no web build here"},
                    {home_.File("page"), "no page here"},
                    &TestNow} {}

    Reply Send(const std::string& method, const std::string& target, const std::string& body = "",
               const std::string& secret = "", const std::string& address = "10.0.0.1") {
        return Handle(services_,
                      {method, target, secret.empty() ? "" : "Bearer " + secret, body, address});
    }

    // A sent game's answer once its verdict is in, as a connection that waits long enough
    // would give it.
    Response SendGame(const std::string& bytes, const std::string& secret,
                      const std::string& address = "10.0.0.1") {
        Reply reply = Send("POST", "/api/games", bytes, secret, address);
        if (!reply.awaitGame) {
            return reply.response;
        }
        auto settled = std::make_shared<std::promise<void>>();
        pool_.WhenSettled(*reply.awaitGame, [settled] { settled->set_value(); });
        EXPECT_EQ(settled->get_future().wait_for(std::chrono::seconds(30)),
                  std::future_status::ready);
        return Settle(services_, *reply.awaitGame);
    }

    std::string Register(const std::string& name) {
        const Response response = Send("POST", "/api/players",
                                       boost::json::serialize(boost::json::object{{"name", name}}))
                                      .response;
        EXPECT_EQ(response.status, 201) << response.body;
        return std::string(Body(response)["secret"].as_string());
    }

    zf::test::TempHome home_;
    std::unique_ptr<Store> store_;
    // Made before the pool, whose verifiers tell it of their verdicts, and gone after it.
    BoardCache board_{std::chrono::hours(1)};
    VerifierPool pool_;
    RateLimit rateLimit_{1000};
    Services services_;
};

}  // namespace zf::server::test
