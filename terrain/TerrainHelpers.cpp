#include "terrain/TerrainHelpers.h"

#include "common/BoundsExt.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/render/Terrain.h"
#include "engine/render/TerrainData.h"
#include "engine/render/Texture2D.h"
#include "terrain/EditorTerrainTextures.h"
#include "terrain/WaterManager.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace {

/// The texel index of a fractional position, clamped into 0..count - 1 at both ends.
int clampedTexel(float f, int count)
{
    if (!(f >= 0.0f)) {
        return 0;
    }
    if (f >= static_cast<float>(count)) {
        return count - 1;
    }
    return static_cast<int>(f);
}

/// Normalised coordinate of sample i of count (0 and 1 at the ends).
float normalisedSample(int i, int count)
{
    return count > 1 ? static_cast<float>(i) / static_cast<float>(count - 1) : 0.0f;
}

EditorTerrainTextures* editorTextures(const char* caller)
{
    EditorTerrainTextures* textures = engine::GameObject::findObjectOfType<EditorTerrainTextures>();
    if (textures == nullptr) {
        engine::Log::info(std::string(caller) + ": Failed, no EditorTerrainTextures found!");
    }
    return textures;
}

engine::TerrainLayer layerOf(const std::shared_ptr<engine::Texture2D>& texture)
{
    engine::TerrainLayer layer;
    layer.diffuseTexture = texture;
    layer.name = texture != nullptr ? texture->name : std::string();
    return layer;
}

} // namespace

std::vector<float> TerrainHelpers::GetTextureMix(const engine::Vector3& p, const engine::Terrain& t)
{
    const engine::TerrainData* data = t.terrainData.get();
    if (data == nullptr || data->alphamapLayers() == 0) {
        return {};
    }
    const engine::Vector3 pos = t.getPosition();
    const engine::Vector3 size = data->size();
    const int x = clampedTexel((p.x - pos.x) / size.x * static_cast<float>(data->alphamapWidth()), data->alphamapWidth());
    const int z =
        clampedTexel((p.z - pos.z) / size.z * static_cast<float>(data->alphamapHeight()), data->alphamapHeight());
    const engine::SplatGrid texel = data->getAlphamaps(x, z, 1, 1);
    std::vector<float> mix(static_cast<std::size_t>(texel.layers));
    for (int k = 0; k < texel.layers; ++k) {
        mix[static_cast<std::size_t>(k)] = texel.at(0, 0, k);
    }
    return mix;
}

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
    b.center = b.center + t.getPosition();
    return b;
}

engine::Bounds TerrainHelpers::GetWholeTerrainBounds()
{
    const std::vector<engine::Terrain*> terrains = engine::Terrain::activeTerrains();
    if (terrains.empty()) {
        return {};
    }
    engine::Bounds b = getTerrainAbsBounds(*terrains.front());
    for (std::size_t i = 1; i < terrains.size(); ++i) {
        b.encapsulate(getTerrainAbsBounds(*terrains[i]));
    }
    return b;
}

bool TerrainHelpers::GetRandomPosOnTerrain(engine::Vector3& v, bool bMustBeAboveWater)
{
    const engine::Bounds b = GetWholeTerrainBounds();
    for (int i = 0; i < RANDOM_POS_TRIES; ++i) {
        engine::RaycastHit hit;
        if (!engine::Physics::raycast(BoundsExt::GetRandomDownRay(b), hit, RANDOM_RAY_LENGTH, RANDOM_RAY_LAYERS)) {
            continue;
        }
        if (bMustBeAboveWater && WaterManager::getWaterLevel() > hit.point.y) {
            continue;
        }
        v = hit.point;
        return true;
    }
    v = engine::Vector3(0.0f, 0.0f, 0.0f);
    return false;
}

void TerrainHelpers::removeAllGrass(engine::Terrain& t)
{
    if (engine::TerrainData* data = t.terrainData.get()) {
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
    data->setTerrainLayers({layerOf(textures->splat_grass), layerOf(textures->splat_sand),
                            layerOf(textures->splat_grass), layerOf(textures->splat_rock)});
}

void TerrainHelpers::setupSplatTexturesFromEditorTerrainTextures()
{
    for (engine::Terrain* t : engine::Terrain::activeTerrains()) {
        setupSplatTexturesFromEditorTerrainTextures(*t);
    }
}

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
    engine::TerrainData* data = t.terrainData.get();
    if (data == nullptr) {
        return;
    }
    engine::SplatGrid map = data->getAlphamaps(0, 0, data->alphamapWidth(), data->alphamapHeight());
    const int layers = std::min(map.layers, SUM_LAYERS);
    // In place: texels already visited enter their neighbours' means blurred.
    for (int i = 0; i < map.rows; ++i) {
        for (int j = 0; j < map.columns; ++j) {
            for (int k = 0; k < layers; ++k) {
                float sum = 0.0f;
                int count = 0;
                tryGetValue(map, i, j, k, sum, count);
                tryGetValue(map, i - 1, j, k, sum, count);
                tryGetValue(map, i + 1, j, k, sum, count);
                tryGetValue(map, i, j - 1, k, sum, count);
                tryGetValue(map, i, j + 1, k, sum, count);
                map.at(i, j, k) = sum / static_cast<float>(count);
            }
        }
    }
    data->setAlphamaps(0, 0, map);
}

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

float TerrainHelpers::sampleMinHeight(const engine::Terrain& t, float fj, float fi, float margin)
{
    const engine::TerrainData* data = t.terrainData.get();
    if (data == nullptr) {
        return 0.0f;
    }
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
            const float h = margin != 0.0f ? sampleMinHeight(t, fj, fi, margin) : data->getInterpolatedHeight(fj, fi);
            const bool bAbove = water < baseY + h;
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
    sums.fill(0.0f);
    const engine::TerrainData* data = t.terrainData.get();
    if (data == nullptr || data->alphamapLayers() == 0) {
        return 0;
    }
    const int w = data->alphamapWidth();
    const int h = data->alphamapHeight();
    const auto clampTo = [](float f, int n) { return clampedTexel(f, n); };
    const int x0 = clampTo(std::floor(static_cast<float>(w) * fx), w);
    const int y0 = clampTo(std::floor(static_cast<float>(h) * fy), h);
    const int x1 = clampTo(std::ceil(static_cast<float>(w) * fx), w);
    const int y1 = clampTo(std::ceil(static_cast<float>(h) * fy), h);
    // Only the layers that exist are summed; a map with fewer than 4 leaves the rest at 0.
    const int layers = std::min(data->alphamapLayers(), SUM_LAYERS);
    for (const auto& [x, y] : {std::pair{x0, y0}, std::pair{x1, y0}, std::pair{x0, y1}, std::pair{x1, y1}}) {
        const engine::SplatGrid texel = data->getAlphamaps(x, y, 1, 1);
        for (int k = 0; k < layers; ++k) {
            sums[static_cast<std::size_t>(k)] += texel.at(0, 0, k);
        }
    }
    return mainLayerOf(sums);
}
