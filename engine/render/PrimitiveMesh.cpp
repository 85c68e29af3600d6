/*
 * Generates the vertices and triangles of six basic shapes. Each generator feeds a Builder, which
 * stores the vertices, fixes the winding of each triangle and finally moves everything into a
 * Mesh. Sphere, capsule and cylinder side share one routine that sweeps a profile around the y
 * axis; cube, plane, quad and discs are laid out directly. build makes a new mesh on each call,
 * while shared keeps one per type for all callers.
 */
#include "engine/render/PrimitiveMesh.h"

#include "engine/render/Mesh.h"

#include <array>
#include <cmath>
#include <string>
#include <vector>

namespace engine {
namespace {

constexpr float PI = 3.14159265358979323846f;
constexpr int CYLINDER_SEGMENTS = 24;
constexpr int CAPSULE_CAP_RINGS = 8; // per hemisphere

// Accumulates streams; every triangle is turned to face along the normals of its corners, so
// the generators only have to get the connectivity right.
struct Builder {
    // The three vertex streams run in parallel: entry i of each describes vertex i. Indices come
    // in groups of three.
    std::vector<Vector3> positions;
    std::vector<Vector3> normals;
    std::vector<Vector2> uvs;
    std::vector<int> indices;

    // Returns the new vertex's index, for use in triangle and quad.
    int vertex(const Vector3& p, const Vector3& n, const Vector2& uv)
    {
        positions.push_back(p);
        normals.push_back(n);
        uvs.push_back(uv);
        return static_cast<int>(positions.size()) - 1;
    }

    // The cross product of edges ab and ac gives the side the triangle faces. If it points against
    // the summed corner normals, b and c are swapped, so the vertex normals must be right before
    // this is called.
    void triangle(int a, int b, int c)
    {
        const Vector3& pa = positions[static_cast<std::size_t>(a)];
        const Vector3& pb = positions[static_cast<std::size_t>(b)];
        const Vector3& pc = positions[static_cast<std::size_t>(c)];
        const float ux = pb.x - pa.x, uy = pb.y - pa.y, uz = pb.z - pa.z;
        const float vx = pc.x - pa.x, vy = pc.y - pa.y, vz = pc.z - pa.z;
        const float fx = uy * vz - uz * vy, fy = uz * vx - ux * vz, fz = ux * vy - uy * vx;
        if (fx == 0.0f && fy == 0.0f && fz == 0.0f) {
            return; // pole fans give zero-area triangles; they draw nothing
        }
        const Vector3& na = normals[static_cast<std::size_t>(a)];
        const Vector3& nb = normals[static_cast<std::size_t>(b)];
        const Vector3& nc = normals[static_cast<std::size_t>(c)];
        const float facing = fx * (na.x + nb.x + nc.x) + fy * (na.y + nb.y + nc.y) + fz * (na.z + nb.z + nc.z);
        if (facing >= 0.0f) {
            indices.insert(indices.end(), {a, b, c});
        } else {
            indices.insert(indices.end(), {a, c, b});
        }
    }

    // Corners must follow the outline, in either direction, because the split runs along the
    // diagonal from a to c.
    void quad(int a, int b, int c, int d)
    {
        triangle(a, b, c);
        triangle(a, c, d);
    }

    // Moves the streams out, so a builder serves for one mesh only. Bounds come last, as they
    // depend on the vertices.
    std::shared_ptr<Mesh> finish(std::string_view name)
    {
        auto mesh = std::make_shared<Mesh>(std::string(name));
        mesh->setVertices(std::move(positions));
        mesh->setNormals(std::move(normals));
        mesh->setUv(std::move(uvs));
        mesh->setTriangles(std::move(indices));
        mesh->recalculateBounds();
        return mesh;
    }
};

Vector3 v3(float x, float y, float z)
{
    return Vector3{x, y, z};
}

void buildCube(Builder& b)
{
    // Each face: outward normal and two in-plane axes; corners at normal ± u ± v (half extents 0.5).
    const std::array<std::array<Vector3, 3>, 6> faces = {{
        {v3(1, 0, 0), v3(0, 0, 1), v3(0, 1, 0)},
        {v3(-1, 0, 0), v3(0, 0, -1), v3(0, 1, 0)},
        {v3(0, 1, 0), v3(1, 0, 0), v3(0, 0, 1)},
        {v3(0, -1, 0), v3(1, 0, 0), v3(0, 0, -1)},
        {v3(0, 0, 1), v3(-1, 0, 0), v3(0, 1, 0)},
        {v3(0, 0, -1), v3(1, 0, 0), v3(0, 1, 0)},
    }};
    // Listed around the outline, as quad needs.
    const std::array<std::array<float, 2>, 4> corners = {{{-1, -1}, {1, -1}, {1, 1}, {-1, 1}}};
    for (const auto& face : faces) {
        const Vector3& n = face[0];
        // Every face gets its own four vertices, 24 in all, because corners shared between faces
        // could not keep a separate flat normal for each.
        std::array<int, 4> ids{};
        for (std::size_t i = 0; i < 4; ++i) {
            const float s = corners[i][0] * 0.5f;
            const float t = corners[i][1] * 0.5f;
            // For the +x face and corner (-1, -1), s and t are -0.5 and the point is (0.5, -0.5,
            // -0.5), with texture coordinate (0, 0).
            const Vector3 p = v3(n.x * 0.5f + face[1].x * s + face[2].x * t, n.y * 0.5f + face[1].y * s + face[2].y * t,
                                 n.z * 0.5f + face[1].z * s + face[2].z * t);
            ids[i] = b.vertex(p, n, Vector2{corners[i][0] * 0.5f + 0.5f, corners[i][1] * 0.5f + 0.5f});
        }
        b.quad(ids[0], ids[1], ids[2], ids[3]);
    }
}

// A latitude-longitude surface of revolution about y. `profile(ring)` gives (radius, y, normal y,
// normal radial) for ring 0 (bottom) .. rings (top).
template <typename Profile>
void buildRevolution(Builder& b, int segments, int rings, Profile profile)
{
    std::vector<int> previous;
    for (int ring = 0; ring <= rings; ++ring) {
        const std::array<float, 4> p = profile(ring);
        std::vector<int> current;
        // One vertex more than there are segments: the last repeats the first position but has u =
        // 1 instead of 0. Sharing them would squeeze the whole texture backwards into the final
        // strip.
        for (int s = 0; s <= segments; ++s) {
            const float angle = 2.0f * PI * static_cast<float>(s) / static_cast<float>(segments);
            const float cx = std::cos(angle), cz = std::sin(angle);
            current.push_back(b.vertex(v3(cx * p[0], p[1], cz * p[0]), v3(cx * p[3], p[2], cz * p[3]),
                                       Vector2{static_cast<float>(s) / segments, static_cast<float>(ring) / rings}));
        }
        // The bottom ring has nothing below it to join; each later ring is stitched to the one
        // before.
        if (!previous.empty()) {
            for (int s = 0; s < segments; ++s) {
                b.quad(previous[static_cast<std::size_t>(s)], previous[static_cast<std::size_t>(s) + 1],
                       current[static_cast<std::size_t>(s) + 1], current[static_cast<std::size_t>(s)]);
            }
        }
        previous = std::move(current);
    }
}

void buildSphere(Builder& b)
{
    const int rings = PrimitiveMesh::SPHERE_RINGS;
    buildRevolution(b, PrimitiveMesh::SPHERE_SEGMENTS, rings, [&](int ring) {
        // Runs from -90° at ring 0 to +90° at the top. The normal of a sphere is its position
        // divided by the radius, so the same sine and cosine serve both.
        const float latitude = -0.5f * PI + PI * static_cast<float>(ring) / static_cast<float>(rings);
        const float radial = std::cos(latitude), up = std::sin(latitude);
        return std::array<float, 4>{radial * 0.5f, up * 0.5f, up, radial};
    });
}

void buildCapsule(Builder& b)
{
    // Two hemispheres of radius 0.5 whose centres sit at y = ±0.5; rings 0..cap are the lower one.
    const int cap = CAPSULE_CAP_RINGS;
    // The equator is emitted twice. With a cap of 8, ring 8 is latitude 0 at y = -0.5, and ring 9
    // steps back to local ring 8, latitude 0 again, at y = +0.5. The strip between them is the
    // straight wall, and the whole shape is 2 high.
    buildRevolution(b, PrimitiveMesh::SPHERE_SEGMENTS, 2 * cap + 1, [&](int ring) {
        const bool upper = ring > cap;
        const int local = upper ? ring - 1 : ring;
        const float latitude = -0.5f * PI + PI * static_cast<float>(local) / static_cast<float>(2 * cap);
        const float radial = std::cos(latitude), up = std::sin(latitude);
        return std::array<float, 4>{radial * 0.5f, up * 0.5f + (upper ? 0.5f : -0.5f), up, radial};
    });
}

// A fan around a centre vertex. The rim has its own vertices, since their normals point along y
// and not outwards like those of the cylinder's side.
void buildDisc(Builder& b, float y, float normalY)
{
    const int centre = b.vertex(v3(0, y, 0), v3(0, normalY, 0), Vector2{0.5f, 0.5f});
    // The first rim vertex is kept to close the fan after the loop; -1 means no rim vertex yet.
    int first = -1, last = -1;
    for (int s = 0; s < CYLINDER_SEGMENTS; ++s) {
        const float angle = 2.0f * PI * static_cast<float>(s) / CYLINDER_SEGMENTS;
        const float cx = std::cos(angle), cz = std::sin(angle);
        const int id =
            b.vertex(v3(cx * 0.5f, y, cz * 0.5f), v3(0, normalY, 0), Vector2{cx * 0.5f + 0.5f, cz * 0.5f + 0.5f});
        if (last >= 0) {
            b.triangle(centre, last, id);
        } else {
            first = id;
        }
        last = id;
    }
    b.triangle(centre, last, first);
}

void buildCylinder(Builder& b)
{
    // Radius 0.5 and height 2, with normals pointing straight outwards.
    buildRevolution(b, CYLINDER_SEGMENTS, 1, [](int ring) {
        return std::array<float, 4>{0.5f, ring == 0 ? -1.0f : 1.0f, 0.0f, 1.0f};
    });
    buildDisc(b, 1.0f, 1.0f);
    buildDisc(b, -1.0f, -1.0f);
}

void buildPlane(Builder& b)
{
    const int cells = PrimitiveMesh::PLANE_CELLS;
    // The plane is 10 by 10 and centred on the origin, whatever the number of cells.
    const float cellSize = 10.0f / static_cast<float>(cells);
    for (int z = 0; z <= cells; ++z) {
        for (int x = 0; x <= cells; ++x) {
            b.vertex(v3(-5.0f + x * cellSize, 0.0f, -5.0f + z * cellSize), v3(0, 1, 0),
                     Vector2{static_cast<float>(x) / cells, static_cast<float>(z) / cells});
        }
    }
    // A row has one more vertex than cells. The index z * row + x holds only because the loops
    // above add vertices row by row to an empty builder.
    const int row = cells + 1;
    for (int z = 0; z < cells; ++z) {
        for (int x = 0; x < cells; ++x) {
            const int a = z * row + x;
            b.quad(a, a + 1, a + row + 1, a + row);
        }
    }
}

void buildQuad(Builder& b)
{
    // Faces -z, towards a camera looking along +z. The first triangle a, c1, c2 has a cross
    // product of (0, 0, 1), against this normal, so the builder stores it as a, c2, c1.
    const Vector3 n = v3(0, 0, -1);
    const int a = b.vertex(v3(-0.5f, -0.5f, 0), n, Vector2{0, 0});
    const int c1 = b.vertex(v3(0.5f, -0.5f, 0), n, Vector2{1, 0});
    const int c2 = b.vertex(v3(0.5f, 0.5f, 0), n, Vector2{1, 1});
    const int d = b.vertex(v3(-0.5f, 0.5f, 0), n, Vector2{0, 1});
    b.quad(a, c1, c2, d);
}

} // namespace

std::string_view PrimitiveMesh::typeName(PrimitiveType type)
{
    switch (type) {
    case PrimitiveType::Sphere:
        return "Sphere";
    case PrimitiveType::Capsule:
        return "Capsule";
    case PrimitiveType::Cylinder:
        return "Cylinder";
    case PrimitiveType::Cube:
        return "Cube";
    case PrimitiveType::Plane:
        return "Plane";
    case PrimitiveType::Quad:
        return "Quad";
    }
    // Reached only by a value outside the enumerators.
    return "Cube";
}

std::shared_ptr<Mesh> PrimitiveMesh::build(PrimitiveType type)
{
    Builder b;
    switch (type) {
    case PrimitiveType::Sphere:
        buildSphere(b);
        break;
    case PrimitiveType::Capsule:
        buildCapsule(b);
        break;
    case PrimitiveType::Cylinder:
        buildCylinder(b);
        break;
    case PrimitiveType::Cube:
        buildCube(b);
        break;
    case PrimitiveType::Plane:
        buildPlane(b);
        break;
    case PrimitiveType::Quad:
        buildQuad(b);
        break;
    }
    return b.finish(typeName(type));
}

std::shared_ptr<Mesh> PrimitiveMesh::shared(PrimitiveType type)
{
    // One slot per type, filled on first request and kept until the program ends. The enum's
    // values index it directly, so they must stay within 0 to 5. All callers get the same mesh, so
    // changing it changes every object that uses it; build gives a separate one.
    static std::array<std::shared_ptr<Mesh>, 6> meshes;
    auto& slot = meshes[static_cast<std::size_t>(type)];
    if (!slot) {
        slot = build(type);
    }
    return slot;
}

} // namespace engine
