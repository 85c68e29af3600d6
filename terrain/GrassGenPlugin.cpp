/*
 * Answers whether grass may stand at a point, through a static check that asks the current plugin
 * and allows the point when there is none.
 */
#include "terrain/GrassGenPlugin.h"

#include "engine/reflect/Reflect.h"
#include "terrain/WaterManager.h"

namespace {

const auto grassGenPluginType = engine::reflectComponent<GrassGenPlugin>("GrassGenPlugin");
const auto grassGenPluginSurvivalType =
    engine::reflectComponent<GrassGenPlugin_Survival>("GrassGenPlugin_Survival").base<GrassGenPlugin>();

} // namespace

void GrassGenPlugin::OnDestroy()
{
    // A plugin that woke later may have taken the slot; destroying the older one must not empty
    // it.
    if (Singleton.get() == this) {
        Singleton = {};
    }
}

bool GrassGenPlugin::canPlaceGrass(const engine::Vector3& p) const
{
    (void)p;
    return true;
}

bool GrassGenPlugin::canPlaceGrassSafe(const engine::Vector3& p)
{
    const GrassGenPlugin* plugin = Singleton.get();
    return plugin == nullptr || plugin->canPlaceGrass(p);
}

bool GrassGenPlugin_Survival::canPlaceGrass(const engine::Vector3& p) const
{
    return p.y >= WaterManager::getWaterLevel();
}
