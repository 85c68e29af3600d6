// Developer scene showing the double pyramid brush.
#pragma once

#include "engine/core/Component.h"
#include "geometry/kernel/Brush.h"

class Test_BrushPyramid : public engine::Component {
public:
    MaterialRef mat;

    Test_BrushPyramid() = default;
    Test_BrushPyramid(const Test_BrushPyramid& other) = default;
    ~Test_BrushPyramid() override;

    /// The pyramid of the box (-1, -1, -1)-(1, 4, 1), shown with mat.
    void Start() override;
};
