// A tree, rock-free plant or fruit plant of the world: hits turn into logs and leaves, authored
// damage stages strip it down until it is cut down totally, a planted tree grows to full size, and
// fruit plants bear fruit that grows on them. Every live tree is in one registry, whose order is
// the trees block's; the pickups and pots blocks name trees by that index.
#pragma once

#include "engine/core/Ref.h"
#include "engine/physics/PhysicsMaterial.h"
#include "items/ItemType.h"
#include "world/HarvestObjectBase.h"
#include "world/TreeType.h"

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

namespace engine {
class BinaryReader;
class BinaryWriter;
class GameObject;
struct Vector3;
} // namespace engine

class PickUpItem;
class TreeBillboard;

class TreeTypeNames {
public:
    /// The enumerator's name; the number for a value without one.
    static std::string nameOf(TreeType t);
};

/// One damage stage: the template holding its mesh, materials and capsules, and its spawns.
class TreeDamageMesh {
public:
    engine::Ref<engine::GameObject> pfb;
    std::int32_t totalHealth = 0;
};

class Tree : public HarvestObjectBase {
public:
    /// Time step of the one tree update that settles loaded fruit on their trees. [Units: s]
    static constexpr float LOAD_SETTLE_STEP = 0.001f;
    static constexpr std::int32_t LEAFY_HEALTH = 3;
    static constexpr float FOREST_GROW_TIME = 360.0f; // [Units: s]
    static constexpr float PLANT_GROW_TIME = 60.0f;   // [Units: s]
    static constexpr float FRUIT_GROW_TIME = 30.0f;   // [Units: s]
    static constexpr float MIN_GROW_TIME = 0.1f;      // shorter shows full size at once [Units: s]
    static constexpr std::int32_t MAX_FRUITS_BEFORE_DYING = 2;
    static constexpr std::int32_t HANDS_BOOST_DAMAGE = 15;
    static constexpr std::int32_t LEAVES_ROLL_ABOVE = 14; // of 0..99: leaves 85 % while leafy
    static constexpr int RECORD_BYTES = 57;
    static constexpr const char* FRUIT_POINT = "tag_fruit";

    /// [opt] The far-away stand-in; a leafless forest tree has none.
    engine::Ref<TreeBillboard> billboardPlugin;
    TreeType treeType = TreeType::Default;
    /// The collider's surface, given to the colliders a stage creates.
    engine::PhysicsMaterial savedWoodMaterial;
    std::vector<std::shared_ptr<TreeDamageMesh>> stages;
    /// The fruit hanging on the tree; picked ones read null.
    std::vector<engine::Ref<engine::GameObject>> fruits;
    std::int32_t treeIndex = 0;
    /// Negative while the tree still has its first, leafy form.
    std::int32_t stage = -2;
    bool bIsGrowing = false;
    float totalGrowTime = 0.0f;
    float curGrowtime = 0.0f;
    float curFruitGrowTime = 0.0f;
    float totalFruitGrowTime = 0.0f;
    std::int32_t totalFruitsSpawned = 0;
    /// Editor flag; nothing at run time.
    bool SetupHasNoLeaves = false;
    /// Set by the trees block: the saved stage's health stands when the tree starts.
    bool bRestoredFromSave = false;

    /// Every live tree in the order they woke.
    static inline std::vector<Tree*> trees;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void remapReferences(const engine::CloneMap& map) override;

    void onHealthReached0() override;
    /// A hit with `t` in hands; item types without a row of their own do nothing at all.
    void onAttack(PlayerInventory* pi, const engine::RaycastHit& h, ItemType t);
    /// Raises "OnPlayerHitTree", applies the damage and spawns one log or leaves; null without a spawn.
    PickUpItem* damageAndSpawn(std::int32_t dmg, PlayerInventory* pi, const engine::RaycastHit& h);

    void startGrowing(float startScale);
    bool isGrowing() const { return bIsGrowing; }
    /// One of the forest types, the only ones that lose their leaves.
    bool isTree() const { return isForestType(treeType); }
    bool hasLeaves() const { return !isTree() || stage < 0; }
    static bool isForestType(TreeType t)
    {
        return t == TreeType::BaumLD0 || t == TreeType::BaumLD1 || t == TreeType::BaumLD2;
    }
    void setupStage(int newStage);
    void refreshGrowScale();
    void myUpdate(float dt);
    void spawnFruits();
    void growFruits(float dt);
    void attackPickupToTree(PickUpItem& it);
    void fSetupHasNoLeaves();

    static void callAllTreeUpdates(float dt);
    /// Hangs a loaded fruit pick-up on the tree of that index, when there is one.
    static void attackPickupToTree(PickUpItem* it, int ownerTreeIndex);
    static Tree* getTreeSafe(int idx);
    /// The object of the registry entry; null when out of range or destroyed.
    static engine::GameObject* getTreeByIndex(int treeIndex);
    static void assignTreeIndexes();
    static void removeAllTrees();
    static bool isAnyTreeWithinRangeXZ(const engine::Vector3& v, float range);
    static Tree* findNearestTree(const engine::Vector3& position,
                                 const std::vector<engine::GameObject*>* ignoreList = nullptr);
    /// The trees block: int32 count, then 57-byte records in registry order.
    static void WriteAllTreesTo(engine::BinaryWriter& bw);
    /// True when reading failed.
    static bool ReadAllTreesFrom(engine::BinaryReader& br);

private:
    void spawnBananas();
    void spawnFruitsAtPoints();
    PickUpItem* spawnLoot(PlayerInventory* pi, const engine::RaycastHit& h, ItemType type);
};
