// The tiled noise terrain world: an endless ocean of square heightmap tiles around a camera, with
// one island (or a cluster of islands) shaped by the noise fields. Tiles are created in rings
// around the camera, nearest first, and removed when they fall out of the view range; their
// terrains are pooled (TerrainPool). When the first full set of tiles stands, the world is
// prepared once: a circle of ruin columns, single ruins, item boxes and gems on random dry ground.
// Eleven numbered level presets and a procedural preset for any other number choose the island's
// size, hilliness, seed, height range and ground textures; static controls step through presets,
// seeds, patch sizes and resolutions and regenerate the world.
//
// The world runs only when a scene holds this component. It is not saved, and its water level is
// its own (the water object's height), not the ocean's.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Math.h"
#include "engine/render/TerrainData.h"
#include "terrain/INoise.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {
class Camera;
class GameObject;
class Terrain;
class Texture2D;
} // namespace engine

class TerrainGridCell;

/// A river a level carves across its island: the straight line through (startX, startZ) and
/// (endX, endZ), its bed below innerRadius, its banks rising to the ground at outerRadius.
class TerrainRiver {
public:
    float startX = 0.0f, startZ = -1000.0f, endX = 0.0f, endZ = 1000.0f; // [Units: m]
    float innerRadius = 10.0f;                                           // [Units: m]
    float outerRadius = 125.0f;                                          // [Units: m]
};

enum class IslandMode { ISLAND_SINGLE = 0, ISLAND_MULTI = 1 };

/// The splat layers of every tile, in this order.
enum class TerrainMap { Grass = 0, Sand = 1, Ground = 2, Rock = 3 };

class TerrainManager : public engine::Component {
public:
    static constexpr int START_PRESET = 5;
    static constexpr int SPLAT_LAYER_COUNT = 4;
    static constexpr float DEFAULT_MAX_HEIGHT = 128.0f; // [Units: m]
    static constexpr float DEFAULT_Y_OFS = -32.0f;      // [Units: m]
    static constexpr float SEARCH_EXTENT = 2000.0f;     // random dry points within +-this on x and z [Units: m]
    static constexpr int GROUND_POINT_TRIES = 10000;
    static constexpr float PLACE_WATER_MARGIN = 5.0f; // spots for ruins and items stand this far above water [Units: m]
    static constexpr int CIRCLE_POINTS = 16;          // spots sampled around a point, 22.5 degrees apart
    static constexpr float COLUMN_CIRCLE_RADIUS = 30.0f; // [Units: m]
    static constexpr float COLUMN_CIRCLE_SINK = 0.25f;   // below the lowest of the circle [Units: m]
    static constexpr float REGEN_DELAY = 0.5f;           // from regenLevel to startGeneration [Units: s]
    static constexpr int PREPARE_WAITS = 6;              // frame + 0.1 s pairs before the world preparation

    // --- editor-set content ---------------------------------------------------------------------
    engine::Ref<engine::Camera> cam; ///< its position drives streaming
    float PatchSize = 256.0f;        ///< tile edge [Units: m]
    float viewDistance = 512.0f;     ///< streaming radius [Units: m]
    std::shared_ptr<engine::Texture2D> tex_grass, tex_sand, tex_rock, tex_ground;
    float tex_size_grass = 15.0f, tex_size_sand = 15.0f, tex_size_rock = 15.0f, tex_size_ground = 15.0f;
    engine::Ref<engine::GameObject> waterObject; ///< its height is the world's water level [opt]
    int heightmapResolution = 128;               ///< samples per tile side requested, less the shared edge
    std::vector<engine::GameObject*> treePrefabs, rocksPrefabs;                      ///< templates [not owned]
    std::vector<engine::GameObject*> pfb_ruin_wall, pfb_ruin_column;                 ///< templates [not owned]
    std::vector<engine::GameObject*> pfb_ruins_standAlones, pfb_itemBoxes, pfb_gems; ///< templates [not owned]
    float waterLevel_ofs_sandLerpStart = 10.0f; ///< sand blending starts this far above water [Units: m]
    float waterLevel_ofs_sandLerpEnd = 5.0f;    ///< pure sand below this far above water [Units: m]
    std::vector<NoiseRef> riverMods;            ///< asked by isRiverPoint
    float basemapDistance = 512.0f;             ///< [Units: m]
    float heightmapPixelError = 10.0f;
    /// The preset the world starts with; a level scene picks its own island.
    int startPreset = START_PRESET;
    /// While `cam` is missing, stream around the main camera (a level's player, who comes with
    /// the base scene after the map's objects were set).
    bool bFollowMainCamera = false;
    /// Rivers carved into the height field after every set-up; each answers isRiverPoint.
    std::vector<std::shared_ptr<TerrainRiver>> rivers;

    // --- the current world ----------------------------------------------------------------------
    NoiseRef hNoise; ///< height field, built by setupGeneration
    NoiseRef sNoise; ///< surface field (grass share), built by setupGeneration
    float lvl_islandSizeScale = 1.0f;
    float lvl_modulatorHillScale = 1.0f;
    int lvl_seed = 10;
    int extraSeed = 0; ///< added to lvl_seed; stepped by the seed controls
    int lvl_itemBoxesCount = 10;
    std::vector<engine::Ref<TerrainGridCell>> ter; ///< the live tiles
    engine::Vector3 lastUpdatePos{9999999.0f, 0.0f, -99999.0f};

    // --- statics (reset with the engine) --------------------------------------------------------
    static inline engine::Ref<TerrainManager> instance;
    /// Initial-load mode: tiles generate at once inside SetupCell; cleared after the preparation.
    static inline bool bLoadWithoutCoroutines = true;
    static inline engine::Ref<engine::GameObject> terrainCellsParent; ///< "Cells", made on first need
    static inline float terrainMaxHeight = DEFAULT_MAX_HEIGHT;        ///< vertical size of every terrain [Units: m]
    static inline float terrainYOfs = DEFAULT_Y_OFS;                  ///< world height of every tile's base [Units: m]
    static inline IslandMode islandMode = IslandMode::ISLAND_SINGLE;
    static inline int lvl_gemsCount = 10;
    static inline std::vector<engine::TerrainLayer> onlyGrassSplats{SPLAT_LAYER_COUNT};
    static inline std::vector<engine::TerrainLayer> finalSplats{SPLAT_LAYER_COUNT};
    static inline bool bDoingGenerationReset = false;
    static inline int curLevelIDI = -1;
    static inline bool bPaused = false; ///< set as the streaming routine starts: it waits one frame

    void Awake() override;
    void OnDestroy() override;

    // --- static controls (they act on instance; without one they log and do nothing) -----------
    static void regenLevel(bool bCustom);
    static void nextLevel();
    static void prevLevel();
    static void nextSeed();
    static void prevSeed();
    static void changeIslandSizeScale(float d);
    static void changeModulatorHillScale(float d);
    static void doAllRandom();
    static void nextPatchSize();
    static void prevPatchSize();
    static void nextRes();
    static void prevRes();
    /// Takes effect at the next streaming pass. [Units: m]
    static void changeViewDist(float v);
    /// Not below 0; applied at once to every active terrain.
    static void changePixelError(float d);
    /// The water object's y; 0 without it; 0 and a log line without an instance. [Units: m]
    static float getWaterLevel();
    static float getSandLerpStart();
    static float getSandLerpEnd();
    static bool isUnderWater(const engine::Vector3& p);

    // --- the world ------------------------------------------------------------------------------
    /// Clears the world and builds the fields for preset idi; bCustom keeps the current preset
    /// values and uses the default height range and single-island mode.
    void setupGeneration(int idi, bool bCustom);
    /// Clears the reset flag and starts the streaming routine "worldUpdater".
    void startGeneration();
    /// Stops streaming; frees and destroys the pool; removes every tile; destroys every object
    /// tagged "Ruins", then every one tagged "Items".
    void clearTerrainWorld();
    /// The live tile with these indices, or null.
    TerrainGridCell* findCell(int x, int z) const;
    /// That tile's terrain, or null.
    engine::Terrain* findCell_Ter(int x, int z) const;
    /// World height of the height field. [Units: m]
    float SampleHeightAt(float x, float z) const;
    engine::Vector3 dropToFloor(const engine::Vector3& v) const;
    /// True when the field's height there is more than waterMargin above the water.
    bool isOnGround(float x, float z, float waterMargin);
    /// A random dry point within +-SEARCH_EXTENT; false and (0, 0, 0) after GROUND_POINT_TRIES.
    bool findRandomGroundPoint(engine::Vector3& o, float waterMargin);
    /// A dry point on the circle of `radius` around c, tried every 15 degrees from a random angle.
    bool findOnGroundPositionAroundPoint(const engine::Vector3& c, float radius, engine::Vector3& o);
    /// The first dry ground met walking in from 2000 m towards the origin, one metre above it.
    engine::Vector3 findNearEdgePosition();
    bool isRiverPoint(float x, float y, float z) const;
    void placeItems();
    void placeGems();
    /// Collects the objects tagged "Items" and leaves them in place.
    std::vector<engine::GameObject*> removeAllGems();
    void resetGems();
    void resetItemsAndGems();
    /// The height field's value ramps. RampLerp_Linear lives in TerrainCreator.
    static float RampLerp_Squared(float val, float at, float s, float e);

    /// The tile index of a camera coordinate: the tile whose base corner is nearest.
    static int tileIndexOf(float coordinate, float patchSize);
    /// The view range in tiles, truncated; 0 when the patch size is not positive. [Limit: <= MAX_VIEW_RANGE]
    static int viewRangeInTiles(float viewDistance, float patchSize);
    static constexpr int MAX_VIEW_RANGE = 64; // tiles; keeps a pass finite whatever the controls did

    /// Every static member back to its value at class initialisation. [internal: Engine::reset]
    static void resetStatics();

private:
    void applyPreset(int idi);
    void buildFields();
    void carveRivers();
    void buildOnlyGrassSplats();
    void onWorldPrepare();
    void RUIN_CreateColumnCircle();
    bool RUIN_FindSuitableLowestPointRadius(float radius, engine::Vector3& spot);
    engine::GameObject* RUIN_PlaceSingle(float radius, engine::GameObject* pfb, float upOffset);
    engine::Routine worldUpdater();
    bool resetDetected() const;

    float testScale = 0.5f;
    float minPlayerMovementDeltaToUpdateWorld = 10.0f; // [Units: m]
    float lastOnGroundYCheck = 0.0f;
};
