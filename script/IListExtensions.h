// List helpers for script arrays.
#pragma once

#include "engine/core/Random.h"

#include <utility>
#include <vector>

namespace SVM {

class IListExtensions {
public:
    /// Reorders `ts` in place, every order equally likely: for each i but the last, a j in
    /// [i, size) from the engine's shared generator, then elements i and j swap. Draws size - 1
    /// numbers for two or more elements and none otherwise.
    template <class T>
    static void Shuffle(std::vector<T>& ts)
    {
        const int n = static_cast<int>(ts.size());
        for (int i = 0; i + 1 < n; ++i) {
            const int j = engine::Random::range(i, n);
            if (j != i)
                std::swap(ts[static_cast<size_t>(i)], ts[static_cast<size_t>(j)]);
        }
    }
};

} // namespace SVM
