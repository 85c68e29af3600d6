/*
 * Forwards the point test to the Polyline on its own object, so cachePolylineRef must have found
 * one before isInsideXZ can answer true.
 */
#include "terrain/SkipGrassZoneXZ.h"

#include "engine/core/GameObject.h"
#include "engine/reflect/Reflect.h"
#include "geometry/scene/Polyline.h"

namespace {

const auto skipGrassZoneType = engine::reflectComponent<SkipGrassZoneXZ>("SkipGrassZoneXZ");

} // namespace

void SkipGrassZoneXZ::cachePolylineRef()
{
    pl = gameObject().getComponent<Polyline>();
}

bool SkipGrassZoneXZ::isInsideXZ(float x, float z) const
{
    const Polyline* p = pl.get();
    return p != nullptr && p->isInsideXZ(x, z);
}
