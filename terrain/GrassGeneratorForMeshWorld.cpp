/*
 * Keeps a grid of grass cells around the main camera, and can also regenerate grass over the whole
 * surface area in one call. At run time, Update maps the camera to a grid cell; when that differs
 * from the last one, streamCells hides the idle cells, shows those in range and starts a limited
 * number of missing ones. Those cells call back into tryToPlaceGrass2, which casts rays to find
 * grass, and reset lastX and lastZ when finished so that streaming runs again. startGeneration
 * must come before sampling, since it sets up the surfaces and skip zones that the samples
 * consult.
 */
#include "terrain/GrassGeneratorForMeshWorld.h"

#include "common/Settings.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/io/BinaryWriter.h"
#include "engine/io/Preferences.h"
#include "engine/io/Zlib.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/reflect/MadeAtRunTime.h"
#include "engine/reflect/Reflect.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/render/Terrain.h"
#include "engine/render/Texture2D.h"
#include "terrain/GrassGenPlugin.h"
#include "terrain/GrassableMesh.h"
#include "terrain/SkipGrassZoneXZ.h"
#include "terrain/TerrainHelpers.h"
#include "terrain/TerrainInspectorTools.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <cmath>
#include <string>

namespace {

const auto grassGeneratorType =
    engine::reflectComponent<GrassGeneratorForMeshWorld>("GrassGeneratorForMeshWorld")
        .field("atlasMat", &GrassGeneratorForMeshWorld::atlasMat)
        .field("cellSize", &GrassGeneratorForMeshWorld::cellSize)
        .field("randomOffsetStepMult", &GrassGeneratorForMeshWorld::randomOffsetStepMult)
        .field("savedChances", &GrassGeneratorForMeshWorld::savedChances)
        .field("bRealtimeGeneration", &GrassGeneratorForMeshWorld::bRealtimeGeneration)
        .field("maxRadius", &GrassGeneratorForMeshWorld::maxRadius)
        .field("maxCacheRadius", &GrassGeneratorForMeshWorld::maxCacheRadius)
        .field("rayLayers", &GrassGeneratorForMeshWorld::rayLayers)
        .field("step", &GrassGeneratorForMeshWorld::step)
        .field("globalScale", &GrassGeneratorForMeshWorld::globalScale)
        .field("atlasSize", &GrassGeneratorForMeshWorld::atlasSize)
        .field("grassablesParent", &GrassGeneratorForMeshWorld::grassablesParent)
        .field("grassScales", &GrassGeneratorForMeshWorld::grassScales)
        .field("uvRectCorners", &GrassGeneratorForMeshWorld::uvRectCorners)
        .method("TestCompressData", &GrassGeneratorForMeshWorld::TestCompressData)
        .method("ShowCurrentStats", &GrassGeneratorForMeshWorld::ShowCurrentStats)
        .method("DisableGrassSettingsInOptions", &GrassGeneratorForMeshWorld::DisableGrassSettingsInOptions)
        .method("EnableGrassSettingsInOptions", &GrassGeneratorForMeshWorld::EnableGrassSettingsInOptions)
        .method("PrintGrassSettings", &GrassGeneratorForMeshWorld::PrintGrassSettings)
        .method("ClearEverything", &GrassGeneratorForMeshWorld::ClearEverything)
        .method("ClearMeshInstances", &GrassGeneratorForMeshWorld::ClearMeshInstances)
        .method("RegenerateGrassAndBuildMeshes", &GrassGeneratorForMeshWorld::RegenerateGrassAndBuildMeshes)
        .method("RegenerateGrassWithoutMeshes", &GrassGeneratorForMeshWorld::RegenerateGrassWithoutMeshes)
        .method("RebuildMeshInstances", &GrassGeneratorForMeshWorld::RebuildMeshInstances)
        .method("BuildAtlas", &GrassGeneratorForMeshWorld::BuildAtlas);

// Reseeding restarts the shared random stream, so the draws after a reset follow the same sequence
// again.
const engine::StaticReset staticReset{[] {
    GrassGeneratorForMeshWorld::remainingInstantLoadPatches = GrassGeneratorForMeshWorld::INSTANT_LOAD_PATCHES;
    GrassGeneratorForMeshWorld::settings_drawGrass = 1;
    GrassGeneratorForMeshWorld::grassRandom = engine::SeededRandom(0x4752415353ULL);
}};

std::string lowerCase(std::string s)
{
    // std::tolower is undefined for negative char values, hence the unsigned char parameter.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

/// The terrain's world box (data box moved by its position).
engine::Bounds terrainWorldBounds(const engine::Terrain& t)
{
    return TerrainHelpers::getTerrainAbsBounds(t);
}

} // namespace

// Scales one draw onto the range: 0.25 between -2 and 2 gives -1. Each call advances the stream
// shared by the cells, so adding or reordering calls changes later positions and types.
float GrassGeneratorForMeshWorld::uniform(float min, float max)
{
    return min + static_cast<float>(grassRandom.nextDouble()) * (max - min);
}

// Rebuilds the type and atlas tables from the flat content lists; an empty list leaves its table
// as it is.
void GrassGeneratorForMeshWorld::applyContentTables()
{
    if (!grassScales.empty()) {
        grassTypes.clear();
        for (const float scale : grassScales) {
            grassTypes.push_back(GrassTypeDef{scale, 1.0f});
        }
    }
    if (!uvRectCorners.empty()) {
        constexpr std::size_t CORNERS = 4;
        if (uvRectCorners.size() % CORNERS != 0) {
            engine::Log::error("GrassGeneratorForMeshWorld::applyContentTables: " +
                               std::to_string(uvRectCorners.size()) + " atlas corners are not whole rectangles of 4");
        }
        uvRects.clear();
        // Takes whole groups of four only: 10 corners give two rectangles, and the last two
        // corners are left out.
        for (std::size_t i = 0; i + CORNERS <= uvRectCorners.size(); i += CORNERS) {
            UVRect rect;
            std::copy_n(uvRectCorners.begin() + static_cast<std::ptrdiff_t>(i), CORNERS, rect.uvs.begin());
            uvRects.push_back(rect);
        }
    }
}

void GrassGeneratorForMeshWorld::Awake()
{
    // Layer 0 alone when no names are given. Otherwise one bit per known name, so layers 3 and 5
    // give 8 + 32 = 40; if no name is known, the mask is 0 and not this default.
    rayFlags = 1;
    if (!rayLayers.empty()) {
        int mask = 0;
        for (const std::string& name : rayLayers) {
            const int layer = engine::LayerMask::nameToLayer(name);
            if (layer >= 0) {
                mask |= 1 << layer;
            }
        }
        rayFlags = mask;
    }
    applyContentTables();
    remainingInstantLoadPatches = INSTANT_LOAD_PATCHES;
    Singleton = this;
    lastX = WAKE_CELL;
    lastZ = WAKE_CELL;
}

// The current key wins over the old one, and with neither stored grass is off. Real-time
// generation is only prepared here; cells start once Update streams.
void GrassGeneratorForMeshWorld::Start()
{
    if (engine::Preferences::hasKey(Settings::KEY_GRASS)) {
        settings_drawGrass = engine::Preferences::getInt(Settings::KEY_GRASS);
    } else if (engine::Preferences::hasKey(GRASS_KEY_OLD)) {
        settings_drawGrass = engine::Preferences::getInt(GRASS_KEY_OLD);
    } else {
        settings_drawGrass = 0;
    }
    if (bRealtimeGeneration) {
        startGeneration();
    }
}

void GrassGeneratorForMeshWorld::OnDestroy()
{
    if (Singleton.get() == this) {
        Singleton = {};
    }
}

void GrassGeneratorForMeshWorld::onGameReady()
{
    lastX = FORCE_UPDATE_CELL;
    lastZ = FORCE_UPDATE_CELL;
    bGameReady = true;
}

void GrassGeneratorForMeshWorld::onGrassDrawSettingChanged(int iDrawGrass)
{
    if (GrassGeneratorForMeshWorld* g = Singleton.get()) {
        g->forceGrassRefreshOnSettingChange(iDrawGrass);
    }
}

void GrassGeneratorForMeshWorld::forceGrassRefreshOnSettingChange(int iDrawGrass)
{
    settings_drawGrass = iDrawGrass;
    forceGrassRefresh();
}

// Does no streaming itself: the mismatch makes the next due Update stream even though the camera
// stayed in its cell.
void GrassGeneratorForMeshWorld::forceGrassRefresh()
{
    lastX = FORCE_UPDATE_CELL;
    lastZ = FORCE_UPDATE_CELL;
}

// Rounds to the nearest cell centre: with size 10, 24 gives 2 and 26 gives 3, while 25 and 35 go
// to the even cells 2 and 4.
int GrassGeneratorForMeshWorld::cellOf(float v) const
{
    const double r = std::nearbyint(static_cast<double>(v) / static_cast<double>(cellSize)); // halves to even
    // Written as a negated range test so that NaN, which fails both comparisons, is caught as
    // well; casting it to int would be undefined.
    if (!(r > static_cast<double>(INT_MIN) && r < static_cast<double>(INT_MAX))) {
        return WAKE_CELL; // no real position: a cell far outside every map
    }
    return static_cast<int>(r);
}

// A linear search over the list, stepping over references whose cell has been destroyed.
GrassCell* GrassGeneratorForMeshWorld::findCell(int x, int z) const
{
    for (const engine::Ref<GrassCell>& c : cells) {
        if (GrassCell* cell = c.get(); cell != nullptr && cell->cellX == x && cell->cellZ == z) {
            return cell;
        }
    }
    return nullptr;
}

// Keeps one cell per grid position, so callers can use it as a lookup that creates on demand. The
// scale and generator are set before the cell's routines are started, as those read both.
GrassCell* GrassGeneratorForMeshWorld::registerCell(int x, int z)
{
    if (GrassCell* existing = findCell(x, z)) {
        return existing;
    }
    engine::GameObject* obj = engine::GameObject::create("Cell_" + std::to_string(x) + "_" + std::to_string(z));
    obj->setStatic(true);
    // World placement stays at the origin, so the mesh's vertices are world coordinates.
    obj->transform().setParent(&transform(), true);
    auto* cell = obj->addComponent<GrassCell>();
    cell->cellX = x;
    cell->cellZ = z;
    cell->globalScale = globalScale;
    cell->grassGen = this;
    cells.emplace_back(cell);
    return cell;
}

// Returns 1 for a missing cell even when it may not be started. streamCells adds this to its busy
// count, which therefore passes the limit as soon as a visible cell is refused.
int GrassGeneratorForMeshWorld::showCell(int x, int z, bool bAllowed)
{
    if (GrassCell* cell = findCell(x, z)) {
        cell->gameObject().setActive(true);
        // A cell that is still generating builds its own mesh at the end, so no second build is
        // started for it.
        if (!cell->bRuntimeGenerationInProgress && !cell->bMeshInstantiated) {
            cell->RebuildMesh();
        }
        if (engine::MeshRenderer* r = cell->myMr.get()) {
            r->setEnabled(true);
        }
        return 0;
    }
    if (!bRealtimeGeneration) {
        return 0;
    }
    if (bAllowed) {
        registerCell(x, z)->startInGameGeneration();
    }
    return 1;
}

void GrassGeneratorForMeshWorld::Update()
{
    if (!bGameReady || engine::Camera::main() == nullptr) {
        return;
    }
    if (updateDelay > 0.0f) {
        updateDelay -= engine::Time::deltaTime();
        return;
    }
    updateDelay = UPDATE_INTERVAL;
    const engine::Vector3 p = engine::Camera::main()->transform().position();
    const int cx = cellOf(p.x);
    const int cz = cellOf(p.z);
    if (cx == lastX && cz == lastZ) {
        return;
    }
    streamCells(cx, cz);
}

void GrassGeneratorForMeshWorld::streamCells(int cx, int cz)
{
    int busy = 0;
    for (const engine::Ref<GrassCell>& c : cells) {
        GrassCell* cell = c.get();
        if (cell == nullptr) {
            continue;
        }
        if (cell->bRuntimeGenerationInProgress) {
            ++busy; // hiding it would stop its routines
        } else {
            cell->gameObject().setActive(false);
        }
    }
    if (settings_drawGrass == 0) {
        return; // lastX/lastZ stay, so the hiding repeats while grass is off
    }
    // If 5 instant patches were left and the minimum were 2, the limit would be 5, or 6 during
    // fast load.
    const int limit = std::max(remainingInstantLoadPatches, MIN_GENERATION_LIMIT) + (GrassCell::bFastLoad ? 1 : 0);
    // Growing discs start the nearest cells first. Radius 1 covers 5 cells and radius 2 covers 13,
    // including those 5 again; a cell registered a moment ago then adds 0, because showCell finds
    // it.
    for (int r = 0; r <= maxRadius; ++r) {
        for (int dx = -r; dx <= r; ++dx) {
            for (int dz = -r; dz <= r; ++dz) {
                if (dx * dx + dz * dz <= r * r) {
                    busy += showCell(cx + dx, cz + dz, busy < limit);
                }
            }
        }
    }
    // Fills the cache area ahead of need, provided no visible cell was refused. With a limit of 3,
    // three running cells leave busy at 3 and one more starts here, while a refused fourth makes
    // it 4 and nothing starts. Cached cells stay invisible, as finishMesh disables their renderers
    // until showCell enables them.
    for (int r = 0; r <= maxCacheRadius && bRealtimeGeneration && busy <= limit; ++r) {
        for (int dx = -r; dx <= r && busy <= limit; ++dx) {
            for (int dz = -r; dz <= r && busy <= limit; ++dz) {
                if (dx * dx + dz * dz <= r * r && findCell(cx + dx, cz + dz) == nullptr) {
                    registerCell(cx + dx, cz + dz)->startInGameGeneration();
                    ++busy;
                }
            }
        }
    }
    // Marks this position as handled, so streaming pauses until the camera changes cell, a cell
    // finishes generating or a refresh is forced.
    lastX = cx;
    lastZ = cz;
}

bool GrassGeneratorForMeshWorld::cutNearestGrass(const engine::Vector3& h, int& cutGrassTypeIndex)
{
    cutGrassTypeIndex = -1;
    const int cx = cellOf(h.x);
    const int cz = cellOf(h.z);
    float best = CUT_DIST_SQ;
    GrassCell* bestCell = nullptr;
    int bestIndex = -1;
    // Searches the 3 by 3 block around the hit, because both the reach and the sample jitter cross
    // cell borders. That is enough while reach plus jitter stays within one cellSize.
    for (int i = -1; i <= 1; ++i) {
        for (int j = -1; j <= 1; ++j) {
            GrassCell* cell = findCell(cx + i, cz + j);
            // The squared distance in best shrinks from cell to cell, so the last cell to report a
            // find is the one that bestIndex belongs to.
            if (cell != nullptr && cell->findNearestGrass(h, best, bestIndex)) {
                bestCell = cell;
            }
        }
    }
    if (bestCell == nullptr) {
        return false;
    }
    bestCell->cutGrass(bestIndex, cutGrassTypeIndex);
    return true;
}

// startGeneration collects the zones, so a zone created later has no effect until that runs again.
// References to destroyed zones are passed over.
bool GrassGeneratorForMeshWorld::isInSkipGrassZone(float x, float z) const
{
    return std::any_of(skipGrassZones.begin(), skipGrassZones.end(),
                       [x, z](const engine::Ref<SkipGrassZoneXZ>& zone) { return zone && zone->isInsideXZ(x, z); });
}

bool GrassGeneratorForMeshWorld::checkTerrainForGrassSurface(const engine::Terrain& t, const engine::Vector3& p)
{
    const std::shared_ptr<engine::Texture2D> tex = TerrainInspectorTools::GetMainTextureTex(t, p);
    // Only the texture name is lowered, so the search word has to be lower case itself to match.
    return tex != nullptr && lowerCase(tex->name).find(GRASS_TEXTURE_WORD) != std::string::npos;
}

// Casts one ray straight down and asks the object it hits whether the spot is grass. A
// GrassableMesh is asked first and answers by its terrain's texture, or by the hit triangle if it
// has no terrain; a terrain without one is judged by texture. A miss returns the defaults, so
// callers test bOverGrass before using the point.
GrassGeneratorForMeshWorld::Sample GrassGeneratorForMeshWorld::samplePoint(float x, float z)
{
    Sample s;
    engine::RaycastHit hit;
    if (!engine::Physics::raycast(engine::Vector3(x, RAY_START_Y, z), engine::Vector3(0.0f, -1.0f, 0.0f), hit,
                                  RAY_LENGTH, rayFlags)) {
        return s;
    }
    s.point = hit.point;
    s.normal = hit.normal;
    engine::GameObject* obj = hit.gameObject();
    if (obj == nullptr) {
        return s;
    }
    if (GrassableMesh* gm = obj->getComponent<GrassableMesh>()) {
        if (const engine::Terrain* t = gm->myTerrain.get()) {
            s.bOverGrass = checkTerrainForGrassSurface(*t, hit.point);
        } else {
            s.bOverGrass = gm->isTriangleGrass(hit.triangleIndex);
        }
    } else if (const engine::Terrain* t = obj->getComponent<engine::Terrain>(); t != nullptr && obj != &gameObject()) {
        s.bOverGrass = checkTerrainForGrassSurface(*t, hit.point);
    }
    return s;
}

// The zone test comes first because it can spare the ray. For a unit normal the dot product with
// up is the cosine of the slope, so a slope of 60 degrees gives 0.5 and steeper ground gives less.
void GrassGeneratorForMeshWorld::tryToPlaceGrass2(float x, float z, GrassCell& cell)
{
    if (isInSkipGrassZone(x, z)) {
        return;
    }
    const Sample s = samplePoint(x, z);
    if (!s.bOverGrass || engine::Vector3::dot(s.normal, engine::Vector3::up()) < MIN_UP_DOT ||
        !GrassGenPlugin::canPlaceGrassSafe(s.point)) {
        return;
    }
    cell.addSimpleGrass(s.point);
}

// Picks an index evenly and accepts it with its chance, for up to two tries per type, then falls
// back to an even draw. With chances 1 and 0, all four tries fail with probability 1/16, and the
// fallback then picks type 1 half the time: a chance of 0 makes a type rare, not impossible.
int GrassGeneratorForMeshWorld::getRandomAtlasUVIndex()
{
    if (savedChances.empty()) {
        return 0;
    }
    // Only indices that every type table holds can be drawn.
    const std::size_t n = std::min({savedChances.size(), uvRects.size(), grassTypes.size()});
    // Logged once per generator, and ahead of the test for zero so that an empty table is reported
    // too.
    if (!bWarnedTableSizes && (savedChances.size() != uvRects.size() || uvRects.size() != grassTypes.size())) {
        bWarnedTableSizes = true;
        engine::Log::warning("GrassGeneratorForMeshWorld::getRandomAtlasUVIndex: " + std::to_string(grassTypes.size()) +
                             " grass types, " + std::to_string(uvRects.size()) + " atlas rectangles and " +
                             std::to_string(savedChances.size()) + " chances; drawing over the first " +
                             std::to_string(n));
    }
    if (n == 0) {
        return 0;
    }
    const int count = static_cast<int>(n);
    const int tries = 2 * count;
    for (int i = 0; i < tries; ++i) {
        const int t = grassRandom.next(count);
        if (savedChances[static_cast<std::size_t>(t)] > static_cast<float>(grassRandom.nextDouble())) {
            return t;
        }
    }
    return grassRandom.next(count);
}

UVRect GrassGeneratorForMeshWorld::getAtlasUV(int type) const
{
    if (type < 0 || static_cast<std::size_t>(type) >= uvRects.size()) {
        return {};
    }
    return uvRects[static_cast<std::size_t>(type)];
}

// Prepares sampling without placing a tuft: it sets up the surfaces, measures their joint box,
// puts the cursor at the lowest corner and lists the zones. Real-time generation and full
// regeneration both go through it.
void GrassGeneratorForMeshWorld::startGeneration()
{
    GrassableMesh* own = gameObject().getComponent<GrassableMesh>();
    if (own == nullptr) {
        own = engine::addComponentBy<GrassGeneratorForMeshWorld, GrassableMesh>(gameObject());
    }
    own->setupGrassable();
    bHasBounds = false;
    bb = engine::Bounds();
    if (const engine::Renderer* r = gameObject().getComponent<engine::Renderer>()) {
        bb = r->bounds();
        bHasBounds = true;
    }
    const auto grow = [this](const engine::Bounds& b) {
        // The first box found replaces the default one, which would otherwise be merged into the
        // result.
        if (bHasBounds) {
            bb.encapsulate(b);
        } else {
            bb = b;
            bHasBounds = true;
        }
    };
    for (const engine::Terrain* t : gameObject().getComponentsInChildren<engine::Terrain>(true)) {
        grow(terrainWorldBounds(*t));
    }
    for (engine::GameObject* root : {grassablesParent.get(), &gameObject()}) {
        if (root == nullptr) {
            continue;
        }
        for (GrassableMesh* gm : root->getComponentsInChildren<GrassableMesh>(true)) {
            if (gm == own) {
                continue; // set up above; the surfaces are those below it
            }
            gm->setupGrassable();
            if (const engine::Renderer* r = gm->gameObject().getComponent<engine::Renderer>()) {
                grow(r->bounds());
            }
        }
    }
    curX = bb.min().x;
    curZ = bb.min().z;
    progressPercent = 0.0f;
    totalDone = 0;
    const engine::Vector3 size = bb.size();
    // An estimate for the progress figure: a 10 by 6 area at step 0.5 gives 20 * 12 = 240 samples.
    expectedToDo = step > 0.0f ? static_cast<std::int32_t>(std::lround(size.x / step) * std::lround(size.z / step)) : 0;
    skipGrassZones.clear();
    for (SkipGrassZoneXZ* zone : engine::GameObject::findObjectsOfType<SkipGrassZoneXZ>()) {
        zone->cachePolylineRef();
        skipGrassZones.emplace_back(zone);
    }
}

void GrassGeneratorForMeshWorld::clearEverything()
{
    // The cells are destroyed by way of the children, so a cell that is not in the list goes too.
    cells.clear();
    for (GrassCell* cell : gameObject().getComponentsInChildren<GrassCell>(true)) {
        engine::Object::destroyImmediate(&cell->gameObject());
    }
}

// The tuft records stay, so the meshes can be rebuilt without sampling again.
void GrassGeneratorForMeshWorld::clearMeshInstances()
{
    for (const engine::Ref<GrassCell>& c : cells) {
        if (GrassCell* cell = c.get()) {
            cell->deleteMesh();
        }
    }
}

void GrassGeneratorForMeshWorld::buildAllMeshes()
{
    for (const engine::Ref<GrassCell>& c : cells) {
        // Cells hidden at this point are left out; showCell builds a missing mesh when it next
        // shows them.
        if (GrassCell* cell = c.get(); cell != nullptr && cell->gameObject().activeInHierarchy()) {
            cell->RebuildMesh();
        }
    }
}

// Removes the old cells and resets the cursor; the sampling itself is left to updateGeneration.
void GrassGeneratorForMeshWorld::generateInBackground()
{
    if (grassTypes.empty()) {
        engine::Log::info("No grass types set!");
        return;
    }
    clearEverything();
    startGeneration();
    bDone = false;
}

void GrassGeneratorForMeshWorld::genereteGrass()
{
    // Checked here as well, since generateInBackground returns without telling its caller and the
    // sampling below would still run.
    if (grassTypes.empty()) {
        engine::Log::info("No grass types set!");
        return;
    }
    generateInBackground();
    updateGeneration(-1);
}

void GrassGeneratorForMeshWorld::RegenerateGrassAndBuildMeshes()
{
    genereteGrass();
    buildAllMeshes();
}

// Walks the box without waiting for a frame, so the caller is held until the last sample is done.
// curZ has to return to the lower edge for each new x.
void GrassGeneratorForMeshWorld::updateGeneration(int maxIterations)
{
    (void)maxIterations; // its one caller asks for no limit
    progressPercent =
        expectedToDo > 0 ? static_cast<float>(totalDone) / static_cast<float>(expectedToDo) * 100.0f : 0.0f;
    // A zero step would never move the cursor; the negated test catches NaN as well.
    if (!(step > 0.0f)) {
        bDone = true;
        return;
    }
    const float j = step * randomOffsetStepMult;
    while (curX < bb.max().x) {
        while (curZ < bb.max().z) {
            totalDone += 1;
            const float jx = uniform(-j, j);
            const float jz = uniform(-j, j);
            tryToPlaceGrass(curX + jx, curZ + jz);
            curZ += step;
        }
        curZ = bb.min().z;
        curX += step;
    }
    bDone = true;
}

// Samples the point and one neighbour on either side along x, so a tuft at the border of a grass
// area or at a jump in height is refused.
void GrassGeneratorForMeshWorld::tryToPlaceGrass(float x, float z)
{
    if (isInSkipGrassZone(x, z)) {
        return;
    }
    const Sample left = samplePoint(x - EDGE_SAMPLE_OFFSET, z);
    const Sample right = samplePoint(x + EDGE_SAMPLE_OFFSET, z);
    const Sample centre = samplePoint(x, z);
    if (!left.bOverGrass || !right.bOverGrass || !centre.bOverGrass) {
        return;
    }
    const float a = left.point.y;
    const float b = right.point.y;
    const float c = centre.point.y;
    // All three pairs are compared: with a limit of 0.15, heights of 1.0 and 1.2 around a centre
    // of 1.1 pass both centre tests but fail against each other.
    if (std::fabs(a - b) > MAX_EDGE_HEIGHT_DIFF || std::fabs(a - c) > MAX_EDGE_HEIGHT_DIFF ||
        std::fabs(b - c) > MAX_EDGE_HEIGHT_DIFF) {
        return;
    }
    // The tuft goes to the cell it lands in after the jitter, whereas tryToPlaceGrass2 records it
    // in the cell that asked.
    registerCell(cellOf(centre.point.x), cellOf(centre.point.z))->addSimpleGrass(centre.point);
}

// Writes the cells into a memory buffer and logs its size before and after packing; the data is
// then dropped. One cell with two tufts takes 4 + 8 + 30 = 42 bytes.
void GrassGeneratorForMeshWorld::TestCompressData()
{
    engine::BinaryWriter w;
    w.writeInt32(static_cast<std::int32_t>(cells.size()));
    for (const engine::Ref<GrassCell>& c : cells) {
        // A destroyed cell is written as position 0, 0 with no tufts, so the entries still match
        // the count written first.
        const GrassCell* cell = c.get();
        w.writeInt32(cell != nullptr ? cell->cellX : 0);
        w.writeInt32(cell != nullptr ? cell->cellZ : 0);
        if (cell != nullptr) {
            cell->WriteGrassTo(w);
        } else {
            w.writeInt32(0);
        }
    }
    const std::size_t n = w.size();
    engine::Log::info("TestCompressData: uncompressed: " + std::to_string(n) + " b, " + std::to_string(n / 1024) +
                      " KB");
    const auto packed = engine::Zlib::compress(w.data());
    // A failed compression shows up in the log as 0 bytes.
    const std::size_t m = packed ? packed->size() : 0;
    engine::Log::info("TestCompressData: compressed: " + std::to_string(m) + " b, " + std::to_string(m / 1024) + " KB");
}

void GrassGeneratorForMeshWorld::ShowCurrentStats() const
{
    long long tufts = 0;
    for (const engine::Ref<GrassCell>& c : cells) {
        if (const GrassCell* cell = c.get()) {
            tufts += static_cast<long long>(cell->grass.size());
        }
    }
    // Multiplies the records by a constant size, so spare vector capacity and meshes are not
    // included. The divisions below round down: 1535 bytes count as 1 KB.
    const long long bytes = tufts * GRASS_DEF_BYTES;
    // This count includes references to destroyed cells, which the tuft sum passes over.
    engine::Log::info("Cells: " + std::to_string(cells.size()));
    engine::Log::info("Grass instances: " + std::to_string(tufts));
    engine::Log::info("Instances memory: " + std::to_string(bytes) + "b, " + std::to_string(bytes / 1024) + "KB, " +
                      std::to_string(bytes / 1048576) + "MB");
    engine::Log::info("Size of GrassDef: " + std::to_string(GRASS_DEF_BYTES));
}

void GrassGeneratorForMeshWorld::DisableGrassSettingsInOptions()
{
    Settings::setGrass(0);
}

void GrassGeneratorForMeshWorld::EnableGrassSettingsInOptions()
{
    Settings::setGrass(1);
}

void GrassGeneratorForMeshWorld::PrintGrassSettings() const
{
    engine::Log::info("settings_drawGrass is " + std::to_string(settings_drawGrass));
}
