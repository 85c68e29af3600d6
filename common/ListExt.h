// List helpers shared across the game: add without duplicates, resize with a fill value, swap.
#pragma once

#include "engine/core/Log.h"

#include <cstddef>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

/// Lists are std::vector. Equality is the element type's operator==, so pointers compare by identity.
/// Bad indices or sizes are logged and leave the list unchanged.
class ListExt {
public:
    /// Appends item when no element equals it.
    template <typename T>
    static void AddUnique(std::vector<T>& list, const T& item);
    /// AddUnique of each element of other, in order, so duplicates inside other are dropped too.
    /// other may be list itself.
    template <typename T>
    static void AddUnique(std::vector<T>& list, const std::vector<T>& other);

    /// Cuts the list to sz elements or appends copies of c up to sz (capacity raised to sz first).
    /// [Limit: sz >= 0]
    template <typename T>
    static void Resize(std::vector<T>& list, int sz, const T& c);
    /// Resize with one default value as the fill: zeros for numbers; for a shared_ptr list every new
    /// slot holds the same one freshly made object.
    template <typename T>
    static void Resize(std::vector<T>& list, int sz);

    /// Exchanges two elements. [Limit: both indices in 0..size-1]
    template <typename T>
    static void Swap(std::vector<T>& list, int indexA, int indexB);

private:
    template <typename T>
    static T freshValue();
    template <typename T>
    struct IsSharedPtr : std::false_type {};
    template <typename U>
    struct IsSharedPtr<std::shared_ptr<U>> : std::true_type {};
};

template <typename T>
void ListExt::AddUnique(std::vector<T>& list, const T& item)
{
    for (const T& existing : list) {
        if (existing == item)
            return;
    }
    list.push_back(item);
}

template <typename T>
void ListExt::AddUnique(std::vector<T>& list, const std::vector<T>& other)
{
    // By index and by copy: other may be list itself, whose storage moves when it grows.
    const std::size_t count = other.size();
    for (std::size_t i = 0; i < count; ++i) {
        T item = other[i];
        AddUnique(list, item);
    }
}

template <typename T>
void ListExt::Resize(std::vector<T>& list, int sz, const T& c)
{
    if (sz < 0) {
        engine::Log::error("ListExt::Resize: negative size " + std::to_string(sz));
        return;
    }
    const auto target = static_cast<std::size_t>(sz);
    if (target < list.size()) {
        list.erase(list.begin() + sz, list.end());
    } else if (target > list.size()) {
        // c may be an element of list, which reserve moves. NOLINTNEXTLINE(performance-unnecessary-copy-initialization)
        const T fill = c;
        if (list.capacity() < target)
            list.reserve(target);
        list.resize(target, fill);
    }
}

template <typename T>
void ListExt::Resize(std::vector<T>& list, int sz)
{
    Resize(list, sz, freshValue<T>());
}

template <typename T>
void ListExt::Swap(std::vector<T>& list, int indexA, int indexB)
{
    const auto count = static_cast<long long>(list.size());
    if (indexA < 0 || indexB < 0 || indexA >= count || indexB >= count) {
        engine::Log::error("ListExt::Swap: index " + std::to_string(indexA) + " or " + std::to_string(indexB) +
                           " outside a list of " + std::to_string(count));
        return;
    }
    using std::swap;
    swap(list[static_cast<std::size_t>(indexA)], list[static_cast<std::size_t>(indexB)]);
}

template <typename T>
T ListExt::freshValue()
{
    if constexpr (IsSharedPtr<T>::value)
        return std::make_shared<typename T::element_type>();
    else
        return T{};
}
