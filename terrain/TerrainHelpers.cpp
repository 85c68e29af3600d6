/*
 * Reads and repaints terrain data: it finds the dominant texture at a point, picks random ground
 * positions, blurs or paints splat weights by slope and water level, and lays or removes grass.
 * The splat painters copy the whole map out, change the copy and hand it back in one call, so a
 * terrain never shows a half-painted state. Splat maps are indexed row (z), column (x), layer,
 * while getAlphamaps takes x first. Functions that work on one terrain return early with a neutral
 * result when it has no data, and the overloads without a terrain argument repeat the work for the
 * active ones.
 */
#include "terrain/TerrainHelpers.h"

#include "common/BoundsExt.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/render/Terrain.h"
#include "engine/render/TerrainData.h"
#include "engine/render/Texture2D.h"
#include "geometry/scene/DebugLines.h"
#include "terrain/EditorTerrainTextures.h"
#include "terrain/WaterManager.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

namespace {

/// The texel index of a fractional position, clamped into 0..count - 1 at both ends.
int clampedTexel(float f, int count)
{
    // Written as a negated test so that NaN also lands on 0; converting NaN to int would be
    // undefined.
    if (!(f >= 0.0f)) {
        return 0;
    }
    // Tested before the conversion, so a huge value is never cast. A position exactly on the far
    // edge, such as 16 of 16, gives 15. The count must be at least 1.
    if (f >= static_cast<float>(count)) {
        return count - 1;
    }
    return static_cast<int>(f);
}

/// Normalised coordinate of sample i of count (0 and 1 at the ends).
float normalisedSample(int i, int count)
{
    // Sample 2 of 5 gives 2 / 4 = 0.5. A single sample would divide by zero, so it sits at 0.
    return count > 1 ? static_cast<float>(i) / static_cast<float>(count - 1) : 0.0f;
}

// Searches the scene on every call and logs under the caller's name when nothing is found. The
// result can be null, so callers must test it.
EditorTerrainTextures* editorTextures(const char* caller)
{
    EditorTerrainTextures* textures = engine::GameObject::findObjectOfType<EditorTerrainTextures>();
    if (textures == nullptr) {
        engine::Log::info(std::string(caller) + ": Failed, no EditorTerrainTextures found!");
    }
    return textures;
}

// A missing texture still yields a layer, with an empty name, so the positions of the layers after
// it do not shift.
engine::TerrainLayer layerOf(const std::shared_ptr<engine::Texture2D>& texture)
{
    engine::TerrainLayer layer;
    layer.diffuseTexture = texture;
    layer.name = texture != nullptr ? texture->name : std::string();
    return layer;
}

engine::DetailPrototype grassBillboard(const EditorTerrainTextures& textures)
{
    engine::DetailPrototype prototype;
    prototype.prototypeTexture = textures.detail_defaultGrass;
    prototype.bBillboard = true;
    return prototype;
}

/// The mean of the first layers at every texel over the offsets `include` accepts, in place.
template <class Offsets>
void blurInPlace(engine::TerrainData& data, int reach, Offsets include, bool bCountSelfFirst)
{
    engine::SplatGrid map = data.getAlphamaps(0, 0, data.alphamapWidth(), data.alphamapHeight());
    // Layers past the first SUM_LAYERS keep their weights. Within those, each layer is averaged
    // over the same texels, so weights that add up to 1 still do so afterwards.
    const int layers = std::min(map.layers, TerrainHelpers::SUM_LAYERS);
    for (int i = 0; i < map.rows; ++i) {
        for (int j = 0; j < map.columns; ++j) {
            for (int k = 0; k < layers; ++k) {
                float sum = 0.0f;
                int count = 0;
                // Counting the texel itself first guarantees a count of at least 1 even if
                // `include` rejects every offset, as it does for a radius of 0. If the offset 0, 0
                // is accepted as well, the texel enters twice.
                if (bCountSelfFirst) {
                    TerrainHelpers::tryGetValue(map, i, j, k, sum, count);
                }
                for (int dx = -reach; dx <= reach; ++dx) {
                    for (int dy = -reach; dy <= reach; ++dy) {
                        if (include(dx, dy)) {
                            TerrainHelpers::tryGetValue(map, i + dx, j + dy, k, sum, count);
                        }
                    }
                }
                // The count cannot be zero here: either the texel was counted first or `include`
                // accepts the offset 0, 0. The result goes into the map being read, so the scan
                // order affects the outcome.
                map.at(i, j, k) = sum / static_cast<float>(count);
            }
        }
    }
    data.setAlphamaps(0, 0, map);
}

} // namespace

// Returns one weight per layer for the texel under a world position, or an empty vector when there
// is no splat map to read.
std::vector<float> TerrainHelpers::GetTextureMix(const engine::Vector3& p, const engine::Terrain& t)
{
    const engine::TerrainData* data = t.terrainData.get();
    if (data == nullptr || data->alphamapLayers() == 0) {
        return {};
    }
    const engine::Vector3 pos = t.getPosition();
    const engine::Vector3 size = data->size();
    // The offset from the terrain's corner becomes a fraction of its size and then a texel. With
    // the corner at -256, a size of 256 and 16 texels, x = -156 gives 100 / 256 * 16 = 6.25, so
    // texel 6. Positions off the terrain use the nearest edge texel.
    const int x =
        clampedTexel((p.x - pos.x) / size.x * static_cast<float>(data->alphamapWidth()), data->alphamapWidth());
    const int z =
        clampedTexel((p.z - pos.z) / size.z * static_cast<float>(data->alphamapHeight()), data->alphamapHeight());
    const engine::SplatGrid texel = data->getAlphamaps(x, z, 1, 1);
    std::vector<float> mix(static_cast<std::size_t>(texel.layers));
    for (int k = 0; k < texel.layers; ++k) {
        mix[static_cast<std::size_t>(k)] = texel.at(0, 0, k);
    }
    return mix;
}

// The comparison is strict, so a tie keeps the lower index: 0.2, 0.4, 0.4 gives 1. Empty or
// all-zero weights give 0, which callers cannot tell from a real win of layer 0.
int TerrainHelpers::mainLayerOf(std::span<const float> weights)
{
    float best = 0.0f;
    int index = 0;
    for (std::size_t k = 0; k < weights.size(); ++k) {
        if (weights[k] > best) {
            best = weights[k];
            index = static_cast<int>(k);
        }
    }
    return index;
}

int TerrainHelpers::GetMainTexture(const engine::Vector3& p, const engine::Terrain& t)
{
    return mainLayerOf(GetTextureMix(p, t));
}

engine::Bounds TerrainHelpers::getTerrainAbsBounds(const engine::Terrain& t)
{
    const engine::TerrainData* data = t.terrainData.get();
    engine::Bounds b = data != nullptr ? data->bounds() : engine::Bounds();
    // The data's bounds are relative to the terrain, so only the centre moves and the size stays.
    b.center = b.center + t.getPosition();
    return b;
}

engine::Bounds TerrainHelpers::GetWholeTerrainBounds()
{
    const std::vector<engine::Terrain*> terrains = engine::Terrain::activeTerrains();
    if (terrains.empty()) {
        return {};
    }
    // Starts from the first terrain and not from default bounds, which would pull the origin into
    // the result even when no terrain is near it.
    engine::Bounds b = getTerrainAbsBounds(*terrains.front());
    for (std::size_t i = 1; i < terrains.size(); ++i) {
        b.encapsulate(getTerrainAbsBounds(*terrains[i]));
    }
    return b;
}

// Casts random downward rays over the combined bounds until one hits acceptable ground. Both a
// miss and a hit under water use up a try, so the call can fail even where dry land exists.
bool TerrainHelpers::GetRandomPosOnTerrain(engine::Vector3& v, bool bMustBeAboveWater)
{
    const engine::Bounds b = GetWholeTerrainBounds();
    for (int i = 0; i < RANDOM_POS_TRIES; ++i) {
        engine::RaycastHit hit;
        if (!engine::Physics::raycast(BoundsExt::GetRandomDownRay(b), hit, RANDOM_RAY_LENGTH, RANDOM_RAY_LAYERS)) {
            continue;
        }
        // Only ground strictly below the water level is refused; a hit exactly at that level is
        // accepted.
        if (bMustBeAboveWater && WaterManager::getWaterLevel() > hit.point.y) {
            continue;
        }
        v = hit.point;
        return true;
    }
    // On failure the caller's old value is overwritten with the origin, so the return value must
    // be checked before v is used.
    v = engine::Vector3(0.0f, 0.0f, 0.0f);
    return false;
}

void TerrainHelpers::removeAllGrass(engine::Terrain& t)
{
    if (engine::TerrainData* data = t.terrainData.get()) {
        // Drops the prototypes themselves, so grass needs new prototypes before it can be painted
        // again.
        data->setDetailPrototypes({});
    }
}

void TerrainHelpers::removeAllGrass()
{
    for (engine::Terrain* t : engine::Terrain::activeTerrains()) {
        removeAllGrass(*t);
    }
}

void TerrainHelpers::setupSplatTexturesFromEditorTerrainTextures(engine::Terrain& t)
{
    const EditorTerrainTextures* textures = editorTextures("setupSplatTexturesFromEditorTerrainTextures");
    engine::TerrainData* data = t.terrainData.get();
    if (textures == nullptr || data == nullptr) {
        return;
    }
    // The order is a contract with the painters here, which address layers by index: 0 is grass, 1
    // is sand and 3 is rock. Slot 2 repeats grass, which keeps rock at index 3.
    data->setTerrainLayers({layerOf(textures->splat_grass), layerOf(textures->splat_sand),
                            layerOf(textures->splat_grass), layerOf(textures->splat_rock)});
}

void TerrainHelpers::setupSplatTexturesFromEditorTerrainTextures()
{
    for (engine::Terrain* t : engine::Terrain::activeTerrains()) {
        setupSplatTexturesFromEditorTerrainTextures(*t);
    }
}

// Adds one weight to a running sum if the texel and layer exist; otherwise sum and count both stay
// as they are. Means near the border are therefore taken over fewer texels: a corner and its edge
// neighbours count 3, not 5. Here x is the row and y the column.
void TerrainHelpers::tryGetValue(const engine::SplatGrid& map, int x, int y, int layer, float& sum, int& count)
{
    if (x < 0 || y < 0 || x >= map.rows || y >= map.columns || layer < 0 || layer >= map.layers) {
        return;
    }
    sum += map.at(x, y, layer);
    count += 1;
}

void TerrainHelpers::testTerrainTexturesBlur(engine::Terrain& t)
{
    if (engine::TerrainData* data = t.terrainData.get()) {
        // Itself and its 4 edge neighbours; texels already visited enter blurred.
        blurInPlace(
            *data, 1, [](int dx, int dy) { return std::abs(dx) + std::abs(dy) <= 1; }, false);
    }
}

void TerrainHelpers::testTerrainTexturesBlurRadius(engine::Terrain& t, float radius)
{
    if (engine::TerrainData* data = t.terrainData.get()) {
        // Rounding up makes the square of offsets cover the whole circle. A radius of 1.5 gives a
        // reach of 2 and r2 = 2.25, which accepts the 3 x 3 block around the texel. A radius of 1
        // accepts only the texel itself and so changes nothing.
        const int reach = static_cast<int>(std::ceil(radius));
        const float r2 = radius * radius;
        blurInPlace(
            *data, reach, [r2](int dx, int dy) { return static_cast<float>(dx * dx + dy * dy) < r2; }, true);
    }
}

void TerrainHelpers::addTotallyRandomTestGrass(engine::Terrain& t)
{
    const EditorTerrainTextures* textures = editorTextures("addTotallyRandomTestGrass");
    engine::TerrainData* data = t.terrainData.get();
    if (textures == nullptr || data == nullptr) {
        return;
    }
    // The prototype is set first, because the densities written below belong to detail layer 0,
    // which refers to it.
    data->setDetailPrototypes({grassBillboard(*textures)});
    engine::Grid2<int> densities(data->detailHeight(), data->detailWidth());
    for (int& d : densities.values) {
        d = engine::Random::range(0, RANDOM_DETAIL_DENSITIES);
    }
    data->setDetailLayer(0, 0, 0, densities);
}

void TerrainHelpers::addTotallyRandomTestGrass()
{
    for (engine::Terrain* t : engine::Terrain::activeTerrains()) {
        addTotallyRandomTestGrass(*t);
    }
}

// Returns a matrix indexed x first, then z, the other way round from the splat grids. It also
// draws a debug line at every height sample, blue for under and green for above, so a call costs
// width times height lines.
std::vector<std::vector<bool>> TerrainHelpers::getIsUnderWaterMatrix(const engine::Terrain& t)
{
    const engine::TerrainData* data = t.terrainData.get();
    if (data == nullptr) {
        return {};
    }
    const int w = data->heightmapWidth();
    const int h = data->heightmapHeight();
    const engine::Vector3 pos = t.getPosition();
    const engine::Vector3 size = data->size();
    std::vector<std::vector<bool>> under(static_cast<std::size_t>(w), std::vector<bool>(static_cast<std::size_t>(h)));
    for (int x = 0; x < w; ++x) {
        for (int z = 0; z < h; ++z) {
            const float y = pos.y + data->getHeight(x, z);
            // Compares world height with 0, so a sample exactly at 0 counts as above.
            const bool bUnder = y < 0.0f;
            under[static_cast<std::size_t>(x)][static_cast<std::size_t>(z)] = bUnder;
            const engine::Vector3 p(pos.x + normalisedSample(x, w) * size.x, y,
                                    pos.z + normalisedSample(z, h) * size.z);
            DebugLines::drawLine(p, p + engine::Vector3(0.0f, WATER_LINE_HEIGHT, 0.0f),
                                 bUnder ? engine::Color(0.0f, 0.0f, 1.0f) : engine::Color(0.0f, 1.0f, 0.0f),
                                 DEBUG_LINE_SECONDS);
        }
    }
    return under;
}

void TerrainHelpers::testRocksAndGrassPainting(engine::Terrain& t, float startDeg, float endDeg)
{
    engine::TerrainData* data = t.terrainData.get();
    // Weights are written to layer 3 below, so a map with fewer layers is refused before anything
    // is changed.
    if (data == nullptr || data->alphamapLayers() < SUM_LAYERS) {
        engine::Log::error("TerrainHelpers::testRocksAndGrassPainting: needs a terrain with 4 splat layers");
        return;
    }
    std::vector<engine::TerrainLayer> layers = data->terrainLayers();
    std::shared_ptr<engine::Texture2D> last;
    for (const engine::TerrainLayer& l : layers) {
        // Two passes are needed: the first finds the last texture in the list, and the second
        // gives it to the layers that have none. If no layer has a texture, they all stay without
        // one.
        last = l.diffuseTexture != nullptr ? l.diffuseTexture : last;
    }
    for (engine::TerrainLayer& l : layers) {
        l.diffuseTexture = l.diffuseTexture != nullptr ? l.diffuseTexture : last;
    }
    data->setTerrainLayers(layers);
    constexpr float DEG = std::numbers::pi_v<float> / 180.0f;
    // Slopes are compared by cosine, which falls as the ground gets steeper. For a gradual blend a
    // must be below b, so startDeg has to be the steeper angle.
    const float a = std::cos(startDeg * DEG);
    const float b = std::cos(endDeg * DEG);
    const engine::Vector3 pos = t.getPosition();
    const engine::Vector3 size = data->size();
    engine::SplatGrid map = data->getAlphamaps(0, 0, data->alphamapWidth(), data->alphamapHeight());
    for (int i = 0; i < map.rows; ++i) {
        for (int j = 0; j < map.columns; ++j) {
            // Columns run along x and rows along z, so j feeds fx and i feeds fz.
            const float fx = normalisedSample(j, map.columns);
            const float fz = normalisedSample(i, map.rows);
            const float d = engine::Vector3::dot(data->getInterpolatedNormal(fx, fz), engine::Vector3::up());
            // The grass share, 1 on gentle ground and 0 on steep. With 60 and 30 degrees, a = 0.5
            // and b = 0.866, so a normal with d = 0.683 gives 0.5.
            const float h = d > b ? 1.0f : (d < a ? 0.0f : (d - a) / (b - a));
            // Sand keeps its weight, and grass and rock divide the remainder: sand 0.2 and h =
            // 0.75 give 0.6 grass and 0.2 rock.
            const float keep = 1.0f - map.at(i, j, 1);
            map.at(i, j, 0) = h * keep;
            map.at(i, j, 3) = (1.0f - h) * keep;
            const engine::Vector3 p(pos.x + fx * size.x, pos.y + data->getInterpolatedHeight(fx, fz),
                                    pos.z + fz * size.z);
            DebugLines::drawLine(p, p + engine::Vector3(0.0f, SLOPE_LINE_HEIGHT, 0.0f), engine::Color(1.0f, 0.0f, 0.0f),
                                 DEBUG_LINE_SECONDS);
        }
    }
    data->setAlphamaps(0, 0, map);
}

void TerrainHelpers::addGrassDetailsOnGrassSurface(engine::Terrain& t)
{
    const EditorTerrainTextures* textures = editorTextures("addGrassDetailsOnGrassSurface");
    engine::TerrainData* data = t.terrainData.get();
    if (textures == nullptr || data == nullptr) {
        return;
    }
    const int alphaHeight = data->alphamapHeight();
    engine::Log::info("Alpha size : " + std::to_string(alphaHeight) + " bs detail size " +
                      std::to_string(data->detailHeight()));
    engine::DetailPrototype prototype = grassBillboard(*textures);
    prototype.minHeight = 1.0f;
    prototype.maxHeight = 0.5f;
    data->setDetailPrototypes({prototype});
    data->setDetailResolution(alphaHeight, GRASS_DETAIL_PER_PATCH);
    // Read again after setDetailResolution, since the grid below must match the size the terrain
    // now has.
    const int detailHeight = data->detailHeight();
    engine::Log::info("DetailHeight: " + std::to_string(detailHeight) + ", alphaHeight " + std::to_string(alphaHeight));
    // Guards the division that follows.
    if (detailHeight <= 0) {
        return;
    }
    // Number of splat texels per detail cell, in whole steps. Equal sizes give 1; a splat height
    // of 512 over 256 cells gives 2, so cell 10 reads texel 20.
    const int s = alphaHeight / detailHeight;
    const engine::SplatGrid map = data->getAlphamaps(0, 0, data->alphamapWidth(), alphaHeight);
    engine::Grid2<int> densities(detailHeight, data->detailWidth());
    for (int i = 0; i < densities.rows; ++i) {
        for (int j = 0; j < densities.columns; ++j) {
            // The same step serves both axes, so the clamp keeps the index inside the map when the
            // sizes do not divide evenly or the width differs from the height.
            const int row = std::min(i * s, map.rows - 1);
            const int column = std::min(j * s, map.columns - 1);
            densities.at(i, j) = map.at(row, column, 0) > GRASS_DETAIL_WEIGHT ? 1 : 0;
        }
    }
    data->setDetailLayer(0, 0, 0, densities);
}

// Fraction of the way from start to end, held to 0..1: 7.5 between 5 and 10 gives 0.5. It expects
// end above start, because equal limits with val on them would divide zero by zero.
float TerrainHelpers::myGetFrac(float val, float start, float end)
{
    if (val > end) {
        return 1.0f;
    }
    if (val < start) {
        return 0.0f;
    }
    return (val - start) / (end - start);
}

// Returns the lowest height at a point and at four points around it, relative to the terrain's
// base. fj runs along x and fi along z.
float TerrainHelpers::sampleMinHeight(const engine::Terrain& t, float fj, float fi, float margin)
{
    const engine::TerrainData* data = t.terrainData.get();
    if (data == nullptr) {
        return 0.0f;
    }
    // Turns metres into a fraction of the terrain: 2 m on a 256 m side is about 0.0078. The x size
    // serves both axes, so the margin is the same distance along z only on a square terrain.
    const float d = margin / data->size().x;
    return std::min({data->getInterpolatedHeight(fj, fi), data->getInterpolatedHeight(fj - d, fi),
                     data->getInterpolatedHeight(fj + d, fi), data->getInterpolatedHeight(fj, fi - d),
                     data->getInterpolatedHeight(fj, fi + d)});
}

void TerrainHelpers::testWaterEdgesPainting(engine::Terrain& t, float margin)
{
    engine::TerrainData* data = t.terrainData.get();
    if (data == nullptr) {
        return;
    }
    engine::SplatGrid map = data->getAlphamaps(0, 0, data->alphamapWidth(), data->alphamapHeight());
    const float water = WaterManager::getWaterLevel();
    const float baseY = t.getPosition().y;
    for (int i = 0; i < map.rows; ++i) {
        for (int j = 0; j < map.columns; ++j) {
            const float fi = normalisedSample(i, map.rows);
            const float fj = normalisedSample(j, map.columns);
            // Taking the lowest of the five heights lets sand reach inland: a texel on dry ground
            // turns to sand if a point one margin away is at or under the water. A margin of 0
            // tests just the texel itself.
            const float h = margin != 0.0f ? sampleMinHeight(t, fj, fi, margin) : data->getInterpolatedHeight(fj, fi);
            const bool bAbove = water < baseY + h;
            // Replaces the old mix with pure grass or pure sand, so earlier rock or ground weights
            // in the first four layers are lost.
            const float weights[SUM_LAYERS] = {bAbove ? 1.0f : 0.0f, bAbove ? 0.0f : 1.0f, 0.0f, 0.0f};
            for (int k = 0; k < std::min(map.layers, SUM_LAYERS); ++k) {
                map.at(i, j, k) = weights[k];
            }
        }
    }
    data->setAlphamaps(0, 0, map);
}

void TerrainHelpers::printTerrainStatss()
{
    const std::vector<engine::Terrain*> terrains = engine::Terrain::activeTerrains();
    long long total = 0;
    for (std::size_t i = 0; i < terrains.size(); ++i) {
        const engine::TerrainData* data = terrains[i]->terrainData.get();
        if (data == nullptr) {
            continue;
        }
        // Held as long long, so the product w * h and the running total do not overflow int on
        // large terrains.
        const long long w = data->heightmapWidth();
        const long long h = data->heightmapHeight();
        engine::Log::info("Terrain " + std::to_string(i) + " of " + std::to_string(terrains.size()));
        engine::Log::info("W: " + std::to_string(w) + ", H: " + std::to_string(h) + ", verts " + std::to_string(w * h));
        engine::Log::info("SplatW: " + std::to_string(data->alphamapWidth()) +
                          ", H: " + std::to_string(data->alphamapHeight()) + "..");
        total += w * h;
    }
    engine::Log::info("Total terrain verts: " + std::to_string(total));
}

int TerrainHelpers::findBestTexture(const engine::Terrain& t, float fx, float fy)
{
    // Cleared before the early return as well, because sums outlives the call and would otherwise
    // still hold the totals of the previous one.
    sums.fill(0.0f);
    const engine::TerrainData* data = t.terrainData.get();
    if (data == nullptr || data->alphamapLayers() == 0) {
        return 0;
    }
    const int w = data->alphamapWidth();
    const int h = data->alphamapHeight();
    const auto clampTo = [](float f, int n) { return clampedTexel(f, n); };
    // Floor and ceil pick the texels on both sides of the point: with w = 16 and fx = 0.4, 6.4
    // gives 6 and 7. At fx = 1 both clamp to 15.
    const int x0 = clampTo(std::floor(static_cast<float>(w) * fx), w);
    const int y0 = clampTo(std::floor(static_cast<float>(h) * fy), h);
    const int x1 = clampTo(std::ceil(static_cast<float>(w) * fx), w);
    const int y1 = clampTo(std::ceil(static_cast<float>(h) * fy), h);
    // Only the layers that exist are summed; a map with fewer than 4 leaves the rest at 0.
    const int layers = std::min(data->alphamapLayers(), SUM_LAYERS);
    // When the point falls exactly on a texel index, or both ends clamp together, the same texel
    // is added more than once. That scales the totals evenly and does not change which layer wins.
    for (const auto& [x, y] : {std::pair{x0, y0}, std::pair{x1, y0}, std::pair{x0, y1}, std::pair{x1, y1}}) {
        const engine::SplatGrid texel = data->getAlphamaps(x, y, 1, 1);
        for (int k = 0; k < layers; ++k) {
            sums[static_cast<std::size_t>(k)] += texel.at(0, 0, k);
        }
    }
    // The totals are not divided by 4, since only their order matters.
    return mainLayerOf(sums);
}
