#include "terrain/TerrainTool_ChildrenSplatTextureSetter.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/reflect/Reflect.h"
#include "engine/render/Terrain.h"
#include "engine/render/TerrainData.h"
#include "engine/render/Texture2D.h"

namespace {

const auto splatTextureSetterType =
    engine::reflectComponent<TerrainTool_ChildrenSplatTextureSetter>("TerrainTool_ChildrenSplatTextureSetter")
        .usedBy(engine::TypeUse::Editor)
        .field("splatIndex", &TerrainTool_ChildrenSplatTextureSetter::splatIndex)
        .field("tex", &TerrainTool_ChildrenSplatTextureSetter::tex)
        .field("resultText", &TerrainTool_ChildrenSplatTextureSetter::resultText)
        .field("bapplyTexture", &TerrainTool_ChildrenSplatTextureSetter::bapplyTexture)
        .method("applyTexture", &TerrainTool_ChildrenSplatTextureSetter::applyTexture);

} // namespace

void TerrainTool_ChildrenSplatTextureSetter::applyTexture()
{
    if (splatIndex < 0) {
        engine::Log::error("TerrainTool_ChildrenSplatTextureSetter::applyTexture: splatIndex " +
                           std::to_string(splatIndex) + " is negative; nothing changed");
        return;
    }
    int count = 0;
    for (engine::Terrain* terrain : gameObject().getComponentsInChildren<engine::Terrain>(true)) {
        const std::shared_ptr<engine::TerrainData> data = terrain->terrainData;
        if (data == nullptr || splatIndex >= data->alphamapLayers()) {
            continue;
        }
        std::vector<engine::TerrainLayer> layers = data->terrainLayers();
        layers[static_cast<std::size_t>(splatIndex)].diffuseTexture = tex;
        data->setTerrainLayers(std::move(layers));
        terrain->terrainData = data;
        ++count;
    }
    resultText = "Changed " + std::to_string(count) + " textures.";
}
