// The house component: a painted three-dimensional grid of cells (HGridData) from which the
// generator builds a house in the house's local space, the build settings, and the state of the
// last build (brush lists, rooms, holes, portals, generated children) that every build replaces.
//
// Grid coordinates: cell (x, y, floor) covers local X from x·step to (x+1)·step, local Z from
// y·step to (y+1)·step, and local Y from floor·STOREY_HEIGHT up one storey.
//
// The editing commands (Extend_Rightx5, SwapXY, ...) are the operations an editor's inspector
// runs; each grid command logs its own name and replaces `grid` with a new grid, never touching
// generated objects. The house grid text form (writeToStream) is written for the clipboard and
// never read back by the game.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Random.h"
#include "engine/core/Ref.h"
#include "engine/math/Bounds.h"
#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "geometry/kernel/Brush.h"
#include "geometry/kernel/dBounds.h"
#include "geometry/kernel/dVec3.h"
#include "houses/HGridData.h"
#include "houses/HouseEnums.h"
#include "houses/HouseGridRecords.h"
#include "houses/HouseGridSettings.h"
#include "houses/SimpleEdgesMap.h"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class GameObject;
class MeshRenderer;
class Transform;
} // namespace engine
class dBSPSimple;
class dWinding;
class BrushSide;
class FrustumAllocator;
class FurnitureList;
class HouseGrid_Plugin;
class MeshData;
class ProceduralGeneratorLibrary;
class HouseMatsOverride;
class RoomDef;
class RoomTypeDef;
class StairsDef;
class TestHouseMaterials;
struct HouseGridRoom;

class HouseGrid : public engine::Component {
public:
    // --- the generator's measures [Units: m] -------------------------------------------------------
    static constexpr float DEFAULT_STEP = 0.2f;            ///< cell edge
    static constexpr double STOREY_HEIGHT = 3.2;           ///< one floor of the grid
    static constexpr double ROOM_HEIGHT = 2.8;             ///< room box above the storey floor
    static constexpr double DOOR_HEIGHT = 2.0;             ///< door opening above the storey floor
    static constexpr float DEFAULT_WINDOW_Y_DOWN = 0.7f;   ///< window opening bottom
    static constexpr float DEFAULT_WINDOW_Y_UP = 2.4f;     ///< window opening top
    static constexpr float DEFAULT_LOW_WALL_HEIGHT = 0.5f; ///< parapet left by LowWall
    static constexpr float DEFAULT_HIGH_WALL_HEIGHT = 2.0f;
    static constexpr float DEFAULT_FOUNDATION_HEIGHT = 0.25f; ///< slab below floor 0
    /// allocGridIfNeeded makes a walled grid of this many cells a side.
    static constexpr int DEFAULT_GRID_SIZE = 10;
    /// onValidate replaces a missing grid with an Outside grid of this many cells a side.
    static constexpr int VALIDATE_GRID_SIZE = 20;
    /// debugDrawWinding keeps its lines this long. [Units: s]
    static constexpr float DEBUG_WINDING_TIME = 3000.0f;
    static constexpr const char* LOD0_SUFFIX = "_LOD0";
    static constexpr const char* LOD1_SUFFIX = "_LOD1";
    static constexpr const char* CANT_REMOVE_LAST_FLOOR = "Can't remove, house has only one floor";
    /// Room and flood lists of the visibility pass.
    static constexpr int MAX_CAM_VIS = 16;

    /// An element of the flood fill's work stack.
    struct CellXY {
        std::int32_t x = 0;
        std::int32_t y = 0;
    };

    /// Where the house grid text form goes, one value at a time.
    class HouseGridWriteStream {
    public:
        virtual ~HouseGridWriteStream() = default;
        virtual void writeFloat(float v) = 0;
        virtual void writeInt(int v) = 0;
        virtual void writeByte(std::uint8_t v) = 0;
        virtual void writeVec3(const engine::Vector3& v) = 0;
        virtual void markNewLine() = 0;
        virtual void writeLineComment(std::string_view t) = 0;
    };

    /// The text form: values in plain decimals, one blank between the values of a line, "// "
    /// comment lines.
    class HouseGridWriteText : public HouseGridWriteStream {
    public:
        /// The text so far.
        std::string s;

        void writeFloat(float v) override;
        void writeInt(int v) override;
        void writeByte(std::uint8_t v) override;
        void writeVec3(const engine::Vector3& v) override;
        void markNewLine() override;
        void writeLineComment(std::string_view t) override;

    private:
        bool bWantsSpace = false;
        void writeValue(std::string_view text);
    };

    // --- fields, in the order the house's data keeps them -----------------------------------------
    /// Every started house: joined in Start, left in OnDestroy.
    static inline std::vector<HouseGrid*> allHouseGrids;

    std::shared_ptr<HGridData> grid; ///< the painted grid [opt until Start]
    float step = DEFAULT_STEP;
    engine::Bounds worldBounds;                        ///< of the built house
    engine::Ref<HouseGrid_Plugin> plugin;              ///< the game's hooks [opt]
    std::shared_ptr<HGridData> gridWithStairsReplaced; ///< build
    bool bMergePolys = true;
    bool bDisableVis = false;
    bool bBuildDebugRoomShapes = false;
    std::int32_t debug_furnitureRepeats = 1;
    bool bUseBrushesForStairs = true;
    bool bBuildBSP = true;
    float foundationHeight = DEFAULT_FOUNDATION_HEIGHT;
    std::int32_t currentFloor = 0;            ///< the floor shown and painted
    std::vector<std::int32_t> outsidePortals; ///< indices into doorInfos
    std::int32_t stat_createdCSGHoles = 0;
    BrushList cutterBrushes; ///< build: the cutters of CutMeFromParent markers, house space
    // One toggle per inspector command; nothing reads them.
    bool bFullBuild = false;
    bool bCopyTxtToClipboard = false;
    bool bClearBuild = false;
    bool bResetAll = false;
    bool bExtend_Rightx5 = false;
    bool bExtend_Leftx5 = false;
    bool bExtend_Rightx10 = false;
    bool bExtend_Leftx10 = false;
    bool bExtend_Downx5 = false;
    bool bExtend_Upx5 = false;
    bool bExtend_Downx10 = false;
    bool bExtend_Upx10 = false;
    bool bAddNextFloor_Empty = false;
    bool bAddNextFloor_CopyLast = false;
    bool bRemoveLastFloor = false;
    bool bMirrorX = false;
    bool bSwapXY = false;
    bool bMirrorY = false;
    bool bShrink_Rightx5 = false;
    std::int32_t stat_rooms_bathroom = 0;
    std::int32_t stat_rooms_kitchen = 0;
    std::int32_t stat_rooms_livingRoom = 0;
    float lowWallHeight = DEFAULT_LOW_WALL_HEIGHT;
    float highWallHeight = DEFAULT_HIGH_WALL_HEIGHT;
    std::vector<engine::Ref<StairsDef>> stairsDefs; ///< build
    std::vector<engine::Ref<RoomDef>> roomDefs;     ///< build
    BrushPtr mainBrush;                             ///< build
    BrushPtr foundationBrush;                       ///< build
    WindowsType windowsType = WindowsType::Default;
    float defaultWindowYDown = DEFAULT_WINDOW_Y_DOWN;
    float defaultWindowYUp = DEFAULT_WINDOW_Y_UP;
    engine::Ref<engine::GameObject> lod0;
    engine::Ref<engine::Transform> lod0Transform;
    engine::Ref<engine::GameObject> lod1;
    engine::Ref<engine::Transform> lod1Transform;
    bool bLastFloorIsRoof = false;
    RoofType lastFloorRoofType = RoofType::ShapeV;
    bool bAlwaysSplitWinding = true;
    bool bMergeWindowBrushesIntoBaseBSP = true;
    BrushList walls;
    BrushList lod1walls;
    BrushList rooms;
    BrushList outsides;
    BrushList doors;
    BrushList windows;
    BrushList stairsUps;
    BrushList nonOutsides;
    BrushList roofCutters;
    BrushList roofs;
    std::shared_ptr<dBSPSimple> bsp;           ///< build
    std::shared_ptr<HGridIntegers> gridFloods; ///< build
    std::vector<HouseHoleInfo> doorInfos;
    /// The diagonal neighbour offsets (-1, 1), (-1, -1), (1, -1), (1, 1).
    static constexpr std::array<std::int32_t, 4> n_ofsX = {-1, -1, 1, 1};
    static constexpr std::array<std::int32_t, 4> n_ofsY = {1, -1, -1, 1};
    /// Debug colours by room index modulo 4.
    static constexpr std::array<engine::Color, 4> g_colors = {engine::Color::red(), engine::Color::green(),
                                                              engine::Color::blue(), engine::Color::yellow()};
    std::vector<HouseGridPortal> portals;
    std::vector<std::int32_t> insideRoomFloods; ///< build
    bool bVisible = false;
    bool bUseBrushesForLadders = false;
    engine::Ref<HouseMatsOverride> hmo; ///< looked up on the house at build start [opt]
    bool bShowDebugOutlinePolygons = false;
    /// Rooms of the build; BrushSide::roomRef points at them, so they keep their place.
    std::vector<std::shared_ptr<HouseGridRoom>> hRooms;
    bool bReapplyRoomMaterials = false;
    /// Pivot of the room corner sort.
    static inline dVec3 lastCenter;
    std::vector<dBounds> stairExits;
    std::int32_t visFlood = 0;
    std::array<engine::Vector3, 4> cornersLocalSpace{};
    std::array<std::int32_t, MAX_CAM_VIS> arr5{};
    std::int32_t ar5Size = 0;
    std::array<HouseGridRoom*, MAX_CAM_VIS> curCamVisRooms{}; ///< [not owned]
    std::int32_t numCurCamVisRooms = 0;
    float lastMinDistToBorder = 0.0f;
    engine::Vector3 cameraLocal;
    std::int32_t camLevel = 0;
    /// Frustum pool of the visibility pass. [opt, not owned]
    FrustumAllocator* fa = nullptr;
    std::int32_t externalWorldMarkIndex = 0;
    BrushList outlineBrushes;
    BrushList windowBrushes;
    WindowGenMode windowGenMode = WindowGenMode::Brush;

    HouseGrid() = default;
    HouseGrid(const HouseGrid& other) = default;
    ~HouseGrid() override;
    /// A copy with grids of its own.
    std::unique_ptr<engine::Component> clone() const override;

    /// A loaded grid: a stored floor count of 0 becomes 1, and a data array of the wrong length
    /// is reported (reads stay safe).
    void Awake() override;
    /// matchDoorRefs, allocGridIfNeeded, then joins allHouseGrids.
    void Start() override;
    void OnDestroy() override;
    /// What the editor's validation does after a field changed: a stored floor count of 0
    /// becomes 1; a missing grid, or one of width 0, becomes a VALIDATE_GRID_SIZE square of Outside.
    void onValidate();

    // --- grid -------------------------------------------------------------------------------------
    /// grid's floor count (0 read as 1); 0 without a grid.
    int getTotalFloors() const;
    /// Without a grid: a DEFAULT_GRID_SIZE square of one floor, Wall on its border, Empty inside.
    void allocGridIfNeeded();
    /// For every hole with a door index: doorRef = the first Door among the house's active
    /// descendants with that index (unchanged when none).
    void matchDoorRefs();
    /// Some direct child carries none of RoomDef, CutMeFromParent, Polyline, StairsDef.
    bool isInstantiated() const;
    /// Cell (i, j, currentFloor) becomes prefType for a paintable kind; for any other kind it
    /// flips as toggle(i, j). Nothing without a grid.
    void toggle(int i, int j, GridCellType prefType);
    /// Cell (i, j, currentFloor) becomes Wall when Empty, else Empty. Nothing without a grid.
    void toggle(int i, int j);
    /// currentFloor = fc, lowered to the top floor when above it.
    void viewFloor(int fc);
    void repaintEditorWindow() {}

    // --- inspector commands -------------------------------------------------------------------------
    void Extend_Rightx5();
    void Extend_Rightx10();
    void Extend_Leftx5();
    void Extend_Leftx10();
    void Extend_Upx5();
    void Extend_Upx10();
    void Extend_Downx5();
    void Extend_Downx10();
    void AddNextFloor_Empty();
    void AddNextFloor_CopyLast();
    void RemoveLastFloor();
    void MirrorX();
    void MirrorY();
    void SwapXY();
    void Shrink_Rightx5();
    /// Drops the grid and makes the default walled one.
    void ResetAll();
    void CopyTxtToClipboard() { copyToClipboard(); }
    /// createHouse. The editor ends its inspector pass after it; nothing is logged.
    void TestFullBuild() { createHouse(); }
    /// clearBuild.
    void TestClearBuild() { clearBuild(); }

    /// New grid (w + n, h, floors), all Outside, old cells at the same (x, y).
    void extendRight(int n);
    /// New grid (w + n, h, floors), old (x, y) at (x + n, y); the house moves by -n·step along
    /// world X so the old cells stay where they were.
    void extendLeft(int n);
    /// New grid (w, h + n, floors), old cells at the same (x, y).
    void extendUp(int n);
    /// New grid (w, h + n, floors), old (x, y) at (x, y + n); the house moves by -n·step along
    /// world Z.
    void extendDown(int n);
    /// New grid with one more floor, the new top floor Outside (or a copy of the floor below with
    /// bCopyLast); then currentFloor + 1.
    void addNextFloor(bool bCopyLast);
    /// With more than one floor, a new grid without the top floor; else CANT_REMOVE_LAST_FLOOR is
    /// logged. currentFloor is left as it is.
    void removeLastFloor();
    /// New grid (max(1, w - n), h, floors) keeping the cells below the new width.
    void shrinkRight(int n);

    // --- text form and clipboard ----------------------------------------------------------------
    /// The house grid text form, through a HouseGridWriteText, onto the clipboard.
    void copyToClipboard() const;
    static void CopyToClipboard(const std::string& text);
    /// Writes the house grid text form; nothing without a grid.
    void writeToStream(HouseGridWriteStream& ws) const;

    // --- debug drawing --------------------------------------------------------------------------
    /// Nothing for null; else debugDrawWinding of its winding.
    void debugDrawSide(const BrushSide* bs, const engine::Color& c) const;
    /// Nothing for null; else a line between every ordered pair of distinct points, in world
    /// space, kept DEBUG_WINDING_TIME seconds.
    void debugDrawWinding(const dWinding* w, const engine::Color& c) const;
    /// The colour a cell kind is drawn in; false for Outside, which is not drawn.
    static bool gizmoCellColor(GridCellType t, engine::Color& out);
    /// The editor's scene-view drawing while the house is not built: allocGridIfNeeded, then a
    /// wire cube per cell of currentFloor and the yellow cell lines, as overlay lines.
    void drawGizmos();

    // --- materials ------------------------------------------------------------------------------
    /// The component on the scene object named "TestHouseMaterials"; null when none.
    static TestHouseMaterials* tryToFindTestHouseMats();
    MaterialRef tryToFindWallMat() const;
    MaterialRef tryToFindFoundationMat() const;
    MaterialRef tryToFindWoodenFloorMat() const;
    MaterialRef tryToFindCeilingMat() const;
    MaterialRef tryToFindTapestryMat() const;
    MaterialRef tryToFindConcreteMat() const;
    MaterialRef tryToFindConcreteBareDirtyMat() const;
    MaterialRef tryToFindWoodMat() const;
    MaterialRef tryToFindDoorMat() const;
    MaterialRef tryToFindGlassMat() const;
    MaterialRef tryToFindRoofMat() const;
    MaterialRef tryToFindUnderRoofMat() const;
    MaterialRef tryToFindClearConcreteMat() const;
    /// The RoomTypeDefs singleton's (or else the "RoomTypeDefs" object's) entry for type; null
    /// when neither exists or nothing matches.
    static const RoomTypeDef* findRoomTypeDef(RoomType type);

    // --- generation ----------------------------------------------------------------------------
    /// The whole build: decomposition, floods, boxes, rooms, brush lists, CSG, then finishing.
    void createHouse();
    /// Removes the previous build; marker children (RoomDef, StairsDef, CutMeFromParent,
    /// Polyline) survive.
    void clearBuild();
    /// The rectangle of equal cells grown from (pX, pY) on workGrid: the run along x first, then
    /// every row upward that holds the whole run. floor and flood are the caller's.
    static void fitGroup(const HGridData& workGrid, int pX, int pY, int floor, NodeGroup& g);
    static void markArea(HGridData& workGrid, const NodeGroup& g, GridCellType t);
    /// Greedy decomposition of one floor: the largest rectangle first, ties to the first start cell
    /// in x-outer, y-inner order. Rectangles found are appended to out and marked Forbidden.
    void decomposeFloor(HGridData& workGrid, int floor, int startCount, bool (*eligible)(GridCellType),
                        std::vector<NodeGroup>& out) const;
    /// gridFloods and insideRoomFloods from gridWithStairsReplaced.
    void generateGridFloods();
    /// Fills one 4-connected region of baseType from (starti, startj) with an explicit stack;
    /// returns its cell count.
    int floodGrid_r(GridCellType baseType, int curFloodIndex, int starti, int startj, int fi);
    bool isConnectedToBorder(const NodeGroup& g) const;
    bool isConnectedToOutside(const NodeGroup& g) const;
    RoomDef* findRoomDefForBounds(const dBounds& bb) const;
    StairsDef* findStairsDefForBounds(const dBounds& bb) const;
    RoomDef* findRoomDefForBrush(const Brush& br) const;
    StairsDef* findStairsDefForBrush(const Brush& br) const;
    void getRoomDef(Brush& br) const { br.roomDef = findRoomDefForBrush(br); }
    void getStairDef(Brush& br) const { br.stairsDef = findStairsDefForBrush(br); }
    void propagateRoomDefsAlongFloods();
    void registerRoom(const BrushPtr& br);
    static void addBrushToRoom(HouseGridRoom& hr, const BrushPtr& br);
    void makeSureThatHRoomsHasTheSameRoomDefs();
    /// Materials of the box's room kind, seeded by its room index; a box of no room keeps the
    /// default room materials.
    void applyRoomDefMats(Brush& br) const;
    void reapplyRoomMaterials(HouseGridRoom& hr) const;
    void prepareCSGBrushes();
    void applyCSGHoles();
    /// Bevels the four corners of a window box by CUT_CORNER_SIZE in the plane of the wall.
    static void cutCorners(Brush& br);
    static constexpr double CUT_CORNER_SIZE = 0.4;
    static constexpr double OUTSIDE_DEPTH_BELOW_GROUND = 10.0;
    /// The decomposition of the last build, in the order found. NodeGroup pointers of the boxes
    /// point into it.
    std::vector<NodeGroup> nodeGroups;

    // --- finishing -------------------------------------------------------------------------------
    static constexpr const char* MAIN_HOUSE_NAME = "MainHouse";
    static constexpr const char* MAIN_HOUSE_LOD1_NAME = "MainHouseLOD1";
    static constexpr const char* WINDOWS_OBJECT_NAME = "WindowsObj";
    static constexpr const char* OUTLINE_OBJECT_NAME = "OutlineObj";
    static constexpr float LOD0_HEIGHT = 0.25f;
    static constexpr float LOD1_HEIGHT = 0.15f;
    static constexpr float LOD2_HEIGHT = 0.01f;
    /// Room walls of fewer corners are ordered by angle around their mean; more by the wall chain.
    static constexpr std::size_t CORNER_CHAIN_MIN = 5;
    static constexpr double TEX_PLANE_EPSILON = 1e-5;

    /// Meshes, room surfaces, lamps, door anchor, staircase links, holes and portals, LOD group.
    void finishCreatingHouse();
    void buildLOD1();
    void calcRoomTexCoords(HouseGridRoom& hr);
    void spawnHouseLamps();
    /// A staircase joins the room of an Empty cell of its floor.
    bool tryToLinkRoomAt(Brush& st, int posX, int posY);
    void setupEngineLOD();
    /// outsidePortals = every hole of doorInfos, in order, without two rooms.
    void findOutsidePortals();
    void recalcWorldBounds();

    // --- portal visibility -----------------------------------------------------------------------
    /// Recursion through portals stops beyond this depth.
    static constexpr int MAX_VIS_DEPTH = 6;
    /// The camera is inside only this many cells or more from the grid border. [Units: cells]
    static constexpr float INSIDE_BORDER_CELLS = 1.5f;
    /// A door leaf within this angle of its rest rotation closes its portal. [Units: degrees]
    static constexpr float DOOR_CLOSED_DEGREES = 3.0f;
    static constexpr int SAMPLE_RADIUS = 3;

    /// Activates or deactivates the house object when v differs from the cached state.
    void setVisible(bool v);
    bool isVisDisabledForThisHouse() const { return stat_createdCSGHoles > 0 || bDisableVis; }
    void setFrustumAllocator(FrustumAllocator* nfa) { fa = nfa; }
    /// Camera data in house space and the rooms around the camera; true when there is one.
    bool prepareVis(const engine::Vector3& camPos, std::span<const engine::Vector3, 4> cornersWorldSpace);
    bool isAtSafe(int baseX, int baseY, int fl, GridCellType type) const;
    void sampleFloods(int baseX, int baseY, int fl);
    void sampleFloods2(int baseX, int baseY, int fl);
    /// One pass from the prepared camera; furniture shown exactly in the rooms seen.
    void runVis();
    void viewRoom_r(const HouseHoleInfo* sourceH, HouseGridRoom& r, const Frustum2& f, int depth);
    void updateSimpleVis_outside(const engine::Vector3& camLocal, const Frustum2& nf);
    /// The hole's door leaf stands within DOOR_CLOSED_DEGREES of its rest rotation, either way round.
    bool isPortalClosed(const HouseHoleInfo& h) const;
    int countOutsidePortalsVisible() const;
    void setAllFurnitureVisible(bool bVis);
    /// Fallback without frusta: furniture of the rooms whose portal planes the main camera is behind.
    void updateSimpleVis();
    void updateRoomSimpleVis(HouseGridRoom& r, const engine::Vector3& camLocal);

    // --- point tests against the cutters (Brush::isInside, margin 0) -----------------------------
    bool isPointIntersectingAnyCSGHole(const dVec3& point) const;
    /// Any point of the array (a two-dimensional array passed row after row).
    bool isAnyPointIntersectingAnyCSGHole(std::span<const dVec3> points) const;
    /// Any point plus offset inside any brush of the list.
    static bool isAnyPointInAnyBrush(std::span<const dVec3> points, const BrushList& brushes, const dVec3& offset);
    /// Any of the box's eight corners inside a cutter.
    bool isBBIntersectingAnyCSGHole(const dBounds& bb) const;

    // --- stairs, ladders and roofs -------------------------------------------------------------
    static constexpr double STAIRS_PRE_SPACE = 1.5;       ///< steps start this far in from the foot end
    static constexpr double STAIRS_STEP_HEIGHT = 0.2;     ///< wanted rise of one step
    static constexpr double STAIRS_SLAB_DEPTH = 0.4;      ///< under-side offset of slabs and beams
    static constexpr double STAIRS_EXIT_GROW_Y = 0.75;    ///< exit box, up and down
    static constexpr double STAIRS_EXIT_GROW_AXIS = 0.5;  ///< exit box, along the flight
    static constexpr double STAIRS_BEAM_HALF_WIDTH = 0.1; ///< beams are 0.2 wide
    static constexpr double STAIRS_DOUBLE_BEAM_OFFSET = 0.5;
    static constexpr double STAIRS_STEP_SLAB_LENGTH = 0.4; ///< step slabs on beams
    static constexpr double STAIRS_STEP_SLAB_HEIGHT = 0.07;
    static constexpr double LADDER_INSET = 0.05;       ///< rails stand this far inside the box face
    static constexpr double LADDER_RAIL_END_GAP = 0.2; ///< rails this far in from the box ends
    static constexpr float LADDER_RAIL_RADIUS = 0.05f;
    static constexpr float LADDER_RUNG_RADIUS = 0.02f;
    static constexpr double LADDER_RUNG_MARGIN = 0.2; ///< free space below the first and above the last rung
    static constexpr double LADDER_RUNGS_PER_METRE = 4.0;
    static constexpr double ROOF_GABLE_OVERHANG = 0.35;
    static constexpr double ROOF_EAVE_OVERHANG = 0.5; ///< along the slope
    static constexpr double ROOF_SLAB_THICKNESS = 0.2;
    static constexpr double ROOF_CUTTER_HEIGHT = 10.0;
    static constexpr double ROOF_HIGH_EAVE = 2.6;           ///< eave height of the high one-slope roofs
    static constexpr double STAIRS_BOUNDS_TOP_RAISE = 0.25; ///< isPointInsideAnyStairsBounds
    static constexpr const char* LADDER_OBJECT_NAME = "ladder";

    /// stairExits anew, then generateStairs(br, SimpleStairs) for each brush in order.
    void generateStairsList(const BrushList& stairs);
    /// One stairs box: its StairsDef (if any) picks style and direction; the flight starts at the
    /// floor of its storey, foundationHeight lower for an outside box on storey 0.
    void generateStairs(const BrushPtr& br, StairStyle style);
    /// Long horizontal axis of bb, normal along it (negated when bReverse); ladders and flights.
    void generateStairs(const dBounds& bb, StairStyle style, bool bReverse, double preStairsSpace,
                        double postStairsSpace, double desiredStepHeight);
    /// One flight rising against normal: the foot is at the end of bb the normal points to.
    void generateStairs(const dBounds& bb, const dVec3& normal, int axis, StairStyle style, double preStairsSpace,
                        double postStairsSpace, double desiredStepHeight);
    void generateLadder(const dBounds& bb, int axis, bool bReverse);
    void generateLadder(const dVec3& baseA, const dVec3& baseB, double h, const dVec3& normal);
    /// generateRoofBrushes for every nonOutsides box of the top storey (a grid of 0 floors gets 1).
    void generateRoof();
    /// Slabs to roofs and the cutters above them to roofCutters, as lastFloorRoofType keeps them.
    void generateRoofBrushes(const BrushPtr& br);
    /// Casts r against every roof cutter (each may lower r.fraction); true when any was hit.
    bool raycastRoofCutters(dRaycastHit& r) const;
    /// p inside the cached bounds of a stairs brush, its top raised by STAIRS_BOUNDS_TOP_RAISE.
    bool isPointInsideAnyStairsBounds(const engine::Vector3& p) const;

    // --- windows, doors and glass ---------------------------------------------------------------
    static constexpr double FRAME_WIDTH = 0.07;      ///< frame band, and its depth across the wall
    static constexpr double FRAME_BOTTOM_DROP = 0.1; ///< frames without a bottom side reach lower
    static constexpr double SILL_HEIGHT = 0.05;
    static constexpr double SILL_HALF_DEPTH = 0.175;
    static constexpr double DOOR_HALF_THICKNESS = 0.025;
    static constexpr double DOOR_HINGE_DOT = 0.99;
    static constexpr float DOOR_SPRING = 0.5f;
    static constexpr float DOOR_DAMPER = 1.0f;
    static constexpr float DOOR_SWING_LIMIT = 110.0f;      ///< [Units: degrees]
    static constexpr float LARGE_DOOR_SWING_LIMIT = 89.0f; ///< [Units: degrees]
    static constexpr double DOORSTEP_SIDE_EXTRA = 0.15;    ///< steps are wider than the hole on each side
    static constexpr double DOORSTEP_EXTRA_DROP = 0.1;     ///< below the foundation
    static constexpr double DOORSTEP_STEP_HEIGHT = 0.1;
    static constexpr double BAR_POST_DOT = 0.9;
    static constexpr double BAR_LENGTHEN = 0.05;
    static constexpr float BAR_VERTICAL_SIDE = 0.05f;
    static constexpr float BAR_HORIZONTAL_SIDE = 0.045f;
    static constexpr double BAR_UPPER_RAISE = 0.2; ///< of the vertical bar's height
    static constexpr double GLASS_HALF_THICKNESS = 0.005;
    static constexpr const char* DOOR_NAME_PREFIX = "Door_";
    static constexpr const char* GLASS_OBJECT_NAME = "GlassBrush";

    /// The house's door or window style; without a HouseGridSettings (or that style) the default
    /// one, with a warning: doors get initDefaultDoorSettings, which makes no leaf.
    HouseGridHoleSettings holeStyle(bool bDoors) const;
    void createWindowFrames(const BrushList& windows, const HouseGridHoleSettings& set);
    void createWindowFrames(const BrushList& brs, WindowType wType, WindowFillType fillType, bool bAddGlass,
                            double extendFrameAfterWall, double outsideDoorPostStairDistance);
    /// Frame, sill, door leaf, doorsteps, bars and glass of one hole; nothing when a roof cutter
    /// holds a corner of it.
    void createWindowFrame(const BrushPtr& br, WindowType wType, WindowFillType fillType, bool bAddGlass,
                           double extendFrameAfterWall, double outsideDoorPostStairDistance);
    /// Steps down from a ground-floor door on the side normal points to.
    void createDoorstep(const dVec3& normal, int longAxis, int otherAxis, const dBounds& bb, const Brush& br,
                        double outsideDoorPostStairDistance);
    /// The hinged leaf of one door; the object's origin is the middle of the long-max post.
    void generateDoors(const Brush& br, std::span<const dVec3, 4> inner, const dVec3& normal, WindowType wType,
                       bool bAlongX);
    void createWindowFillType(std::span<const dVec3, 4> inner, const dVec3& normal, WindowFillType fillType,
                              bool bAddGlass);
    /// One pane: the box bounding the points, unless a CutMeFromParent cutter holds a corner of it.
    void setupGlassBrush(const dVec3& a, const dVec3& b, const dVec3& c);
    /// In Brush mode the box of pg's points from firstVert on becomes a window brush.
    void helperGenWindowBrush(int firstVert, const MeshData& pg, const MaterialRef& mat);
    /// In outsides or stairs; else not in a wall and in no room.
    bool isOutside_includeRoomEmptinesss(const dVec3& p, double margin) const;

    // --- floor outlines -------------------------------------------------------------------------
    static constexpr double OUTLINE_CUT_BELOW = 0.1; ///< section plane below each storey line
    static constexpr double OUTLINE_RAISE = 0.2;
    static constexpr int OUTLINE_MAX_BLOCKED_SAMPLES = 5;
    static constexpr const char* DEBUG_OUTLINE_NAME = "DebugOutlinePoly";

    void processFloorOutlines();
    /// The profile swept along one oriented polygon; floor is not used.
    void processFloorOutlinePoly(int floor, const std::vector<dVec3>& mapPoly);
    bool determineOutlineSide(const std::vector<dVec3>& p) const;
    static double calculateOrderSum(const std::vector<dVec3>& mapPoly);
    bool isEdgeOutside(const SimpleEdgesMap::SEdge& ed, const dVec3& testOfs) const;
    bool isOutside(const dVec3& p, double margin) const;
    bool isInsideAnyWall(const dVec3& p) const;
    bool isInAnyStairExit(const dVec3& p) const;

    // --- holes, portals and room links ----------------------------------------------------------
    /// sampleGridType: the storey of a position is floor((y + SAMPLE_STOREY_LIFT) / 3.2).
    static constexpr double SAMPLE_STOREY_LIFT = 0.25;
    /// An outside portal checks the cell this many steps out along its facing direction.
    static constexpr double OUTSIDE_SAMPLE_STEPS = 3.0;

    /// doorInfos anew (one hole per brush of doors, windows, stairsUps) and every hole paired with
    /// the rooms beside it.
    void floodFindDoorsAndWindows();
    void floodFindDoorsAndWindows_lvl(int lvl);
    /// Pairs a door or window hole with the rooms at the diagonal neighbours of (i, j), the first
    /// two found in n_ofsX / n_ofsY order. Nothing for no hole.
    void findHoleNeighbours(HouseHoleInfo* h, int i, int j, int lvl);
    /// Pairs a stairs hole with the room at its foot (the cell or an axis neighbour) and the room
    /// above; nothing for no hole, a complete hole, or when either room is missing.
    void findStairsNeighbours(HouseHoleInfo* h, int i, int j, int lvl);
    void generatePortalsFromFoundHoles();
    /// One portal per hole of r, the face of the hole's brush on the far side from r. A brush with
    /// no such face gives a portal without polygon (bs null, no points), which nothing sees through.
    void generatePortalsFromFoundHoles(HouseGridRoom& r);
    /// Numbers the house's door leaves in child order and links each to its hole.
    void matchDoorsToHoles();
    HouseHoleInfo* findHoleForFloor(int flood);
    HouseHoleInfo* findDoorInfoForFlood(int floodIndex);
    HouseGridRoom* findHouseGridRoomForFlood(int checkFL) const;
    RoomDef* findRDforFlood(int floodIndex) const;
    BrushPtr findStairsBrushForFlood(int floodIndex) const;
    /// -1 outside gridFloods (or without it).
    int getFloodIndexSafe(int x, int y, int lvl) const;
    /// Forbidden outside gridFloods' rectangle (or without a grid).
    GridCellType getCellTypeSafe(int x, int y, int lvl) const;
    /// The cell holding a local position; halves round to the even cell.
    GridCellType sampleGridType(const dVec3& pos) const;
    static void fixNullOtherRoomOfs(HouseHoleInfo& h);

    // --- furnishing, lamps, sockets and wires ---------------------------------------------------
    using FloatPoly = std::vector<engine::Vector3>;
    static constexpr float LAMP_HEIGHT = 2.8f;         ///< above the storey floor
    static constexpr float LAMP_MIN_PIECE_SIZE = 1.0f; ///< convex pieces smaller on X or Z get none
    static constexpr float LAMP_CEILING_PROBE = 0.1f;
    static constexpr int FURNITURE_TRIES = 15;          ///< start edges per piece
    static constexpr int FURNITURE_TESTS = 5;           ///< slides per start edge
    static constexpr float FURNITURE_SLIDE_GAP = 0.25f; ///< beyond the box hit
    static constexpr float CENTER_TABLE_MARGIN = 0.25f;
    static constexpr float CONTAINMENT_INSET = 0.25f; ///< isBoxInsidePollyInaccurateXZ
    static constexpr double DOOR_CLEAR = 1.0;         ///< keep-clear bands on both sides
    static constexpr double WINDOW_CLEAR = 0.25;
    static constexpr double STAIRS_CLEAR = 0.25;
    static constexpr double STAIRS_CLEAR_TOP = 0.25;
    static constexpr int SOCKETS_WANTED = 2;
    static constexpr int SOCKET_ROUNDS = 5;
    static constexpr float SOCKET_HEIGHT = 0.45f;
    static constexpr float SOCKET_START_MIN = 0.05f;
    static constexpr float SOCKET_START_MAX = 0.8f;
    static constexpr float SOCKET_STEP = 0.1f;
    static constexpr float SOCKET_END = 0.91f;
    static constexpr float SOCKET_HALF_WIDTH = 0.05f;
    static constexpr float SOCKET_HALF_HEIGHT = 0.075f;
    static constexpr float SOCKET_DEPTH = 0.05f;
    static constexpr float WALL_PROBE = 0.1f;
    static constexpr float SOCKET_STAIRS_PROBE = 0.5f;
    static constexpr float WIRE_SAMPLE = 0.2f;
    static constexpr float WIRE_HALF_WIDTH = 0.005f;
    static constexpr float WIRE_DEPTH = 0.01f;
    static constexpr float WIRE_CLEAR = 0.1f;     ///< tested on both sides of the wall
    static constexpr float WIRE_ROOF_GAP = 0.05f; ///< an upward wire ends this far above a roof hit
    static constexpr const char* SOCKET_NAME = "wallSocket";
    static constexpr const char* WIRE_NAME = "wallSocketWire";

    /// Every random choice of the build's furnishing, in a fixed call order.
    engine::SeededRandom buildRandom;

    /// The first FurnitureList of the scene; null when none.
    static FurnitureList* getFurnitureList();
    /// Lamps, furniture (debug_furnitureRepeats times) and sockets of one room.
    void spawnRoomLamps(HouseGridRoom& hr);
    void spawnRoomFurniture(HouseGridRoom& hr, const FloatPoly& polyToUse, const FurnitureList& fl);
    void spawnRoomFurniture_bathroom(HouseGridRoom& hr, const FloatPoly& poly, const FurnitureList& fl);
    void spawnRoomFurniture_kitchen(HouseGridRoom& hr, const FloatPoly& poly, const FurnitureList& fl);
    void spawnRoomFurniture_livingRoom(HouseGridRoom& hr, const FloatPoly& poly, const FurnitureList& fl);
    void spawnRoomFurniture_storageRoom(HouseGridRoom& hr, const FloatPoly& poly, const FurnitureList& fl);
    void spawnRoomFurniture_workRoom(HouseGridRoom& hr, const FloatPoly& poly, const FurnitureList& fl);
    void spawnRoomFurniture_bedsRoom(HouseGridRoom& hr, const FloatPoly& poly, const FurnitureList& fl);
    /// One wall placement: backed against edge baseOfs (random when negative), tucked into the corner
    /// where it ends, sliding back along it past whatever it hits. The template keeps its pose.
    bool spawnSingleFurniture(HouseGridRoom& hr, const FloatPoly& poly, engine::GameObject* pfb, int baseOfs);
    bool spawnSingleFurniture_randomTries(HouseGridRoom& hr, const FloatPoly& poly, engine::GameObject* pfb);
    /// One placement in the middle of the room, clear of every wall. The template keeps its pose.
    bool spawnCenterTable(HouseGridRoom& hr, const FloatPoly& poly, engine::GameObject* pfb);
    /// The room's furniture, then the keep-clear zones of doors, windows and stairs; col gets the box hit.
    bool collidesAnyFurniture(const HouseGridRoom& hr, const engine::Bounds& bb,
                              std::optional<engine::Bounds>& col) const;
    static bool collidesAnyFurnitureSimple(const HouseGridRoom& hr, const engine::Bounds& bb);
    static bool collidesAnyFurnitureSimple(const HouseGridRoom& hr, std::span<const engine::Vector3> pts);
    /// Union of the world bounds of every mesh renderer below pfb; an empty box at the origin without.
    static engine::Bounds calcWorldBoundsForAllChildren(const engine::GameObject& pfb);
    /// The box's corners, moved CONTAINMENT_INSET inwards, and its centre lie inside the outline.
    static bool isBoxInsidePollyInaccurateXZ(const FloatPoly& poly, const engine::Bounds& test);
    static bool isPointInsidePolyXZ(const FloatPoly& poly, const engine::Vector3& test);
    static FloatPoly calcNormalsForPolyXZ(const FloatPoly& poly);
    static std::vector<float> calcEdgeLensPolyXZ(const FloatPoly& poly);
    static void determineAxisAndDirection(const engine::Vector3& v, int& axis, bool& bNeg);
    static float findOfs(const engine::Bounds& bb, int ni_axis, bool ni_bNeg);
    static float calculateOrderSum(const FloatPoly& mapPoly);
    /// The mean of the outline's points; the origin for an empty outline.
    static engine::Vector3 meanOfPoly(const FloatPoly& poly);
    /// Puts a template back where it stood when measuring is done.
    class PoseGuard {
    public:
        explicit PoseGuard(engine::Transform& t);
        ~PoseGuard();
        PoseGuard(const PoseGuard&) = delete;
        PoseGuard& operator=(const PoseGuard&) = delete;

    private:
        engine::Transform& tr;
        engine::Vector3 position;
        engine::Quaternion rotation;
    };
    int spawnRoomSockets(HouseGridRoom& hr, const FloatPoly& poly, int baseOfs, int wantedCount);
    bool spawnSocket(HouseGridRoom& hr, const engine::Vector3& wallPos, const engine::Vector3& wallNormal);
    bool isPointOnWall(const engine::Vector3& p, const engine::Vector3& n) const;
    bool addWire(const engine::Vector3& wallNormal, const engine::Vector3& from, const engine::Vector3& to);
    static engine::Vector3 moveToCeiling(const engine::Vector3& p);
    static engine::Vector3 moveToFloor(const engine::Vector3& p);
    bool isPointInsideAnyWindowBrush(const dVec3& p, double margin) const;
    bool isPointInsideAnyDoorBrush(const dVec3& p, double margin) const;
    /// t's mesh renderers, then its children's in order (children with their own LOD group
    /// skipped); nothing under a node whose name holds a skip word.
    static std::vector<engine::MeshRenderer*> getMeshRenderers_r(const engine::Transform& t,
                                                                 std::span<const std::string> skipStrs);

private:
    /// grid = make(old grid); without a grid a logged warning and false.
    template <class Make>
    bool replaceGrid(const char* command, Make make);
    void moveHouseAlongWorld(const engine::Vector3& delta);
    /// Where stairs, ladders, doors and glass go: lod0Transform, or the house itself without one.
    engine::Transform* lod0Parent();
    /// pg as the object `name` with collision under parent; none, and no log line, for an empty
    /// builder (a style that builds nothing).
    static engine::GameObject* meshObject(ProceduralGeneratorLibrary& pg, const std::string& name,
                                          const MaterialRef& mat, engine::Transform* parent);
    MaterialRef pickMaterial(MaterialRef HouseMatsOverride::*field,
                             MaterialRef (*fallback)(const TestHouseMaterials&)) const;
};
