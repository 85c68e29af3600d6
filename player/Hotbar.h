// The hotbar of the HUD: the item of the active slot is the item in the player's hands. It equips
// a slot's item onto the arms, empties the hands, uses up held units and saves its slots.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/input/KeyCode.h"
#include "engine/math/Bounds.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "items/InventoryHooks.h"
#include "items/Item.h"
#include "items/ItemType.h"

#include <cstdint>
#include <string>
#include <vector>

namespace engine {
class BinaryReader;
class BinaryWriter;
class GameObject;
class Transform;
} // namespace engine

namespace engine {
class Collider;
class LineRenderer;
struct RaycastHit;
} // namespace engine

class ConsumeItem;
enum class AttachHandBone : std::int32_t;

/// The verdict on where the held object would be placed.
enum class PlacingItemState : std::int32_t {
    Undefined = 0,
    AcceptablePlace = 1,
    AcceptablePlace_CustomUpVector = 2,
    BadPlace = 3,
};

class Hotbar : public engine::Component, public InventoryHotbar {
public:
    /// Most slots a saved hotbar may have; a larger count is a corrupt block.
    static constexpr std::int32_t MAX_SAVED_SLOTS = 256;
    static constexpr int KEY_SLOTS = 999;
    static constexpr const char* CHANGE_SOUND_REF = "AudioRef_ActiveItemChange";

    /// The hotbar, or null.
    static inline engine::Ref<Hotbar> singleton;
    /// The renderer bounds of the last hand visual equipped, in its own space.
    static inline engine::Bounds visualBoundsLocal;
    /// The slot last chosen by index; -1 before any.
    static inline int lastAcivatedSlot = -1;

    /// The held slot item object, its record and its ConsumeItem: set and cleared together.
    engine::Ref<engine::GameObject> activeItemObject;
    ItemPtr activeItem;
    engine::Ref<ConsumeItem> activeConsumeItem;
    /// The key of each slot; those past slotsInTotal are not read.
    std::vector<engine::KeyCode> keyCodesForSlots = std::vector<engine::KeyCode>(KEY_SLOTS, engine::KeyCode::None);
    int slotsInTotal = 0;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void Update() override;

    /// CarryingObject while the arms carry; None without a hotbar or with empty hands.
    static ItemType getActiveItem();
    static bool isActiveItemReadableRecipe() { return getActiveItem() == ItemType::Book; }

    // The slots are the children of the hotbar's second child; a filled slot holds one slot item
    // object as its first child.
    /// The container of the slots; null when the hotbar has fewer than two children.
    engine::Transform* slotContainer() const override;
    /// The first slot without a child and its index; null and -1 when all are taken or there are no slots.
    engine::Transform* findFirstFreeSlot(int& index) const override;
    engine::Transform* findFirstFreeSlot() const;
    int getNumberFreeHotbarSlots() const;
    /// The index of the slot holding that very record; -1.
    int findSlotForItem(const Item* it) const;
    int getActiveItemIndex() const { return findSlotForItem(activeItem.get()); }
    /// Some filled slot holds an item of kind t, whatever its count.
    bool hasAnyItemOfType(ItemType t) const;
    /// The slot item object of the first slot whose item name contains s; null.
    engine::GameObject* findSlotByItemName(const std::string& s) const;
    bool areHandsEmpty() const override { return activeItem == nullptr; }

    /// Selects slot i (ignored outside the slots); its item goes into the hands, an empty slot
    /// empties them.
    void activateHotbarSlot(int i) override;
    /// Selects the first slot holding kind it; false when none does.
    bool activateHotbarSlot(ItemType it);
    void reactivateLastActiveSlot() { activateHotbarSlot(lastAcivatedSlot); }
    /// Makes that slot item the item in the hands; a null record or a count of 0 is refused.
    void activateSlotObject(engine::GameObject* slotItemObject, const Item* it) override;
    /// Empties the hands and the arms.
    void clearCurrentItem();
    /// Forgets the held item without touching the arms.
    void clearActiveItem();
    void clearHotbar();
    /// Uses one unit of the held item; the last unit takes the slot item with it.
    void useHandItemCharge();
    void removeHandsVisualIfItemIsNoLongerInInventory() override;
    void onObjectDropped(const Item& item) override;
    void deleteItemAtSlot(int si);
    static void playHandsItemChangeSound();
    /// Tints the background image on the hotbar's own object; nothing without one.
    void setBackgroundColor(const engine::Color& c);

    /// The bone a held item's visual hangs from.
    static AttachHandBone boneFor(const Item& it);

    /// The hotbar block: int32 slot count (a single 0 without a hotbar), then per slot item id and
    /// value, 0 and 0 for an empty slot.
    static void WriteTo(engine::BinaryWriter& bw);
    /// Fills the slots from the block; records past the last slot are read and dropped. A bad
    /// count fails the reader.
    static void ReadFrom(engine::BinaryReader& br);

    // Placing held objects.
    static constexpr float PLACE_RAY_LENGTH = 5.0f;       // [Units: m]
    static constexpr float WALL_RAY_LENGTH = 10.0f;       // [Units: m]
    static constexpr float FLAT_GROUND_DOT = 0.9f;        // dot(normal, up) must be above it
    static constexpr float WALL_STEEP_DOT = 0.5f;         // abs(dot(normal, up)) at most
    static constexpr float EVEN_RADIUS = 0.3f;            // [Units: m]
    static constexpr float EVEN_TOLERANCE = 0.04f;        // [Units: m]
    static constexpr float PLACE_WARNING_INTERVAL = 5.0f; // [Units: s]
    static constexpr float WALL_TORCH_OFFSET = 0.22f;     // [Units: m]
    static constexpr float WALL_ITEM_OFFSET = 0.001f;     // [Units: m]
    static constexpr float WALL_CLEARANCE_AHEAD = 0.05f;  // [Units: m]
    static constexpr float WALL_CLEARANCE_STEP = 0.25f;   // [Units: m]
    static constexpr float PLANK_CAST_RADIUS = 0.15f;     // [Units: m]
    static constexpr float PLANK_HALF_SPAN = 0.35f;       // [Units: m]
    static constexpr float PLANK_SIDE_SHIFT = 0.25f;      // [Units: m]
    static constexpr float ROPE_WIDTH = 0.05f;            // [Units: m]
    static constexpr float PEG_LINE_WIDTH = 0.02f;        // [Units: m]
    static constexpr int ROPE_LAYER = 19;
    static constexpr engine::Color GOOD_TINT{0.0f, 1.0f, 0.0f, 1.0f};
    static constexpr engine::Color BAD_TINT{1.0f, 0.0f, 0.0f, 1.0f};
    static constexpr engine::Color MARK_TINT{1.0f, 0.92f, 0.016f, 1.0f};

    static inline PlacingItemState placingState = PlacingItemState::Undefined;
    /// The ropes under the last plank preview that lay across two.
    static inline engine::Ref<engine::GameObject> leftRope;
    static inline engine::Ref<engine::GameObject> rightRope;
    float timeBeforeNextPlaceWarning = 0.0f; // [Units: s]
    /// The peg marked first for a rope, and the peg under the crosshair.
    engine::Ref<engine::GameObject> firstPeg;
    engine::Ref<engine::GameObject> lastPegConnectHit;
    /// The line from the marked peg to the hands, made on first use.
    engine::Ref<engine::LineRenderer> pegConnectingLine;

    /// Sets the verdict and tints the hand visual green (acceptable) or red.
    static void setPlacingState(PlacingItemState ns);
    static bool isAcceptable(PlacingItemState s)
    {
        return s == PlacingItemState::AcceptablePlace || s == PlacingItemState::AcceptablePlace_CustomUpVector;
    }
    /// Eight downward rays on a circle of radius rad around p all land within the tolerance of p's height.
    static bool isGroundEven(const engine::Vector3& p, float rad);
    /// The same, but against the plane through p with normal up; points below the plane pass.
    static bool isGroundEven_Plane(const engine::Vector3& p, const engine::Vector3& up, float rad);
    /// False for an object with a rigid body or a loose item.
    static bool canPlacePegOn(const engine::Collider* co);
    /// A ray on layer 0 from a as far as b hits something.
    static bool myCheck(const engine::Vector3& a, const engine::Vector3& b);
    /// The preview of the frame for the held item's carry mode.
    void runPlacingPreview();
    void runGroundPreview(ItemCarryMode mode);
    void runPlaceOnWall();
    void runPlankPlace();
    bool runPlankPlaceAttempt(float localSideOfs);
    void pegConnectHit(const engine::RaycastHit& h);
    /// The attack key while connecting pegs: mark, unmark or connect.
    void handlePegConnectAction();
    void connectPegs(engine::GameObject* a, engine::GameObject* b);
    /// Makes a rope between the pegs; false when it made one, true when it refused.
    static bool connectPegsInternal(engine::GameObject* a, engine::GameObject* b, bool bShowNotifs);
    /// Gives a two-point line a box collider along it, on a child object.
    static void AddColliderToLine(engine::LineRenderer& line);
    void clearPegColor();
    void hidePegConnectingLine();
    void forgetMarkedPegs();

private:
    void tellItemChanged(engine::GameObject* it, ItemType type);
};
