#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "platform/system/TemporaryName.h"

namespace zf {
namespace {

// Names as a directory listing gives them on either system, against the file they would
// belong to. Only a plain NAME.tmp-PID-N of that very file has an owner.
TEST(TemporaryNames, OnlyPlainDecimalNamesOfTheFileHaveAnOwner) {
    struct Case {
        const char* name;
        const char* base;
        std::uint32_t owner;
    } cases[] = {
        {"zf.cfg.tmp-4242-0", "zf.cfg", 4242},
        {"zf.dat.tmp-17-99", "zf.dat", 17},
        {"zf.cfg.tmp-2147483647-0", "zf.cfg", 2147483647},  // the largest pid either gives
        {"Ünïcødé.cfg.tmp-8-1", "Ünïcødé.cfg", 8},          // UTF-8, as Windows names arrive
        {"zf.cfg.tmp-007-0", "zf.cfg", 7},
        {"zf.dat.tmp-4242-0", "zf.cfg", 0},   // another file's
        {"xzf.cfg.tmp-4242-0", "zf.cfg", 0},  // a longer name
        {"zf.cfg", "zf.cfg", 0},              // the file itself
        {"zf.cfg.tmp-", "zf.cfg", 0},
        {"zf.cfg.tmp-4242", "zf.cfg", 0},  // no attempt
        {"zf.cfg.tmp-4242-", "zf.cfg", 0},
        {"zf.cfg.tmp--4242-0", "zf.cfg", 0},  // signs and blanks: C's strtol takes them
        {"zf.cfg.tmp-+4242-0", "zf.cfg", 0},
        {"zf.cfg.tmp- 4242-0", "zf.cfg", 0},
        {"zf.cfg.tmp-4242-+0", "zf.cfg", 0},
        {"zf.cfg.tmp-4242-0x", "zf.cfg", 0},
        {"zf.cfg.tmp-x-0", "zf.cfg", 0},
        {"zf.cfg.tmp-0-0", "zf.cfg", 0},                     // no process has id 0
        {"zf.cfg.tmp-2147483648-0", "zf.cfg", 0},            // beyond any pid
        {"zf.cfg.tmp-18446744073709551617-0", "zf.cfg", 0},  // would wrap around 64 bits
        {"zf.cfg.tmp-4242-0-0", "zf.cfg", 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TemporaryOwner(c.name, c.base), c.owner) << c.name << " of " << c.base;
    }
}

// The name made beside a file in a folder (as saves make it on either system) is one that
// the listing of that folder recognises as the process's own, and no other file's.
TEST(TemporaryNames, AMadeNameIsRecognisedAsItsMakersOwn) {
    const struct {
        const char* folder;
        const char* base;
    } places[] = {{"/home/ann/zentaflorix/", "zf.cfg"},
                  {"C:\\Users\\Åsa\\zentaflorix\\", "zf.dat"},
                  {"", "zf.cfg"}};
    for (const auto& place : places) {
        const std::string made = TemporaryName(std::string(place.folder) + place.base, 31337, 12);
        const std::string listed = made.substr(std::string(place.folder).size());
        EXPECT_EQ(TemporaryOwner(listed, place.base), 31337u) << made;
        EXPECT_EQ(TemporaryOwner(listed, "zf"), 0u) << made;
    }
}

}  // namespace
}  // namespace zf
