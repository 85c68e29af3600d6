// A flat test terrain with a grass and a sand splat layer and a collider, for the terrain queries
// and the grass tests.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics.h"
#include "engine/physics/TerrainCollider.h"
#include "engine/render/Terrain.h"
#include "engine/render/TerrainData.h"
#include "engine/render/Texture2D.h"

#include <memory>
#include <string>

namespace grass_test {

inline std::shared_ptr<engine::Texture2D> namedTexture(const std::string& name)
{
    auto tex = std::make_shared<engine::Texture2D>(2, 2);
    tex->name = name;
    return tex;
}

/// A flat terrain of size x size metres at `corner`, 8 x 8 splat texels: layer 0 "splat_grass"
/// everywhere except the texel column x = 0, which is layer 1 "splat_sand".
inline engine::Terrain* makeGrassTerrain(const engine::Vector3& corner, float size, engine::Transform* parent = nullptr)
{
    engine::GameObject* object = engine::GameObject::create("GrassTerrain", parent);
    object->transform().setPosition(corner);
    auto* terrain = object->addComponent<engine::Terrain>();
    terrain->terrainData = std::make_shared<engine::TerrainData>();
    engine::TerrainData& data = *terrain->terrainData;
    data.setHeightmapResolution(33);
    data.setSize(engine::Vector3(size, 10.0f, size));
    data.setAlphamapResolution(8);
    engine::TerrainLayer grass;
    grass.name = "splat_grass";
    grass.diffuseTexture = namedTexture("splat_grass");
    engine::TerrainLayer sand;
    sand.name = "splat_sand";
    sand.diffuseTexture = namedTexture("splat_sand");
    data.setTerrainLayers({grass, sand});
    engine::SplatGrid map = data.getAlphamaps(0, 0, 8, 8);
    for (int row = 0; row < 8; ++row) {
        for (int column = 0; column < 8; ++column) {
            map.at(row, column, 0) = column == 0 ? 0.0f : 1.0f;
            map.at(row, column, 1) = column == 0 ? 1.0f : 0.0f;
        }
    }
    data.setAlphamaps(0, 0, map);
    object->addComponent<engine::TerrainCollider>()->setTerrainData(terrain->terrainData);
    engine::Physics::syncTransforms();
    return terrain;
}

} // namespace grass_test
