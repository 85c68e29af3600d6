/*
 * Turns the active scene, or a caller's triangle list, into one flat triangle soup for the
 * navigation mesh builder. Both entry points reset the output and write through Soup, which
 * appends three floats per vertex and three indices per triangle and grows the bounds as it goes.
 * For a scene, each object passes the layer and component checks first, then gives either its
 * render geometry or its enabled colliders. Meshes and height grids count their indices from zero,
 * so each notes how many vertices are already stored before adding its own.
 */
#include "engine/nav/NavSources.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/nav/DetourBridge.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshObstacle.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/Terrain.h"
#include "engine/render/TerrainData.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

/// Adds triangles to the soup, growing its bounds.
class Soup {
public:
    explicit Soup(NavGeometry& geometry) : g(geometry) {}

    // Returns the index of the new point: the third one brings the array to 9 floats, and 9 / 3 -
    // 1 = 2.
    int vertex(const Vector3& p)
    {
        // The first point replaces the bounds instead of growing them, so the box encloses stored
        // points only.
        if (g.vertices.empty()) {
            g.bounds = Bounds(p, Vector3::zero());
        } else {
            g.bounds.encapsulate(p);
        }
        g.vertices.insert(g.vertices.end(), {p.x, p.y, p.z});
        return static_cast<int>(g.vertices.size() / 3 - 1);
    }
    void triangle(int a, int b, int c) { g.triangles.insert(g.triangles.end(), {a, b, c}); }

    /// A box of `size` round `centre` in the frame `m`; faces wound so their normals point out.
    void box(const Matrix4x4& m, const Vector3& centre, const Vector3& size)
    {
        const Vector3 h = size * 0.5f;
        int v[8];
        for (int i = 0; i < 8; ++i) {
            const Vector3 corner(i & 1 ? h.x : -h.x, i & 2 ? h.y : -h.y, i & 4 ? h.z : -h.z);
            v[i] = vertex(m.multiplyPoint3x4(centre + corner));
        }
        // Corner bits: 1 = +x, 2 = +y, 4 = +z. Each quad listed so that (b - a) x (c - a) points out.
        static constexpr int QUADS[6][4] = {{2, 6, 7, 3}, {0, 1, 5, 4}, {1, 3, 7, 5},
                                            {0, 4, 6, 2}, {4, 5, 7, 6}, {0, 2, 3, 1}};
        for (const auto& q : QUADS) {
            // The quad is split along its first and third corners: 2, 6, 7, 3 becomes 2, 6, 7 and
            // 2, 7, 3, which keeps the winding.
            triangle(v[q[0]], v[q[1]], v[q[2]]);
            triangle(v[q[0]], v[q[2]], v[q[3]]);
        }
    }

    void mesh(const Matrix4x4& m, const std::vector<Vector3>& vertices, const std::vector<int>& indices)
    {
        // Taken before the points go in: after a box of 8 vertices, mesh index 2 is stored as 10.
        const int base = static_cast<int>(g.vertices.size() / 3);
        for (const Vector3& p : vertices) {
            vertex(m.multiplyPoint3x4(p));
        }
        const int count = static_cast<int>(vertices.size());
        for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
            const int a = indices[i], b = indices[i + 1], c = indices[i + 2];
            // One bad index drops its triangle and keeps the rest of the mesh; one or two leftover
            // indices at the end never form a triangle.
            if (a >= 0 && b >= 0 && c >= 0 && a < count && b < count && c < count) {
                triangle(base + a, base + b, base + c);
            }
        }
    }

    /// A height grid with its corner at `corner`: `resolution`² samples over size.x by size.z.
    void heightfield(const Vector3& corner, int resolution, const Vector3& size, const std::vector<float>& heights)
    {
        // A resolution of 1 would divide by zero below, and a short height list would be read past
        // its end.
        if (resolution < 2 || heights.size() < static_cast<std::size_t>(resolution) * resolution) {
            return;
        }
        const int base = static_cast<int>(g.vertices.size() / 3);
        const float dx = size.x / static_cast<float>(resolution - 1);
        const float dz = size.z / static_cast<float>(resolution - 1);
        for (int z = 0; z < resolution; ++z) {
            for (int x = 0; x < resolution; ++x) {
                const float h = heights[static_cast<std::size_t>(z) * resolution + x] * size.y;
                vertex(corner + Vector3(x * dx, h, z * dz));
            }
        }
        for (int z = 0; z + 1 < resolution; ++z) {
            for (int x = 0; x + 1 < resolution; ++x) {
                const int i = base + z * resolution + x;
                // Going along +z first makes both triangles face up, which the slope test in the
                // tile builder needs to count ground as walkable.
                triangle(i, i + resolution, i + resolution + 1);
                triangle(i, i + resolution + 1, i + 1);
            }
        }
    }

private:
    NavGeometry& g;
};

bool excluded(const GameObject& g, const NavMeshBuildSettings& settings)
{
    // Layer 3 is tested as bit 8; an agent's object is left out even while the agent is disabled.
    if ((settings.layerMask & (1 << g.layer())) == 0 || g.getComponent<NavMeshAgent>() != nullptr) {
        return true;
    }
    // An obstacle that is not carving right now stays in as ordinary geometry.
    const NavMeshObstacle* o = g.getComponent<NavMeshObstacle>();
    return o != nullptr && o->carving && o->isActiveAndEnabled();
}

void addCollider(Soup& soup, const Collider& c)
{
    if (c.isTrigger() || dynamic_cast<const CharacterController*>(&c) != nullptr) {
        return;
    }
    // Only a non-kinematic body takes its collider out; a kinematic one still counts as ground or
    // wall.
    if (const RigidBody* body = c.attachedRigidbody(); body != nullptr && !body->isKinematic()) {
        return;
    }
    const PhysicsShape shape = c.shape();
    const Matrix4x4& m = c.transform().localToWorldMatrix();
    switch (shape.type) {
    case ShapeType::Box:
        soup.box(m, shape.centre, shape.size);
        break;
    case ShapeType::Sphere:
        soup.box(m, shape.centre, Vector3::one() * (2.0f * shape.radius));
        break;
    case ShapeType::Capsule: {
        Vector3 size = Vector3::one() * (2.0f * shape.radius);
        // An axis outside 0 to 2 falls back to y, since it indexes the vector below.
        const int axis = shape.direction >= 0 && shape.direction <= 2 ? shape.direction : 1;
        // The length is at least the diameter: radius 0.5 and height 0.4 give 1 on each axis.
        size[axis] = std::max(shape.height, 2.0f * shape.radius);
        soup.box(m, shape.centre, size);
        break;
    }
    case ShapeType::Mesh:
        if (shape.mesh != nullptr) {
            soup.mesh(m, shape.mesh->vertices, shape.mesh->indices);
        }
        break;
    case ShapeType::Heightfield:
        if (shape.heightfield != nullptr) {
            // Only the position is passed, so rotation and scale have no effect on a height grid.
            soup.heightfield(c.transform().position(), shape.heightfield->resolution, shape.heightfield->size,
                             shape.heightfield->heights);
        }
        break;
    }
}

void addRenderGeometry(Soup& soup, const GameObject& g)
{
    if (const MeshFilter* f = g.getComponent<MeshFilter>(); f != nullptr && f->sharedMesh() != nullptr) {
        soup.mesh(g.transform().localToWorldMatrix(), f->sharedMesh()->vertices(), f->sharedMesh()->triangles());
    }
    if (const Terrain* t = g.getComponent<Terrain>(); t != nullptr && t->terrainData != nullptr) {
        const TerrainData& d = *t->terrainData;
        soup.heightfield(t->getPosition(), d.heightmapResolution(), d.size(), d.heightSamples());
    }
}

} // namespace

void collectSceneGeometry(const NavMeshBuildSettings& settings, NavGeometry& out)
{
    out = NavGeometry{};
    Soup soup(out);
    for (GameObject* g : GameObject::allGameObjects()) {
        if (!g->activeInHierarchy() || excluded(*g, settings)) {
            continue;
        }
        if (settings.collectGeometry == NavMeshCollectGeometry::RenderMeshes) {
            addRenderGeometry(soup, *g);
            continue;
        }
        for (const Collider* c : g->getComponents<Collider>()) {
            if (c->isEnabled()) {
                addCollider(soup, *c);
            }
        }
    }
}

bool geometryFromTriangles(std::span<const Vector3> vertices, std::span<const int> indices, NavGeometry& out)
{
    // Cleared before the checks and filled only after they all pass, so a failure leaves it empty.
    out = NavGeometry{};
    for (const int i : indices) {
        if (i < 0 || static_cast<std::size_t>(i) >= vertices.size()) {
            Log::warning("NavMesh::buildFromTriangles: index " + std::to_string(i) + " is out of range");
            return false;
        }
    }
    for (const Vector3& v : vertices) {
        if (!v.isFinite()) {
            Log::warning("NavMesh::buildFromTriangles: a vertex is not finite");
            return false;
        }
    }
    Soup soup(out);
    soup.mesh(Matrix4x4::identity(), std::vector<Vector3>(vertices.begin(), vertices.end()),
              std::vector<int>(indices.begin(), indices.end()));
    return true;
}

} // namespace engine
