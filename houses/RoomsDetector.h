// Finds the rooms of a modelled building (a scene object with a mesh filter and renderer, not a
// grid house) and furnishes them. The mesh's floor outlines come from the edge map
// (SMSimpleEdgesMap); each room is typed by its floor material ("mosaic" in its name makes a
// kitchen or bathroom), gets a ceiling lamp, then furniture picked by the building style and slid
// along a wall until it fits. Door sills become boxes that furniture keeps clear of, and so do the
// scene's AutoFurnitureBlocker boxes. The pieces become children of the building.
//
// The mesh is read in its local space with +Z up; the detector's transform must turn that into
// world +Y. Everything from the door boxes on is in world space.
#pragma once

#include "common/CachedPrefabCode.h"
#include "engine/core/Component.h"
#include "engine/core/Random.h"
#include "engine/core/Ref.h"
#include "engine/math/Bounds.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace engine {
class GameObject;
}
class AutoFurnitureBlocker;
class FurnitureList;

enum class BuildingStyle : std::int32_t { Living = 0, Office = 1, GarbageAttic = 2 };

enum class DetRoomType : std::int32_t { Default = 0, Bathroom = 1, LivingRoom = 2 };

/// One detected room while it is furnished.
struct DetHouseGridRoom {
    /// The pieces placed in the room, lamp included.
    std::vector<engine::Ref<engine::GameObject>> furniture;
    ::DetRoomType DetRoomType = ::DetRoomType::Default;

    /// Appends the new piece. Nothing for null (logged).
    void addToFurnitureList(engine::GameObject* inst);
};

class RoomsDetector : public engine::Component {
public:
    using Outline = std::vector<engine::Vector3>;

    static constexpr float MAX_LONGEST_EDGE = 20.0f; ///< rooms with a longer horizontal edge get nothing [m]
    static constexpr float MIN_ROOM_SIZE = 1.0f;     ///< rooms narrower in x or z get nothing [m]
    static constexpr float LAMP_RAY_START = 2.0f;    ///< above the floor [m]
    static constexpr float LAMP_RAY_LENGTH = 2.0f;   ///< so a ceiling 2 to 4 above the floor is found [m]
    static constexpr float LAMP_PIECE_MIN_SIZE = 1.0f;
    static constexpr int WORLD_LAYER_MASK = 1;
    static constexpr int TRIES = 15;                    ///< random walls per piece
    static constexpr int PLACE_ATTEMPTS = 45;           ///< slides along one wall
    static constexpr float SLIDE_GAP = 0.25f;           ///< beyond the obstacle hit [m]
    static constexpr float WORLD_NUDGE = 0.1f;          ///< a slot touching the world moves this far [m]
    static constexpr float WORLD_SHRINK = 0.05f;        ///< collidesWorld's box is this much smaller per side [m]
    static constexpr float DOOR_RAISE = 2.0f;           ///< door boxes reach this far above the sill [m]
    static constexpr float DOOR_WIDEN = 1.0f;           ///< and this far out on each side across the doorway [m]
    static constexpr float CENTER_TABLE_MARGIN = 0.25f; ///< each side [m]
    static constexpr int GARBAGE_PIECES = 3;            ///< per objectsCountMult
    static constexpr float DOOR_DRAW_TIME = 1000.0f;
    static constexpr float LAMP_RAY_DRAW_TIME = 100.0f;
    static constexpr float UP_DRAW_LEN = 0.25f;
    /// A new detector's generator starts at this seed, so two games from one start stay alike.
    static constexpr std::uint64_t RUN_SEED = 1;
    static constexpr const char* DEBUG_PREFIX = "DebugRoomDet_";
    static constexpr const char* DEBUG_ROOMS_NAME = "DebugRoomDet_Rooms";
    static constexpr const char* DEBUG_DOORS_NAME = "DebugRoomDet_Doors";
    static constexpr const char* MOSAIC_WORD = "mosaic"; ///< case-sensitive

    static constexpr std::array<CachedPrefabCode, 7> garbageAtticCodes = {
        CachedPrefabCode::RustyBarrel,     CachedPrefabCode::RustyBarrelBlue, CachedPrefabCode::RustyBarrelHeavyWorn,
        CachedPrefabCode::CrateBigFlat,    CachedPrefabCode::CardboardBox,    CachedPrefabCode::CrateSmall,
        CachedPrefabCode::StorageCardboard};

    /// Mosaic rooms furnished so far, over every run; odd makes a kitchen, even a bathroom.
    /// Zero again only with the engine's reset.
    static inline std::int32_t nextKitchenOrBathroom = 0;

    /// Door boxes of the last run (world space); other detectors' runs keep clear of them too.
    std::vector<engine::Bounds> doorColliders;
    bool bShowDebugRooms = false;
    bool bShowDebugDoors = false;
    BuildingStyle preferredStyle = BuildingStyle::Living;
    /// Every blocker of the scene, gathered at the start of a run; blockers remove themselves in
    /// the game, so these read null afterwards.
    std::vector<engine::Ref<AutoFurnitureBlocker>> blockers;
    /// Garbage attic pieces: objectsCountMult x GARBAGE_PIECES. [Limit: <= 0 gives none]
    std::int32_t objectsCountMult = 1;
    bool bClearGenerated = false;
    bool bTestRoomsDetector = false;

    RoomsDetector() = default;
    RoomsDetector(const RoomsDetector& other) = default;
    ~RoomsDetector() override;

    /// ClearGenerated, then detection and furnishing.
    void TestRoomsDetector();
    /// Destroys at once, last child first, every child named "DebugRoomDet_..." or carrying a
    /// FurnitureSetInstance.
    void ClearGenerated();

    std::int32_t removedByLongestEdgeLen() const { return c_removedByLongestEdgeLen; }
    std::int32_t removedByBBSize() const { return c_removedByBBSize; }
    std::int32_t passedAllRemoveChecks() const { return c_passedAllRemoveChecks; }

    // --- furnishing (public for the tests; the command is the entry) -------------------------------
    /// Size checks, lamp, then the recipe of the style and room type. polyToUse runs
    /// counter-clockwise seen from above, in world space.
    void spawnRoomFurniture(DetHouseGridRoom& r, const Outline& polyToUse);
    void spawnRoomFurniture_livingRoom(DetHouseGridRoom& r, const Outline& poly, const FurnitureList& fl);
    void spawnRoomFurniture_office(DetHouseGridRoom& r, const Outline& poly, const FurnitureList& fl);
    void spawnRoomFurniture_bathroom(DetHouseGridRoom& r, const Outline& poly, const FurnitureList& fl);
    void spawnRoomFurniture_kitchen(DetHouseGridRoom& r, const Outline& poly, const FurnitureList& fl);
    void spawnRoomFurniture_garbageAttic(DetHouseGridRoom& r, const Outline& poly);
    /// Wall placement of a copy of pfb; baseOfs < 0 picks a random wall. pfb is moved while it is
    /// measured and put back. [pfb: opt, null gives false]
    bool spawnSingleFurniture(DetHouseGridRoom& hr, const Outline& poly, engine::GameObject* pfb, int baseOfs);
    /// The scene's UniversalPrefabCache template for code, then up to TRIES random walls.
    bool spawnSingleFurniture_randomTries(DetHouseGridRoom& hr, const Outline& poly, CachedPrefabCode code);
    /// Up to TRIES random walls. [pfb: opt]
    bool spawnSingleFurniture_randomTries(DetHouseGridRoom& hr, const Outline& poly, engine::GameObject* pfb);
    /// One placement standing in the middle of the room, clear of every wall. [pfb: opt]
    bool spawnCenterTable(DetHouseGridRoom& hr, const Outline& poly, engine::GameObject* pfb);
    /// The room's pieces, this detector's door boxes, the blockers, then other detectors' door
    /// boxes; col gets the first box touching bb.
    bool collidesAnyFurniture(const DetHouseGridRoom& hr, const engine::Bounds& bb,
                              std::optional<engine::Bounds>& col) const;
    /// A physics box overlap at bb (WORLD_SHRINK smaller per side) on WORLD_LAYER_MASK.
    static bool collidesWorld(const engine::Bounds& bb);
    /// Union of the world bounds of the mesh renderers of go and its active children; an empty box
    /// at the origin without any.
    static engine::Bounds calcWorldBoundsForAllChildren(const engine::GameObject& go);
    static FurnitureList* getFurnitureList();
    /// Sum of (x[i+1] - x[i]) (z[i] + z[i+1]) over the closed outline; positive is clockwise seen
    /// from above.
    static float calculateOrderSum(const Outline& poly);
    /// Longest closed-loop edge measured in x and z.
    static float findLongestEdgeLen(const Outline& poly);
    /// The box's twelve edges as debug lines for delay seconds.
    static void DrawBounds(const engine::Bounds& b, float delay);

private:
    std::vector<engine::Ref<RoomsDetector>> alDets; ///< every detector, gathered during a run
    std::int32_t c_removedByLongestEdgeLen = 0;
    std::int32_t c_removedByBBSize = 0;
    std::int32_t c_passedAllRemoveChecks = 0;
    engine::SeededRandom runRandom{RUN_SEED};

    void findDoorBoxes(const std::vector<std::vector<engine::Vector3>>& sills);
    void spawnLamp(DetHouseGridRoom& r, const Outline& poly, const FurnitureList& fl);
    /// TRIES random walls of the template field or pick.
    void tries(DetHouseGridRoom& r, const Outline& poly, engine::GameObject* pfb)
    {
        spawnSingleFurniture_randomTries(r, poly, pfb);
    }
};
