// Shows the Polyline on the same object as brushes once, when the object starts: one collidable
// "DebugBrush" object per brush of Polyline::convertToBrushes, in world space.
#pragma once

#include "engine/core/Component.h"

class ConvertPolyLineToBrushOnStart : public engine::Component {
public:
    static constexpr const char* BRUSH_OBJECT_NAME = "DebugBrush";
    static constexpr float DEFAULT_POS_HEIGHT = 3.0f;

    /// Reach of the brushes along the axis across the path. [Units: world units]
    float posHeight = DEFAULT_POS_HEIGHT;
    float negHeight = 0.0f;

    ConvertPolyLineToBrushOnStart() = default;
    ConvertPolyLineToBrushOnStart(const ConvertPolyLineToBrushOnStart& other) = default;
    ~ConvertPolyLineToBrushOnStart() override;

    /// Nothing without a Polyline on this object.
    void Start() override;
};
