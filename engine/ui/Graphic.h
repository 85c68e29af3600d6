// Something a canvas draws: a rectangle with a colour that can be a raycast target.
#pragma once

#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"

#include <string>

namespace engine {

class Canvas;
class RectTransform;

class Graphic : public Component {
public:
    Color color{1.0f, 1.0f, 1.0f, 1.0f};
    /// false: pointers pass through this graphic to whatever lies below.
    bool raycastTarget = true;

    void Awake() override;

    /// The nearest canvas on this object or above, or null when the graphic is outside any.
    Canvas* canvas() const;
    RectTransform* rectTransform() const;

    /// Whether the pointer at `screenPoint` hits this graphic: active, enabled, a raycast target,
    /// inside its rectangle, and no canvas group above turns raycasts off. [Units: pixels]
    bool raycast(const Vector2& screenPoint, float* distance = nullptr) const;

    /// What a person would read on it, for the canvas dump; empty for plain images.
    virtual std::string describe() const { return {}; }
};

} // namespace engine
