// The player's building system: the catalogue of piece templates by category, building mode while
// the hammer is held (a ghost piece follows the edit ray, snapped to the grid where the placement
// rules allow), placing and its cost, the registry of placed pieces with its grid queries, and the
// buildables block of the save file.
//
// Grid: x and z in 1 m cells, y in storeys 2 m apart. Walls, fences and ladders stand on the edges
// between floor cells: rotation 0 or 180 between the floors (x, z - 1) and (x, z), 90 or 270
// between (x, z) and (x + 1, z). Grid tests compare rotations in the four directions (-90 is 270);
// a piece keeps the rotation it was given.
#pragma once

#include "creatures/NavPoint.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/physics/RaycastHit.h"
#include "world/Buildable.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class BinaryReader;
class BinaryWriter;
class GameObject;
class Material;
class TextMesh;
} // namespace engine

class PickUpItem;

/// One category of the catalogue with its skins in catalogue order.
struct BuildTypeGroup {
    BuildableType type = BuildableType::Wall;
    std::vector<engine::Ref<Buildable>> skins;
};

class BuildSystem : public engine::Component {
public:
    /// Where the house builder puts each storey's stairs.
    enum class StairsMode : std::int32_t { CornerA = 0, CornerB = 1, CornerC = 2, CornerD = 3, Center = 4 };
    /// Whether the top storey gets stairs up to the roof.
    enum class RoofExitMode : std::int32_t { None = 0, Simplest = 1 };

    /// Placing refuses a ghost farther from the camera than this many edit-ray lengths.
    static constexpr float PLACE_RANGE_RAYS = 2.0f;
    /// Where the ghost waits after a placement until the next valid hit. [Units: m]
    static constexpr float GHOST_PARK_HEIGHT = 1000000.0f;
    /// A terrain hit is lowered by this before snapping, so ground pieces sit in storey 0. [Units: m]
    static constexpr float GROUND_HIT_DROP = 0.25f;
    /// Storeys snap up from this far below their level (y = floor(p.y / 2 + this) x 2).
    static constexpr float STOREY_SNAP_BIAS = 0.2f;
    static constexpr int STOREY_HEIGHT = 2; // [Units: m]
    static constexpr float TARGET_SPHERE_SCALE = 0.2f;
    /// Snap help near stairs edges and floor centres. [Units: m]
    static constexpr float STAIRS_EDGE_NEAR = 0.1f;
    static constexpr float STAIRS_EDGE_PUSH = 0.2f;
    static constexpr float FLOOR_PUSH_FOR_FLOOR = 1.5f;
    static constexpr float FLOOR_PUSH_FOR_WALL = 0.7f;
    /// Record of the buildables block. [Units: bytes]
    static constexpr int BLOCK_RECORD_BYTES = 22;
    /// Record of the standalone buildables file (after its int16 length). [Units: bytes]
    static constexpr int FILE_RECORD_BYTES = 19;
    /// A graph search gives up after this many expansions.
    static constexpr int MAX_SEARCH_ITERATIONS = 10000;

    /// The building system, set when it starts; null before.
    static inline engine::Ref<BuildSystem> instance;

    bool bActive = false;
    bool bHIDE_DEBUG_BUILDINGS = true;
    /// The last hit of the edit ray.
    engine::RaycastHit h;
    engine::Ref<engine::GameObject> worldParent;
    BuildMode mode = BuildMode::CreateNew;
    // The catalogue's template arrays, set in the scene.
    std::vector<engine::Ref<engine::GameObject>> pfb_walls;
    std::vector<engine::Ref<engine::GameObject>> pfb_floor;
    std::vector<engine::Ref<engine::GameObject>> pfb_pillar;
    std::vector<engine::Ref<engine::GameObject>> pfb_stairs2x1;
    std::vector<engine::Ref<engine::GameObject>> pfb_wallSingleWindow;
    std::vector<engine::Ref<engine::GameObject>> pfb_doors;
    std::vector<engine::Ref<engine::GameObject>> pfb_fence;
    std::vector<BuildTypeGroup> types;
    std::shared_ptr<engine::Material> mat_transparentGreen;
    std::shared_ptr<engine::Material> mat_transparentRed;
    // The ghost piece, its template and the player's chosen rotation [Units: degrees].
    engine::Ref<engine::GameObject> creating;
    engine::Ref<Buildable> creatingB;
    engine::Ref<engine::GameObject> selectedPrefab;
    std::int32_t creatingRot = 0;
    /// Every template of the catalogue, in catalogue order.
    std::vector<engine::Ref<Buildable>> prefabs;
    /// Every placed piece.
    std::vector<engine::Ref<Buildable>> build;
    float editRayLen = 5.0f; // [Units: m]
    int mask_defaultOrBuildable = 0;
    engine::Ref<engine::GameObject> sphere;
    engine::Ref<engine::TextMesh> dbTxt;
    std::int32_t spawnAt_ofs_x = 0;
    std::int32_t spawnAt_ofs_z = 0;
    bool bCanAffordCurrent = false;
    std::int32_t selectedGroupID = 0;
    std::int32_t selectedSkinID = 0;
    /// The one script function run on each build; none until a script registers it.
    std::optional<std::string> svm_onPlayerBuild;
    engine::Color color_canBuild{0.0f, 0.8f, 0.0f, 0.5f};
    engine::Color color_cannotAfford{0.8f, 0.0f, 0.0f, 0.5f};

    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // Building mode and the ghost.
    /// The hotbar's current item changed; building mode follows whether it is the hammer.
    static void onCurrentItemChange(ItemType itemType);
    void setupCreating(engine::GameObject* p);
    void setupDeleteMode();
    void handleEditRay();
    void handleRayHit_Add(const engine::RaycastHit& hit);
    /// The hit point moved to the cell a piece of type t would take: the type's offset, the ladder
    /// turn, the terrain drop, then snapPos.
    static engine::Vector3 fixHitPoint(engine::Vector3 p, BuildableType t, int rot, bool bGroundHit);
    /// x and z to the nearest whole metre, halves to even; y to its storey.
    static engine::Vector3 snapPos(const engine::Vector3& p);
    void user_rotate();

    // Placement rules for the ghost's type and the chosen rotation, and for any type.
    bool canPlace(int x, int y, int z, bool bHitTerrain);
    bool canPlaceFor(BuildableType t, int r, int x, int y, int z, bool bHitTerrain);

    // Grid queries over the placed pieces; the first match wins.
    bool isFloorAt(int x, int y, int z);
    Buildable* getFloorAt(int x, int y, int z);
    bool isPillarAt(int x, int y, int z);
    /// A wall on the edge of rotation rot: 0 and 180 are one edge, 90 and 270 the other.
    bool isWallAt(int x, int y, int z, int rot);
    bool isWallOrFenceAt(int x, int y, int z, int rot);
    bool isLadderAt(int x, int y, int z, int rot);
    bool isStairsAt(int x, int y, int z, int rot);
    bool isBuildableAt(BuildableType type, int x, int y, int z, int rot);

    // Placing.
    /// The attack key with the hammer: places the ghost's piece and takes its cost.
    void user_placeCurrent();
    bool spawnInstance();
    /// A piece of skin v at the cell plus the spawn offsets; null (logged) without its template.
    Buildable* spawnBuildableAt(int x, int y, int z, int rot, BuildableVisuals v);
    Buildable* spawnBuildableAt(int x, int y, int z, int rot, engine::GameObject* pfb);
    Buildable* findPrefabForType(BuildableVisuals v) const;
    void setSpawnBuildableAtOfs(int ofs_x, int ofs_z)
    {
        spawnAt_ofs_x = ofs_x;
        spawnAt_ofs_z = ofs_z;
    }
    /// The nearest piece of reqType (any for AnyType) not in skips whose centre is strictly nearer
    /// than minRange; bd_sq gets its squared distance, minRange squared when none. [skips: opt]
    Buildable* findNearestWithinRange(const engine::Vector3& position, float minRange, float& bd_sq,
                                      BuildableType reqType, const std::vector<Buildable*>* skips) const;
    /// A piece left the world (destroyed); nothing without a building system.
    static void onBuildableDestroyed(Buildable* b);
    void destroyAllBuildables();
    static void onItemPickedUpByPlayer(PickUpItem* it);

    // The nav-point graph over floors and stairs.
    /// Links a newly created floor or stairs piece into the graph; other pieces: nothing.
    void updateBuildableNav(Buildable* nb);
    /// updateBuildableNav for every floor, in list order.
    void relinkAllFloors();
    /// A* over the links, cost and heuristic the squared hop lengths: the path from start to goal,
    /// or none for a missing end, an end without links, no route, or after MAX_SEARCH_ITERATIONS.
    /// Destroyed nodes are passed over.
    static std::optional<NavPath> search(NavPoint* start, NavPoint* goal);
    static float heuristic_cost_estimate(const NavPoint& a, const NavPoint& b);
    static float dist_between(const NavPoint& a, const NavPoint& b);
    /// The first node with the strictly lowest f.
    static NavPoint* findLowestF(const std::vector<NavPoint*>& list);
    static NavPath reconstruct_path(NavPoint* node);
    /// Logs the number of groups and each group's member count.
    static void fPrintNavGroups();
    /// The cells a stairs piece joins, by its rotation.
    static void getStairsTopTilePos(const Buildable& b, int& topX, int& topY, int& topZ);
    static void getStairsBotTilePos(const Buildable& b, int& botX, int& botY, int& botZ);
    /// Links the two pieces' nodes (a's node, the stairs' top or bottom node, with b's node) when
    /// both pieces exist, giving them their nodes first.
    static void safeLinkFloors(Buildable* a, Buildable* b);
    static void safeLinkToStairsTop(Buildable* stairs, Buildable* b);
    static void safeLinkToStairsBot(Buildable* stairs, Buildable* b);

    /// A house of trunk walls with wide windows, floors on every storey, stairs between them and a
    /// doorway in the first storey's front. Storeys cy..cy + h, the top one a roof floor.
    void spawnHouse1(int cx, int cy, int cz, int h, int sizeX, int sizeZ, StairsMode stairsMode, RoofExitMode roofExit);

    // Scripts.
    void setOnPlayerBuild(const std::string& fqfn) { svm_onPlayerBuild = fqfn; }
    void callOnPlayerBuild(engine::GameObject* go);

    // The building controls.
    void user_category_next();
    void user_category_prev();
    void user_skin_next();
    void user_skin_prev();
    void selectBuildableGroup(int idx);
    void onSelectedBuildableChanged();
    void onBuildableGroupButton(BuildableType t);
    int findBuildableGroupIndexForType(BuildableType t) const;
    void selectedNextBuildableOfCurrentGroup();
    /// Affordability, the menu texts and the ghost tint; nothing without a ghost.
    void refreshGUI();
    /// The enum name of the selected skin; empty when nothing is selected.
    std::string getCurrentBuildableName() const;
    /// "Requires: " and the selected piece's cost with the counts the main inventory holds.
    static std::string costText(const std::vector<BuildableIngredient>& ingredients);
    static std::string getStringForItemType(ItemType it);
    static void setMaterialColor(engine::GameObject* o, const engine::Color& c);

    /// The buildables block: int32 count, then 22-byte records.
    static void WriteAllBuildables(engine::BinaryWriter& bw);
    /// Fails the reader when the count cannot fit in the bytes left.
    static void ReadAllBuildables(engine::BinaryReader& br);
    /// The standalone buildables file; false on success, true when the file cannot be read.
    bool saveBuildables(const std::string& path);
    bool readBuildables(const std::string& path);

private:
    /// The selected group's selected skin template, or null.
    Buildable* selectedTemplate() const;
    void buildCatalogue();
    void findWorldParent();
    /// Drops destroyed pieces met while searching, logging under `who`.
    template <class Pred>
    Buildable* findPiece(const char* who, Pred pred);
    bool wallMatchesTail(int x, int y, int z, int r, bool bBelow, bool bAbove);
    static void raiseStepEvent(const std::string& name, const std::string& first,
                               const std::optional<std::string>& second);
};
