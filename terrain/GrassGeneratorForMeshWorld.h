// Grass around the camera: the world is cut into square cells (GrassCell). Every 0.25 s, once the
// camera entered another cell, all cells are hidden, those within maxRadius shown, and missing cells
// within maxCacheRadius generated, a few per update. Out of range cells stay in memory, hidden.
// A tuft grows where a downward ray lands on a grass surface (a terrain whose dominant splat texture
// is grass, or a GrassableMesh triangle), no steeper than the slope limit, outside the exclusion
// zones and where the placement plugin agrees. The melee attack cuts the tuft nearest its hit.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Random.h"
#include "engine/core/Ref.h"
#include "engine/math/Math.h"
#include "terrain/GrassCell.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class SkipGrassZoneXZ;

namespace engine {
class GameObject;
class Material;
class Terrain;
} // namespace engine

class GrassGeneratorForMeshWorld : public engine::Component {
public:
    static constexpr int INSTANT_LOAD_PATCHES = 36;
    static constexpr int MIN_GENERATION_LIMIT = 3;      // new generations per update once instant cells are used
    static constexpr float UPDATE_INTERVAL = 0.25f;     // [Units: s]
    static constexpr int FORCE_UPDATE_CELL = -99999;    // lastX/lastZ that make the next update run
    static constexpr int WAKE_CELL = -9999999;          // lastX/lastZ at waking
    static constexpr float RAY_START_Y = 5000.0f;       // [Units: m]
    static constexpr float RAY_LENGTH = 10000.0f;       // [Units: m]
    static constexpr float MIN_UP_DOT = 0.7f;           // flatter than about 45.6 degrees
    static constexpr float CUT_DIST_SQ = 0.49f;         // cut within 0.7 m, strictly [Units: m²]
    static constexpr float EDGE_SAMPLE_OFFSET = 0.3f;   // side samples of editor placement [Units: m]
    static constexpr float MAX_EDGE_HEIGHT_DIFF = 0.4f; // [Units: m]
    static constexpr const char* GRASS_KEY_OLD = "Grass";
    static constexpr const char* GRASS_TEXTURE_WORD = "grass";

    static inline std::int32_t remainingInstantLoadPatches = INSTANT_LOAD_PATCHES;
    static inline engine::Ref<GrassGeneratorForMeshWorld> Singleton;
    /// The grass preference in use; 0 is off.
    static inline std::int32_t settings_drawGrass = 1;
    /// The grass's own random stream, so grass moves no other system's draws.
    static inline engine::SeededRandom grassRandom{0x4752415353ULL};

    std::vector<engine::Ref<GrassCell>> cells;
    float progressPercent = 0.0f;
    std::vector<UVRect> uvRects;
    std::shared_ptr<engine::Material> atlasMat;
    std::int32_t lastX = WAKE_CELL;
    std::int32_t lastZ = WAKE_CELL;
    float cellSize = 32.0f;            ///< [Units: m]
    float randomOffsetStepMult = 1.0f; ///< jitter of each sample, in steps
    std::vector<float> savedChances;   ///< acceptance chance of each type [Limit: 0..1]
    bool bRealtimeGeneration = false;
    std::int32_t maxRadius = 3;      ///< visible rings [Units: cells]
    std::int32_t maxCacheRadius = 6; ///< generation rings [Units: cells]
    std::vector<std::string> rayLayers;
    std::int32_t rayFlags = 1;
    std::vector<GrassTypeDef> grassTypes;
    float step = 5.0f; ///< sample spacing [Units: m]
    float globalScale = 1.0f;
    std::int32_t atlasSize = 2048;
    bool bTestCompressData = false, bShowCurrentStats = false, bDisableGrassSettingsInOptions = false,
         bEnableGrassSettingsInOptions = false, bPrintGrassSettings = false, bClearEverything = false,
         bClearMeshInstances = false, bRegenerateGrassAndBuildMeshes = false, bRegenerateGrassWithoutMeshes = false,
         bRebuildMeshInstances = false, bBuildAtlas = false;
    engine::Bounds bb;
    engine::Ref<engine::GameObject> grassablesParent;
    bool bHasBounds = false;
    std::vector<engine::Ref<SkipGrassZoneXZ>> skipGrassZones;
    std::int32_t expectedToDo = 0;
    std::int32_t totalDone = 0;
    bool bDone = false;
    float curX = 0.0f;
    float curZ = 0.0f;
    float updateDelay = UPDATE_INTERVAL; ///< [Units: s]
    bool bGameReady = false;
    /// The type tables as content files give them: one scale per grass type, and four atlas
    /// corners per type; applyContentTables turns them into grassTypes and uvRects.
    std::vector<float> grassScales;
    std::vector<engine::Vector2> uvRectCorners;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    /// The next update shows and generates cells.
    void onGameReady();
    /// With a generator: the setting is taken and the next update runs.
    static void onGrassDrawSettingChanged(int iDrawGrass);
    void forceGrassRefreshOnSettingChange(int iDrawGrass);
    void forceGrassRefresh();
    /// Cuts the tuft nearest h within 0.7 m in the 3 x 3 cells around h (ties: the earlier one).
    /// True with its type, else false with -1.
    bool cutNearestGrass(const engine::Vector3& h, int& cutGrassTypeIndex);
    /// The placement rules at (x, z); a tuft goes to cell even when (x, z) lies outside it.
    void tryToPlaceGrass2(float x, float z, GrassCell& cell);
    /// A grass type index by the chances, drawn only over indices every type table holds.
    int getRandomAtlasUVIndex();
    /// uvRects[type]; zero corners for a type without one.
    UVRect getAtlasUV(int type) const;

    struct Sample {
        engine::Vector3 point{0.0f, 0.0f, 0.0f};
        engine::Vector3 normal{0.0f, 1.0f, 0.0f};
        bool bOverGrass = false;
    };
    Sample samplePoint(float x, float z);
    static bool checkTerrainForGrassSurface(const engine::Terrain& t, const engine::Vector3& p);
    bool isInSkipGrassZone(float x, float z) const;

    /// Cell of a world coordinate: nearest integer, halves to even.
    int cellOf(float v) const;
    GrassCell* findCell(int x, int z) const;
    GrassCell* registerCell(int x, int z);
    /// Shows an existing cell (building its mesh when missing) and answers 0; a missing cell is
    /// generated when allowed and answers 1 with run-time generation, else 0.
    int showCell(int x, int z, bool bAllowed);
    /// Surfaces, bounds and exclusion zones.
    void startGeneration();

    // --- editor actions ----------------------------------------------------------------------------
    void clearEverything();
    void clearMeshInstances();
    void buildAllMeshes();
    void genereteGrass();
    void generateInBackground();
    /// Scans the bounds; maxIterations < 0 has no limit.
    void updateGeneration(int maxIterations);
    void tryToPlaceGrass(float x, float z);
    void TestCompressData();
    void ShowCurrentStats() const;
    void DisableGrassSettingsInOptions();
    void EnableGrassSettingsInOptions();
    void PrintGrassSettings() const;
    void ClearEverything() { clearEverything(); }
    void ClearMeshInstances() { clearMeshInstances(); }
    void RegenerateGrassAndBuildMeshes();
    void RegenerateGrassWithoutMeshes() { genereteGrass(); }
    void RebuildMeshInstances() { buildAllMeshes(); }
    void BuildAtlas() {}

    /// Packed size of one GrassDef record.
    static constexpr int GRASS_DEF_BYTES = 3 + 12 + 4 + 4 + 1;

    /// grassTypes and uvRects from grassScales and uvRectCorners, when those are given; corners
    /// that do not fill a whole rectangle are logged and left out.
    void applyContentTables();
    /// Uniform in [min, max] from the grass's own stream.
    static float uniform(float min, float max);

private:
    void streamCells(int cx, int cz);
    bool bWarnedTableSizes = false;
};
