#pragma once

#include <algorithm>
#include <iterator>
#include <utility>
#include <vector>

#include "core/Random.h"

// Generic list helpers.
class ListUtils {
public:
    // In place: for each index i, the element swaps with one at a random index j, i <= j < count,
    // drawn from the given generator (the engine's shared one by default).
    template <class T>
    static void Shuffle(std::vector<T>& list, core::Random& random = core::Random::Shared()) {
        const int count = static_cast<int>(list.size());
        for (int i = 0; i < count; ++i) {
            const int j = random.Range(i, count);
            std::swap(list[static_cast<size_t>(i)], list[static_cast<size_t>(j)]);
        }
    }

    // True when every element of toSearch occurs in into (operator==; repetitions do not
    // matter).
    template <class Into, class Search>
    static bool ContainsAll(const Into& into, const Search& toSearch) {
        return std::all_of(std::begin(toSearch), std::end(toSearch), [&into](const auto& wanted) {
            return std::find(std::begin(into), std::end(into), wanted) != std::end(into);
        });
    }
};
