// The look-at hint of the HUD: a small panel that names what the player looks at and tells what can
// be done with it ("Tree" / "Use your axe to harvest the tree."). Every HINT_INTERVAL, and only
// when the camera moved, the hint look ray is cast; what it hit is kept in the statics below, which
// the action buttons, the hotbar, the arms and the action hub ask (a storage, plantable ground,
// water in view). The panel fades in and out at one unit of opacity per second.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/physics/RaycastHit.h"
#include "items/ItemType.h"

#include <cstdint>
#include <string>

namespace engine {
class Collider;
class GameObject;
class Text;
} // namespace engine

class AnimalBase;
class CustomHintObject;
class FishAI;
class StorageInventory;

class LookAtItemHint2D : public engine::Component {
public:
    static constexpr float HINT_INTERVAL = 0.15f;       ///< between hint rays [Units: s]
    static constexpr float REFRESH_SINCE_TEST = 100.0f; ///< makes the next frame cast [Units: s]
    /// A seed is refused on ground with a tree this close in the horizontal plane. [Units: m]
    static constexpr float PLANT_TREE_CLEARANCE = 0.5f;
    static constexpr int LAYER_WATER = 4;
    static constexpr int LAYER_CAMPFIRE = 11;
    static constexpr int LAYER_FISH = 12;
    static constexpr int LAYER_ANIMALS = 13;
    static constexpr const char* PICKUP_HINT_EVENT = "PlayerPickupHintChange";
    static constexpr const char* TREE_HINT_EVENT = "OnPlayerHasTreeHint";

    engine::Ref<engine::Text> txtName; ///< [opt] the first child's text, taken at start
    engine::Ref<engine::Text> txtHint; ///< [opt] the second child's text, taken at start
    /// The panel's opacity; -1 until the first fade step. [Limit: 0..1 after it]
    float currentAlpha = -1.0f;

    void Start() override;
    void Update() override;

    /// Casts the hint ray when the camera moved and rewords the texts by what it hit.
    void updateRay();
    /// One fade step by d, clamped to 0..1; the texts take the new opacity when it changed.
    void updateAlpha(float d);
    /// Text t [opt] keeps its colour and takes opacity f (0 at or below 0).
    static void setAlpha(engine::Text* t, float f);

    // The state of the last hint ray, one set for the game.
    static inline engine::RaycastHit h;
    static inline bool bShowHint = false;
    static inline float timeSinceLastTest = 0.0f; // [Units: s]
    /// Camera position hash plus rotation hash at the last cast.
    static inline std::int32_t savedCamHash = 0;
    static inline engine::Ref<engine::Collider> _lastHit;
    // The looked-at world objects, each the object carrying that kind, or null.
    static inline engine::Ref<engine::GameObject> lastHitTerrain;
    static inline engine::Ref<engine::GameObject> lastHitPickup;
    static inline engine::Ref<engine::GameObject> lastHitCampFire;
    static inline engine::Ref<engine::GameObject> lastHitStandingTorch;
    static inline engine::Ref<engine::GameObject> lastHitPot;
    static inline engine::Ref<engine::GameObject> lastHitPlantableArea;
    static inline engine::Ref<StorageInventory> lastHitStorage;
    static inline engine::Ref<FishAI> lastHitFishAI;
    static inline engine::Ref<AnimalBase> lastHitAnimal;
    static inline engine::Ref<CustomHintObject> lastHintObj;
    static inline bool bLastHitIsWater = false;

    /// Forgets the last looked-at object and the camera, so the next frame casts the hint ray.
    static void forceHintRefresh();
    /// Takes c [opt] as the looked-at collider and records the kinds on its object.
    static void setLastHit(engine::Collider* c);

    static bool hasHitPickup() { return lastHitPickup.get() != nullptr; }
    static bool hasHitStorage() { return lastHitStorage.get() != nullptr; }
    static StorageInventory* getHitStorage() { return lastHitStorage.get(); }
    static bool hasHitCampFire() { return lastHitCampFire.get() != nullptr; }
    static engine::GameObject* getHitCampFire() { return lastHitCampFire.get(); }
    static bool hasHitStandingTorch() { return lastHitStandingTorch.get() != nullptr; }
    static bool hasHitTerrain() { return lastHitTerrain.get() != nullptr; }
    static bool hasHitPlantableArea() { return lastHitPlantableArea.get() != nullptr; }
    /// A pot without a plant is in view.
    static bool hasHitEmptyPot();
    static engine::GameObject* getHitPot() { return lastHitPot.get(); }
    static bool hasHitWater() { return bLastHitIsWater; }
    /// The looked-at custom hint answers the use key.
    static bool hasExternalUseableObject();
    static engine::Vector3 getLastHitPos() { return h.point; }

    /// Food, drink and medicine; salt water is not drinkable.
    static bool isItemEatableOrDrinkable(ItemType ai);
    /// Seeds and the crops that grow from themselves.
    static bool isItemPlantable(ItemType t);
    /// The plantable crops that are also eaten.
    static bool isItemPlantableAndEatable(ItemType t) { return t == ItemType::Banana || t == ItemType::Tomato; }
    /// Raw food a campfire cooks.
    static bool isItemCookable(ItemType ai);
    static bool shouldCollideWater(ItemType t) { return t == ItemType::EmptyMug; }

private:
    /// Chooses the texts for the hit object by the first rule that applies; false for none.
    bool chooseTexts(engine::GameObject& go, ItemType held);
    bool displayPickup(engine::GameObject& go);
    void displayTreeInfo(engine::GameObject& go, bool bGrowing);
    void displayRockInfo();
    bool displayStorage(engine::GameObject& go);
    bool displayCampFire(engine::GameObject& go, ItemType held);
    bool displayFish(engine::GameObject& go);
    bool displayAnimal(engine::GameObject& go);
    void show(const std::string& name, const std::string& hint);
    /// Refuses the hit of a seed on ground where it cannot be planted.
    static bool isPlantRefused(engine::GameObject& go, ItemType held);
};
