/*
 * Generates a noise-based island world and streams its terrain tiles around the camera.
 * setupGeneration clears the old world, applies a preset and composes the height field hNoise;
 * startGeneration then runs worldUpdater, which adds and drops cells until a pass changes nothing
 * and then places ruins, boxes and gems once. Placement and ground queries sample hNoise directly,
 * so they need no loaded tile. The static controls change shared or instance settings and mostly
 * go through regenLevel. bDoingGenerationReset stays raised from setup until start and makes a
 * running worldUpdater leave.
 */
#include "terrain/TerrainManager.h"

#include "engine/core/Engine.h"
#include "engine/core/EngineSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/physics/BoxCollider.h"
#include "engine/reflect/Instantiator.h"
#include "engine/reflect/MadeAtRunTime.h"
#include "engine/reflect/Reflect.h"
#include "engine/render/Camera.h"
#include "engine/render/Terrain.h"
#include "engine/render/Texture2D.h"
#include "terrain/IslandShapes.h"
#include "terrain/NoiseModifiers.h"
#include "terrain/PerlinNoise.h"
#include "terrain/TerrainEventsHandler.h"
#include "terrain/TerrainGridCell.h"
#include "terrain/TerrainPool.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <optional>

namespace {

constexpr const char* RESET_LINE = "bDoingGenerationReset detected - exiting coro!";
constexpr const char* RUINS_TAG = "Ruins";
constexpr const char* ITEMS_TAG = "Items";
constexpr float DEG_TO_RAD = 3.14159265358979323846f / 180.0f;
constexpr float CIRCLE_STEP_DEGREES = 22.5f;
constexpr float AROUND_STEP_DEGREES = 15.0f;
// 24 tries of 15 degrees make exactly one full turn, so no direction is tested twice.
constexpr int AROUND_TRIES = 24;
constexpr float AROUND_WATER_MARGIN = 0.5f; // [Units: m]
constexpr int EDGE_TRIES = 10;
constexpr int EDGE_STEP = 5;              // metres walked in per sample
constexpr float EDGE_DRY_MARGIN = 1.0f;   // ground this far above water counts as dry [Units: m]
constexpr float STREAM_START_WAIT = 0.1f; // [Units: s]
constexpr float PREPARE_WAIT = 0.1f;      // [Units: s]

// The island cluster of ISLAND_MULTI.
constexpr std::array<Vector3DList::Point, 2> MULTI_CENTRES = {{{100.0f, 0.0f, 100.0f}, {-100.0f, 80.0f, -40.0f}}};

using Layers = std::array<TerrainMap, TerrainManager::SPLAT_LAYER_COUNT>;
// The position is the splat layer and the value is the texture shown on it; here each layer shows
// its own.
constexpr Layers DEFAULT_LAYERS = {TerrainMap::Grass, TerrainMap::Sand, TerrainMap::Ground, TerrainMap::Rock};

// One row of PRESETS. Row 0 is preset 1, so applyPreset subtracts one from the number it is given.
struct Preset {
    const char* logLine; // null: none
    IslandMode mode;
    float maxHeight;
    float yOfs;
    Layers textures; // the texture of layer Grass, Sand, Ground, Rock, named by the layer it is made for
    float hillScale;
    float islandSizeScale;
    int seed;
};

// Short names for the table below. worldUpdater declares a local R of its own, which hides the one
// here.
constexpr TerrainMap G = TerrainMap::Grass;
constexpr TerrainMap S = TerrainMap::Sand;
constexpr TerrainMap D = TerrainMap::Ground;
constexpr TerrainMap R = TerrainMap::Rock;
constexpr IslandMode ONE = IslandMode::ISLAND_SINGLE;

// Presets 1 to 11.
constexpr std::array<Preset, 11> PRESETS = {{
    {nullptr, ONE, 25, -8, DEFAULT_LAYERS, 5, 0.1f, 123},
    {nullptr, ONE, 33, -8, DEFAULT_LAYERS, 5, 0.1f, 542},
    {nullptr, ONE, 32, -8, {D, S, S, S}, 10, 0.25f, 542},
    {nullptr, ONE, 33, -8, {G, G, D, R}, 5, 0.1f, 542},
    {"LEVEL 4", ONE, 128, -32, DEFAULT_LAYERS, 1.85f, 0.57f, 5},
    {nullptr, ONE, 32, -8, DEFAULT_LAYERS, 15, 0.25f, 542},
    {"LEVEL 6", ONE, 200, -32, DEFAULT_LAYERS, 4, 0.57f, 543564},
    {"LEVEL 7", IslandMode::ISLAND_MULTI, 64, -16, DEFAULT_LAYERS, 5, 0.2f, 543564},
    {nullptr, ONE, 32, -8, {D, R, D, R}, 10, 0.25f, 542},
    {"BIG COAST ISLAND", ONE, 64, -8, DEFAULT_LAYERS, 5, 0.5f, 542},
    {nullptr, ONE, 16, -8, DEFAULT_LAYERS, 5, 0.5f, 542},
}};

// Clears the world's statics when the engine resets.
class TerrainWorldReset final : public engine::EngineSystem {
public:
    // Statics outlive a scene, so without this hook the next world would start with the old preset
    // number, heights and cell parent.
    void onReset() override { TerrainManager::resetStatics(); }
};

// Registers the hook during static initialisation. The system is a function-level static because
// the engine is handed its address, which must stay valid after the lambda returns.
const bool resetRegistered = [] {
    static TerrainWorldReset system;
    engine::Engine::addSystem(&system);
    return true;
}();

const auto riverType = engine::reflectAsset<TerrainRiver>("TerrainRiver")
                           .field("startX", &TerrainRiver::startX)
                           .field("startZ", &TerrainRiver::startZ)
                           .field("endX", &TerrainRiver::endX)
                           .field("endZ", &TerrainRiver::endZ)
                           .field("innerRadius", &TerrainRiver::innerRadius)
                           .field("outerRadius", &TerrainRiver::outerRadius);

// The static controls are wrapped in lambdas that take and ignore a manager, which gives them the
// same call form as the member actions.
const auto terrainManagerType =
    engine::reflectComponent<TerrainManager>("TerrainManager")
        .field("cam", &TerrainManager::cam)
        .field("PatchSize", &TerrainManager::PatchSize)
        .field("viewDistance", &TerrainManager::viewDistance)
        .field("tex_grass", &TerrainManager::tex_grass)
        .field("tex_sand", &TerrainManager::tex_sand)
        .field("tex_rock", &TerrainManager::tex_rock)
        .field("tex_ground", &TerrainManager::tex_ground)
        .field("tex_size_grass", &TerrainManager::tex_size_grass)
        .field("tex_size_sand", &TerrainManager::tex_size_sand)
        .field("tex_size_rock", &TerrainManager::tex_size_rock)
        .field("tex_size_ground", &TerrainManager::tex_size_ground)
        .field("waterObject", &TerrainManager::waterObject)
        .field("heightmapResolution", &TerrainManager::heightmapResolution)
        .field("treePrefabs", &TerrainManager::treePrefabs)
        .field("rocksPrefabs", &TerrainManager::rocksPrefabs)
        .field("pfb_ruin_wall", &TerrainManager::pfb_ruin_wall)
        .field("pfb_ruin_column", &TerrainManager::pfb_ruin_column)
        .field("pfb_ruins_standAlones", &TerrainManager::pfb_ruins_standAlones)
        .field("pfb_itemBoxes", &TerrainManager::pfb_itemBoxes)
        .field("pfb_gems", &TerrainManager::pfb_gems)
        .field("waterLevel_ofs_sandLerpStart", &TerrainManager::waterLevel_ofs_sandLerpStart)
        .field("waterLevel_ofs_sandLerpEnd", &TerrainManager::waterLevel_ofs_sandLerpEnd)
        .field("basemapDistance", &TerrainManager::basemapDistance)
        .field("heightmapPixelError", &TerrainManager::heightmapPixelError)
        .field("lvl_itemBoxesCount", &TerrainManager::lvl_itemBoxesCount)
        .field("extraSeed", &TerrainManager::extraSeed)
        .field("startPreset", &TerrainManager::startPreset)
        .field("bFollowMainCamera", &TerrainManager::bFollowMainCamera)
        .field("rivers", &TerrainManager::rivers)
        .method("nextLevel", [](TerrainManager&) { TerrainManager::nextLevel(); })
        .method("prevLevel", [](TerrainManager&) { TerrainManager::prevLevel(); })
        .method("nextSeed", [](TerrainManager&) { TerrainManager::nextSeed(); })
        .method("prevSeed", [](TerrainManager&) { TerrainManager::prevSeed(); })
        .method("doAllRandom", [](TerrainManager&) { TerrainManager::doAllRandom(); })
        .method("startGeneration", &TerrainManager::startGeneration)
        .method("resetGems", &TerrainManager::resetGems)
        .method("resetItemsAndGems", &TerrainManager::resetItemsAndGems);

// Common guard of the static controls: logs which one was called too early and returns null, upon
// which the caller does nothing more with the manager.
TerrainManager* requireInstance(const char* caller)
{
    TerrainManager* manager = TerrainManager::instance.get();
    if (manager == nullptr) {
        engine::Log::error(std::string("TerrainManager::") + caller + ": no instance set yet");
    }
    return manager;
}

// Height is left out, so a camera that only rises or falls does not trigger a streaming pass.
float horizontalDistance(const engine::Vector3& a, const engine::Vector3& b)
{
    const float dx = a.x - b.x;
    const float dz = a.z - b.z;
    return std::sqrt(dx * dx + dz * dz);
}

// Tags a placed object "Ruins" unless it carries a tag of its own.
void tagAsRuin(engine::GameObject& object)
{
    // Prefabs tagged Items keep their tag. clearTerrainWorld searches for both tags, so items and
    // ruins are each found again when the world is rebuilt.
    if (object.tag().empty() || object.compareTag(engine::GameObject::DEFAULT_TAG)) {
        object.setTag(RUINS_TAG);
    }
}

void addBoxColliderIfNone(engine::GameObject& object)
{
    // Asks for the base Collider, so a prefab with a shape of another kind does not get a box on
    // top of it.
    if (object.getComponent<engine::Collider>() == nullptr) {
        object.addComponent<engine::BoxCollider>();
    }
}

} // namespace

// --- lifecycle ------------------------------------------------------------------------------------

void TerrainManager::Awake()
{
    // Set before generation, because static queries such as getWaterLevel reach the manager only
    // through this reference.
    instance = this;
    setupGeneration(startPreset, false);
    startGeneration();
}

void TerrainManager::OnDestroy()
{
    // Another manager may have taken over the reference in its own Awake; destroying this one must
    // not clear it.
    if (instance.get() == this) {
        instance = {};
    }
}

// Restores the values a fresh program start would need; the noise fields and the cell list belong
// to the manager instance and are not touched here.
void TerrainManager::resetStatics()
{
    instance = {};
    bLoadWithoutCoroutines = true;
    terrainCellsParent = {};
    terrainMaxHeight = DEFAULT_MAX_HEIGHT;
    terrainYOfs = DEFAULT_Y_OFS;
    islandMode = IslandMode::ISLAND_SINGLE;
    lvl_gemsCount = 10;
    onlyGrassSplats.assign(SPLAT_LAYER_COUNT, engine::TerrainLayer{});
    finalSplats.assign(SPLAT_LAYER_COUNT, engine::TerrainLayer{});
    bDoingGenerationReset = false;
    curLevelIDI = -1;
    bPaused = false;
    TerrainPool::objs.clear();
    TerrainEventsHandler::Instance = {};
}

// --- generation -----------------------------------------------------------------------------------

void TerrainManager::setupGeneration(int idi, bool bCustom)
{
    curLevelIDI = idi;
    // Raised before the old world is cleared and lowered only in startGeneration. In between, any
    // worldUpdater that still gets to run sees it at its next check and exits.
    bDoingGenerationReset = true;
    clearTerrainWorld();
    islandMode = IslandMode::ISLAND_SINGLE;
    terrainMaxHeight = DEFAULT_MAX_HEIGHT;
    terrainYOfs = DEFAULT_Y_OFS;
    // A custom build skips the preset, so seed, scales, gem count and finalSplats stay as the
    // caller left them. Island mode, maximum height and offset have already gone back to their
    // defaults above.
    if (!bCustom) {
        lvl_gemsCount = idi >= 5 ? 20 : 10;
        applyPreset(idi);
    }
    // Must follow applyPreset, since the fields are built from the island mode, seed and scales
    // chosen there.
    buildFields();
    buildOnlyGrassSplats();
    // Makes the first fill of the new world skip most frame waits and arms the one-time call of
    // onWorldPrepare in worldUpdater.
    bLoadWithoutCoroutines = true;
    char line[160];
    std::snprintf(line, sizeof line,
                  "TerrainManager: preset %d, seed %d + %d, island size %.3f, hills %.3f, heights %.0f m from %.0f m",
                  curLevelIDI, lvl_seed, extraSeed, static_cast<double>(lvl_islandSizeScale),
                  static_cast<double>(lvl_modulatorHillScale), static_cast<double>(terrainMaxHeight),
                  static_cast<double>(terrainYOfs));
    engine::Log::info(line);
}

// Sets scales, seed and final textures for a preset number. Numbers outside 1 to 11, including 0
// and negative ones, get values computed from the number itself and leave mode and heights as they
// are.
void TerrainManager::applyPreset(int idi)
{
    const std::array<std::shared_ptr<engine::Texture2D>, SPLAT_LAYER_COUNT> textures = {tex_grass, tex_sand, tex_ground,
                                                                                        tex_rock};
    const std::array<float, SPLAT_LAYER_COUNT> sizes = {tex_size_grass, tex_size_sand, tex_size_ground, tex_size_rock};
    Layers layers = DEFAULT_LAYERS;
    if (idi >= 1 && idi <= static_cast<int>(PRESETS.size())) {
        const Preset& p = PRESETS[static_cast<std::size_t>(idi - 1)];
        // The label is free text and not the preset number: preset 5 prints LEVEL 4.
        if (p.logLine != nullptr) {
            engine::Log::info(p.logLine);
        }
        islandMode = p.mode;
        terrainMaxHeight = p.maxHeight;
        terrainYOfs = p.yOfs;
        layers = p.textures;
        lvl_modulatorHillScale = p.hillScale;
        lvl_islandSizeScale = p.islandSizeScale;
        lvl_seed = p.seed;
    } else {
        // Any other number: a procedural island of its own.
        const float id = static_cast<float>(idi);
        // The absolute value keeps the size between 0.1 and 1.1, and the hill scale below stays
        // between 0.1 and 1.9. For 12 the size is sin(1.2) + 0.1, about 1.03, and the hill scale
        // 0.9 * sin(3) + 1, about 1.13.
        lvl_islandSizeScale = std::fabs(std::sin(0.1f * id)) + 0.1f;
        lvl_seed = idi;
        lvl_modulatorHillScale = 0.9f * std::sin(0.25f * id) + 1.0f;
    }
    finalSplats.assign(SPLAT_LAYER_COUNT, engine::TerrainLayer{});
    static constexpr std::array<const char*, SPLAT_LAYER_COUNT> NAMES = {"Grass", "Sand", "Ground", "Rock"};
    for (int k = 0; k < SPLAT_LAYER_COUNT; ++k) {
        engine::TerrainLayer& layer = finalSplats[static_cast<std::size_t>(k)];
        layer.name = NAMES[static_cast<std::size_t>(k)];
        // Two lookups: the layer names a texture, and that name's value indexes the texture array,
        // so the array's order must match TerrainMap. In preset 3 layer Grass holds D and shows
        // tex_ground, while its tile size below still comes from the grass entry.
        layer.diffuseTexture = textures[static_cast<std::size_t>(layers[static_cast<std::size_t>(k)])];
        layer.tileSize = engine::Vector2(sizes[static_cast<std::size_t>(k)], sizes[static_cast<std::size_t>(k)]);
    }
}

// Composes the height field from the inside out: shared gradients, hills modulated by a second,
// slower field, the island falloff, then the rivers. Each wrapper holds the one before it through
// a shared pointer, so the chain stays alive as long as hNoise does.
void TerrainManager::buildFields()
{
    // Frequencies are divided by t and radii multiplied by it, so the scale stretches hills and
    // island together and keeps their proportions.
    const float t = testScale;
    // Wide arithmetic: a stepped extra seed must not overflow the preset's seed.
    const int seed = static_cast<int>(static_cast<std::int64_t>(lvl_seed) + extraSeed);
    const auto perlin = std::make_shared<PerlinNoise>(seed); // both fields share the gradients
    // A hill scale of 5 gives a frequency of 5 * 0.001 = 0.005 at a test scale of 1; larger values
    // pack the hills closer.
    const auto m = std::make_shared<ScaledNoise>(perlin, lvl_modulatorHillScale * 0.001f / t, 1.0f);
    const auto u =
        std::make_shared<AddConstantToNoise>(std::make_shared<ScaledNoise>(perlin, 0.00625f / t, 1.0f), -0.2f);
    const auto modulated = std::make_shared<Modulator1>(m, u);
    // Preset 1 has size 0.1 and so gets an inner radius of 75 and an outer one of 200 at a test
    // scale of 1.
    const float inner = lvl_islandSizeScale * 750.0f * t;
    const float outer = lvl_islandSizeScale * 2000.0f * t;
    if (islandMode == IslandMode::ISLAND_MULTI) {
        Vector3DList centres;
        for (const Vector3DList::Point& c : MULTI_CENTRES) {
            centres.Add(c);
        }
        hNoise = std::make_shared<IslandMultiSphere>(modulated, inner, outer, centres);
    } else {
        hNoise = std::make_shared<IslandElipse>(modulated, inner, outer, 2.0f);
    }
    // The rivers wrap whatever hNoise holds, so the island must be complete by now.
    carveRivers();
    // Built from a fixed seed of 10, so this field does not change with the level's seed or the
    // extra seed.
    sNoise = std::make_shared<ScaleAndClamp>(
        std::make_shared<ScaledNoise>(std::make_shared<AddConstantToNoise>(std::make_shared<PerlinNoise>(10), 0.2f),
                                      0.0015f, 1.0f),
        50.0f);
}

namespace {
constexpr float MIN_RIVER_LENGTH = 0.01f; // [Units: m]
} // namespace

// Wraps hNoise once per usable river. Null entries are skipped silently and malformed ones with an
// error; the radius test is written as a negation so that a NaN radius is refused as well.
void TerrainManager::carveRivers()
{
    if (rivers.empty()) {
        return;
    }
    riverMods.clear();
    for (const std::shared_ptr<TerrainRiver>& r : rivers) {
        if (r == nullptr) {
            continue;
        }
        // The carver needs a line with a direction and banks outside its bed.
        if (std::hypot(r->endX - r->startX, r->endZ - r->startZ) < MIN_RIVER_LENGTH ||
            !(r->outerRadius > r->innerRadius)) {
            engine::Log::error("TerrainManager: a river needs two distinct end points and an outer radius beyond "
                               "its inner one; skipped");
            continue;
        }
        // Takes the field as it stands now. With two rivers the result is the second around the
        // first around the island, so both beds appear in the heights.
        auto river = std::make_shared<TestRiverPostProcess>(hNoise);
        river->riverStartX = r->startX;
        // The carver works in a plane whose second axis is called Y; it receives world z.
        river->riverStartY = r->startZ;
        river->riverEndX = r->endX;
        river->riverEndY = r->endZ;
        river->riverInnerRadius = r->innerRadius;
        river->riverOuterRadius = r->outerRadius;
        hNoise = river;
        // Kept beside hNoise so that isRiverPoint can ask each river about its own range.
        riverMods.push_back(river);
    }
    engine::Log::info("TerrainManager: " + std::to_string(riverMods.size()) + " river(s) carved");
}

// Gives each layer the grass texture but leaves it its own tile size, so these entries line up
// with finalSplats index by index.
void TerrainManager::buildOnlyGrassSplats()
{
    const std::array<float, SPLAT_LAYER_COUNT> sizes = {tex_size_grass, tex_size_sand, tex_size_ground, tex_size_rock};
    onlyGrassSplats.assign(SPLAT_LAYER_COUNT, engine::TerrainLayer{});
    for (int k = 0; k < SPLAT_LAYER_COUNT; ++k) {
        engine::TerrainLayer& layer = onlyGrassSplats[static_cast<std::size_t>(k)];
        layer.name = "Grass";
        layer.diffuseTexture = tex_grass;
        layer.tileSize = engine::Vector2(sizes[static_cast<std::size_t>(k)], sizes[static_cast<std::size_t>(k)]);
    }
}

void TerrainManager::startGeneration()
{
    // Lowered before the routine starts; otherwise the new worldUpdater would take the flag for a
    // reset and leave at its first tile.
    bDoingGenerationReset = false;
    // One streaming routine at a time: a second start replaces the first instead of doubling tiles.
    stopRoutine("worldUpdater");
    startRoutine("worldUpdater", worldUpdater());
}

// Takes down the streamed world. The order matters: the routine stops first because it walks and
// edits ter, and each cell gets prepareToRemove before its object is destroyed. The Cells parent
// stays and is used again by the next world.
void TerrainManager::clearTerrainWorld()
{
    stopRoutine("worldUpdater");
    TerrainPool::MarkAllPoolPatchesAsFree();
    TerrainPool::RemoveAll();
    for (const engine::Ref<TerrainGridCell>& cell : ter) {
        if (TerrainGridCell* c = cell.get()) {
            c->prepareToRemove();
            engine::Object::destroy(&c->gameObject());
        }
    }
    ter.clear();
    // The search goes by tag over the scene and not over a list of placed objects, so anything
    // else carrying one of these tags is destroyed too.
    for (const char* tag : {RUINS_TAG, ITEMS_TAG}) {
        for (engine::GameObject* object : engine::GameObject::findGameObjectsWithTag(tag)) {
            engine::Object::destroy(object);
        }
    }
}

// --- static controls ------------------------------------------------------------------------------

void TerrainManager::regenLevel(bool bCustom)
{
    TerrainManager* manager = requireInstance("regenLevel");
    if (manager == nullptr) {
        return;
    }
    // The old world goes at once, while the new one starts only after REGEN_DELAY.
    manager->setupGeneration(curLevelIDI, bCustom);
    // Drops a start that is still pending, so several quick key presses end in one start, counted
    // from the last press.
    manager->cancelInvoke("startGeneration");
    // The delayed call holds a reference and not a raw pointer: if the manager is destroyed during
    // the delay, the call does nothing.
    engine::Ref<TerrainManager> self = manager;
    manager->invoke("startGeneration", REGEN_DELAY, [self] {
        if (TerrainManager* m = self.get()) {
            m->startGeneration();
        }
    });
}

// Walks on past the last preset: after 11 comes 12, a procedural island.
void TerrainManager::nextLevel()
{
    ++curLevelIDI;
    regenLevel(false);
}

void TerrainManager::prevLevel()
{
    --curLevelIDI;
    regenLevel(false);
}

void TerrainManager::nextSeed()
{
    if (TerrainManager* manager = requireInstance("nextSeed")) {
        // Kept apart from the preset's seed and added in buildFields, so applying the preset again
        // does not undo it. Preset 1 with an extra seed of 2 runs on 123 + 2 = 125.
        ++manager->extraSeed;
        regenLevel(false);
    }
}

void TerrainManager::prevSeed()
{
    if (TerrainManager* manager = requireInstance("prevSeed")) {
        --manager->extraSeed;
        regenLevel(false);
    }
}

void TerrainManager::changeIslandSizeScale(float d)
{
    if (TerrainManager* manager = requireInstance("changeIslandSizeScale")) {
        manager->lvl_islandSizeScale += d;
        // Rebuilt as custom, because applying the preset would overwrite the scale just changed.
        regenLevel(true);
    }
}

void TerrainManager::changeModulatorHillScale(float d)
{
    if (TerrainManager* manager = requireInstance("changeModulatorHillScale")) {
        manager->lvl_modulatorHillScale += d;
        regenLevel(true);
    }
}

// Draws a new island without changing curLevelIDI, so nextLevel later goes on from the level that
// was current before.
void TerrainManager::doAllRandom()
{
    TerrainManager* manager = requireInstance("doAllRandom");
    if (manager == nullptr) {
        return;
    }
    manager->applyPreset(0); // the default textures; the values are drawn below
    manager->lvl_islandSizeScale = engine::Random::range(0.05f, 0.4f);
    manager->lvl_seed = engine::Random::range(0, 9999999);
    manager->lvl_modulatorHillScale = engine::Random::range(2.0f, 10.0f);
    // Must be a custom build: with false the preset of the current level would replace the values
    // drawn above.
    regenLevel(true);
}

void TerrainManager::nextPatchSize()
{
    if (TerrainManager* manager = requireInstance("nextPatchSize")) {
        // The view distance grows by the same factor, so the range in tiles, and with it the
        // number of cells, stays the same while each tile covers more ground.
        manager->PatchSize *= 2.0f;
        manager->viewDistance *= 2.0f;
        regenLevel(false);
    }
}

void TerrainManager::prevPatchSize()
{
    if (TerrainManager* manager = requireInstance("prevPatchSize")) {
        manager->PatchSize *= 0.5f;
        manager->viewDistance *= 0.5f;
        regenLevel(false);
    }
}

void TerrainManager::nextRes()
{
    if (TerrainManager* manager = requireInstance("nextRes")) {
        manager->heightmapResolution *= 2;
        regenLevel(false);
    }
}

void TerrainManager::prevRes()
{
    if (TerrainManager* manager = requireInstance("prevRes")) {
        manager->heightmapResolution /= 2;
        regenLevel(false);
    }
}

// Does not rebuild anything. worldUpdater reads the distance at the start of a pass, so an idle
// world shows the change once the camera has moved far enough to begin one.
void TerrainManager::changeViewDist(float v)
{
    if (TerrainManager* manager = requireInstance("changeViewDist")) {
        manager->viewDistance += v;
    }
}

void TerrainManager::changePixelError(float d)
{
    TerrainManager* manager = requireInstance("changePixelError");
    if (manager == nullptr) {
        return;
    }
    // Held at zero or above, then copied to the terrains already active so that the change shows
    // without a rebuild.
    manager->heightmapPixelError = std::max(0.0f, manager->heightmapPixelError + d);
    for (engine::Terrain* terrain : engine::Terrain::activeTerrains()) {
        terrain->heightmapPixelError = manager->heightmapPixelError;
    }
}

// The level is the height of the water object. Without a water object it is 0; without a manager
// it is also 0, with an error in the log.
float TerrainManager::getWaterLevel()
{
    const TerrainManager* manager = instance.get();
    if (manager == nullptr) {
        engine::Log::error("getWaterLevel: ERROR: no instance set yet!");
        return 0.0f;
    }
    const engine::GameObject* water = manager->waterObject.get();
    return water != nullptr ? water->transform().position().y : 0.0f;
}

// Without a manager the offset is 0, and so is the result, since getWaterLevel has then reported
// the error and returned 0.
float TerrainManager::getSandLerpStart()
{
    const TerrainManager* manager = instance.get();
    return getWaterLevel() + (manager != nullptr ? manager->waterLevel_ofs_sandLerpStart : 0.0f);
}

float TerrainManager::getSandLerpEnd()
{
    const TerrainManager* manager = instance.get();
    return getWaterLevel() + (manager != nullptr ? manager->waterLevel_ofs_sandLerpEnd : 0.0f);
}

bool TerrainManager::isUnderWater(const engine::Vector3& p)
{
    if (instance == nullptr) {
        engine::Log::error("isUnderWater: ERROR: no instance set yet!");
        return false;
    }
    // Strict comparison: a point exactly at the water level does not count as under water.
    return p.y < getWaterLevel();
}

// Fades val out between s and e along a squared curve, full below s and zero above e. With val =
// 10, s = 0 and e = 4, at = 2 gives f = 0.5 and 2.5, and at = 3 gives 0.625. Expects s below e,
// since their difference is the divisor.
float TerrainManager::RampLerp_Squared(float val, float at, float s, float e)
{
    if (at > e) {
        return 0.0f;
    }
    if (at < s) {
        return val;
    }
    const float f = (e - at) / (e - s);
    return val * f * f;
}

// --- queries --------------------------------------------------------------------------------------

int TerrainManager::tileIndexOf(float coordinate, float patchSize)
{
    // Tiles are centred on multiples of the patch size. At 100 m, 49 falls in tile 0, 50 in tile 1
    // and -51 in tile -1; floor is needed because a plain cast would round negative values towards
    // zero.
    return static_cast<int>(std::floor(coordinate / patchSize + 0.5f));
}

int TerrainManager::viewRangeInTiles(float viewDistance, float patchSize)
{
    const float ratio = viewDistance / patchSize;
    // Written as a negation so that a NaN size is refused too. A zero size has already made the
    // ratio infinite or NaN by now, and the range is then 0, which leaves just the tile under the
    // camera.
    if (!(patchSize > 0.0f) || !std::isfinite(ratio)) {
        return 0;
    }
    // The fraction is cut off, so 250 m of view over 100 m tiles gives 2. The clamp comes before
    // the cast because a float too large for an int has no defined result. At -1 the ring loop in
    // worldUpdater does not run, so no cell is marked as needed.
    return static_cast<int>(std::clamp(ratio, -1.0f, static_cast<float>(MAX_VIEW_RANGE)));
}

// A linear walk over the cells. Entries whose object was destroyed from outside read as null and
// are passed over until worldUpdater erases them.
TerrainGridCell* TerrainManager::findCell(int x, int z) const
{
    for (const engine::Ref<TerrainGridCell>& cell : ter) {
        TerrainGridCell* c = cell.get();
        if (c != nullptr && c->x == x && c->z == z) {
            return c;
        }
    }
    return nullptr;
}

engine::Terrain* TerrainManager::findCell_Ter(int x, int z) const
{
    const TerrainGridCell* cell = findCell(x, z);
    return cell != nullptr ? cell->childTerrain.get() : nullptr;
}

// Brings noise from -1..1 to 0..1 and then to metres. With preset 1 (maximum 25, offset -8) a
// noise of 0 gives 0.5 * 25 - 8 = 4.5 and -1 gives -8. Before the field is built the answer is the
// offset, the lowest ground.
float TerrainManager::SampleHeightAt(float x, float z) const
{
    if (hNoise == nullptr) {
        return terrainYOfs;
    }
    const double v = hNoise->Noise(x, 0.0, z) * 0.5 + 0.5;
    return static_cast<float>(v) * terrainMaxHeight + terrainYOfs;
}

engine::Vector3 TerrainManager::dropToFloor(const engine::Vector3& v) const
{
    return engine::Vector3(v.x, SampleHeightAt(v.x, v.z), v.z);
}

// Leaves the sampled height in lastOnGroundYCheck, whether or not the point is dry. The search
// methods read it straight after a success and so avoid sampling the noise twice; another call in
// between would overwrite it.
bool TerrainManager::isOnGround(float x, float z, float waterMargin)
{
    const float h = SampleHeightAt(x, z);
    lastOnGroundYCheck = h;
    return h > getWaterLevel() + waterMargin;
}

bool TerrainManager::findRandomGroundPoint(engine::Vector3& o, float waterMargin)
{
    // The number of tries is bounded because an island may lie almost entirely under water;
    // callers must handle false, where o is the zero vector.
    for (int i = 0; i < GROUND_POINT_TRIES; ++i) {
        const float x = engine::Random::range(-SEARCH_EXTENT, SEARCH_EXTENT);
        const float z = engine::Random::range(-SEARCH_EXTENT, SEARCH_EXTENT);
        if (isOnGround(x, z, waterMargin)) {
            o = engine::Vector3(x, lastOnGroundYCheck, z);
            return true;
        }
    }
    o = engine::Vector3(0.0f, 0.0f, 0.0f);
    return false;
}

// Starts at a random whole degree and goes once round the circle, so callers with the same centre
// do not always get the same side. Only points on the circle are tried, not the area inside.
bool TerrainManager::findOnGroundPositionAroundPoint(const engine::Vector3& c, float radius, engine::Vector3& o)
{
    float a = static_cast<float>(engine::Random::range(0, 360));
    for (int i = 0; i < AROUND_TRIES; ++i) {
        const float px = c.x + radius * std::sin(a * DEG_TO_RAD);
        const float pz = c.z + radius * std::cos(a * DEG_TO_RAD);
        if (isOnGround(px, pz, AROUND_WATER_MARGIN)) {
            o = engine::Vector3(px, lastOnGroundYCheck, pz);
            return true;
        }
        a += AROUND_STEP_DEGREES;
    }
    o = engine::Vector3(0.0f, 0.0f, 0.0f);
    return false;
}

engine::Vector3 TerrainManager::findNearEdgePosition()
{
    for (int i = 0; i < EDGE_TRIES; ++i) {
        const float dx = engine::Random::range(-1.0f, 1.0f);
        const float dz = engine::Random::range(-1.0f, 1.0f);
        // Normalised so that n below is a distance in metres from the world's origin.
        const engine::Vector3 d = engine::Vector3(dx, 0.0f, dz).normalized();
        // Walks from the outside in, so the first dry sample lies near the shore in that
        // direction. The walk ends 5 m from the origin; after that a new direction is drawn.
        for (int n = static_cast<int>(SEARCH_EXTENT); n >= EDGE_STEP; n -= EDGE_STEP) {
            const float h = SampleHeightAt(d.x * n, d.z * n);
            if (h > getWaterLevel() + EDGE_DRY_MARGIN) {
                engine::Log::info("Spawner success at try " + std::to_string(i));
                // One metre above the sampled ground, so that what is placed here does not start
                // inside it.
                return engine::Vector3(d.x * n, h + 1.0f, d.z * n);
            }
        }
    }
    engine::Log::info("Spawner failed\n");
    return engine::Vector3(0.0f, 0.0f, 0.0f);
}

bool TerrainManager::isRiverPoint(float x, float y, float z) const
{
    for (const NoiseRef& river : riverMods) {
        if (river != nullptr && river->IsInsideRiverRange(x, y, z)) {
            return true;
        }
    }
    return false;
}

// --- world preparation ----------------------------------------------------------------------------

void TerrainManager::onWorldPrepare()
{
    RUIN_CreateColumnCircle();
    // Only the first stand-alone ruin is placed, and its ground is measured on a 10 m circle; the
    // columns and walls below are placed once for each prefab.
    if (!pfb_ruins_standAlones.empty()) {
        RUIN_PlaceSingle(10.0f, pfb_ruins_standAlones.front(), -0.4f);
    }
    for (engine::GameObject* pfb : pfb_ruin_column) {
        RUIN_PlaceSingle(1.0f, pfb, -0.4f);
    }
    for (engine::GameObject* pfb : pfb_ruin_wall) {
        RUIN_PlaceSingle(5.0f, pfb, -0.4f);
    }
    placeItems();
    placeGems();
    // Told last, so that handlers find the ruins, boxes and gems already in the scene.
    if (TerrainEventsHandler* handler = TerrainEventsHandler::Instance.get()) {
        handler->onWorldPrepared();
    }
}

// Places columns evenly on a circle around a random dry point. Only the centre is tested against
// the water, so single columns may stand in it.
void TerrainManager::RUIN_CreateColumnCircle()
{
    engine::Vector3 g;
    if (!findRandomGroundPoint(g, PLACE_WATER_MARGIN)) {
        engine::Log::info("RUIN_CreateColumnCircle: failed to find start point\n");
        return;
    }
    std::array<engine::Vector3, CIRCLE_POINTS> points;
    float lowest = 0.0f;
    for (int i = 0; i < CIRCLE_POINTS; ++i) {
        const float a = static_cast<float>(i) * CIRCLE_STEP_DEGREES * DEG_TO_RAD;
        const float x = g.x + COLUMN_CIRCLE_RADIUS * std::sin(a);
        const float z = g.z + COLUMN_CIRCLE_RADIUS * std::cos(a);
        points[static_cast<std::size_t>(i)] = engine::Vector3(x, SampleHeightAt(x, z), z);
        // Seeded from the first point and not from 0, because on ground that lies wholly above 0 a
        // start at 0 would remain the minimum and bury the columns.
        lowest = i == 0 ? points[0].y : std::min(lowest, points[static_cast<std::size_t>(i)].y);
    }
    if (pfb_ruin_column.empty()) {
        return;
    }
    const engine::Quaternion rotation = engine::Quaternion::euler(-90.0f, 0.0f, 0.0f);
    for (int i = 0; i < CIRCLE_POINTS; ++i) {
        // Goes through the prefabs in turn and starts over when there are fewer prefabs than
        // points.
        engine::GameObject* pfb = pfb_ruin_column[static_cast<std::size_t>(i) % pfb_ruin_column.size()];
        engine::Vector3 p = points[static_cast<std::size_t>(i)];
        // All columns share one height, taken from the lowest ground and sunk a little, so that
        // none hangs in the air on a slope.
        p.y = lowest - COLUMN_CIRCLE_SINK;
        engine::GameObject* column = engine::Instantiator::instantiate(pfb, p, rotation);
        if (column == nullptr) {
            continue;
        }
        addBoxColliderIfNone(*column);
        tagAsRuin(*column);
    }
}

// Keeps the x and z of a random dry point but takes the lowest height found on the circle around
// it. An object of about that radius then has its base on or in the ground at each sampled side;
// the centre's own height is not part of the minimum.
bool TerrainManager::RUIN_FindSuitableLowestPointRadius(float radius, engine::Vector3& spot)
{
    engine::Vector3 g;
    if (!findRandomGroundPoint(g, PLACE_WATER_MARGIN)) {
        engine::Log::info("RUIN_FindSuitableLowestPointRadius: failed to find start point\n");
        return false;
    }
    float lowest = 0.0f;
    for (int i = 0; i < CIRCLE_POINTS; ++i) {
        const float a = static_cast<float>(i) * CIRCLE_STEP_DEGREES * DEG_TO_RAD;
        const float h = SampleHeightAt(g.x + radius * std::sin(a), g.z + radius * std::cos(a));
        lowest = i == 0 ? h : std::min(lowest, h);
    }
    spot = engine::Vector3(g.x, lowest, g.z);
    return true;
}

engine::GameObject* TerrainManager::RUIN_PlaceSingle(float radius, engine::GameObject* pfb, float upOffset)
{
    engine::Vector3 spot;
    if (!RUIN_FindSuitableLowestPointRadius(radius, spot)) {
        return nullptr;
    }
    // Created only once a spot is known, so a failed search leaves no stray object at the prefab's
    // position.
    engine::GameObject* object = engine::Instantiator::instantiate(pfb);
    if (object == nullptr) {
        return nullptr;
    }
    // Asked while the object still carries its prefab's tag. Items are left with the colliders
    // they came with; anything else gets a box if it has none.
    if (!object->compareTag(ITEMS_TAG)) {
        addBoxColliderIfNone(*object);
    }
    object->transform().setPosition(spot + engine::Vector3(0.0f, upOffset, 0.0f));
    tagAsRuin(*object);
    return object;
}

void TerrainManager::placeItems()
{
    if (pfb_itemBoxes.empty()) {
        return;
    }
    for (int i = 0; i < lvl_itemBoxesCount; ++i) {
        // Boxes take the prefabs in turn: five boxes from three prefabs use 0, 1, 2, 0, 1. The
        // positive offset lifts them 0.25 above the ground, where the ruins are sunk.
        RUIN_PlaceSingle(0.1f, pfb_itemBoxes[static_cast<std::size_t>(i) % pfb_itemBoxes.size()], 0.25f);
    }
}

void TerrainManager::placeGems()
{
    if (pfb_gems.empty()) {
        return;
    }
    for (int i = 0; i < lvl_gemsCount; ++i) {
        RUIN_PlaceSingle(0.1f, pfb_gems[static_cast<std::size_t>(i) % pfb_gems.size()], 0.25f);
    }
}

std::vector<engine::GameObject*> TerrainManager::removeAllGems()
{
    // Collected only: the gems already placed stay where they are.
    return engine::GameObject::findGameObjectsWithTag(ITEMS_TAG);
}

void TerrainManager::resetGems()
{
    removeAllGems();
    placeGems();
}

void TerrainManager::resetItemsAndGems()
{
    removeAllGems();
    placeItems();
    placeGems();
}

// --- streaming ------------------------------------------------------------------------------------

bool TerrainManager::resetDetected() const
{
    if (bDoingGenerationReset) {
        engine::Log::info(RESET_LINE);
        return true;
    }
    return false;
}

// Each pass marks the cells as not needed, walks the tiles around the camera, creating missing
// ones and marking those found, and then drops the cells left unmarked. Passes repeat until one
// adds and removes nothing; after that the routine idles until the camera has moved far enough.
// Other code runs at each co_await, so objects are held by reference and tested again afterwards,
// and the reset flag is checked repeatedly.
engine::Routine TerrainManager::worldUpdater()
{
    co_await engine::waitForSeconds(STREAM_START_WAIT);
    if (bPaused) {
        co_await engine::nextFrame();
    }
    while (true) {
        // Also reached again when the camera is destroyed later, so streaming pauses until one is
        // assigned or the main camera can be taken.
        while (cam == nullptr) {
            if (bFollowMainCamera) {
                if (engine::Camera* main = engine::Camera::main()) {
                    cam = engine::Ref<engine::Camera>(main);
                    break;
                }
            }
            co_await engine::nextFrame();
        }
        // Clears the marks of the last pass; a cell that is not marked again below is removed at
        // the end of this one.
        for (const engine::Ref<TerrainGridCell>& cell : ter) {
            if (TerrainGridCell* c = cell.get()) {
                c->bNeeded = false;
            }
        }
        int removed = 0;
        int added = 0;
        // Patch size and camera position are read once for the pass, so a change during one of the
        // waits cannot mix two grids.
        const float P = PatchSize;
        const engine::Vector3 c = cam->transform().position();
        const int cx = tileIndexOf(c.x, P);
        const int cz = tileIndexOf(c.z, P);
        if (engine::GameObject* water = waterObject.get()) {
            const float y = water->transform().position().y;
            // The water moves in whole tiles to stay under the view. Its y is kept, because
            // getWaterLevel reads the level from it.
            water->transform().setPosition(engine::Vector3(static_cast<float>(cx) * P, y, static_cast<float>(cz) * P));
        }
        const int R = viewRangeInTiles(viewDistance, P);
        // Ring k walks the whole (2k + 1)^2 block, so inner tiles are seen again: they stay needed.
        for (int k = 0; k <= R; ++k) {
            for (int oX = -k; oX <= k; ++oX) {
                for (int oZ = -k; oZ <= k; ++oZ) {
                    if (resetDetected()) {
                        co_return;
                    }
                    // Cuts the square to a disc. The extra 1 rounds it off: at R = 2 the limit is
                    // 5, so offset (2, 1) stays and (2, 2) with 8 is skipped, and at R = 1 the
                    // corners with 2 still fit.
                    if (oX * oX + oZ * oZ > R * R + 1) {
                        continue;
                    }
                    const int x = cx + oX;
                    const int z = cz + oZ;
                    if (TerrainGridCell* existing = findCell(x, z)) {
                        existing->bNeeded = true;
                        continue;
                    }
                    // Created on demand, and again if the old parent was destroyed.
                    if (terrainCellsParent == nullptr) {
                        terrainCellsParent = engine::GameObject::create("Cells");
                    }
                    engine::Log::info("Adding new cell at " + std::to_string(x) + " " + std::to_string(z));
                    const engine::Ref<engine::GameObject> cellObject = engine::GameObject::create(
                        "Cell_" + std::to_string(x) + "_" + std::to_string(z), &terrainCellsParent->transform());
                    if (!bLoadWithoutCoroutines) {
                        co_await engine::nextFrame();
                    }
                    if (cellObject == nullptr) {
                        continue; // destroyed from outside meanwhile
                    }
                    engine::Ref<TerrainGridCell> cell =
                        engine::addComponentBy<TerrainManager, TerrainGridCell>(*cellObject);
                    // The coordinates must be set before SetupCell and before the cell enters ter,
                    // where findCell compares them.
                    cell->x = x;
                    cell->z = z;
                    if (!bLoadWithoutCoroutines) {
                        co_await engine::nextFrame();
                    }
                    if (cell == nullptr) {
                        continue;
                    }
                    cell->SetupCell();
                    cell->bNeeded = true;
                    ++added;
                    // Entered only after its setup, so findCell does not return a cell that is
                    // still half built.
                    ter.push_back(cell);
                    // Waits even during the first fill, so at most one cell is set up per frame.
                    co_await engine::nextFrame();
                }
            }
        }
        // Walks by index because the waits inside let other code run, which could invalidate an
        // iterator. The index advances only past kept cells; after an erase the next cell has
        // moved into the same place.
        for (std::size_t i = 0; i < ter.size();) {
            TerrainGridCell* cell = ter[i].get();
            if (cell == nullptr) {
                ter.erase(ter.begin() + static_cast<std::ptrdiff_t>(i)); // destroyed from outside
                continue;
            }
            if (cell->bNeeded) {
                // Done after the additions of this pass, so a cell can also find neighbours that
                // were only just created.
                cell->UpdateNeightbours();
                ++i;
                continue;
            }
            cell->prepareToRemove();
            engine::Object::destroy(&cell->gameObject());
            ter.erase(ter.begin() + static_cast<std::ptrdiff_t>(i));
            ++removed;
            if (!bLoadWithoutCoroutines) {
                co_await engine::nextFrame();
            }
        }
        if (!bLoadWithoutCoroutines) {
            co_await engine::nextFrame();
        }
        // The first pass without changes after a setup means that the tiles in view are complete.
        // The objects are then placed once, and clearing the flag keeps later passes from placing
        // them again.
        if (bLoadWithoutCoroutines && added == 0 && removed == 0) {
            if (resetDetected()) {
                co_return;
            }
            for (int i = 0; i < PREPARE_WAITS; ++i) {
                co_await engine::nextFrame();
                co_await engine::waitForSeconds(PREPARE_WAIT);
            }
            // Checked again because a reset may have come during the waits, and the objects would
            // then be placed into a world that has been cleared.
            if (resetDetected()) {
                co_return;
            }
            onWorldPrepare();
            bLoadWithoutCoroutines = false;
        }
        // Goes round again after any change, since the camera may have moved on while cells were
        // being created.
        if (added > 0 || removed > 0) {
            continue;
        }
        // The camera may have been destroyed during the waits above; the top of the loop then
        // looks for another.
        if (cam == nullptr) {
            continue;
        }
        // The reference point for the idle loop. Distance is measured from here and not from the
        // previous frame, so slow movement adds up until it passes the threshold.
        lastUpdatePos = cam->transform().position();
        while (true) {
            if (resetDetected()) {
                co_return;
            }
            co_await engine::nextFrame();
            // Tested right after the wait, before the position is read in the comparison below.
            if (cam == nullptr) {
                break;
            }
            if (horizontalDistance(lastUpdatePos, cam->transform().position()) > minPlayerMovementDeltaToUpdateWorld) {
                engine::Log::info("Player moved far, gonnan do update!");
                break;
            }
            co_await engine::nextFrame();
        }
    }
}
