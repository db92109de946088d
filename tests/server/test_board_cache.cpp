#include <gtest/gtest.h>

#include "server/BoardCache.h"

namespace zf::server {
namespace {

struct Counted {
    std::int64_t version = 0;
    int looks = 0;
    int made = 0;
    std::function<std::int64_t()> Version() {
        return [this] {
            ++looks;
            return version;
        };
    }
    std::function<std::string()> Page(const std::string& text) {
        return [this, text] {
            ++made;
            return text;
        };
    }
};

TEST(BoardCache, KeepsAPageUntilTheStoresCountMoves) {
    BoardCache cache(std::chrono::milliseconds(0));  // looks at the count every time
    Counted store;
    EXPECT_EQ(cache.Get(store.Version(), 1, 20, 0, store.Page("first")), "first");
    EXPECT_EQ(cache.Get(store.Version(), 1, 20, 0, store.Page("again")), "first");
    EXPECT_EQ(cache.Get(store.Version(), 2, 20, 0, store.Page("rules 2")), "rules 2");
    EXPECT_EQ(store.made, 2);
    store.version = 1;
    EXPECT_EQ(cache.Get(store.Version(), 1, 20, 0, store.Page("second")), "second");
    EXPECT_EQ(cache.Get(store.Version(), 2, 20, 0, store.Page("rules 2 now")), "rules 2 now");
}

// Between looks, only a change made here sends it to the store: one made by another
// process shows at the next look.
TEST(BoardCache, LooksAtTheCountAfterAChangeMadeHereAndOtherwiseWhenDue) {
    BoardCache cache(std::chrono::hours(1));
    Counted store;
    cache.Get(store.Version(), 1, 20, 0, store.Page("first"));
    cache.Get(store.Version(), 1, 20, 0, store.Page("first"));
    EXPECT_EQ(store.looks, 1);
    store.version = 1;  // changed elsewhere: not seen before the next look is due
    EXPECT_EQ(cache.Get(store.Version(), 1, 20, 0, store.Page("second")), "first");
    cache.Changed();
    EXPECT_EQ(cache.Get(store.Version(), 1, 20, 0, store.Page("second")), "second");
    EXPECT_EQ(store.looks, 2);
}

}  // namespace
}  // namespace zf::server
