#include "terrain/TerrainPool.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/TerrainCollider.h"
#include "engine/render/Material.h"
#include "engine/render/Terrain.h"
#include "engine/render/TerrainData.h"
#include "terrain/TerrainManager.h"

namespace {

constexpr const char* TERRAIN_SHADER = "Legacy Shaders/Diffuse";

std::shared_ptr<engine::Material> terrainMaterial()
{
    static const std::shared_ptr<engine::Material> material = [] {
        auto m = std::make_shared<engine::Material>(TERRAIN_SHADER);
        m->name = "TerrainLegacyDiffuse";
        return m;
    }();
    return material;
}

} // namespace

void TerrainPoolObject::prepareTerrainData()
{
    TerrainManager* manager = TerrainManager::instance.get();
    if (manager == nullptr) {
        engine::Log::error("TerrainPoolObject::prepareTerrainData: no TerrainManager instance");
        return;
    }
    engine::GameObject* object = engine::GameObject::create("TerrainData");
    childTerrainObject = object;
    terrainData = std::make_shared<engine::TerrainData>();
    terrainData->name = "TerrainData";
    terrainData->setHeightmapResolution(manager->heightmapResolution);
    manager->heightmapResolution = terrainData->heightmapResolution() - 1;
    terrainData->setDetailResolution(TerrainPool::DETAIL_RESOLUTION, TerrainPool::DETAIL_RESOLUTION_PER_PATCH);
    const float P = manager->PatchSize;
    terrainData->setSize(engine::Vector3(P, TerrainManager::terrainMaxHeight, P));

    terrainData->setTerrainLayers(TerrainManager::onlyGrassSplats);
    // The terrain first: the collider takes its data as it wakes, so it never enters the world empty.
    auto* terrain = object->addComponent<engine::Terrain>();
    _terrain2 = terrain;
    terrain->materialTemplate = terrainMaterial();
    terrain->basemapDistance = manager->basemapDistance;
    terrain->heightmapPixelError = manager->heightmapPixelError;
    terrain->terrainData = terrainData;
    object->addComponent<engine::TerrainCollider>()->setTerrainData(terrainData);
    terrain->setNeighbors(nullptr, nullptr, nullptr, nullptr);
}

std::shared_ptr<TerrainPoolObject> TerrainPool::AllocTerrain()
{
    // Entries whose object went with a scene are of no use any more.
    std::erase_if(objs, [](const std::shared_ptr<TerrainPoolObject>& o) { return o->childTerrainObject == nullptr; });
    for (const std::shared_ptr<TerrainPoolObject>& o : objs) {
        if (o->isFree) {
            engine::Log::info("TerrainPool: reusing existing patch!");
            return o;
        }
    }
    engine::Log::info("TerrainPool: creating NEW patch!");
    auto created = std::make_shared<TerrainPoolObject>();
    created->prepareTerrainData();
    if (created->childTerrainObject == nullptr) {
        return nullptr;
    }
    objs.push_back(created);
    return created;
}

void TerrainPool::MarkAllPoolPatchesAsFree()
{
    for (const std::shared_ptr<TerrainPoolObject>& o : objs) {
        if (engine::GameObject* object = o->childTerrainObject.get()) {
            object->setActive(false);
            object->transform().setPosition(engine::Vector3(0.0f, PARK_HEIGHT, 0.0f));
        }
        o->isFree = true;
    }
}

void TerrainPool::RemoveAll()
{
    for (const std::shared_ptr<TerrainPoolObject>& o : objs) {
        engine::Object::destroy(o->childTerrainObject.get());
    }
    objs.clear();
}
