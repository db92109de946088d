#pragma once
// The behaviour every store back-end shares, as one suite run on each: a back-end joins it
// with one INSTANTIATE_TEST_SUITE_P naming how to make a fresh, empty store of its kind.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "server/Store.h"
#include "support/TempHome.h"

namespace zf::server::test {

struct StoreMaker {
    std::string name;
    // A fresh, empty store; folder is the test's own scratch folder.
    std::function<std::unique_ptr<Store>(const std::string& folder)> make;
};

class StoreBehaviour : public ::testing::TestWithParam<StoreMaker> {
  protected:
    void SetUp() override { store_ = GetParam().make(home_.Path().string()); }

    zf::test::TempHome home_;
    std::unique_ptr<Store> store_;
};

inline std::string StoreName(const ::testing::TestParamInfo<StoreMaker>& info) {
    return info.param.name;
}

}  // namespace zf::server::test
