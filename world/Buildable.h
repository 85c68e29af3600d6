// A building piece on the player's grid: a wall, floor, pillar, stairs, fence or ladder standing in
// the cell (x, y, z) with a rotation about the vertical axis. Every placed piece and every piece
// template carries one; the template also holds the piece's category, skin and cost.
#pragma once

#include "common/PhysicsMatter.h"
#include "creatures/DamageType.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "items/BuildableIngredient.h"
#include "items/ItemType.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Collider;
class GameObject;
} // namespace engine

class NavPoint;
class UniversalCrack;

/// The category of a piece; saved as one byte. AnyType only in queries.
enum class BuildableType : std::int32_t {
    Wall = 0,
    Floor = 1,
    Pillar = 2,
    Stairs2x1 = 3,
    Fence = 4,
    Ladder = 5,
    AnyType = 6
};

/// The skin of a piece, its template key; saved as one byte. The values are fixed by saved files.
enum class BuildableVisuals : std::int32_t {
    Floor_Test = 0,
    Wall_Test = 1,
    Pillar_Test = 2,
    Stairs2x1_Test = 3,
    Ramp2x1_Test = 4,
    Fence_Test = 5,
    DoorSingle_Test = 6,
    WindowSingle_Test = 7,
    Floor_Stone = 8,
    Floor_Wooden = 9,
    Wall_Wooden = 10,
    Wall_Brick = 11,
    Pillar_Wooden = 12,
    Pillar_Concrete = 13,
    Pillar_Metal = 14,
    Stairs2x1_Wooden = 15,
    Ramp2x1_Wooden = 16,
    Fence_Wooden = 17,
    Fence_Brick = 18,
    Wall_WoodTrunks = 19,
    Foundation_Test = 20,
    Foundation_WoodTrunks = 21,
    Floor_WoodTrunks = 22,
    WindowSingle_WoodTrunks = 23,
    Stairs2x1_WoodenTrunks = 24,
    Ladder_Test = 25,
    Ladder_WoodenTrunks = 26,
    None = 27,
    WindowSingleWide_WoodTrunks = 28,
    Floor_Bones = 29,
    WindowSingle_Wooden = 30,
    Door_Wide_WoodTrunks = 31,
    Door_Wide_WoodTrunks_MoverUpDown = 32,
};

/// What the building system is doing with the edit ray.
enum class BuildMode : std::int32_t { CreateNew = 0, Delete = 1 };

class BuildableNames {
public:
    static constexpr int VISUALS_COUNT = 33;
    static constexpr int TYPE_COUNT = 7;

    /// The enumerator's name ("Wall_WoodTrunks"); "Unknown" for a value outside the enumeration.
    static std::string_view nameOf(BuildableVisuals v);
    static std::string_view nameOf(BuildableType t);
    /// The player-facing skin name ("Trunks Wall"); the enum name where the skin has none.
    static std::string getDisplaySub(BuildableVisuals v);
    /// The player-facing category name ("Walls"); the enum name for AnyType and unknown values.
    static std::string getDisplayGroup(BuildableType t);
    /// The test skins that the catalogue drops.
    static bool isDebugBuildingType(BuildableVisuals v);
    static bool isKnown(BuildableVisuals v) { return static_cast<int>(v) >= 0 && static_cast<int>(v) < VISUALS_COUNT; }
    /// The names of values 0..32, for content files.
    static std::vector<std::string> visualsNames();
    static std::vector<std::string> typeNames();
};

/// Rotations in the grid's four directions: 0, 90, 180 or 270 for any whole multiple of 90
/// (-90 is 270, 450 is 90). [Units: degrees]
int normalizeBuildRot(int rot);

/// Marks the scene object under which all pieces are placed.
class BuildablesWorldParent : public engine::Component {};

class Buildable : public engine::Component {
public:
    static constexpr float DEFAULT_HEALTH = 200.0f;
    /// Above this share of full health a piece shows no cracks.
    static constexpr float CRACK_HIDE_FRAC = 0.99f;
    /// The box obstacle every non-door piece cuts into the navigation mesh. [Units: m]
    static constexpr engine::Vector3 OBSTACLE_CENTER{0.0f, 2.0f, 0.0f};
    static constexpr engine::Vector3 OBSTACLE_SIZE{0.5f, 1.0f, 0.0125f};
    /// Walls and fences cut their whole face from the base up, where characters walk, and at least
    /// two navigation cells thick so that the cut always takes cells. [Units: m]
    static constexpr engine::Vector3 WALL_OBSTACLE_CENTER{0.0f, 1.0f, 0.0f};
    static constexpr engine::Vector3 WALL_OBSTACLE_SIZE{1.0f, 2.0f, 0.5f};
    /// Where the stairs' nodes sit: the top back and up, the bottom forward and up. [Units: m]
    static constexpr float STAIRS_TOP_BACK = 1.5f;
    static constexpr float STAIRS_TOP_UP = 2.1f;
    static constexpr float STAIRS_BOTTOM_FORWARD = 0.5f;
    static constexpr float STAIRS_BOTTOM_UP = 0.5f;

    // Grid cell [Units: m; y a multiple of 2] and rotation [Units: degrees], kept as written.
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::int32_t z = 0;
    std::int32_t rot = 0;
    BuildableType type = BuildableType::Wall;
    BuildableVisuals subType = BuildableVisuals::Floor_Test;
    float startHealth = DEFAULT_HEALTH;
    float health = DEFAULT_HEALTH;
    /// The cost, set on the template.
    std::vector<BuildableIngredient> ingredients;
    engine::Ref<NavPoint> navPoint;
    /// The node at the top of a stairs piece.
    engine::Ref<NavPoint> navPointUpper;
    engine::Ref<engine::Collider> col;
    /// The crack overlay; null while undamaged.
    engine::Ref<UniversalCrack> crack;

    void Awake() override;
    void OnDestroy() override;

    /// Takes dmg off the health; at 0 or below the piece is destroyed with a notification, else the
    /// player is warned. The damage type and item play no part. [inflictor: opt]
    void applyDamage(DamageType damageType, int dmg, engine::GameObject* inflictor, ItemType item);
    /// The centre of the collider's world bounds; the object's position without a collider.
    engine::Vector3 getCenter() const;
    bool isMadeFromStones() const { return subType == BuildableVisuals::Floor_Stone; }
    std::string getUIName() const { return BuildableNames::getDisplaySub(subType); }
    PhysicsMatter determineBuildableMatter() const;

    float getHealthFrac() const { return health / startHealth; }
    float getCurHealth() const { return health; }
    void setCurHealth(float nh)
    {
        health = nh;
        onHealthChanged();
    }
    void fullHealBuildabale();
    bool isStairs() const { return type == BuildableType::Stairs2x1; }
    bool isFloor() const { return type == BuildableType::Floor; }
    /// rot + 360 when negative. [Units: degrees]
    int getRot360() const { return rot < 0 ? rot + 360 : rot; }
    bool shouldHaveNavPoint() const { return type == BuildableType::Floor || type == BuildableType::Stairs2x1; }
    /// The cell of a point, each component truncated toward zero.
    void setIntegerPos(const engine::Vector3& v);
    /// Moves the object to the world placement of its cell, rotation and type.
    void updateRealPosition();
    /// The world position of a piece of type t in cell (x, y, z) with rotation r.
    static engine::Vector3 worldPositionOf(BuildableType t, int x, int y, int z, int r);
    /// The crack overlay follows the health share: none above CRACK_HIDE_FRAC, made when missing below.
    void onHealthChanged();

    // The nav-point graph over buildings.
    void ensureHasNavPoint();
    void determineIsNavmeshTransitionable();
    void linkToGroup();

    /// The inflictor's name for notifications: "Unknown forces" for null, the damageable target's
    /// name when it has one, else empty.
    static std::string getUIName(engine::GameObject* go);
};
