#include <gtest/gtest.h>

#include "server/ServerOptions.h"

namespace zf::server {
namespace {

TEST(ServerOptions, ReadsTheCommandLine) {
    ServerOptions defaults;
    defaults.database = "/home/ace/.local/share/zentaflorix-server/hall.sqlite";
    const ParsedOptions parsed =
        ParseOptions({"--listen", "[::1]:0", "--db", "x.sqlite", "--reverify", "--timeout", "1",
                      "--behind-proxy", "--remove-player", "Ace"},
                     defaults);
    ASSERT_TRUE(parsed.ok) << parsed.error;
    EXPECT_EQ(parsed.options.address, "::1");
    EXPECT_EQ(parsed.options.port, 0);
    EXPECT_EQ(parsed.options.database, "x.sqlite");
    EXPECT_TRUE(parsed.options.reverify);
    EXPECT_TRUE(parsed.options.behindProxy);
    EXPECT_EQ(parsed.options.remove, "Ace");
    EXPECT_EQ(parsed.options.timeoutSeconds, 1);

    const ParsedOptions plain = ParseOptions({}, defaults);
    ASSERT_TRUE(plain.ok);
    EXPECT_EQ(plain.options.address, "127.0.0.1");
    EXPECT_EQ(plain.options.port, 8000);
    EXPECT_EQ(plain.options.database, defaults.database);
}

TEST(ServerOptions, SaysWhatIsWrong) {
    const struct {
        std::vector<std::string> args;
        const char* said;
    } cases[] = {
        {{"--listen", "8000"}, "ADDRESS:PORT"},
        {{"--listen", "127.0.0.1:65536"}, "ADDRESS:PORT"},
        {{"--verifiers", "0"}, "from 1"},
        {{"--timeout", "ten"}, "--timeout takes"},
        {{"--db"}, "needs a value"},
        {{"--colour", "red"}, "not an option"},
    };
    ServerOptions defaults;
    defaults.database = "d";
    for (const auto& c : cases) {
        const ParsedOptions parsed = ParseOptions(c.args, defaults);
        EXPECT_FALSE(parsed.ok) << c.args[0];
        EXPECT_NE(parsed.error.find(c.said), std::string::npos) << parsed.error;
    }
    EXPECT_FALSE(ParseOptions({}, ServerOptions{}).ok);  // no home, no --db
}

TEST(ServerOptions, KeepsTheDatabaseInTheServersOwnDataFolder) {
    EXPECT_EQ(DefaultDatabase("/data", "/home/ace"), "/data/zentaflorix-server/hall.sqlite");
    EXPECT_EQ(DefaultDatabase(nullptr, "/home/ace"),
              "/home/ace/.local/share/zentaflorix-server/hall.sqlite");
    EXPECT_EQ(DefaultDatabase("relative", "/home/ace"),
              "/home/ace/.local/share/zentaflorix-server/hall.sqlite");
    EXPECT_EQ(DefaultDatabase(nullptr, nullptr), "");
}

}  // namespace
}  // namespace zf::server
