// The store's behaviour suite on PostgreSQL, each test on a database of its own. The suite
// runs here only on a throwaway cluster (ctest starts one around this program for
// server_store_on_postgres); without one, it adds no test.

#include <cstdlib>

#include "server/PostgresStore.h"
#include "server/ScratchDatabase.h"
#include "server/StoreTest.h"

namespace zf::server::test {
namespace {

std::vector<StoreMaker> PostgresStores() {
    if (ClusterFolder().empty()) {
        return {};
    }
    return {{"Postgres", [](const std::string&) { return MakePostgresStore(ScratchDatabase()); }}};
}

INSTANTIATE_TEST_SUITE_P(Postgres, StoreBehaviour, ::testing::ValuesIn(PostgresStores()),
                         StoreName);

}  // namespace
}  // namespace zf::server::test
