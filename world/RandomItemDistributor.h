// Developer scattering: chosen items spread over the terrain by hand in the editor, a marker for
// groups of scattered objects, and a test component that throws random items about.
#pragma once

#include "engine/core/Component.h"
#include "engine/math/Ray.h"

#include <memory>
#include <vector>

namespace engine {
struct Vector3;
}

class Item;

class RandomItemDistributor : public engine::Component {
public:
    /// Not read.
    int itemsCount = 1;
    std::vector<std::shared_ptr<Item>> items;
    int spawnCount = 1000;
    /// Not read.
    float chanceUnderWater = 1.0f;
    float chanceOnSand = 1.0f;
    float chanceOnGrass = 1.0f;
    float chanceOnGround = 1.0f;
    float chanceOnRock = 1.0f;
    float basePitch = 0.0f; ///< [Units: degrees]
    float baseYaw = 0.0f;   ///< [Units: degrees]
    float baseRoll = 0.0f;  ///< [Units: degrees]

    // Editor actions.
    /// Scatters spawnCount items over the whole terrain, 100 rays each at most.
    void distributeRandomItem();
    bool tryAddingItem(const engine::Ray& r);
    /// Destroys every child at once, last first.
    void removeAllItemsOfType();
    void removeAllRigidBodies();
    void addAllRigidBodies();
    void randomizeAllRotations();
    void moveAll(const engine::Vector3& v);
    /// The itemID of items[idx]; 0 without a list or for an index outside it.
    int getItemID(int idx) const;
    /// Puts it at items[idx] (nid is not used); nothing for an index outside the list.
    void setItemID(int idx, int nid, std::shared_ptr<Item> it);
};

/// Marks a group of scattered objects; no behaviour.
class DistributionGroup : public engine::Component {};

/// Throws a random database item from its place about 9 frames in 1000.
class TestItemSpawner : public engine::Component {
public:
    static constexpr int DRAW_RANGE = 1000;
    static constexpr int THROW_FROM = 991;
    /// Acceleration-type push of a thrown item. [Units: m/s^2]
    static constexpr float PUSH = 500.0f;

    void Update() override;
};
