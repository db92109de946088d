#include <filesystem>

#include "server/ApiFixture.h"
#include "server/StaticFiles.h"

namespace zf::server::test {
namespace {

TEST(StaticRelativePath, RefusesEveryPathThatCouldLeaveItsFolder) {
    const struct {
        const char* path;
        const char* file;  // nullptr: refused
    } cases[] = {
        {"/", "index.html"},
        {"/zentaflorix.wasm", "zentaflorix.wasm"},
        {"/a/b/", "a/b/index.html"},
        {"/two%20words.txt", "two words.txt"},
        {"/../etc/passwd", nullptr},
        {"/a/../../etc/passwd", nullptr},
        {"/%2e%2e/etc/passwd", nullptr},
        {"/%2E%2E%2Fetc%2Fpasswd", nullptr},
        {"/a%2f..%2f..%2fetc", nullptr},
        {"/a%5c..%5cb", nullptr},
        {"/a\\..\\b", nullptr},
        {"/./index.html", nullptr},
        {"/a//b", nullptr},
        {"/.git/config", nullptr},
        {"/index.html%00.png", nullptr},
        {"/broken%2", nullptr},
        {"/broken%zz", nullptr},
        {"relative", nullptr},
    };
    for (const auto& c : cases) {
        const std::optional<std::string> file = StaticRelativePath(c.path);
        if (c.file) {
            EXPECT_EQ(file, std::optional<std::string>(c.file)) << c.path;
        } else {
            EXPECT_FALSE(file) << c.path << " gave " << *file;
        }
    }
}

class StaticFilesTest : public ApiTest {
  protected:
    StaticFilesTest() {
        namespace fs = std::filesystem;
        fs::create_directories(home_.Path() / "web" / "sub");
        fs::create_directories(home_.Path() / "page");
        zf::test::WriteWholeFile(home_.Path() / "web" / "index.html", "game page");
        zf::test::WriteWholeFile(home_.Path() / "web" / "zentaflorix.wasm", "\0asm");
        zf::test::WriteWholeFile(home_.Path() / "page" / "index.html", "hall page");
        zf::test::WriteWholeFile(home_.Path() / "secret.txt", "outside");
        fs::create_symlink(home_.Path() / "secret.txt", home_.Path() / "web" / "sub" / "link");
    }
};

TEST_F(StaticFilesTest, ServesTheGameAtTheRootAndTheHallOfFameBesideIt) {
    const struct {
        const char* target;
        int status;
        const char* body;
        const char* type;
    } cases[] = {
        {"/", 200, "game page", "text/html; charset=utf-8"},
        {"/?from=menu", 200, "game page", "text/html; charset=utf-8"},
        {"/zentaflorix.wasm", 200, nullptr, "application/wasm"},
        {"/hall/", 200, "hall page", "text/html; charset=utf-8"},
        {"/hall", 301, nullptr, nullptr},
        {"/missing.js", 404, nullptr, nullptr},
        {"/sub", 404, nullptr, nullptr},
        {"/sub/link", 404, nullptr, nullptr},  // a link out of the folder
        {"/hall/../secret.txt", 400, nullptr, nullptr},
        {"/%2e%2e/secret.txt", 400, nullptr, nullptr},
        {"/hall%2f..%2fsecret.txt", 400, nullptr, nullptr},
    };
    for (const auto& c : cases) {
        const Response response = Send("GET", c.target).response;
        EXPECT_EQ(response.status, c.status) << c.target;
        if (c.body) {
            EXPECT_EQ(response.body, c.body) << c.target;
        }
        if (c.type) {
            EXPECT_EQ(response.contentType, c.type) << c.target;
        }
        EXPECT_EQ(response.body.find("outside"), std::string::npos) << c.target;
    }
}

TEST_F(ApiTest, AMissingWebBuildIsSaidInOneLine) {
    const Response response = Send("GET", "/").response;
    EXPECT_EQ(response.status, 404);
    EXPECT_EQ(response.body, "no web build here\n");
}

}  // namespace
}  // namespace zf::server::test
