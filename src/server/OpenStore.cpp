/*
 * Picks the store by how where begins: either spelling of a PostgreSQL URL opens that database,
 * and anything else goes to SQLite.
 */
#include "server/PostgresStore.h"
#include "server/SqliteStore.h"
#include "server/Store.h"

namespace zf::server {

std::unique_ptr<Store> OpenStore(const std::string& where) {
    if (where.starts_with("postgresql://") || where.starts_with("postgres://")) {
        return MakePostgresStore(where);
    }
    return MakeSqliteStore(where);
}

}  // namespace zf::server
