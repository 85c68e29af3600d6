/*
 * Maps layer names to slot numbers and back, and builds bit masks from names. One process-wide
 * table, filled with the defaults on first use, serves the lookups, so a rename shows in the next
 * one. Masks hold slot bits rather than names, so a mask built earlier keeps its bits when the
 * table changes.
 */
#include "engine/core/LayerMask.h"

#include "engine/core/Log.h"

#include <array>

namespace engine {

namespace {

using NameTable = std::array<std::string, LayerMask::LAYER_COUNT>;

// Slots not assigned here, such as 3 and 10, stay empty strings, which means unnamed.
NameTable defaultNames()
{
    NameTable t;
    t[0] = "Default";
    t[1] = "TransparentFX";
    t[2] = "Ignore Raycast";
    t[4] = "Water";
    t[5] = "UI";
    t[8] = "ItemsChest";
    t[9] = "Player";
    t[11] = "Constructable";
    t[12] = "Fish";
    t[13] = "Monster";
    t[14] = "Hitbox";
    t[15] = "Bird";
    t[16] = "Decals";
    t[17] = "CarryingObject";
    t[18] = "Buildable";
    t[19] = "Rope";
    t[20] = "Trigger";
    t[22] = "TriggerTrap";
    t[23] = "InvisibleMonsterBlock";
    return t;
}

NameTable& names()
{
    static NameTable t = defaultNames();
    return t;
}

} // namespace

int LayerMask::nameToLayer(std::string_view name)
{
    // Unnamed slots hold empty strings, so without this check an empty name would match the first
    // of them.
    if (name.empty()) {
        return -1;
    }
    const NameTable& t = names();
    // Two slots may share a name; the lowest one wins.
    for (int i = 0; i < LAYER_COUNT; ++i) {
        if (t[static_cast<std::size_t>(i)] == name) {
            return i;
        }
    }
    return -1;
}

std::string LayerMask::layerToName(int layer)
{
    if (layer < 0 || layer >= LAYER_COUNT) {
        return {};
    }
    return names()[static_cast<std::size_t>(layer)];
}

int LayerMask::getMask(std::initializer_list<std::string_view> layerNames)
{
    unsigned mask = 0;
    for (std::string_view name : layerNames) {
        const int layer = nameToLayer(name);
        if (layer < 0) {
            Log::warning("LayerMask::getMask: unknown layer '" + std::string(name) + "'");
            continue;
        }
        // "Water" and "UI" give 16 | 32 = 48. The unsigned shift lets layer 31 use the top bit.
        mask |= 1u << layer;
    }
    return static_cast<int>(mask);
}

void LayerMask::setLayerName(int layer, std::string name)
{
    if (layer < 0 || layer >= LAYER_COUNT) {
        Log::error("LayerMask::setLayerName: layer " + std::to_string(layer) + " out of range");
        return;
    }
    names()[static_cast<std::size_t>(layer)] = std::move(name);
}

void LayerMask::resetNames()
{
    names() = defaultNames();
}

} // namespace engine
