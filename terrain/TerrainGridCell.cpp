/*
 * Generates one terrain tile in a routine and places trees and stones on it. SetupCellInternal
 * takes a pool entry, writes the heights, moves and shows the terrain, then paints the splat map
 * from slopes read back from those heights, so the steps can't be reordered. x and z must be set
 * before SetupCell, because the origin oX, oZ comes from them and every height and placement query
 * builds on it. prepareToRemove is the counterpart that returns what the tile has borrowed.
 */
#include "terrain/TerrainGridCell.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/reflect/Reflect.h"
#include "engine/render/Renderer.h"
#include "engine/render/Terrain.h"
#include "engine/render/TerrainData.h"
#include "engine/services/ObjectPool.h"
#include "terrain/TerrainManager.h"
#include "terrain/TerrainPool.h"

#include <cmath>

namespace {

const auto terrainGridCellType = engine::reflectComponent<TerrainGridCell>("TerrainGridCell")
                                     .field("x", &TerrainGridCell::x)
                                     .field("z", &TerrainGridCell::z);

// The list must not be empty; both callers check that before they get here.
engine::GameObject* randomTemplate(const std::vector<engine::GameObject*>& templates)
{
    return templates[static_cast<std::size_t>(engine::Random::range(0, static_cast<int>(templates.size())))];
}

} // namespace

float TerrainGridCell::mappedFracLinear(float f, float fs, float fe)
{
    if (f < fs) {
        return 0.0f;
    }
    if (f > fe) {
        return 1.0f;
    }
    return (f - fs) / (fe - fs);
}

bool TerrainGridCell::isGentleSlope(const engine::Vector3& normal)
{
    return engine::Vector3::dot(normal, engine::Vector3::up()) >= GENTLE_SLOPE_UP;
}

// Example on land: steepness 33.75 gives s = 0.375 and t = 0.5. With a grass share of 0.6 the
// weights are grass 0.3, ground 0.2, rock 0.5 and sand 0.
std::array<float, 4> TerrainGridCell::splatWeights(const TexelGround& g)
{
    constexpr int GRASS = static_cast<int>(TerrainMap::Grass);
    constexpr int SAND = static_cast<int>(TerrainMap::Sand);
    constexpr int GROUND = static_cast<int>(TerrainMap::Ground);
    constexpr int ROCK = static_cast<int>(TerrainMap::Rock);
    std::array<float, 4> w{0.0f, 0.0f, 0.0f, 0.0f};
    const float s = g.steepness / 90.0f;
    float t = 0.0f;
    if (s > ROCK_FULL) {
        t = 1.0f;
    } else if (s >= ROCK_START) {
        // The factor 4 is 1 / (ROCK_FULL - ROCK_START), so the ramp reaches 1 exactly at
        // ROCK_FULL, which is 45 degrees. Changing either constant means changing this factor too.
        t = (s - ROCK_START) * 4.0f;
    }
    w[ROCK] = t;
    const float o = g.grassShare;
    // Rivers and steep ground are land at any height; else sand below the end height, land above
    // the start height, a blend between.
    const bool bLand = g.bRiver || t > 0.5f || (g.worldHeight >= g.sandEnd && g.worldHeight > g.sandStart);
    if (bLand) {
        w[GRASS] = o * (1.0f - t);
        w[GROUND] = (1.0f - o) * (1.0f - t);
    } else if (g.worldHeight < g.sandEnd) {
        w[SAND] = 1.0f - t;
    } else {
        // Between the two sand heights: from all sand at the end height to land at the start. Equal
        // heights leave no band: that one height is land.
        const float band = g.sandEnd - g.sandStart;
        // With the end at 1, the start at 3 and a height of 2.5, k = -1.5 / -2 = 0.75: a quarter
        // sand, the rest split between grass and ground.
        const float k = band != 0.0f ? (g.sandEnd - g.worldHeight) / band : 1.0f;
        w[GRASS] = o * k;
        w[SAND] = 1.0f - k;
        w[GROUND] = (1.0f - o) * k;
    }
    // Land and pure sand already add up to 1. In the blend the rock weight comes on top, so t =
    // 0.25 gives a sum of 1.25 and rock ends up with a share of 0.2.
    const float sum = w[0] + w[1] + w[2] + w[3];
    if (sum > 0.0f) {
        for (float& v : w) {
            v /= sum;
        }
    }
    return w;
}

void TerrainGridCell::SetupCell()
{
    // Started under a name because prepareToRemove stops it by the same string; the two must stay
    // equal.
    startRoutine("SetupCellInternal", SetupCellInternal());
}

engine::Routine TerrainGridCell::SetupCellInternal()
{
    const engine::Ref<TerrainManager> manager = TerrainManager::instance;
    if (manager == nullptr) {
        engine::Log::error("TerrainGridCell::SetupCellInternal: no TerrainManager instance");
        co_return;
    }
    // Read once, so a change of mode while the routine is waiting does not affect a tile already
    // in progress.
    const bool bStreaming = !TerrainManager::bLoadWithoutCoroutines;
    const float P = manager->PatchSize;
    // With a patch size of 100, tile (2, -1) starts at x = 200, z = -100.
    oX = static_cast<float>(x) * P;
    oY = TerrainManager::terrainYOfs;
    oZ = static_cast<float>(z) * P;
    tpo = TerrainPool::AllocTerrain();
    if (tpo == nullptr) {
        engine::Log::error("TerrainGridCell::SetupCellInternal: no terrain for tile " + gameObject().name());
        co_return;
    }
    // Marked as taken before the first wait, since other tiles may look for a terrain while this
    // routine is suspended. detachPoolTerrain clears the mark.
    tpo->isFree = false;
    childTerrainObject = tpo->childTerrainObject;
    terrainData = tpo->terrainData;
    childTerrain = tpo->_terrain2;
    // Plain grass layers serve while the tile is being built; the final layers replace them once
    // the splat map is written.
    terrainData->setTerrainLayers(TerrainManager::onlyGrassSplats);
    const int N = terrainData->heightmapWidth();
    if (bStreaming) {
        co_await engine::nextFrame();
    }

    // Heights, edges included, so neighbouring tiles share their edge samples exactly. The first
    // index runs along world z; values are fractions of the height range.
    engine::Grid2<float> h(N, N);
    const float last = static_cast<float>(N - 1);
    for (int i = 0; i < N; ++i) {
        if (bStreaming && i % HEIGHT_ROWS_PER_FRAME == 0) {
            co_await engine::nextFrame();
            // The world may be destroyed during a wait, so the reference is tested again before it
            // is used.
            if (manager == nullptr) {
                co_return;
            }
        }
        // Dividing by N - 1 puts the last sample on the far edge. With 5 samples and a patch of
        // 100 the offsets are 0, 25, 50, 75 and 100, and that 100 is the next tile's 0.
        const float wz = oZ + P * static_cast<float>(i) / last;
        for (int j = 0; j < N; ++j) {
            const float wx = oX + P * static_cast<float>(j) / last;
            // Maps noise from about -1..1 to a fraction of the height range: -1 gives 0, 0 gives
            // 0.5 and 1 gives 1. The fixed y of 0 takes a flat slice of the 3D field.
            h.at(i, j) = static_cast<float>(manager->hNoise->Noise(wx, 0.0, wz) * 0.5 + 0.5);
        }
    }
    if (bStreaming) {
        co_await engine::nextFrame();
    }

    terrainData->setHeights(0, 0, h);
    engine::GameObject* terrainObject = childTerrainObject.get();
    if (terrainObject == nullptr) {
        co_return;
    }
    terrainObject->transform().setParent(&transform());
    childTerrain = terrainObject->getComponent<engine::Terrain>();
    const float sandStart = TerrainManager::getSandLerpStart();
    const float sandEnd = TerrainManager::getSandLerpEnd();
    terrainObject->transform().setPosition(engine::Vector3(oX, oY, oZ));
    if (bStreaming) {
        co_await engine::nextFrame();
        co_await engine::nextFrame();
    }
    if (childTerrainObject == nullptr || manager == nullptr) {
        co_return;
    }
    // Shown only now that it has its heights and its position, so it never appears with the shape
    // or place of an earlier tile.
    childTerrainObject->setActive(true);

    // Splat map: texel (r, c) stores A[c, r]; c runs along world z and r along world x.
    const int aw = terrainData->alphamapWidth();
    const int ah = terrainData->alphamapHeight();
    const int L = terrainData->alphamapLayers();
    engine::SplatGrid A(aw, ah, L);
    for (int r = 0; r < ah; ++r) {
        if (bStreaming && r % SPLAT_ROWS_PER_FRAME == 0) {
            co_await engine::nextFrame();
            if (manager == nullptr) {
                co_return;
            }
        }
        for (int c = 0; c < aw; ++c) {
            const float nx = static_cast<float>(r) / static_cast<float>(ah);
            const float nz = static_cast<float>(c) / static_cast<float>(aw);
            const float px = oX + P * static_cast<float>(r) / static_cast<float>(ah - 1);
            const float pz = oZ + P * static_cast<float>(c) / static_cast<float>(aw - 1);
            TexelGround g;
            // Slope and height come from the heightmap written above, so setHeights must have run
            // before this loop.
            g.steepness = terrainData->getSteepness(nx, nz);
            // The interpolated height is relative to the terrain's base, whereas the sand limits
            // are world heights, hence the added oY.
            g.worldHeight = terrainData->getInterpolatedHeight(nx, nz) + oY;
            g.bRiver = manager->isRiverPoint(px, 0.0f, pz);
            g.grassShare = static_cast<float>(manager->sNoise->Noise(px, 0.0, pz) * 0.5 + 0.5);
            g.sandStart = sandStart;
            g.sandEnd = sandEnd;
            const std::array<float, 4> w = splatWeights(g);
            for (int k = 0; k < L; ++k) {
                // The terrain data decides the layer count: layers beyond the four known ones get
                // weight 0, and with fewer the surplus weights are dropped.
                A.at(c, r, k) = k < 4 ? w[static_cast<std::size_t>(k)] : 0.0f;
            }
        }
    }
    if (bStreaming) {
        co_await engine::nextFrame();
    }
    terrainData->setAlphamaps(0, 0, A);
    if (bStreaming) {
        co_await engine::nextFrame();
    }
    // This wait and the one after the layer change happen in both modes, so even in the initial
    // load the final layers arrive after SetupCell has returned.
    co_await engine::nextFrame();
    terrainData->setTerrainLayers(TerrainManager::finalSplats);
    co_await engine::nextFrame();
}

void TerrainGridCell::prepareToRemove()
{
    for (const engine::Ref<engine::GameObject>& pooled : pooledObjects) {
        // Objects destroyed in the meantime give null and are skipped.
        if (engine::GameObject* object = pooled.get()) {
            engine::ObjectPool::despawn(object);
            object->transform().setParent(nullptr);
        }
    }
    pooledObjects.clear();
    detachPoolTerrain();
    stopRoutine("SetupCellInternal");
}

void TerrainGridCell::detachPoolTerrain()
{
    if (tpo == nullptr) {
        return;
    }
    // Hidden and detached before the entry is marked free, so the next tile to take it finds a
    // terrain without a parent.
    if (engine::GameObject* object = tpo->childTerrainObject.get()) {
        object->transform().setParent(nullptr);
        object->setActive(false);
    }
    tpo->isFree = true;
}

void TerrainGridCell::UpdateNeightbours()
{
    engine::Terrain* terrain = childTerrain.get();
    const TerrainManager* manager = TerrainManager::instance.get();
    if (terrain == nullptr || manager == nullptr) {
        return;
    }
    terrain->setNeighbors(manager->findCell_Ter(x - 1, z), manager->findCell_Ter(x, z + 1),
                          manager->findCell_Ter(x + 1, z), manager->findCell_Ter(x, z - 1));
}

float TerrainGridCell::getLocalHeightAt(float lx, float lz) const
{
    const TerrainManager* manager = TerrainManager::instance.get();
    // Before the tile has terrain data the height reads 0, so getAbsoluteHeightAt and getPosAt
    // fall back to the base height oY.
    if (terrainData == nullptr || manager == nullptr) {
        return 0.0f;
    }
    const float P = manager->PatchSize;
    const float N = static_cast<float>(terrainData->heightmapWidth());
    return terrainData->getHeight(static_cast<int>(std::lround(lx / P * N)), static_cast<int>(std::lround(lz / P * N)));
}

float TerrainGridCell::getAbsoluteHeightAt(float lx, float lz) const
{
    return getLocalHeightAt(lx, lz) + oY;
}

engine::Vector3 TerrainGridCell::getPosAt(float lx, float lz) const
{
    return engine::Vector3(oX + lx, getLocalHeightAt(lx, lz) + oY, oZ + lz);
}

void TerrainGridCell::addRandomTreeAt(float lx, float lz, float scale)
{
    (void)scale;
    const TerrainManager* manager = TerrainManager::instance.get();
    if (manager == nullptr || manager->treePrefabs.empty()) {
        return;
    }
    engine::GameObject* pfb = randomTemplate(manager->treePrefabs);
    const engine::Vector3 p = getPosAt(lx, lz);
    float sink = -TREE_SINK_DEFAULT;
    if (pfb != nullptr) {
        if (const engine::Renderer* renderer = pfb->getComponent<engine::Renderer>()) {
            // The height is taken from the template's bounds, so a tree 10 m tall goes 2 m into
            // the ground, which hides the foot of the trunk on a slope.
            sink = -TREE_SINK_SHARE * renderer->bounds().size().y;
        }
    }
    const engine::Quaternion rotation = engine::Quaternion::euler(0.0f, engine::Random::range(0.0f, 360.0f), 0.0f);
    engine::GameObject* tree =
        engine::ObjectPool::spawn(pfb, engine::Vector3(p.x, p.y + sink, p.z), rotation, &transform());
    if (tree != nullptr) {
        // Remembered so that prepareToRemove can return it to the object pool.
        pooledObjects.emplace_back(tree);
    }
}

void TerrainGridCell::addRandomTreeAt_stepTest(float lx, float lz, float scale, float ms)
{
    (void)ms;
    const TerrainManager* manager = TerrainManager::instance.get();
    if (terrainData == nullptr || manager == nullptr) {
        return;
    }
    const float P = manager->PatchSize;
    // The normal is looked up by position as a fraction of the tile: 25 m into a patch of 100 is
    // 0.25.
    if (isGentleSlope(terrainData->getInterpolatedNormal(lx / P, lz / P))) {
        addRandomTreeAt(lx, lz, scale);
    }
}

void TerrainGridCell::addStoneAt(float lx, float lz, float size)
{
    const TerrainManager* manager = TerrainManager::instance.get();
    if (manager == nullptr || manager->rocksPrefabs.empty()) {
        return;
    }
    const engine::Vector3 p = getPosAt(lx, lz);
    engine::GameObject* pfb = randomTemplate(manager->rocksPrefabs);
    engine::GameObject* stone = engine::ObjectPool::spawn(pfb, p, engine::Random::rotation(), &transform());
    if (stone != nullptr) {
        pooledObjects.emplace_back(stone);
        // Set after each spawn, because a stone reused from the pool may still have the size of
        // its last use.
        stone->transform().setLocalScale(engine::Vector3(size, size, size));
    }
}
