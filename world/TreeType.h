// The kinds of tree: the three forest types lose their leaves and show billboards far away;
// banana, tomato and potato trees bear fruit.
#pragma once

#include <cstdint>

enum class TreeType : std::int32_t {
    Default = 0,
    BananaTree = 1,
    TomatoTree = 2,
    BaumLD0 = 3,
    BaumLD1 = 4,
    BaumLD2 = 5,
    PotatoTree = 6,
};
