// One entry of a building piece's cost: a kind and how many of it.
#pragma once

#include "items/ItemType.h"

#include <cstdint>

struct BuildableIngredient {
    ItemType itemType = ItemType::None;
    std::int32_t itemCount = 0;
};
