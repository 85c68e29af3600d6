// Registries of live objects kept as plain pointer lists: each object is listed once, in the
// order it joined, and leaves on removal. The engine's systems keep their members this way.
#pragma once

#include <algorithm>
#include <vector>

namespace engine {

/// Appends item unless it is null or already listed; the order of the others is unchanged.
template <class T>
void addOnce(std::vector<T*>& list, T* item)
{
    if (item != nullptr && std::find(list.begin(), list.end(), item) == list.end()) {
        list.push_back(item);
    }
}

/// Removes every entry equal to item, keeping the order of the rest.
template <class T>
void removeAll(std::vector<T*>& list, const T* item)
{
    list.erase(std::remove(list.begin(), list.end(), item), list.end());
}

} // namespace engine
