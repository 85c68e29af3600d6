// A polyline drawn as a strip of the given width through its points.
#pragma once

#include "engine/render/Renderer.h"

#include <vector>

namespace engine {

class LineRenderer : public Renderer {
public:
    /// Points in world space when useWorldSpace, else in the object's space.
    bool useWorldSpace = true;
    bool loop = false;
    float startWidth = 1.0f; ///< [Units: m]
    float endWidth = 1.0f;   ///< [Units: m]
    float widthMultiplier = 1.0f;
    Color startColor{1.0f, 1.0f, 1.0f, 1.0f};
    Color endColor{1.0f, 1.0f, 1.0f, 1.0f};

    int positionCount() const { return static_cast<int>(points.size()); }
    /// Grows with points at the origin or drops the last ones. [Limit: >= 0; negative gives 0]
    void setPositionCount(int count);
    /// Point i; the origin (and an error) for an index out of range.
    Vector3 getPosition(int index) const;
    /// Ignored (error) for an index out of range.
    void setPosition(int index, const Vector3& position);
    void setPositions(std::vector<Vector3> positions) { points = std::move(positions); }
    const std::vector<Vector3>& getPositions() const { return points; }
    /// Width at `t` along the line (0 start, 1 end), linear. [Units: m]
    float widthAt(float t) const;

    /// Box of the points (in the object's space; world points are brought into it), grown by
    /// half the widest width.
    Bounds localBounds() const override;

private:
    std::vector<Vector3> points;
};

} // namespace engine
