#pragma once
// The game's object lists are walked front to back, and the member being visited may
// leave the list. It leaves as soon as its visit ends, so counts taken later in the same
// walk already see it gone.

#include <cstddef>
#include <vector>

namespace zf {

enum class Visit { Keep, Remove };

template <class T, class F>
void Walk(std::vector<T>& list, F&& visit) {
    for (std::size_t i = 0; i < list.size();) {
        if (visit(list[i]) == Visit::Remove) {
            list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
        } else {
            ++i;
        }
    }
}

}  // namespace zf
