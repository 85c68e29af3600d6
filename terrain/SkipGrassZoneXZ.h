// An outline on the ground inside which no grass grows (the polyline of the same object).
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class Polyline;

class SkipGrassZoneXZ : public engine::Component {
public:
    engine::Ref<Polyline> pl;

    void cachePolylineRef();
    /// False without a polyline, else the polyline's even-odd test of (x, z).
    bool isInsideXZ(float x, float z) const;
};
