// A plant pot: a constructable that holds one planted tree.
#pragma once

#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "world/Constructable.h"

namespace engine {
class GameObject;
} // namespace engine

class Tree;

class Pot : public Constructable {
public:
    /// Bytes of a pot's extra data in the constructables block: the int32 tree index.
    static constexpr int RECORD_BYTES = 4;
    static constexpr float PLANT_HEIGHT = 0.3f; // plant point above the pot along its up axis [Units: m]
    static constexpr std::int32_t NO_TREE = -1;

    /// [opt] The plant growing in the pot.
    engine::Ref<engine::GameObject> growing;

    void onAttack(PlayerInventory* pi, const engine::RaycastHit* h, ItemType t) override;
    ItemType determineItemType() override { return ItemType::TirePot; }

    /// Makes go a child of the pot, keeping its world pose, and the pot's plant.
    void attachPlant(engine::GameObject& go);
    /// Where a plant is put, in world space.
    engine::Vector3 getPlantPos() const;
    /// The pot is empty and ai is not a tree seed.
    bool canPlayerPlantHere(ItemType ai) const;
    /// No plant, or it was destroyed.
    bool isEmpty() const { return growing.get() == nullptr; }
    /// The plant's tree; null when empty or the plant is no tree.
    Tree* getGrowingTree() const;
    /// The int32 index of the plant's tree in the trees block; NO_TREE when there is none.
    void writeTo(engine::BinaryWriter& bw) const;
    /// Takes the tree of the saved index as the plant, without re-parenting it.
    void readFrom(engine::BinaryReader& br);
};
