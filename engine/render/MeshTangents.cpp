// Mesh::recalculateTangents: per-triangle uv frames summed per vertex, then orthonormalised.
#include "engine/render/Mesh.h"

#include "engine/core/Log.h"

#include <cmath>

namespace engine {
namespace {

// Uv triangles with a smaller signed area (twice the area) span no direction. [Units: uv²]
constexpr float DEGENERATE_UV_AREA = 1e-12f;
// Sums shorter than this after removing the normal's part carry no direction.
constexpr float MIN_TANGENT_LENGTH = 1e-6f;
// A normal with |x| above this is too close to the x axis to build a fallback from it.
constexpr float FALLBACK_AXIS_LIMIT = 0.9f;

bool finite(const Vector3& v)
{
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// Directions of growing u and growing v per vertex, summed over its triangles.
struct UvDirections {
    std::vector<Vector3> u;
    std::vector<Vector3> v;
};

void addTriangle(UvDirections& sums, const std::vector<Vector3>& p, const std::vector<Vector2>& uv, int i0, int i1,
                 int i2)
{
    const std::size_t a = static_cast<std::size_t>(i0);
    const std::size_t b = static_cast<std::size_t>(i1);
    const std::size_t c = static_cast<std::size_t>(i2);
    const Vector3 e1 = p[b] - p[a];
    const Vector3 e2 = p[c] - p[a];
    const Vector2 d1 = uv[b] - uv[a];
    const Vector2 d2 = uv[c] - uv[a];
    const float area = d1.x * d2.y - d2.x * d1.y;
    if (!(std::fabs(area) > DEGENERATE_UV_AREA)) {
        return;
    }
    const Vector3 uDir = (e1 * d2.y - e2 * d1.y) / area;
    const Vector3 vDir = (e2 * d1.x - e1 * d2.x) / area;
    if (!finite(uDir) || !finite(vDir)) {
        return;
    }
    for (std::size_t corner : {a, b, c}) {
        sums.u[corner] += uDir;
        sums.v[corner] += vDir;
    }
}

// Any unit vector perpendicular to `n` (x for a zero normal), for vertices with no uv direction.
Vector3 fallbackTangent(const Vector3& n)
{
    if (!(n.sqrMagnitude() > 0.0f) || !finite(n)) {
        return Vector3::right();
    }
    const Vector3 axis = std::fabs(n.x) < FALLBACK_AXIS_LIMIT ? Vector3::right() : Vector3::up();
    return (axis - n * Vector3::dot(n, axis)).normalized();
}

Vector4 orthonormalTangent(const Vector3& normal, const Vector3& uSum, const Vector3& vSum)
{
    const Vector3 n = finite(normal) ? normal.normalized() : Vector3::zero();
    const Vector3 along = uSum - n * Vector3::dot(n, uSum);
    const float length = along.magnitude();
    if (!(length > MIN_TANGENT_LENGTH) || !std::isfinite(length)) {
        return Vector4(fallbackTangent(n), 1.0f);
    }
    const Vector3 t = along / length;
    const float w = Vector3::dot(Vector3::cross(n, t), vSum) < 0.0f ? -1.0f : 1.0f;
    return Vector4(t, w);
}

} // namespace

void Mesh::recalculateTangents()
{
    if (normalStream.empty() || uv0.empty()) {
        if (!positions.empty()) {
            Log::error("Mesh::recalculateTangents: mesh '" + name + "' needs normals and uvs");
        }
        return;
    }
    UvDirections sums;
    sums.u.assign(positions.size(), Vector3::zero());
    sums.v.assign(positions.size(), Vector3::zero());
    for (const auto& list : submeshes) {
        for (std::size_t t = 0; t + 2 < list.size(); t += 3) {
            addTriangle(sums, positions, uv0, list[t], list[t + 1], list[t + 2]);
        }
    }
    tangentStream.resize(positions.size());
    for (std::size_t v = 0; v < positions.size(); ++v) {
        tangentStream[v] = orthonormalTangent(normalStream[v], sums.u[v], sums.v[v]);
    }
}

} // namespace engine
