#include "server/SqliteStore.h"
#include "server/Store.h"

namespace zf::server {

std::unique_ptr<Store> OpenStore(const std::string& where) {
    if (where.starts_with("postgresql://") || where.starts_with("postgres://")) {
        throw StoreError("this server was built without PostgreSQL: " + where +
                         " cannot be opened; give --db a SQLite file instead");
    }
    return MakeSqliteStore(where);
}

}  // namespace zf::server
