// Layers: 32 numbered slots, each optionally named. A layer mask has bit n set for layer n.
//
// Default names: 0 "Default", 1 "TransparentFX", 2 "Ignore Raycast", 4 "Water", 5 "UI", and the
// game's own: 8 "ItemsChest", 9 "Player", 11 "Constructable", 12 "Fish", 13 "Monster" (animals),
// 14 "Hitbox", 15 "Bird", 16 "Decals", 17 "CarryingObject", 18 "Buildable", 19 "Rope".
// Layers 10 and 21 hold scene objects that the look ray tests, unnamed.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

struct LayerMask {
    static constexpr int LAYER_COUNT = 32;

    int value = 0;

    constexpr LayerMask() = default;
    constexpr LayerMask(int bits) : value(bits) {}
    constexpr operator int() const { return value; }
    constexpr bool contains(int layer) const
    {
        return layer >= 0 && layer < LAYER_COUNT && (value & (1 << layer)) != 0;
    }

    /// The layer named `name`, or -1.
    static int nameToLayer(std::string_view name);
    /// The name of layer `layer`; empty for an unnamed or out-of-range layer.
    static std::string layerToName(int layer);
    /// The mask of the named layers; an unknown name is logged as a warning and left out.
    static int getMask(std::initializer_list<std::string_view> names);
    template <class... Names>
    static int getMask(Names... names)
    {
        return getMask({std::string_view(names)...});
    }

    /// Names (or with an empty name, unnames) a layer. [Limit: 0..31] else logged.
    static void setLayerName(int layer, std::string name);
    /// Back to the default table.
    static void resetNames();
};

} // namespace engine
