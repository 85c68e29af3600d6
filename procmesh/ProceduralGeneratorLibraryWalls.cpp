// Invisible walls of ProceduralGeneratorLibrary: marks collect tall quads in colData, a build turns
// them into one colliding object that is not drawn.
#include "engine/render/Mesh.h"
#include "geometry/scene/DebugLines.h"
#include "procmesh/ProceduralGeneratorLibrary.h"

using engine::Vector3;

void ProceduralGeneratorLibrary::markInvisibleWar(const Vector3& a, const Vector3& b, int family)
{
    const Vector3 lift(0.0f, WALL_DEBUG_LINE_LIFT, 0.0f);
    const engine::Color color = family == 0 ? engine::Color::red() : engine::Color::blue();
    DebugLines::drawLine(a + lift, b + lift, color, WALL_DEBUG_LINE_SECONDS);
    // Along the world up axis whatever the arena's own up; faces up x (b - a).
    const Vector3 half(0.0f, WALL_HALF_HEIGHT, 0.0f);
    colData.addQuad(a + half, b + half, b - half, a - half);
}

void ProceduralGeneratorLibrary::markInvisibleWar(bool bSwap, const Vector3& a, const Vector3& b, int family)
{
    if (bSwap) {
        markInvisibleWar(b, a, family);
    } else {
        markInvisibleWar(a, b, family);
    }
}

void ProceduralGeneratorLibrary::buildInvisibleWalls(bool bDebugShowWalls)
{
    std::shared_ptr<engine::Mesh> mesh = colData.generateEngineMesh(WALLS_MESH_NAME);
    if (bDebugShowWalls) {
        createGameObjectForMeshAndColor(mesh, WALLS_OBJECT_NAME, engine::Color::red(), INVISIBLE_WALLS_LAYER);
    } else {
        createGameObjectInvisibleForMesh(mesh, WALLS_OBJECT_NAME, INVISIBLE_WALLS_LAYER);
    }
}

void ProceduralGeneratorLibrary::spawnInvisibleWallsAround(const engine::Bounds& bb, bool bSwap, bool bDebugDraw)
{
    const float y = bb.center.y;
    const Vector3 lo = bb.min();
    const Vector3 hi = bb.max();
    const Vector3 c0(lo.x, y, lo.z);
    const Vector3 c1(lo.x, y, hi.z);
    const Vector3 c2(hi.x, y, hi.z);
    const Vector3 c3(hi.x, y, lo.z);
    markInvisibleWar(bSwap, c0, c1, 0);
    markInvisibleWar(bSwap, c1, c2, 0);
    markInvisibleWar(bSwap, c2, c3, 0);
    markInvisibleWar(bSwap, c3, c0, 0);
    buildInvisibleWalls(bDebugDraw);
}
