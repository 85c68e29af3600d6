#include "houses/SurvivalHouseGenPlugin.h"

#include "engine/core/GameObject.h"
#include "engine/reflect/Reflect.h"
#include "houses/HouseGrid_InlineModel.h"
#include "items/StorageInventory.h"
#include "world/DestroyableBase.h"
#include "world/FurnitureObject.h"
#include "world/UncombinedMeshRef.h"

namespace {

const auto survivalPluginType = engine::reflectComponent<SurvivalHouseGenPlugin>("SurvivalHouseGenPlugin");
const auto uncombinedMeshRefType = engine::reflectComponent<UncombinedMeshRef>("UncombinedMeshRef");

void makeBreakable(engine::GameObject& go, PhysicsMatter mat, int health)
{
    if (go.getComponent<HouseGrid_InlineModel>() == nullptr) {
        go.addComponent<HouseGrid_InlineModel>();
    }
    auto* part = go.getComponent<DestroyableBase>();
    if (part == nullptr) {
        part = go.addComponent<DestroyableBase>();
    }
    part->mat = mat;
    part->setStartHealth(health);
}

} // namespace

SurvivalHouseGenPlugin::~SurvivalHouseGenPlugin() = default;

void SurvivalHouseGenPlugin::onDoorCreated(HouseGrid& hg, engine::GameObject& go, Door& d)
{
    (void)hg;
    (void)d;
    makeBreakable(go, PhysicsMatter::Wood, DOOR_HEALTH);
}

void SurvivalHouseGenPlugin::onGlassBrushCreated(HouseGrid& hg, engine::GameObject& go, const BrushPtr& br)
{
    (void)hg;
    (void)br;
    makeBreakable(go, PhysicsMatter::Glass, GLASS_HEALTH);
}

void SurvivalGameFurnitureGenPostProcess::saveFurnitureGameObjectModel(engine::GameObject& go, CachedPrefabCode code)
{
    auto* furniture = go.getComponent<FurnitureObject>();
    if (furniture == nullptr) {
        furniture = go.addComponent<FurnitureObject>();
    }
    furniture->renderModel = code;
    furniture->si = go.getComponent<StorageInventory>();
    furniture->linkToAddons();
}
