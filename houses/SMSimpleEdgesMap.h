// The edge map of a modelled building's mesh, in single precision in the mesh's local space with +Z
// up: welded vertices, edges stored once, and the triangles that use them. addMesh keeps the
// up-facing floor triangles that touch the foot of a wall, moves door sills into mapDoors and
// drops every edge shared by two triangles, so the remaining edges are the outlines of the floor
// areas; getPolysWithMats walks them into one polygon and floor material per area.
//
// The map owns its vertices, edges and polygons; the pointers between them are not owned.
#pragma once

#include "engine/math/Bounds.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {
class GameObject;
class Material;
class Mesh;
class MeshRenderer;
class Transform;
} // namespace engine

struct SMEdge;
struct SMPoly;
using SMMaterialRef = std::shared_ptr<engine::Material>;

struct SMVertex {
    std::int32_t index = 0;      ///< list position when registered; renumbered by removeNotReferencedVertices
    std::int32_t floodCount = 0; ///< walk stamp
    engine::Vector3 point;
    std::vector<SMEdge*> edges;           ///< in the order connected [not owned]
    std::vector<SMPoly*> polys;           ///< never filled [not owned]
    std::vector<SMMaterialRef> materials; ///< distinct materials of the polygons using it
    bool haSMEdgePointingUp = false;
    std::uint64_t seq = 0; ///< registration order; survives removals, so it orders like the list

    bool isConnectedTo(const SMVertex* vb) const { return findConnectedTo(vb) != nullptr; }
    SMEdge* findConnectedTo(const SMVertex* vb) const;
    /// The first edge of the list that is not e; null when none.
    SMEdge* getOtherEdge(const SMEdge* e) const;
    void removeEdge(const SMEdge* ed);
    void determineIfHaSMEdgePointingUp(const engine::Vector3& upVec);
};

struct SMEdge {
    SMVertex* a = nullptr; ///< [not owned]
    SMVertex* b = nullptr; ///< [not owned]
    SMPoly* pA = nullptr;  ///< first polygon using it [not owned, opt]
    SMPoly* pB = nullptr;  ///< second [not owned, opt]

    bool hasTwoFaces() const { return pA != nullptr && pB != nullptr; }
    bool haSMVertex(const SMVertex* vb) const { return vb == a || vb == b; }
    SMVertex* getOtherVertex(const SMVertex* v) const;
    /// Detaches p: pB moves up into pA when p was pA.
    void onPolyRemoved(const SMPoly* p);
    engine::Vector3 sampleEdge(float fr) const;
    engine::Vector3 getDirection() const;
};

struct SMPoly {
    std::vector<SMVertex*> points; ///< [not owned]
    std::vector<SMEdge*> edges;    ///< edge i joins points[i] and points[i+1], the last closes [not owned]
    engine::Vector3 normal;
    bool bFloor = false;
    SMMaterialRef material; ///< [opt]

    bool hasUpEdge() const;
    /// The side the face shows for the engine's winding.
    void recalcNormal();
    std::vector<float> calcEdgeLens() const;
};

/// One room outline found by the walk.
struct PolyAndMat {
    static constexpr const char* NULL_MATERIAL_NAME = "NULL MATERIAL";
    std::vector<engine::Vector3> points;
    SMMaterialRef mat; ///< [opt]

    std::string getMatNameSafe() const;
};

class SMSimpleEdgesMap {
public:
    /// Points at most this far apart (squared) are one vertex. [Units: m², a distance of 0.01]
    static constexpr float WELD_DIST_SQ = 1e-4f;
    /// Faces and edges this close to the up vector count as up.
    static constexpr double UP_DOT = 0.99;
    /// Straight-through outline vertices: the two directions' dot is at most this.
    static constexpr float STRAIGHT_DOT = -0.99f;
    /// Door sills have one side near each length, within SILL_TOLERANCE. [Units: m]
    static constexpr std::array<float, 2> SILL_LENGTHS = {0.3f, 1.1f};
    static constexpr float SILL_TOLERANCE = 0.25f;
    static constexpr float JUNCTION_MIN_DIST_SQ = 1e-5f;
    static constexpr float JUNCTION_DOT = -0.999999f;
    static constexpr int DEFAULT_TRIES_PER_VERTEX = 20;
    static constexpr const char* DEBUG_MESH_NAME = "DebugMesh";

    std::int32_t floodCount = 0;
    std::vector<std::unique_ptr<SMVertex>> points;
    /// Vertices taken out of the map; floor polygons may still name them, so they live as long as it.
    std::vector<std::unique_ptr<SMVertex>> removedPoints;
    std::vector<std::unique_ptr<SMEdge>> edges;
    std::vector<std::unique_ptr<SMPoly>> polys;
    std::array<engine::Color, 11> colorTable;
    std::int32_t curCo = 0;
    std::unique_ptr<SMSimpleEdgesMap> mapDoors; ///< made by addMesh [opt]

    SMSimpleEdgesMap();
    SMSimpleEdgesMap(const SMSimpleEdgesMap&) = delete;
    SMSimpleEdgesMap& operator=(const SMSimpleEdgesMap&) = delete;
    ~SMSimpleEdgesMap();

    /// Nothing for null or an object without a mesh filter.
    void addMesh(const engine::MeshRenderer* m);
    /// Builds and filters the map; nothing for null. Submesh s takes mats[s] (null past the end).
    void addMesh(const engine::Mesh* m, const std::vector<SMMaterialRef>& mats);
    engine::GameObject* generateMeshObject(engine::Transform* p, const std::string& goName) const;
    void removeNotReferencedVertices();
    void removeNotNeededVertices();
    void savePolyMaterialsToVertices();
    std::vector<PolyAndMat> getPolysWithMats();
    std::vector<std::vector<engine::Vector3>> getPolys();
    std::optional<std::vector<engine::Vector3>> getPoly(int startVertex);
    void debugDrawUpEdges(float d, const engine::Color& col, float time, const engine::Transform* t);
    void debugDrawUpLines(float d, const engine::Color& col, float time, const engine::Transform* t) const;

    /// The first vertex (list order) within WELD_DIST_SQ of p, else a new one appended.
    SMVertex* registerVertex(const engine::Vector3& p);
    SMEdge* connectVertices(SMVertex* va, SMVertex* vb);
    void addEdge(const engine::Vector3& a, const engine::Vector3& b);
    static bool areConnected(const SMVertex* va, const SMVertex* vb) { return va->isConnectedTo(vb); }
    static SMEdge* findConnected(const SMVertex* va, const SMVertex* vb) { return va->findConnectedTo(vb); }
    /// Corners that weld into fewer than three vertices make no polygon.
    void addTriangle(const engine::Vector3& a, const engine::Vector3& b, const engine::Vector3& c,
                     const SMMaterialRef& m);
    SMPoly* finishAndAddPoly(std::unique_ptr<SMPoly> p);
    void addPolyFromOther(const SMPoly& p);
    void removePoly(int idx);
    void removeEdge(const SMEdge* ed);
    void removeEdge(int i);
    /// Other vertices keep their index.
    void removeVertex(int vi);
    void removePointsFartherFromThan(const engine::Vector3& p, float dist);
    bool removeNextJunction();
    int removeTJunctions(int maxTries);
    /// Cycles the colour table; the first call gives blue.
    engine::Color getNextColor();
    /// One outline walk; none when it does not close.
    std::optional<std::vector<SMVertex*>> getPolyVerts(int startVertex);
    std::optional<PolyAndMat> getPolyAndMatInternal(int startVertex);

private:
    using CellKey = std::int64_t;
    /// Weld lookup: vertices by cell of the weld distance, so a point needs only the 27 cells round it.
    std::unordered_map<CellKey, std::vector<SMVertex*>> weldCells;
    std::uint64_t nextSeq = 0;

    static std::array<std::int32_t, 3> cellOf(const engine::Vector3& p);
    static CellKey keyOf(std::int32_t x, std::int32_t y, std::int32_t z);
    void forgetVertex(const SMVertex* v);
    void filterAfterLoad();
    std::optional<std::vector<engine::Vector3>> getPolyInternal(int startVertex);
};

/// Segment against axis-aligned rectangle in the plane (Cohen-Sutherland out codes); the border
/// counts as inside.
class SegmentVSBounds2D {
public:
    static constexpr int INSIDE = 0;
    static constexpr int LEFT = 1;
    static constexpr int RIGHT = 2;
    static constexpr int BOTTOM = 4;
    static constexpr int TOP = 8;

    static int ComputeOutCode(float x, float y, float minX, float minY, float maxX, float maxY);
    /// Some point of the segment lies in the closed rectangle.
    static bool CheckFor2DBoundsVsLineCollision(float x0, float y0, float x1, float y1, float minX, float minY,
                                                float maxX, float maxY);
    static bool checkFor2DCollisionBoundsVsLineXZ(const engine::Bounds& bb, const engine::Vector3& a,
                                                  const engine::Vector3& b);
    /// Some edge of the closed polygon touches the box in XZ.
    static bool checkFor2DCollisionBoundsVsLineLoopXZ(const engine::Bounds& bb,
                                                      const std::vector<engine::Vector3>& poly);
};
