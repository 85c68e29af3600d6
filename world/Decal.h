// A decal is a small mesh laid over the geometry inside an oriented box: every triangle the box
// touches that faces the box is clipped against the box's six faces, the pieces are merged into one
// mesh in the decal's own space, UVs are projected straight through the box, and the mesh is pushed
// a hair off the surface. The box is the unit cube of the decal's object (its position, rotation and
// scale); its forward axis points into the surface.
//
// To make one: create an object, place and orient it (forward into the surface, scale = box size),
// add a Decal, set decalMaterial (and tiling, offset, ...), then RecalcInteractions() and
// CalculateDecal(). At most maxDecals decals exist once started: the oldest one's object goes when
// one more starts.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Math.h"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace engine {
class GameObject;
class Material;
class Mesh;
class Terrain;
} // namespace engine

/// Where a decal takes an object's triangles from.
enum class DecalMode : std::int32_t {
    MESH_COLLIDER = 0, ///< the collision mesh when it has one, else the render mesh
    MESH_FILTER = 1,   ///< always the render mesh
};

/// A convex polygon the clipper works on: a triangle clipped by six planes keeps at most 9 corners.
struct DecalPolygon {
    static constexpr int MAX_VERTICES = 9;

    std::int32_t verticeCount = 0;
    std::array<engine::Vector3, MAX_VERTICES> vertice{};
    std::array<engine::Vector3, MAX_VERTICES> normal{};
    std::array<engine::Vector4, MAX_VERTICES> tangent{};

    /// A triangle polygon of three corners with their normals and tangents.
    static DecalPolygon triangle(const std::array<engine::Vector3, 3>& p, const std::array<engine::Vector3, 3>& n,
                                 const std::array<engine::Vector4, 3>& t);
    /// Appends a corner; refused (false) once MAX_VERTICES are in use.
    bool addCorner(const engine::Vector3& p, const engine::Vector3& n, const engine::Vector4& t);

    /// The part of `polygon` on the side of `plane` (normal xyz, offset w) where
    /// dot(normal, p) + w >= 0: none when every corner is outside, the polygon unchanged when none is.
    /// A corner made where an edge crosses the plane takes the normal and tangent interpolated at the
    /// same fraction of the edge as its position, normalised (a zero result stays zero).
    static std::optional<DecalPolygon> ClipPolygonAgainstPlane(const DecalPolygon& polygon,
                                                               const engine::Vector4& plane);
};

/// One piece waiting to be merged: a mesh in its object's space and the matrix into the decal's space.
struct DecalInstance {
    std::shared_ptr<engine::Mesh> mesh;
    int subMeshIndex = 0;
    engine::Matrix4x4 transform = engine::Matrix4x4::identity();
};

class Decal : public engine::Component {
public:
    /// Half the diagonal of the unit box: the search box encloses the decal at any rotation.
    static constexpr float BOUNDS_SCALE = 1.414214f;
    /// Merged vertices closer than this move together when the mesh is pushed. [Units: m, decal space]
    static constexpr float PUSH_WELD_DISTANCE = 0.001f;
    /// Default lift of the mesh off the surface. [Units: m, decal space]
    static constexpr float DEFAULT_PUSH_DISTANCE = 0.009f;
    /// Layers searched for surfaces (0 .. 7).
    static constexpr int AFFECTED_LAYER_MASK = 255;
    /// The water layer never takes decals.
    static constexpr int WATER_LAYER = 4;
    /// Decals are capped only once at least this many are listed.
    static constexpr int MIN_DECALS_FOR_CAP = 3;
    /// Name of the merged mesh.
    static constexpr const char* MESH_NAME = "DecalMesh";

    /// Most decals alive at once; the oldest goes when one more starts.
    static inline std::int32_t maxDecals = 100;
    /// Every started decal, oldest first.
    static inline std::vector<engine::Ref<Decal>> decals;

    /// [opt] When set, only the submesh drawn with this material is projected onto.
    std::shared_ptr<engine::Material> applyOnlyOnThisMaterial;
    /// A non-empty white list admits only its objects; the ignore list excludes its objects.
    std::vector<engine::Ref<engine::GameObject>> whiteList;
    std::vector<engine::Ref<engine::GameObject>> ignoreList;
    /// The result of the last overlap search (RecalcInteractions).
    std::vector<engine::Ref<engine::GameObject>> affectedObjects;
    /// Surfaces facing away from the box by more than this are skipped. [Units: degrees, 0..180]
    float maxAngle = 90.0f;
    /// When set, HasChanged reports a change even when nothing changed.
    bool updateDecal = false;
    /// cos(maxAngle), set by CalculateDecal.
    float angleCosine = 0.0f;
    /// World box around the decal at any rotation, set by CalculateBounds.
    engine::Bounds bounds;

    // The values seen by the last change check.
    float previousUVAngle = 0.0f;
    engine::Vector3 previousPosition;
    std::shared_ptr<engine::Material> previousMaterial;
    engine::Quaternion previousRotation = engine::Quaternion::identity();
    engine::Vector3 previousScale;
    float previousMaxAngle = 0.0f;
    float previousPushDistance = DEFAULT_PUSH_DISTANCE;
    engine::Vector2 previousTiling;
    engine::Vector2 previousOffset;

    /// UV = offset + tiling × (box position turned by uvAngle + 0.5). [Units: degrees, 0..360]
    engine::Vector2 tiling{1.0f, 1.0f};
    engine::Vector2 offset{0.0f, 0.0f};
    float uvAngle = 0.0f;
    /// cos and sin of uvAngle, set by CalculateDecal.
    float uCos = 1.0f;
    float vSin = 0.0f;

    /// [opt] The material of the decal mesh.
    std::shared_ptr<engine::Material> decalMaterial;
    DecalMode decalMode = DecalMode::MESH_COLLIDER;

    /// Working lists of the object being processed.
    std::vector<DecalPolygon> startPolygons;
    std::vector<DecalPolygon> clippedPolygons;

    /// The box's faces in the space of the object being processed: normal xyz, offset w, kept
    /// where dot(normal, p) + w >= 0.
    engine::Vector4 bottomPlane;
    engine::Vector4 topPlane;
    engine::Vector4 leftPlane;
    engine::Vector4 rightPlane;
    engine::Vector4 frontPlane;
    engine::Vector4 backPlane;
    /// The box's forward, centre, right, up and size in that object's space.
    engine::Vector3 decalNormal;
    engine::Vector3 decalCenter;
    engine::Vector3 decalTangent;
    engine::Vector3 decalBinormal;
    engine::Vector3 decalSize;

    /// Lift of the merged mesh along its averaged normals; 0 leaves it as merged. [Units: m]
    float pushDistance = DEFAULT_PUSH_DISTANCE;
    /// Pieces waiting to be merged.
    std::vector<DecalInstance> instancesList;

    /// Recomputes bounds and affectedObjects: colliders on layers 0..7 overlapping the bounds,
    /// filtered by the lists; never the water layer or a pick-up.
    void RecalcInteractions();
    /// Rebuilds the decal mesh from affectedObjects, then re-parents the decal under the last object
    /// it was built on (that object's parent when its name holds "lod0"). No piece: no mesh,
    /// holder or renderer.
    void CalculateDecal();
    /// RecalcInteractions, then CalculateDecal.
    void FullDecalUpdate();
    /// True when placement, material, tiling, offset, maxAngle, uvAngle or pushDistance changed since
    /// the last call (or updateDecal is set); remembers the current values.
    bool HasChanged();

    void CalculateBounds();
    /// Clips the triangles of one object (collision mesh, render mesh or terrain) to the box and
    /// queues the piece in instancesList. Objects without a source, or whose mesh name holds
    /// "combined", are skipped.
    void CalculateObjectDecal(engine::GameObject& obj);
    /// Clips startPolygons into clippedPolygons; returns the number of corners kept.
    int ClipMesh();
    /// The mesh of clippedPolygons with box UVs, in the processed object's space; null when fewer
    /// than 3 corners survived.
    std::shared_ptr<engine::Mesh> CreateMesh(int totalVertices) const;
    /// Removes the decal mesh, its holder and its renderer at once.
    void ClearDecals();

    void Start() override;
    void OnDestroy() override;

private:
    void setBoxPlanes();
    void addMeshPolygons(const engine::GameObject& obj, const engine::Mesh& mesh);
    void addTerrainPolygons(const engine::Terrain& terrain);
    std::shared_ptr<engine::Mesh> mergeInstances() const;
    void applyPush(engine::Mesh& mesh) const;
};
