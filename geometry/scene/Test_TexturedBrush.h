// Developer scene for face materials and texture coordinates: a thin wall brush with its wall
// faces in testMat and the rest in testMat2.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "geometry/kernel/Brush.h"

class Test_TexturedBrush : public engine::Component {
public:
    engine::Ref<engine::GameObject> display;
    BrushPtr brush;
    MaterialRef testMat;
    MaterialRef testMat2;

    Test_TexturedBrush() = default;
    Test_TexturedBrush(const Test_TexturedBrush& other) = default;
    ~Test_TexturedBrush() override;

    void Start() override;
    /// Destroys the display; brush = a 0.2 by 2 by 5 box, materials by facing; a new display.
    void resetScene();
};
