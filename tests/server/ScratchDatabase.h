#pragma once
// A database of its own for each test, on the throwaway cluster that
// tests/support/throwaway-postgres.sh started around the test program.

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <string>

#include <pqxx/pqxx>

namespace zf::server::test {

// The cluster's folder, or empty when the program runs without one.
inline std::string ClusterFolder() {
    const char* folder = std::getenv("ZF_TEST_POSTGRES_DIR");
    return folder ? folder : "";
}

inline std::string DatabaseUrl(const std::string& database) {
    return "postgresql:///" + database + "?host=" + ClusterFolder() + "&user=postgres";
}

// A connection as the cluster's superuser, for what a test does behind the store's back.
inline pqxx::connection AdminConnection() {
    return pqxx::connection(DatabaseUrl("postgres"));
}

// Makes an empty database and gives its URL.
inline std::string ScratchDatabase() {
    static std::atomic<int> made{0};
    const std::string name = "scratch_" + std::to_string(++made);
    auto admin = AdminConnection();
    pqxx::nontransaction(admin).exec("CREATE DATABASE " + name);
    return DatabaseUrl(name);
}

class OnPostgres : public ::testing::Test {
  protected:
    void SetUp() override {
        if (ClusterFolder().empty()) {
            GTEST_FAIL() << "run under tests/support/throwaway-postgres.sh (ctest does)";
        }
        url = ScratchDatabase();
    }

    std::string url;
};

}  // namespace zf::server::test
