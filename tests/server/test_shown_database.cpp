#include <gtest/gtest.h>

#include "server/ShownDatabase.h"

namespace zf::server {
namespace {

TEST(ShownDatabase, APasswordNeverShows) {
    const struct {
        const char* where;
        const char* shown;
    } cases[] = {
        {"/var/lib/zentaflorix-server/hall.sqlite", "/var/lib/zentaflorix-server/hall.sqlite"},
        {"postgresql://hall@db.example/hall", "postgresql://hall@db.example/hall"},
        {"postgresql://hall:s3cret@db.example:5433/hall",
         "postgresql://hall:***@db.example:5433/hall"},
        {"postgres://hall:p@ss:w@rd@db/hall?sslmode=require",
         "postgres://hall:***@db/hall?sslmode=require"},
        {"postgresql:///hall?host=/run/postgresql&password=s3cret&user=hall",
         "postgresql:///hall?host=/run/postgresql&password=***&user=hall"},
        {"postgresql://db/hall?password=s3cret", "postgresql://db/hall?password=***"},
        {"postgresql://db/hall?user=a@b", "postgresql://db/hall?user=a@b"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ShownDatabase(c.where), c.shown) << c.where;
    }
}

}  // namespace
}  // namespace zf::server
