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
#include <cstdint>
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

    /// Layer of the generated test geometry: arenas, tracks and tiles.
    static constexpr int TEST_GEOMETRY_LAYER = 8;
    /// Board arenas: cells per side, the edge of a cell and the slab and ramp heights.
    static constexpr int BOARD_CELLS = 20;
    static constexpr float BOARD_CELL_SIZE = 12.0f; ///< [Units: world units]
    static constexpr float BOARD_THICKNESS = 2.0f;  ///< [Units: world units]
    static constexpr float BOARD_JUMP_RISE = 2.0f;  ///< [Units: world units]
    static constexpr int BOARD_RANDOM_DRAWS = 20;   ///< random holes, then jump attempts
    /// Tracks: the walls under the road reach down to this absolute height. [Units: world units]
    static constexpr float TRACK_WALL_BOTTOM = -50.0f;
    /// Tracks: the width of a test lane and the distance between lanes. [Units: world units]
    static constexpr float TRACK_LANE_SPAN = 40.0f;
    static constexpr int TRACK_TEST_LANES = 4;
    /// Preset round arenas of CreateTestArena.
    static constexpr int TEST_ARENA_PRESETS = 7;
    /// Band arenas: the band's profile lines stay this long. [Units: s]
    static constexpr float BAND_DEBUG_LINE_SECONDS = 10.0f;

    class SingleTrack;
    class CMultiTrack;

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
    static engine::GameObject* createGameObjectForMeshAndColor(const std::shared_ptr<engine::Mesh>& m,
                                                               const std::string& name, const engine::Color& c,
                                                               int layer);
    /// The same with its own material showing t.
    static engine::GameObject* createGameObjectForMeshAndTexture(const std::shared_ptr<engine::Mesh>& m,
                                                                 const std::string& name,
                                                                 std::shared_ptr<engine::Texture> t, int layer);
    /// Static, casts no shadows, shared material t.
    static engine::GameObject* createGameObjectForMeshAndMaterial(const std::shared_ptr<engine::Mesh>& m,
                                                                  const std::string& name, const MaterialRef& t,
                                                                  int layer);
    /// Static, casts no shadows, one material per submesh.
    static engine::GameObject* createGameObjectForMeshAndMaterials(const std::shared_ptr<engine::Mesh>& m,
                                                                   const std::string& name,
                                                                   const std::vector<MaterialRef>& t, int layer);
    /// Filter and collider only: an invisible collider.
    static engine::GameObject* createGameObjectInvisibleForMesh(const std::shared_ptr<engine::Mesh>& m,
                                                                const std::string& name, int layer);

    void setMaterial(MaterialRef m) { mainMaterial = std::move(m); }
    void setTexture(std::shared_ptr<engine::Texture> tex) { mainTexture = std::move(tex); }
    void setRandomColorsTable(std::vector<engine::Color> rc)
    {
        randomColors = std::move(rc);
        bRandomColorsSet = true;
    }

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

    // --- arenas (common frame: up U, forward f towards ring point 0, centre of the playing surface) -
    // Each appends one slab to this builder (default texture coordinates, no submesh chosen) and
    // marks its fences, all facing the playing area, into colData. A ring kind with segments 0
    // adds nothing; a negative count logs a warning and adds nothing. [up, f: unit, perpendicular]

    /// A cone from the centre up to the rim ring raised by otherHeightDelta; rim wall and fence.
    void generateArena_round(const engine::Vector3& up, const engine::Vector3& f, const engine::Vector3& center,
                             float otherRadius, float otherHeightDelta, int segments, float thickness);
    /// A floor rising from the hole (rise 0) to the rim; hole and rim walls and fences (hole: family 1).
    void generateArena_roundWithHole(const engine::Vector3& up, const engine::Vector3& f, const engine::Vector3& center,
                                     float innerRadius, float otherRadius, float otherHeightDelta, int segments,
                                     float thickness);
    /// As roundWithHole with a level band from otherRadius out to marginRadius, where the rim is.
    void generateArena_roundWithHoleWithMargin(const engine::Vector3& up, const engine::Vector3& f,
                                               const engine::Vector3& center, float innerRadius, float otherRadius,
                                               float marginRadius, float otherHeightDelta, int segments,
                                               float thickness);
    /// A level disc to innerRadius, then a slope up to the rim.
    void generateArena_roundWithFlat(const engine::Vector3& up, const engine::Vector3& f, const engine::Vector3& center,
                                     float innerRadius, float otherRadius, float otherHeightDelta, int segments,
                                     float thickness);
    /// A star: tips at otherRadius (raised), notches half a step further at innerRadius.
    void generateArena_star(const engine::Vector3& up, const engine::Vector3& f, const engine::Vector3& center,
                            float innerRadius, float otherRadius, float otherHeightDelta, int segments,
                            float thickness);
    /// A hub disc with blades on the spans from even to odd ring indices.
    void generateArena_fan(const engine::Vector3& up, const engine::Vector3& f, const engine::Vector3& center,
                           float innerRadius, float otherRadius, float otherHeightDelta, int segments, float thickness);
    /// A polygon disc with a thick arm of armLen on every side but each gapInterval-th (0: all
    /// sides). otherHeightDelta is not read.
    void generateArena_fan2(const engine::Vector3& up, const engine::Vector3& f, const engine::Vector3& center,
                            float innerRadius, float armLen, float otherHeightDelta, int segments, float thickness,
                            int gapInterval);
    /// Concentric bands between rings of radiuses[k] at rise heights[k], open inside radiuses[0].
    /// [Limit: radiuses not empty, heights at least as long; else a warning and nothing]
    void generateArena_mutiRings(const engine::Vector3& up, const engine::Vector3& f, const engine::Vector3& center,
                                 std::span<const float> radiuses, std::span<const float> heights, int segments,
                                 float thickness);
    /// A floor borderRadius below the rim ring and a quarter-pipe band rising from it, in world
    /// axes (up, f, innerRadius and otherHeightDelta are not read). [Limit: borderSegments >= 2,
    /// else a warning and nothing]
    void generateArena_roundWithRoundBand(const engine::Vector3& up, const engine::Vector3& f,
                                          const engine::Vector3& center, float innerRadius, float otherRadius,
                                          float otherHeightDelta, int segments, float thickness, float borderRadius,
                                          int borderSegments, float midPointUpOfs);
    /// The band with an annulus floor from a hole of innerRadius; f, otherHeightDelta and
    /// midPointUpOfs are not read, up sets only the drop of the hole's lower ring.
    void generateArena_roundWithRoundBandAndHole(const engine::Vector3& up, const engine::Vector3& f,
                                                 const engine::Vector3& center, float innerRadius, float otherRadius,
                                                 float otherHeightDelta, int segments, float thickness,
                                                 float borderRadius, int borderSegments, float midPointUpOfs);
    /// A sizeForward x sizeRight slab.
    void generateArena_rect(const engine::Vector3& up, const engine::Vector3& f, const engine::Vector3& center,
                            float sizeForward, float sizeRight, float thickness);
    /// An isosceles triangle, base `size` at the front, apex `size` behind it.
    void generateArena_triangle(const engine::Vector3& up, const engine::Vector3& f, const engine::Vector3& center,
                                float size, float thickness);
    /// Extrudes the side quad topA, topB, botA (under topB), botB (under topA) outwards by len:
    /// five faces (the near one is left out) and three fences; family is not read.
    void buildThickQuad(float len, const engine::Vector3& topA, const engine::Vector3& topB,
                        const engine::Vector3& botA, const engine::Vector3& botB, int family);
    /// A random 20 x 20 board of 12-unit cells with holes, in world axes around the origin (up, f
    /// and center are not read); no fences. Draws from engine::Random in a fixed order.
    void generateArena_quadraholes(const engine::Vector3& up, const engine::Vector3& f, const engine::Vector3& center);
    /// The same with random jumps (ramps), never two side by side.
    void generateArena_quadraholesAndJumps(const engine::Vector3& up, const engine::Vector3& f,
                                           const engine::Vector3& center);

    // --- test arena, tracks and tile boards ---------------------------------------------------------
    /// Builds one of the seven preset round arenas at random as "MyArena" on layer 8 and its fences.
    void CreateTestArena();
    /// The same with preset k (0 .. TEST_ARENA_PRESETS - 1); another k logs an error, adds nothing.
    void CreateTestArena(int k);
    /// A colour of randomColors at random; green when no table was set, or (with a warning) when
    /// the table set is empty.
    engine::Color getRandomCOlor();
    /// Places the four-lane random track test at v as "TrackTest", green, on layer 8.
    void CreateTestTrack(const engine::Vector3& v);
    /// (tilesX + 1) x (tilesY + 1) kinematic tiles of tileSize on a grid of pitch tileSize +
    /// tileMargin centred on the origin, and the invisible fence about them. [mat: opt; green]
    void CreateTilesBoard(int tilesX, int tilesY, float tileSize, float tileMargin, float thickness,
                          bool bDebugDrawWalls, const MaterialRef& mat);

protected:
    // Steps of the makers above; tests reach them through a subclass.
    /// Each empties this builder, runs its generator with the same arguments and converts the
    /// result under its own name (null when the conversion refuses it).
    std::shared_ptr<engine::Mesh> CreateMeshArena_Round(const engine::Vector3& up, const engine::Vector3& f,
                                                        const engine::Vector3& center, float otherRadius,
                                                        float otherHeightDelta, int segments, float thickness);
    std::shared_ptr<engine::Mesh> CreateMeshArena_RoundWithHole(const engine::Vector3& up, const engine::Vector3& f,
                                                                const engine::Vector3& center, float innerRadius,
                                                                float otherRadius, float otherHeightDelta, int segments,
                                                                float thickness);
    std::shared_ptr<engine::Mesh>
    CreateMeshArena_RoundWithHoleWithMargin(const engine::Vector3& up, const engine::Vector3& f,
                                            const engine::Vector3& center, float innerRadius, float otherRadius,
                                            float marginRadius, float otherHeightDelta, int segments, float thickness);
    std::shared_ptr<engine::Mesh> CreateMeshArena_RoundWithRoundBand(const engine::Vector3& up,
                                                                     const engine::Vector3& f,
                                                                     const engine::Vector3& center, float innerRadius,
                                                                     float otherRadius, float otherHeightDelta,
                                                                     int segments, float thickness, float borderRadius,
                                                                     int borderSegments, float midPointUpOfs);
    std::shared_ptr<engine::Mesh>
    CreateMeshArena_RoundWithRoundBandAndHole(const engine::Vector3& up, const engine::Vector3& f,
                                              const engine::Vector3& center, float innerRadius, float otherRadius,
                                              float otherHeightDelta, int segments, float thickness, float borderRadius,
                                              int borderSegments, float midPointUpOfs);
    std::shared_ptr<engine::Mesh> CreateMeshArena_RoundWithFlat(const engine::Vector3& up, const engine::Vector3& f,
                                                                const engine::Vector3& center, float innerRadius,
                                                                float otherRadius, float otherHeightDelta, int segments,
                                                                float thickness);
    std::shared_ptr<engine::Mesh> CreateMeshArena_MultiRings(const engine::Vector3& up, const engine::Vector3& f,
                                                             const engine::Vector3& center,
                                                             std::span<const float> radiuses,
                                                             std::span<const float> heights, int segments,
                                                             float thickness);
    std::shared_ptr<engine::Mesh> CreateMeshArena_Star(const engine::Vector3& up, const engine::Vector3& f,
                                                       const engine::Vector3& center, float innerRadius,
                                                       float otherRadius, float otherHeightDelta, int segments,
                                                       float thickness);
    std::shared_ptr<engine::Mesh> CreateMeshArena_Fan(const engine::Vector3& up, const engine::Vector3& f,
                                                      const engine::Vector3& center, float innerRadius,
                                                      float otherRadius, float otherHeightDelta, int segments,
                                                      float thickness);
    std::shared_ptr<engine::Mesh> CreateMeshArena_Fan2(const engine::Vector3& up, const engine::Vector3& f,
                                                       const engine::Vector3& center, float innerRadius, float armLen,
                                                       float otherHeightDelta, int segments, float thickness,
                                                       int gapInterval);
    /// sizeX and sizeZ go to sizeForward and sizeRight.
    std::shared_ptr<engine::Mesh> CreateMeshArena_Rect(const engine::Vector3& up, const engine::Vector3& f,
                                                       const engine::Vector3& center, float sizeX, float sizeZ,
                                                       float thickness);
    std::shared_ptr<engine::Mesh> CreateMeshArena_Triangle(const engine::Vector3& up, const engine::Vector3& f,
                                                           const engine::Vector3& center, float size, float thickness);
    std::shared_ptr<engine::Mesh> CreateMeshArena_Quadraholes(const engine::Vector3& up, const engine::Vector3& f,
                                                              const engine::Vector3& center);
    std::shared_ptr<engine::Mesh> CreateMeshArena_QuadraholesAndJumps(const engine::Vector3& up,
                                                                      const engine::Vector3& f,
                                                                      const engine::Vector3& center);
    /// (v.x, y, v.z).
    static engine::Vector3 getWithY(const engine::Vector3& v, float y);

    /// The road, and the walls under both edges down to TRACK_WALL_BOTTOM, between each pair of
    /// consecutive records; nothing for fewer than two. Records past the shorter list are ignored.
    void generateTrack(const SingleTrack& t);
    /// "TrackMesh" of one example track at v; the builder is emptied first.
    std::shared_ptr<engine::Mesh> CreateMeshTrack_TestSingle(const engine::Vector3& v);
    /// "TrackMesh" of four random-bump lanes side by side from v along +Z.
    std::shared_ptr<engine::Mesh> CreateMeshTrack_TestMulti(const engine::Vector3& v);

    /// Appends a box tile of side `size` and height `thickness` centred on the origin and converts
    /// the builder into "ScriptedTileMesh". [the builder is expected empty]
    std::shared_ptr<engine::Mesh> CreateTile(float size, float thickness);
    /// "SingleTile" on layer 8: the tile mesh, a convex collider on it and a green renderer; null
    /// (builder left as it is) when the geometry fails validateAll.
    engine::GameObject* CreateTileObject(float size, float thickness);
    /// The same with mat as the renderer's material, or green when mat is null.
    engine::GameObject* CreateTileObject(float size, float thickness, const MaterialRef& mat);

private:
    bool bRandomColorsSet = false; ///< setRandomColorsTable was called

    /// Appends the tile box to the builder (thickness along Y after the swap).
    void addTileGeometry(float size, float thickness);
    /// The rims of a board cell map; filled means a value other than 0.
    void addBoardRims(const std::array<std::array<int, BOARD_CELLS>, BOARD_CELLS>& cells);

    /// The ring of the test tunnels and pipe: centre lerp(f, t, i / (rings - 1)).
    static engine::Vector3 ringCentre(const engine::Vector3& f, const engine::Vector3& t, int i, int rings);
    /// Quads between consecutive rings of `perRing` points, wrapping round; twoSided adds the
    /// reversed quad after each.
    void addRingQuads(const std::vector<std::vector<engine::Vector3>>& rings, bool twoSided);
    /// Writes uv = project(point) * tileSize for every point that submesh sm uses.
    template <class Project>
    void calcSubmeshTexCoords(int sm, float tileSize, const char* caller, Project project);
};
