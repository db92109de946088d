#include "sim/FromChars.h"

#include <gtest/gtest.h>

#include <charconv>
#include <string>

namespace zf {
namespace {

// The stand-in for a C++ library without float from_chars reads exactly what the real one
// reads: the same stop, the same error, the same value.
TEST(FloatFromChars, ReadsWhatFromCharsReads) {
    for (const std::string text :
         {"0",    "-0.5", "0.25", "1e3", "1.5e-2", "-1",    "123abc", ".5",   "5.",    "1e", "inf",
          "-nan", "",     "-",    "+1",  " 1",     "0x1p3", "-0x10",  "1e60", "1e-60", "abc"}) {
        SCOPED_TRACE("\"" + text + "\"");
        const char* first = text.data();
        const char* last = first + text.size();
        float expected = 7.0f;
        float actual = 7.0f;
        const std::from_chars_result want = std::from_chars(first, last, expected);
        const std::from_chars_result got = FloatFromChars(first, last, actual);
        EXPECT_EQ(got.ptr - first, want.ptr - first);
        EXPECT_EQ(got.ec, want.ec);
        if (want.ec == std::errc() && expected == expected) {
            EXPECT_EQ(actual, expected);
        }
    }
}

}  // namespace
}  // namespace zf
