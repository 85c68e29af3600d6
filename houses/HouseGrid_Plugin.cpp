/*
 * Registers the plugin component with reflection under its name during static initialisation, and
 * gives each build hook a body that does nothing, so a derived plugin overrides only the hooks it
 * needs.
 */
#include "houses/HouseGrid_Plugin.h"

#include "engine/reflect/Reflect.h"

namespace {

const auto pluginType = engine::reflectComponent<HouseGrid_Plugin>("HouseGrid_Plugin");

} // namespace

HouseGrid_Plugin::~HouseGrid_Plugin() = default;

void HouseGrid_Plugin::onDoorCreated(HouseGrid& hg, engine::GameObject& go, Door& d)
{
    (void)hg;
    (void)go;
    (void)d;
}

void HouseGrid_Plugin::onGlassBrushCreated(HouseGrid& hg, engine::GameObject& go, const BrushPtr& br)
{
    (void)hg;
    (void)go;
    (void)br;
}

void HouseGrid_Plugin::onFurnitureAdded(HouseGrid& hg, engine::GameObject& inst)
{
    (void)hg;
    (void)inst;
}

void HouseGrid_Plugin::onHouseReady(HouseGrid& hg)
{
    (void)hg;
}
