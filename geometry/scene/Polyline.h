// A polyline placed in a scene: PolylineShape's points in this object's local space, with the world
// queries (inside tests, random points, sampling), the editing actions that touch the transform or
// the scene, and the conversion into CSG brushes. Nothing happens when it starts or each frame.
#pragma once

#include "engine/core/Component.h"
#include "engine/math/Math.h"
#include "geometry/kernel/Brush.h"
#include "geometry/kernel/PolylineShape.h"

#include <string>
#include <vector>

class Polyline : public engine::Component, public PolylineShape {
public:
    /// getRandomLocalPointInsideXZ gives up after this many draws outside the outline.
    static constexpr int RANDOM_POINT_TRIES = 50;
    /// SetupBoxColliders: size of each edge collider across and up the wall. [Units: world units]
    static constexpr float EDGE_COLLIDER_WIDTH = 1.0f;
    static constexpr float EDGE_COLLIDER_HEIGHT = 1000.0f;
    static constexpr const char* EDGE_NAME_PREFIX = "Edge";
    static constexpr engine::Color GIZMO_COLOR = engine::Color::grey();

    // Inspector switches beside the editing actions of the same meaning; nothing reads them.
    bool setAllYToZero = false;
    bool RemoveLastPoint = false;
    bool RemoveFirstPoint = false;
    bool bAddToStart = false;
    bool bAddToEnd = false;
    bool bSetupBoxColliders = false;
    bool applyTransforms = false;
    bool bReverse = false;

    Polyline() = default;
    Polyline(const Polyline& other) = default;
    ~Polyline() override;

    // The static snapping helpers stay visible beside the member snapToGrid below.
    using PolylineShape::snapToGrid;

    // --- area queries (XZ plane) -------------------------------------------------------------------
    /// The world point (x, 0, z) taken to local space, then localContainsPointXZ.
    bool isInsideXZ(float x, float z) const;
    /// The world point v (all three coordinates) taken to local space, then localContainsPointXZ.
    bool isInsideXZ(const engine::Vector3& v) const;
    /// A uniform draw (y = 0) in the local bounds accepted by localContainsPointXZ, at most
    /// RANDOM_POINT_TRIES draws; then calcLocalCenter (which keeps the mean y).
    /// [Limit: nodes non-empty, else a logged error and zero]
    engine::Vector3 getRandomLocalPointInsideXZ() const;
    engine::Vector3 getRandomWorldPointInsideXZ() const;
    /// Largest horizontal distance from a world point to p; 0 without points.
    float findMaxVertexDistXZTo(const engine::Vector3& p) const;

    // --- points in world space -----------------------------------------------------------------------
    /// [Limit: isValidIndex(curIndex), else a logged error and zero]
    engine::Vector3 getWorldPoint(int curIndex) const;
    engine::Vector3 getStartWorld() const;
    engine::Vector3 getEndWorld() const;
    float getDistanceToStartWorld(const engine::Vector3& position) const;
    float getDistanceToEndWorld(const engine::Vector3& position) const;
    Points getWorldNodes() const;
    engine::Vector3 calcWorldCenter() const;
    engine::Vector3 getWorldCenter() const { return calcWorldCenter(); }
    /// The box over the world positions of the points; the zero box without points.
    engine::Bounds getWorldBounds() const;
    /// The local box placed by the transform: centre as a point, extents as the sums of the
    /// absolute transformed half-axes.
    engine::Bounds calcWorldBounds() const;

    // --- shapes ------------------------------------------------------------------------------------
    /// A new object goName under this object's parent with this world position and rotation and
    /// this local scale, holding a Polyline of generateInnerLine(ofs) and this bCloseLoop.
    Polyline* generateInnerLineGameObject(float ofs, const std::string& goName) const;
    /// World points along the open path, each segment cut into ceil(length / step) equal parts,
    /// ending at the last point. [Limit: step > 0 and finite, else a logged error and empty]
    Points sampleLine(float step) const;
    std::vector<Points> toConvexPolysWorldSpace() const;
    /// One brush of the world outline when isConvex, else one per convex piece (local, moved to
    /// world); materials from this object's BrushMaterials. Heights along the axis across the path.
    BrushList convertToBrushes(float posHeight, float negHeight) const;

    // --- editing actions that touch the transform or the scene ----------------------------------------
    /// Points to world positions, then the transform reset to identity (local scale one).
    void OnApplyTransforms();
    /// Children replaced by one "Edge<n>" box collider per segment of the open path.
    /// [Limit: >= MIN_NODES_TO_EDIT points, else logged, unchanged]
    void SetupBoxColliders();
    /// Snaps the world position, then every local point. [Limit: as the static snapToGrid]
    void snapToGrid(float v);
    void repaintEditorWindow() {}
    /// Grey overlay lines between consecutive points, closed when bCloseLoop.
    void drawGizmos() const;
};
