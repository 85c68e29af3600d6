// Marks a scene object made from a brush, keeping the brush it was made from for inspection.
#pragma once

#include "engine/core/Component.h"
#include "geometry/kernel/Brush.h"

class DebugBrushInfo : public engine::Component {
public:
    BrushPtr brush; ///< [opt] the brush the object shows

    DebugBrushInfo() = default;
    DebugBrushInfo(const DebugBrushInfo& other) = default;
    ~DebugBrushInfo() override;
};
