#include "terrain/TerrainTools.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/reflect/Reflect.h"
#include "engine/render/Terrain.h"

#include <algorithm>

namespace {

const auto terrainToolsType = engine::reflectComponent<TerrainTools>("TerrainTools")
                                  .usedBy(engine::TypeUse::Editor)
                                  .field("bClearGrass", &TerrainTools::bClearGrass)
                                  .field("bBorderHTo0_Margin1", &TerrainTools::bBorderHTo0_Margin1)
                                  .field("bBorderHTo0_Margin2", &TerrainTools::bBorderHTo0_Margin2)
                                  .field("bBorderHTo0_Margin3", &TerrainTools::bBorderHTo0_Margin3)
                                  .field("bAllocDownStep1Units", &TerrainTools::bAllocDownStep1Units)
                                  .field("bAllocDownStep2Units", &TerrainTools::bAllocDownStep2Units)
                                  .field("bAllocDownStep5Units", &TerrainTools::bAllocDownStep5Units)
                                  .field("bAllocDownStep10Units", &TerrainTools::bAllocDownStep10Units)
                                  .field("bExtend2X", &TerrainTools::bExtend2X)
                                  .field("bScaleTerrainTextures2X", &TerrainTools::bScaleTerrainTextures2X)
                                  .field("bScaleTerrainTextures05X", &TerrainTools::bScaleTerrainTextures05X)
                                  .field("bExtend2X_Centered", &TerrainTools::bExtend2X_Centered)
                                  .method("ClearGrass", &TerrainTools::ClearGrass)
                                  .method("BorderHTo0_Margin1", &TerrainTools::BorderHTo0_Margin1)
                                  .method("BorderHTo0_Margin2", &TerrainTools::BorderHTo0_Margin2)
                                  .method("BorderHTo0_Margin3", &TerrainTools::BorderHTo0_Margin3)
                                  .method("AllocDownStep1Units", &TerrainTools::AllocDownStep1Units)
                                  .method("AllocDownStep2Units", &TerrainTools::AllocDownStep2Units)
                                  .method("AllocDownStep5Units", &TerrainTools::AllocDownStep5Units)
                                  .method("AllocDownStep10Units", &TerrainTools::AllocDownStep10Units)
                                  .method("Extend2X", &TerrainTools::Extend2X)
                                  .method("Extend2X_Centered", &TerrainTools::Extend2X_Centered)
                                  .method("ScaleTerrainTextures2X", &TerrainTools::ScaleTerrainTextures2X)
                                  .method("ScaleTerrainTextures05X", &TerrainTools::ScaleTerrainTextures05X);

// Where source index i lands in a target dimension: itself, or shifted so both centres meet.
int landing(int i, int sourceLength, int targetLength, bool bCenter)
{
    return bCenter ? targetLength / 2 + i - sourceLength / 2 : i;
}

bool inside(int i, int length)
{
    return i >= 0 && i < length;
}

engine::Grid2<float> wholeHeightmap(const engine::TerrainData& data)
{
    return data.getHeights(0, 0, data.heightmapWidth(), data.heightmapHeight());
}

engine::SplatGrid wholeSplatMap(const engine::TerrainData& data)
{
    return data.getAlphamaps(0, 0, data.alphamapWidth(), data.alphamapHeight());
}

} // namespace

engine::Terrain* TerrainTools::checkedTerrain() const
{
    engine::Terrain* terrain = gameObject().getComponent<engine::Terrain>();
    if (terrain == nullptr) {
        engine::Log::error("Object has no terrain!");
        return nullptr;
    }
    if (terrain->terrainData == nullptr) {
        engine::Log::error("Object has no terrain data!");
        return nullptr;
    }
    return terrain;
}

void TerrainTools::ClearGrass()
{
    for (engine::Terrain* terrain : gameObject().getComponentsInChildren<engine::Terrain>(true)) {
        engine::TerrainData* data = terrain->terrainData.get();
        if (data == nullptr) {
            continue;
        }
        const int layers = static_cast<int>(data->detailPrototypes().size());
        for (int layer = 0; layer < layers; ++layer) {
            engine::Grid2<int> cells = data->getDetailLayer(0, 0, data->detailWidth(), data->detailHeight(), layer);
            std::fill(cells.values.begin(), cells.values.end(), 0);
            data->setDetailLayer(0, 0, layer, cells);
        }
    }
}

void TerrainTools::SetBorderHeightsTo0(int margin)
{
    engine::Terrain* terrain = checkedTerrain();
    if (terrain == nullptr) {
        return;
    }
    engine::TerrainData& data = *terrain->terrainData;
    engine::Grid2<float> h = wholeHeightmap(data);
    for (int row = 0; row < h.rows; ++row) {
        for (int column = 0; column < h.columns; ++column) {
            const bool bBorder =
                row < margin || column < margin || row >= h.rows - margin || column >= h.columns - margin;
            if (bBorder) {
                h.at(row, column) = 0.0f;
            }
        }
    }
    data.setHeights(0, 0, h);
}

void TerrainTools::allocDownStep(float downStep)
{
    engine::Terrain* terrain = checkedTerrain();
    if (terrain == nullptr) {
        return;
    }
    engine::TerrainData& data = *terrain->terrainData;
    const float S = data.size().y;
    if (!(S + downStep > 0.0f)) {
        engine::Log::error("TerrainTools::allocDownStep: a step of " + std::to_string(downStep) +
                           " m leaves no height range");
        return;
    }
    engine::Grid2<float> h = wholeHeightmap(data);
    for (float& v : h.values) {
        v = (S * v + downStep) / (S + downStep);
    }
    data.setHeights(0, 0, h);
    engine::Transform& t = terrain->transform();
    t.setPosition(t.position() - engine::Vector3::up() * downStep);
}

void TerrainTools::copyInto(const engine::Grid2<float>& source, engine::Grid2<float>& target, bool bCenter)
{
    for (int i = 0; i < source.rows; ++i) {
        const int ti = landing(i, source.rows, target.rows, bCenter);
        for (int j = 0; j < source.columns; ++j) {
            const int tj = landing(j, source.columns, target.columns, bCenter);
            if (inside(ti, target.rows) && inside(tj, target.columns)) {
                target.at(ti, tj) = source.at(i, j);
            }
        }
    }
}

void TerrainTools::copyInto(const engine::SplatGrid& source, engine::SplatGrid& target, bool bCenter)
{
    const int layers = std::min(source.layers, target.layers);
    for (int i = 0; i < source.rows; ++i) {
        const int ti = landing(i, source.rows, target.rows, bCenter);
        for (int j = 0; j < source.columns; ++j) {
            const int tj = landing(j, source.columns, target.columns, bCenter);
            if (!inside(ti, target.rows) || !inside(tj, target.columns)) {
                continue;
            }
            for (int k = 0; k < layers; ++k) {
                target.at(ti, tj, k) = source.at(i, j, k);
            }
        }
    }
}

void TerrainTools::internalExtend2X(bool bCenter)
{
    engine::Terrain* terrain = checkedTerrain();
    if (terrain == nullptr) {
        return;
    }
    engine::TerrainData& data = *terrain->terrainData;
    const engine::Grid2<float> oldHeights = wholeHeightmap(data);
    data.setHeightmapResolution(data.heightmapResolution() * 2);
    const engine::SplatGrid oldWeights = wholeSplatMap(data);
    data.setAlphamapResolution(data.alphamapResolution() * 2);
    // The engine may grant less than twice: the copies keep to what the new maps hold.
    engine::SplatGrid weights = wholeSplatMap(data);
    copyInto(oldWeights, weights, bCenter);
    data.setAlphamaps(0, 0, weights);
    engine::Grid2<float> heights = wholeHeightmap(data);
    copyInto(oldHeights, heights, bCenter);
    data.setHeights(0, 0, heights);
    if (bCenter) {
        const engine::Vector3 size = data.size();
        engine::Transform& t = terrain->transform();
        t.setPosition(t.position() + engine::Vector3(-size.x / 4.0f, 0.0f, -size.z / 4.0f));
    }
}

void TerrainTools::ScaleTerrainTextures(float f)
{
    for (engine::Terrain* terrain : gameObject().getComponentsInChildren<engine::Terrain>(true)) {
        engine::TerrainData* data = terrain->terrainData.get();
        if (data == nullptr) {
            continue;
        }
        std::vector<engine::TerrainLayer> layers = data->terrainLayers();
        for (engine::TerrainLayer& layer : layers) {
            layer.tileSize = layer.tileSize * f;
        }
        data->setTerrainLayers(std::move(layers));
    }
}
