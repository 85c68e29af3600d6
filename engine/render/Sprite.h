// A sprite is a rectangle of a texture with a pivot and a scale from pixels to world units.
#pragma once

#include "engine/math/Math.h"

#include <memory>
#include <string>

namespace engine {

class Texture2D;

class Sprite {
public:
    static constexpr float DEFAULT_PIXELS_PER_UNIT = 100.0f;

    /// A sprite over `rect` of `texture` (pixels, bottom-left origin). Null (and one error) when the
    /// texture is missing, the rect is empty or leaves the texture, or pixelsPerUnit is not > 0.
    /// `pivot` is normalised within the rect (0.5, 0.5 = centre).
    static std::shared_ptr<Sprite> create(std::shared_ptr<Texture2D> texture, const Rect& rect, const Vector2& pivot,
                                          float pixelsPerUnit = DEFAULT_PIXELS_PER_UNIT);

    std::string name;

    const std::shared_ptr<Texture2D>& texture() const { return sourceTexture; }
    const Rect& rect() const { return area; }
    /// Pivot in pixels from the rect's bottom-left corner.
    Vector2 pivot() const { return Vector2{normalizedPivot.x * area.width, normalizedPivot.y * area.height}; }
    float pixelsPerUnit() const { return unitScale; }
    /// Size in world units: rect size / pixelsPerUnit.
    Vector2 worldSize() const { return Vector2{area.width / unitScale, area.height / unitScale}; }

private:
    std::shared_ptr<Texture2D> sourceTexture;
    Rect area;
    Vector2 normalizedPivot{0.5f, 0.5f};
    float unitScale = DEFAULT_PIXELS_PER_UNIT;
};

} // namespace engine
