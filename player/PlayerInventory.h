// The player's action hub: turns keys and touch buttons into actions (use, carry, throw, the
// windows), owns the main inventory grid and its backpack sizes, answers item questions for the
// rest of the game, gives and spawns items and saves the main inventory.
#pragma once

#include "common/PhysicsMatter.h"
#include "creatures/DamageType.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Ray.h"
#include "engine/math/Vector3.h"
#include "engine/physics/RaycastHit.h"
#include "items/Item.h"

#include <cstdint>

namespace engine {
class BinaryReader;
class BinaryWriter;
class GameObject;
} // namespace engine

namespace engine {
class Collider;
class Transform;
} // namespace engine

class AIObject;
class FlockBird;
class Hotbar;
class Inventory;
class NewCraftSystem;
class StorageInventory;
class Tooltip;
enum class ItemType : std::int32_t;

/// What a look ray is for; each mode sees its own layers.
enum class RayMode : std::int32_t {
    Attack = 0,
    Use = 1,
    LookForHint = 2,
    LookForHint_Plant = 3,
    LookForHint_Mug = 4,
    Attack_Water = 5,
    AttackOrShovel = 6,
};

/// How recently the player attacked; creatures widen their search for the player by it.
class PlayerStealthMeter {
public:
    static inline float shotMult = 5.0f;
    static inline float shotMultTime = 15.0f;    // [Units: s]
    static inline float shotMultTimeLeft = 0.0f; // [Units: s]

    static void onShoot() { shotMultTimeLeft = shotMultTime; }
    static void updateStealth(float deltaTime);
    /// 6 right after an attack, falling linearly to 1 over shotMultTime.
    static float getStealthMult() { return 1.0f + shotMult * shotMultTimeLeft / shotMultTime; }
};

class PlayerInventory : public engine::Component {
public:
    /// Longest main-inventory list a save may hold; a larger count is a corrupt block.
    static constexpr std::int32_t MAX_SAVED_STACKS = 4096;
    static constexpr float THROW_BASE_FORCE = 100.0f;
    static constexpr float THROW_HOLD_FORCE = 500.0f; // added per second held, up to one second
    static constexpr float THROW_START_AHEAD = 0.5f;  // in front of the camera [Units: m]
    static constexpr float SPAWN_PULL_BACK = 0.5f;    // along the look ray, towards the player [Units: m]
    static constexpr const char* PLAYER_TAG = "Player";

    /// The player inventory component, or null before the player exists.
    static inline engine::Ref<PlayerInventory> singleton;

    /// The object of the player's main inventory panel, set in the scene; a panel is the player's
    /// inventory when its object is this one.
    engine::Ref<engine::GameObject> inventory;
    engine::Ref<engine::GameObject> craftSystem;
    engine::Ref<engine::GameObject> characterSystem;
    engine::Ref<engine::GameObject> newCraftSystem;
    /// The building title panel and the building controls, set in the scene; both hidden at start.
    engine::Ref<engine::GameObject> uiBuilding;
    engine::Ref<engine::GameObject> uiBuildingOld;
    /// The craft window's component, taken from newCraftSystem at start.
    static inline engine::Ref<NewCraftSystem> newCraftScript;
    engine::Ref<Tooltip> toolTip;
    /// The storage panels a storage of size 5x4, 4x1 or 4x2 opens into.
    engine::Ref<Inventory> storageInventory5x4;
    engine::Ref<Inventory> storageInventory4x1;
    engine::Ref<Inventory> storageInventory4x2;
    /// The Inventory of the main panel, or null outside a level.
    static inline engine::Ref<Inventory> mainInventory;

    float timeUntilNextAttack = 0.0f; // [Units: s]
    /// The hold time of the last attack press, clamped to 0..1. [Units: s]
    static inline float lastAttackFrac = 0.0f;
    /// Slot count of the grid without a backpack.
    int normalSize = 3;
    /// The last look ray cast.
    engine::Ray lastScreenRay;
    bool bThrowHintGiven = false;
    bool bHotbarActive = false;

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Update() override;

    /// The main inventory (hotbar included) holds an item of kind t with a count above 0.
    bool hasItem(ItemType t) const;
    /// The count of that id in the main inventory and the hotbar.
    int getItemCount(int itemID) const;
    /// The crafting window can afford the recipe of the first database item of kind t.
    bool canCraft(ItemType t) const;
    /// hasItem of Axe, Axe_Primitive or Axe_Improved.
    bool hasAnyAxe() const;
    bool canCraftAnyAxe() const;
    /// Bare hands hit harder until the player holds logs, rocks, an axe or a pick.
    bool shouldHaveHandsAttackBoost() const;
    /// The first arrow kind in the hotbar, then in the main inventory; None.
    ItemType selectBowAmmoType() const;
    void consumeAmmo(ItemType currentProjectileType);

    /// Activates the hotbar and its scene object.
    void onPlayerSpawn();
    /// Adds cnt items of the first database item of kind it (or of that id) to the main inventory:
    /// nothing thrown out, nothing equipped, the item sound played. Nothing without a main inventory.
    static void giveItemToPlayerSafe(ItemType it, int cnt);
    static void giveItemToPlayerSafe(int itemID, int cnt);
    /// One loose item of that kind at pos, pulled back along the last look ray; null for a kind
    /// without a database item.
    engine::GameObject* spawnItem(ItemType type, const engine::Vector3& pos);

    // The action buttons, with how long they were held [Units: s].
    void onAttackKey(float holdTime, bool bPreferPlant);
    /// Drops a carried object, or throws one unit of the held item.
    void onThrowKey(float holdTime);
    void onUseKey(float holdTime);
    void onRotateKey(float holdTime);
    /// Takes the looked-at storage object into the arms when it has a rigid body.
    void onCarryKey(StorageInventory* storage);
    void onInventoryKey();
    void onCharacterKey();
    /// Toggles the craft window; nothing without a craft system.
    void onCraftKey();
    void openCraftSystem();
    /// The craft window's object is active.
    bool isCraftSystemOpen() const;
    static void onPauseKey();
    static void onJumpKey();
    static void onCrouchKey();
    static void onDevKey();
    /// Forgets a melee ray scheduled by an attack press.
    static void cancelAttackRayInvoke();
    static constexpr float ATTACK_COOLDOWN = 1.0f;         // [Units: s]
    static constexpr float HAMMER_COOLDOWN = 0.1f;         // [Units: s]
    static constexpr float SWING_SOUND_DELAY = 0.2f;       // [Units: s]
    static constexpr float MELEE_RAY_DELAY = 0.5f;         // [Units: s]
    static constexpr float SHOVEL_RAY_DELAY = 0.4f;        // [Units: s]
    static constexpr float LOOK_RAY_LENGTH = 2.0f;         // [Units: m]
    static constexpr float SPEAR_RAY_LENGTH = 3.0f;        // [Units: m]
    static constexpr float FALLBACK_SPHERE_RADIUS = 0.05f; // [Units: m]
    static constexpr const char* ATTACK_RAY_CALL = "doAttackRay";
    static constexpr const char* SWING_SOUND_CALL = "playMeleeSwingSound";
    /// The layers the look ray sees in mode m.
    static int rayMask(RayMode m);
    /// The look ray from the screen centre, then sphere casts around it; true when h is usable.
    bool DoCenterScreenRay(engine::RaycastHit& h, RayMode m);
    /// The collider only blocks the view in mode m.
    static bool isJustRayObstacle(const engine::Collider* c, RayMode m);
    /// Leaves the held object in the world where its preview stands and uses one of the held id.
    void placeSmartObject();
    /// The melee swing's ray, half a second after the press.
    void doAttackRay();
    /// Resolves a melee hit on go with item kind t.
    void doAttack(const engine::RaycastHit& h, engine::GameObject* go, ItemType t);
    /// A melee hit on a humanoid's hit box: its brain takes the hit and bleeds.
    void doAttackOnHitbox(const engine::RaycastHit& h, engine::GameObject* go, ItemType t);
    /// The first creature, or bird, on tr or its ancestors; null.
    static AIObject* getAIObject_r(engine::Transform* tr);
    static FlockBird* getBird_r(engine::Transform* tr);
    static int determineAttackDamage(const engine::GameObject& go, ItemType t);
    /// The hit sound of a surface kind; brick, sand and water are silent.
    static void playPlayerSound_Hit(PhysicsMatter m);
    static void playPlayerSound_HitGround();
    static void playPlayerSound_HitGlass();
    static void playPlayerSound_HitMetal();
    static void playPlayerSound_HitWood();
    static void playPlayerSound_HitRock();
    /// The straight ray's hit of the last look ray that hit anything.
    engine::RaycastHit firstH;
    ItemType savedItemTypeForSound{};
    /// The throw's force for a press held that long: 100 at 0 s up to 600 from 1 s.
    static float throwForce(float holdTime);

    // Backpacks resize the main grid by their "Slots" attribute.
    void OnBackpack(const ItemPtr& item);
    void UnEquipBackpack(const ItemPtr& item);
    void changeInventorySize(int size);
    /// Drops every listed stack from position size on at the player, and takes it off the list.
    void dropTheRestItems(int size);

    /// Hide the tooltip and close the craft or the main inventory window, each when it exists.
    static void closeCraftSystem();
    static void closeInventorySystem();

    /// The main-inventory block: int32 count, then per filled grid slot int32 item id and value.
    static void WriteTo(engine::BinaryWriter& bw);
    /// Refills the grid from the block; a bad count fails the reader, unknown ids are dropped.
    static void ReadFrom(engine::BinaryReader& br);

private:
    /// The attack key with a placing item held: commits by carry mode.
    void commitPlacing(Hotbar& bar, ItemCarryMode c);
    void attackAnimal(const engine::RaycastHit& h, ItemType t);
    void attackBird(const engine::RaycastHit& h, ItemType t);
    void attackFish(const engine::RaycastHit& h, engine::GameObject& go, ItemType t);
    /// Blood particles at the hit and a decal along the last look ray.
    void bleed(const engine::RaycastHit& h, BloodType b) const;
    static void logKey(const char* name, float holdTime);
    int equipHandler = -1;
    int unEquipHandler = -1;
};
