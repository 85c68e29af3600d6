// List helpers for script arrays.
#pragma once

#include "engine/core/Log.h"
#include "engine/core/Random.h"

#include <string>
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

    /// A new array of `length` elements copied from `data` starting at `index`. A range that
    /// does not lie inside `data` is logged and gives an empty array.
    template <class T>
    static std::vector<T> SubArray(const std::vector<T>& data, int index, int length)
    {
        if (index < 0 || length < 0 ||
            static_cast<std::size_t>(index) + static_cast<std::size_t>(length) > data.size()) {
            engine::Log::error("IListExtensions::SubArray: range " + std::to_string(index) + " + " +
                               std::to_string(length) + " outside " + std::to_string(data.size()) + " elements");
            return {};
        }
        const auto first = data.begin() + index;
        return std::vector<T>(first, first + length);
    }
};

} // namespace SVM
