/*
 * Finds which material lies under a ray hit or contact by testing mesh triangles on the CPU, then
 * sorts the material's name into a surface kind. Hits and contacts both become a short probe ray
 * that starts in front of the surface. getMaterialForWorldRay moves that ray into the space of
 * each renderer that passes its filters and keeps one nearest hit across them. A miss is a NaN
 * distance, which loses the comparisons it meets on the way. The one piece of mutable state is the
 * tolerance used by RayTriFast::Intersect.
 */
#include "world/RayMeshFast.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Transform.h"
#include "engine/math/Bounds.h"
#include "engine/math/Ray.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/RaycastHit.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "world/HitEffectsHooks.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <limits>
#include <string>
#include <string_view>

namespace {

// Epsilon is a writable static, so a value set at run time stays until something puts it back;
// kEpsilon is constant and needs no reset.
const engine::StaticReset staticReset{[] { RayTriFast::Epsilon = RayTriFast::kEpsilon; }};

constexpr std::string_view DECALS_LAYER = "Decals";

// Möller-Trumbore; answers t (NaN when missed) with `epsilon` as the tolerance of the
// determinant and of the distance.
float rayTriangle(const engine::Ray& ray, const engine::Vector3& v0, const engine::Vector3& v1,
                  const engine::Vector3& v2, float epsilon)
{
    constexpr float MISS = std::numeric_limits<float>::quiet_NaN();
    const engine::Vector3 e1 = v1 - v0;
    const engine::Vector3 e2 = v2 - v0;
    const engine::Vector3 p = engine::Vector3::cross(ray.direction, e2);
    const float det = engine::Vector3::dot(e1, p);
    // A determinant near zero means the ray runs parallel to the triangle's plane or the triangle
    // has no area; dividing by it would blow up u, v and t. Both signs pass, which is why back
    // faces count too.
    if (det > -epsilon && det < epsilon) {
        return MISS;
    }
    const float inv = 1.0f / det;
    const engine::Vector3 s = ray.origin - v0;
    const float u = engine::Vector3::dot(s, p) * inv;
    if (u < 0.0f || u > 1.0f) {
        return MISS;
    }
    const engine::Vector3 q = engine::Vector3::cross(s, e1);
    const float v = engine::Vector3::dot(ray.direction, q) * inv;
    // u and v are the weights of v1 and v2 at the hit and v0 gets the rest: u = 0.7 with v = 0.4
    // leaves -0.1, so that point lies outside.
    if (v < 0.0f || u + v > 1.0f) {
        return MISS;
    }
    const float t = engine::Vector3::dot(e2, q) * inv;
    return t > epsilon ? t : MISS;
}

std::string lowerCased(std::string_view text)
{
    std::string out(text);
    // tolower is undefined for negative values other than EOF, so the lambda takes unsigned char;
    // a byte above 127 in a plain char could arrive negative.
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

bool containsAny(std::string_view text, std::initializer_list<std::string_view> words)
{
    return std::any_of(words.begin(), words.end(),
                       [text](std::string_view w) { return text.find(w) != std::string_view::npos; });
}

// A probe from just in front of the surface back into it.
engine::Ray probeInto(const engine::Vector3& point, const engine::Vector3& normal, float backoff)
{
    engine::Ray ray;
    // With a unit normal the surface lies at distance `backoff` along the probe: a point at y = 0,
    // the normal up and a backoff of 0.5 give an origin at y = 0.5 looking down.
    ray.origin = point + normal * backoff;
    ray.direction = -normal;
    return ray;
}

// The mesh a renderer's triangles come from: the uncombined original of a house part, else its
// filter's shared mesh.
const engine::Mesh* meshOf(const engine::GameObject& go)
{
    // Asked first because collideRayMeshRenderer turns combined meshes away by name. An entry that
    // holds null answers null; the filter is not tried then.
    if (const std::shared_ptr<engine::Mesh>* original = HitEffectsHooks::uncombinedMeshRefOf(go)) {
        return original->get();
    }
    const auto* filter = go.getComponent<engine::MeshFilter>();
    return filter != nullptr ? filter->sharedMesh().get() : nullptr;
}

} // namespace

float RayTriFast::IntersectRayTriangle(const engine::Ray& ray, const engine::Vector3& v0, const engine::Vector3& v1,
                                       const engine::Vector3& v2)
{
    return rayTriangle(ray, v0, v1, v2, kEpsilon);
}

bool RayTriFast::Intersect(const engine::Vector3& p1, const engine::Vector3& p2, const engine::Vector3& p3,
                           const engine::Ray& ray)
{
    // NaN compares false, so a miss answers false.
    return rayTriangle(ray, p1, p2, p3, Epsilon) > Epsilon;
}

std::shared_ptr<engine::Material> RayMeshFast::getMaterialForRaycastHit(const engine::RaycastHit& rh)
{
    if (rh.collider == nullptr) {
        return nullptr;
    }
    return getMaterialForWorldRay(probeInto(rh.point, rh.normal, PROBE_BACKOFF), rh.collider->transform());
}

std::shared_ptr<engine::Material> RayMeshFast::getMaterialForContact(const engine::ContactPoint& c)
{
    if (c.otherCollider == nullptr) {
        return nullptr;
    }
    return getMaterialForWorldRay(probeInto(c.point, c.normal, c.separation + PROBE_BACKOFF),
                                  c.otherCollider->transform());
}

PhysicsMatter RayMeshFast::getPhysicsMatterForMaterial(const engine::Material* mat)
{
    if (mat == nullptr) {
        return PhysicsMatter::Default;
    }
    // The order matters: a metal door is metal.
    const std::string name = lowerCased(mat->name);
    if (containsAny(name, {"glass"})) {
        return PhysicsMatter::Glass;
    }
    // door_diffuse has to be tested before the bare word door below, or such a material would come
    // out as wood.
    if (containsAny(name, {"door_diffuse", "aircos0002", "metal"})) {
        return PhysicsMatter::Metal;
    }
    if (containsAny(name, {"wood", "141_travertine", "door"})) {
        return PhysicsMatter::Wood;
    }
    return PhysicsMatter::Default;
}

PhysicsMatter RayMeshFast::getPhysicsMatterForRaycastHit(const engine::RaycastHit& rh)
{
    return getPhysicsMatterForMaterial(getMaterialForRaycastHit(rh).get());
}

PhysicsMatter RayMeshFast::getPhysicsMatterForContact(const engine::ContactPoint& c)
{
    return getPhysicsMatterForMaterial(getMaterialForContact(c).get());
}

std::shared_ptr<engine::Material> RayMeshFast::getMaterialForWorldRay(const engine::Ray& nr,
                                                                      const engine::Transform& tra)
{
    // min and max order the corners, since the direction may run down an axis. A straight-down
    // probe gives a box without width, which the growth makes thick. The box just picks renderers:
    // a triangle further along the ray than QUERY_LENGTH still counts.
    const engine::Vector3 end = nr.origin + nr.direction * QUERY_LENGTH;
    engine::Bounds query;
    query.setMinMax(engine::Vector3::min(nr.origin, end), engine::Vector3::max(nr.origin, end));
    query.expand(QUERY_GROWTH);

    const int decalsLayer = engine::LayerMask::nameToLayer(DECALS_LAYER);
    const std::vector<engine::MeshRenderer*> renderers =
        tra.gameObject().getComponentsInChildren<engine::MeshRenderer>();

    // The direction keeps the renderer's scale, so every renderer's distances are world metres
    // and one best distance compares them fairly.
    float bestDistance = std::numeric_limits<float>::max();
    std::shared_ptr<engine::Material> best;
    for (const engine::MeshRenderer* mr : renderers) {
        if (mr == nullptr || mr->gameObject().layer() == decalsLayer || !mr->bounds().intersects(query) ||
            belongsToNon0Lod(mr->transform(), &tra)) {
            continue;
        }
        const engine::Transform& rt = mr->transform();
        engine::Ray local;
        local.origin = rt.inverseTransformPoint(nr.origin);
        // Under a scale of 2 a direction of length 1 becomes 0.5 long here, so a triangle 0.25
        // local units away still answers t = 0.5, the world distance.
        local.direction = rt.inverseTransformVector(nr.direction);
        collideRayMeshRenderer(local, mr, bestDistance, best);
    }
    if (best != nullptr) {
        return best;
    }

    // No triangle under the ray: an object drawn in one material still tells its surface.
    std::shared_ptr<engine::Material> shared;
    // Tells "no renderer seen yet" from "the first one has a null material", as shared is null in
    // both cases. Two wood renderers answer wood; wood and stone answer null.
    bool bCounted = false;
    for (const engine::MeshRenderer* mr : renderers) {
        if (mr == nullptr || mr->gameObject().layer() == decalsLayer || belongsToNon0Lod(mr->transform(), &tra)) {
            continue;
        }
        const std::vector<std::shared_ptr<engine::Material>>& mats = mr->sharedMaterials();
        const std::shared_ptr<engine::Material> first = mr->sharedMaterial();
        if (mats.size() > 1 || (bCounted && first != shared)) {
            return nullptr;
        }
        shared = first;
        bCounted = true;
    }
    return shared;
}

bool RayMeshFast::collideRayMeshRenderer(const engine::Ray& r, const engine::MeshRenderer* mr, float& bd,
                                         std::shared_ptr<engine::Material>& best)
{
    if (mr == nullptr) {
        return false;
    }
    const engine::Mesh* mesh = meshOf(mr->gameObject());
    if (mesh == nullptr || mesh->name.find(COMBINED_MESH_MARK) != std::string::npos) {
        return false;
    }
    const std::vector<engine::Vector3>& vertices = mesh->vertices();
    const std::vector<std::shared_ptr<engine::Material>>& mats = mr->sharedMaterials();
    for (int sub = 0; sub < mesh->subMeshCount(); ++sub) {
        const std::vector<int>& indices = mesh->getTriangles(sub);
        // Written as i + 2 < size because size - 2 would wrap round for an empty list, the size
        // being unsigned. Leftover indices that make no full triple are ignored.
        for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
            const float t = RayTriFast::IntersectRayTriangle(r, vertices[static_cast<std::size_t>(indices[i])],
                                                             vertices[static_cast<std::size_t>(indices[i + 1])],
                                                             vertices[static_cast<std::size_t>(indices[i + 2])]);
            // Strictly nearer: of equally near triangles the first found stays.
            if (t < bd) {
                bd = t;
                // Submesh n is drawn with material n; a submesh past the end of the list takes
                // sharedMaterial() instead.
                best = static_cast<std::size_t>(sub) < mats.size() ? mats[static_cast<std::size_t>(sub)]
                                                                   : mr->sharedMaterial();
            }
        }
    }
    return best != nullptr;
}

bool RayMeshFast::belongsToNon0Lod(const engine::Transform& t, const engine::Transform* stop)
{
    // Looks at the names of ancestors, not of t itself, and leaves out stop. Rock_LOD2 matches
    // with level 2; Rock_LOD0 does not, and the walk goes on upward.
    for (const engine::Transform* cur = &t; cur->parent() != nullptr && cur->parent() != stop; cur = cur->parent()) {
        const std::string& name = cur->parent()->gameObject().name();
        if (name.size() >= 4 && name.compare(name.size() - 4, 3, "LOD") == 0) {
            const char level = name.back();
            if (level >= '1' && level <= '3') {
                return true;
            }
        }
    }
    return false;
}
