// The mesh builder with shapes and scene objects on top: a caller makes one library per object,
// adds geometry through the MeshData operations and the shapes below, and turns the builder into
// a scene object with GenerateObject or, after converting it, one of the createGameObjectFor...
// makers. A second builder, colData, collects the quads of invisible walls.
//
// Vectors are float unless a kernel type (dVec3, dPlane) is named. The makers report a builder
// that fails validateAll by log lines and a null object; they never throw.
#pragma once

#include "engine/math/Math.h"
#include "geometry/kernel/dVec3.h"
#include "procmesh/MeshData.h"

#include <array>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace engine {
class GameObject;
class Material;
class Mesh;
class Texture;
} // namespace engine

class ProceduralGeneratorLibrary : public MeshData {
public:
    using MaterialRef = std::shared_ptr<engine::Material>;
    using Matrix3 = std::array<std::array<float, 3>, 3>; ///< [row][column]

    /// Resource of the colour form of GenerateObject.
    static constexpr const char* RED_MATERIAL_NAME = "Materials/RedMaterial";
    /// calcPlaneTexCoords writes nothing when a point lies further in front of the plane.
    /// [Units: world units]
    static constexpr double PLANAR_TOLERANCE = 0.1;
    /// getProjected: the inverse squared length used for a zero normal.
    static constexpr float ZERO_NORMAL_INVERSE = 1e20f;
    /// Layer of the invisible walls.
    static constexpr int INVISIBLE_WALLS_LAYER = 9;
    static constexpr const char* WALLS_MESH_NAME = "BandsMesh";
    static constexpr const char* WALLS_OBJECT_NAME = "BandsObject";
    /// Walls reach this far above and below a marked segment. [Units: world units]
    static constexpr float WALL_HALF_HEIGHT = 10.0f;
    /// Debug lines of marks are drawn this far above the segment. [Units: world units]
    static constexpr float WALL_DEBUG_LINE_LIFT = 2.0f;
    /// How long the debug line of a mark stays. [Units: s]
    static constexpr float WALL_DEBUG_LINE_SECONDS = 120.0f;
    /// U of the edge walls grows by this per unit of outline length.
    static constexpr float EDGE_U_PER_UNIT = 0.15f;

    std::vector<engine::Color> randomColors;      ///< set only by setRandomColorsTable
    std::shared_ptr<engine::Texture> mainTexture; ///< set only by setTexture; not read here
    MaterialRef mainMaterial;                     ///< set only by setMaterial; not read here
    MeshData colData;                             ///< collision-only geometry (invisible walls)
    /// Corner signs of a square tube.
    std::array<std::array<float, 2>, 4> fourQuad_signs{{{1, 1}, {-1, 1}, {-1, -1}, {1, -1}}};

    ProceduralGeneratorLibrary() = default;

    // --- validation ---------------------------------------------------------------------------------
    /// True when some coordinate of some point is NaN (infinities pass).
    bool validateVerticesData() const;
    /// True when the number of ids is not a multiple of 3.
    bool validateIndicesData() const;
    /// The two tests above, then "no points" and "no indices"; one log line per failing test.
    /// True means invalid.
    bool validateAll() const;

    // --- objects from the builder (validated first; null and the builder untouched on failure) --
    /// objName with a filter holding the converted mesh (meshName), a renderer with material obj
    /// and, when bWantscollision, a mesh collider on the filter's mesh.
    engine::GameObject* GenerateObject(const std::string& objName, const std::string& meshName, const MaterialRef& obj,
                                       bool bWantscollision);
    /// Object and mesh named name; one material per submesh.
    engine::GameObject* GenerateObject(const std::string& name, const std::vector<MaterialRef>& obj,
                                       bool bWantscollision);
    /// As the first form with the material RED_MATERIAL_NAME; c is not used.
    engine::GameObject* GenerateObject(const std::string& objName, const std::string& meshName, const engine::Color& c,
                                       bool bWantscollision);

    // --- objects for a converted mesh (the builder is not touched) ----------------------------------
    /// name on layer: filter, collider, renderer with its own material: a 1 x 1 texture of c and c.
    static engine::GameObject* createGameObjectForMeshAndColor(std::shared_ptr<engine::Mesh> m, const std::string& name,
                                                               const engine::Color& c, int layer);
    /// The same with its own material showing t.
    static engine::GameObject* createGameObjectForMeshAndTexture(std::shared_ptr<engine::Mesh> m,
                                                                 const std::string& name,
                                                                 std::shared_ptr<engine::Texture> t, int layer);
    /// Static, casts no shadows, shared material t.
    static engine::GameObject* createGameObjectForMeshAndMaterial(std::shared_ptr<engine::Mesh> m,
                                                                  const std::string& name, const MaterialRef& t,
                                                                  int layer);
    /// Static, casts no shadows, one material per submesh.
    static engine::GameObject* createGameObjectForMeshAndMaterials(std::shared_ptr<engine::Mesh> m,
                                                                   const std::string& name,
                                                                   const std::vector<MaterialRef>& t, int layer);
    /// Filter and collider only: an invisible collider.
    static engine::GameObject* createGameObjectInvisibleForMesh(std::shared_ptr<engine::Mesh> m,
                                                                const std::string& name, int layer);

    void setMaterial(MaterialRef m) { mainMaterial = std::move(m); }
    void setTexture(std::shared_ptr<engine::Texture> tex) { mainTexture = std::move(tex); }
    void setRandomColorsTable(std::vector<engine::Color> rc) { randomColors = std::move(rc); }

    // --- vector helpers -----------------------------------------------------------------------------
    /// it - (it . normal * inv) * (normal * inv), inv = 1 / (normal . normal) or ZERO_NORMAL_INVERSE;
    /// the projection onto the plane through the origin for a unit normal.
    static engine::Vector3 getProjected(const engine::Vector3& it, const engine::Vector3& normal);
    /// A unit vector orthogonal to a: the axis of a's smallest component below 1 (x when none),
    /// projected and normalised (zero when that is too short).
    static engine::Vector3 getPerpendicular(const engine::Vector3& a);
    /// o = in1 x in2.
    static void MatrixMultiply(const Matrix3& in1, const Matrix3& in2, Matrix3& o);
    /// point rotated about dir through the origin, right-handed. [dir: unit length, else the result
    /// scales] [Units: degrees]
    static engine::Vector3 RotatePointAroundVector(const engine::Vector3& dir, const engine::Vector3& point,
                                                   float degrees);

    // --- shapes -------------------------------------------------------------------------------------
    /// Appends one point and its coordinate, no triangle; returns its index.
    int addVertex(const engine::Vector3& xyz, const engine::Vector2& uv);
    /// An open square tube of side thickness from a to b; sides face outward.
    void addFourQuadTube(const engine::Vector3& a, const engine::Vector3& b, float thickness);
    /// Planar coordinates (world units) for points firstVert .. stopVert - 1 from the first
    /// non-degenerate triple's plane; nothing when a point lies more than PLANAR_TOLERANCE in front
    /// of it. The scales are not used. A range outside the points: an error and nothing.
    void calcPlaneTexCoords(int firstVert, int stopVert, float scaleU, float scaleV);
    /// A prism of `corners` sides and `radius` from a to b; end caps (fans) when bEndCaps and
    /// corners > 2. [Limit: corners >= 1, else an error and nothing]
    void addBeamFromTo(const dVec3& a, const dVec3& b, int corners, float radius, bool bEndCaps);
    /// addQuad(a, b, c, d) with coordinates (0,1) (0,0) (1,0) (1,1).
    void addQuadUVMirrorY(const engine::Vector3& a, const engine::Vector3& b, const engine::Vector3& c,
                          const engine::Vector3& d);
    /// bSwap: addQuadUVMirrorY(d, c, b, a).
    void addQuadUVMirrorY(bool bSwap, const engine::Vector3& a, const engine::Vector3& b, const engine::Vector3& c,
                          const engine::Vector3& d);
    /// Moves every point of this builder (not colData) by p.
    void translate(const engine::Vector3& p);

    // --- test objects (layer 0, coloured) -----------------------------------------------------------
    /// "Pipe" / "PipeMesh": radius 1, 20 rings of 8 points.
    engine::GameObject* createGameObjectForPipeStraight(const engine::Vector3& f, const engine::Vector3& t,
                                                        const engine::Color& c);
    /// "Tunnel" / "TunnelMesh": radius 1 with a flat floor, 10 rings of 8 points.
    engine::GameObject* createGameObjectForTunnelStraight(const engine::Vector3& f, const engine::Vector3& t,
                                                          const engine::Color& c);
    /// "Tunnel" / "TunnelMesh": noisy and two-sided, 10 rings of 16 points.
    engine::GameObject* createGameObjectForTunnel2Straight(const engine::Vector3& f, const engine::Vector3& t,
                                                           const engine::Color& c);

    // --- polygon fills and texture-coordinate projections -------------------------------------------
    /// Fan fill (p0, pk, pk+1) of the outline at Z = z; bSwapTris reverses the winding.
    void addPolyZ(std::span<const engine::Vector2> poly, float z, bool bSwapTris);
    void addPolyListZ(const std::vector<std::vector<engine::Vector2>>& hulls, float z, bool bSwapTris);
    /// Fan fill of the outline's X and Z at Y = y.
    void addPolyY(std::span<const engine::Vector3> poly, float y, bool bSwapTris);
    /// One wall quad per outline edge (closing edge included) from minZ to maxZ; U runs
    /// EDGE_U_PER_UNIT per unit along the whole outline, V from 0 at minZ to 1 at maxZ.
    void addPolyZ_OnlyEdges(std::span<const engine::Vector2> poly, float minZ, float maxZ, bool bSwapTris);
    void addPolyListZ_OnlyEdges(const std::vector<std::vector<engine::Vector2>>& hulls, float minZ, float maxZ,
                                bool bSwapTris);
    /// The Z component of (A - B) x (C - B).
    static float CrossProductLength(float Ax, float Ay, float Bx, float By, float Cx, float Cy);
    /// Whether the outline, read in X and Z, never turns both ways (collinear turns count for
    /// neither). True for fewer than three points.
    static bool isPolyYConvex(std::span<const engine::Vector3> poly);
    /// Coordinates (X, Z) * tileSize for every point submesh sm uses. A submesh outside mats: an
    /// error and nothing changes.
    void calcSubmeshTexCoordsXZ(int sm, float tileSize);
    /// Coordinates (X, Y) * tileSize for every point submesh sm uses; sm checked as above.
    void calcSubmeshTexCoordsXY(int sm, float tileSize);
    /// Coordinates (X, Y) * tileSize for every point.
    void calcAllTexCoordsXY(float tileSize);

    // --- invisible walls ----------------------------------------------------------------------------
    /// Appends to colData the quad a + 10y, b + 10y, b - 10y, a - 10y (facing up x (b - a)) and
    /// draws a debug line 2 above the segment for 120 s: red for family 0, else blue.
    void markInvisibleWar(const engine::Vector3& a, const engine::Vector3& b, int family);
    /// bSwap: marks (b, a), turning the wall round.
    void markInvisibleWar(bool bSwap, const engine::Vector3& a, const engine::Vector3& b, int family);
    /// Converts colData into "BandsMesh" and makes "BandsObject" on layer 9: an invisible collider,
    /// or a red drawn one with bDebugShowWalls. The object is not returned; it stays in the scene.
    void buildInvisibleWalls(bool bDebugShowWalls);
    /// Marks the four vertical sides of bb at the height of its centre and builds the walls;
    /// they face into the box unless bSwap.
    void spawnInvisibleWallsAround(const engine::Bounds& bb, bool bSwap, bool bDebugDraw);

private:
    /// The ring of the test tunnels and pipe: centre lerp(f, t, i / (rings - 1)).
    static engine::Vector3 ringCentre(const engine::Vector3& f, const engine::Vector3& t, int i, int rings);
    /// Quads between consecutive rings of `perRing` points, wrapping round; twoSided adds the
    /// reversed quad after each.
    void addRingQuads(const std::vector<std::vector<engine::Vector3>>& rings, bool twoSided);
    /// Writes uv = project(point) * tileSize for every point that submesh sm uses.
    template <class Project>
    void calcSubmeshTexCoords(int sm, float tileSize, const char* caller, Project project);
};
