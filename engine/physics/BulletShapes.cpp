// Turning collider shapes into Bullet shapes, scale baked in.
#include "engine/physics/BulletBridge.h"

#include "engine/core/Log.h"

#include <BulletCollision/CollisionShapes/btHeightfieldTerrainShape.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace engine {
namespace {

/// Smallest half extent a box keeps, so thin boxes (floors, walls) stay valid [Units: m].
constexpr float MIN_HALF_EXTENT = 0.001f;
/// Smallest sphere or capsule radius [Units: m].
constexpr float MIN_RADIUS = 0.001f;

// Compares magnitudes, so mirrored (negative) scales count the same as positive ones.
float maxAbs(float a, float b)
{
    return std::max(std::fabs(a), std::fabs(b));
}

bool finite(const Vector3& v)
{
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// Turns a full box size into the half extents Bullet expects. A floor of 10 x 0 x 10 at scale 1
// gives half extents 5, 0, 5; the zero is raised to 0.001, which also caps the margin.
std::unique_ptr<btCollisionShape> makeBox(const PhysicsShape& shape, const Vector3& scale)
{
    btVector3 half(std::fabs(shape.size.x * scale.x) * 0.5f, std::fabs(shape.size.y * scale.y) * 0.5f,
                   std::fabs(shape.size.z * scale.z) * 0.5f);
    half.setMax(btVector3(MIN_HALF_EXTENT, MIN_HALF_EXTENT, MIN_HALF_EXTENT));
    auto box = std::make_unique<btBoxShape>(half);
    // The margin sits inside the extents; a thin box gets a thinner margin so it keeps its size.
    box->setMargin(std::min(static_cast<btScalar>(CONVEX_DISTANCE_MARGIN), half[half.minAxis()]));
    return box;
}

// Bullet's capsule height is the distance between the cap centres, while `shape.height` includes
// the caps, so two radii are taken off. With radius 0.5, height 2, direction 1 and scale (2, 3,
// 1), the radius becomes 1, the total 6 and the cylinder 4.
std::unique_ptr<btCollisionShape> makeCapsule(const PhysicsShape& shape, const Vector3& scale)
{
    const float s[3] = {scale.x, scale.y, scale.z};
    // The clamp keeps the index inside `s`; a direction of 7 is treated as 2 (z).
    const int axis = std::clamp(shape.direction, 0, 2);
    // The two axes across the capsule: for axis 1 these are 2 and 0. The larger scale wins because
    // a capsule's cross-section has to stay round.
    const float radialScale = maxAbs(s[(axis + 1) % 3], s[(axis + 2) % 3]);
    const float radius = std::max(MIN_RADIUS, shape.radius * radialScale);
    const float height = std::fabs(shape.height * s[axis]);
    // A total height below two radii leaves no cylinder and the capsule becomes a sphere: radius
    // 0.5 with height 0.6 is still 1 m tall.
    const float cylinder = std::max(0.0f, height - 2.0f * radius);
    if (axis == 0)
        return std::make_unique<btCapsuleShapeX>(radius, cylinder);
    if (axis == 2)
        return std::make_unique<btCapsuleShapeZ>(radius, cylinder);
    return std::make_unique<btCapsuleShape>(radius, cylinder);
}

// An empty index list passes, because a convex hull needs vertices alone; `makeMesh` rejects it
// later for the concave case.
bool meshValid(const PhysicsMeshData& mesh)
{
    if (mesh.indices.size() % 3 != 0)
        return false;
    for (int index : mesh.indices)
        if (index < 0 || index >= static_cast<int>(mesh.vertices.size()))
            return false;
    return !mesh.vertices.empty();
}

// Builds a hull from the vertices, ignoring the indices, or a triangle BVH from both. Bad input is
// logged and yields an empty shape, so the caller still gets a non-null shape to pair with its
// transform.
std::unique_ptr<btCollisionShape> makeMesh(const PhysicsShape& shape, const Vector3& scale, bool forceConvex,
                                           PhysicsObject::Storage& storage)
{
    if (!shape.mesh || !meshValid(*shape.mesh)) {
        Log::error("PhysicsWorld::buildShapes: mesh collider without valid triangles");
        return std::make_unique<btEmptyShape>();
    }
    const PhysicsMeshData& mesh = *shape.mesh;
    auto scaled = [&](int i) {
        const Vector3& v = mesh.vertices[i];
        return btVector3(v.x * scale.x, v.y * scale.y, v.z * scale.z);
    };
    if (shape.convex || forceConvex) {
        auto hull = std::make_unique<btConvexHullShape>();
        // Passing false puts off the bounds update, which would otherwise run for every point;
        // `recalcLocalAabb` must then follow once the last point is in.
        for (std::size_t i = 0; i < mesh.vertices.size(); ++i)
            hull->addPoint(scaled(static_cast<int>(i)), false);
        hull->recalcLocalAabb();
        return hull;
    }
    if (mesh.indices.empty()) {
        Log::error("PhysicsWorld::buildShapes: concave mesh collider without triangles");
        return std::make_unique<btEmptyShape>();
    }
    // The first flag selects 32-bit indices, so meshes with more than 65535 vertices work; the
    // second selects three-component vertices.
    auto triangles = std::make_unique<btTriangleMesh>(true, false);
    for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3)
        triangles->addTriangle(scaled(mesh.indices[i]), scaled(mesh.indices[i + 1]), scaled(mesh.indices[i + 2]));
    // The BVH shape keeps a raw pointer to the triangle mesh and does not own it. Moving the
    // `unique_ptr` into `storage` leaves the mesh at the same address, and it has to stay there as
    // long as the shape is used.
    auto result = std::make_unique<btBvhTriangleMeshShape>(triangles.get(), true);
    storage.meshes.push_back(std::move(triangles));
    return result;
}

/// Returns the shape and, through `centreOffset`, where Bullet's centred grid sits in collider space.
std::unique_ptr<btCollisionShape> makeHeightfield(const PhysicsShape& shape, const Vector3& scale,
                                                  PhysicsObject::Storage& storage, btVector3& centreOffset)
{
    const HeightfieldData* data = shape.heightfield.get();
    const bool valid = data && data->resolution >= 2 &&
                       data->heights.size() == static_cast<std::size_t>(data->resolution) * data->resolution;
    if (!valid) {
        Log::error("PhysicsWorld::buildShapes: heightfield needs resolution >= 2 and resolution^2 heights");
        return std::make_unique<btEmptyShape>();
    }
    std::vector<float> heights(data->heights.size());
    // Both bounds start from the first sample, not from zero, so heights between 5 and 8 give
    // exactly that range. The range matters because Bullet centres the field on its middle.
    float low = 0.0f;
    float high = 0.0f;
    for (std::size_t i = 0; i < heights.size(); ++i) {
        heights[i] = std::isfinite(data->heights[i]) ? data->heights[i] * data->size.y * scale.y : 0.0f;
        low = i == 0 ? heights[i] : std::min(low, heights[i]);
        high = i == 0 ? heights[i] : std::max(high, heights[i]);
    }
    // Bullet reads the samples through the raw pointer and does not copy them, so they go into
    // `storage` before `data()` is taken and must outlive the shape.
    storage.heights.push_back(std::move(heights));
    const int n = data->resolution;
    auto field = std::make_unique<btHeightfieldTerrainShape>(n, n, storage.heights.back().data(), low, high, 1, false);
    // A row of n samples spans n - 1 cells: 101 samples over 100 m give 1 m cells. The y scaling
    // below is 1 because the heights were already scaled above.
    const float cellX = data->size.x * scale.x / static_cast<float>(n - 1);
    const float cellZ = data->size.z * scale.z / static_cast<float>(n - 1);
    field->setLocalScaling(btVector3(cellX, 1.0f, cellZ));
    // Replaces the offset `makeShape` derived from `shape.centre`. The collider's origin is the
    // grid's corner but Bullet's is the middle of the bounds: a 100 x 100 m field with heights 0
    // to 10 is shifted by (50, 5, 50).
    centreOffset = btVector3(data->size.x * scale.x * 0.5f, (low + high) * 0.5f, data->size.z * scale.z * 0.5f);
    return field;
}

std::unique_ptr<btCollisionShape> makeShape(const PhysicsPart& part, bool forceConvex, PhysicsObject::Storage& storage,
                                            btVector3& centreOffset)
{
    const PhysicsShape& shape = part.shape;
    const Vector3& scale = part.scale;
    // Set before the switch so that the heightfield case can overwrite it.
    centreOffset = btVector3(shape.centre.x * scale.x, shape.centre.y * scale.y, shape.centre.z * scale.z);
    switch (shape.type) {
    case ShapeType::Box:
        return makeBox(shape, scale);
    case ShapeType::Sphere:
        return std::make_unique<btSphereShape>(
            std::max(MIN_RADIUS, shape.radius * std::max(std::fabs(scale.x), maxAbs(scale.y, scale.z))));
    case ShapeType::Capsule:
        return makeCapsule(shape, scale);
    case ShapeType::Mesh:
        return makeMesh(shape, scale, forceConvex, storage);
    case ShapeType::Heightfield:
        return makeHeightfield(shape, scale, storage, centreOffset);
    }
    return std::make_unique<btEmptyShape>();
}

// The offset is already scaled but still in the part's own axes, so it is rotated before being
// added. With a 90 degree turn about z, an offset of (1, 0, 0) moves the shape by (0, 1, 0).
btTransform partTransform(const PhysicsPart& part, const btVector3& centreOffset)
{
    const btQuaternion rotation = toBt(part.localRotation).normalized();
    const btVector3 origin = toBt(part.localPosition) + quatRotate(rotation, centreOffset);
    return btTransform(rotation, origin);
}

} // namespace

// Rebuilds `storage` from scratch. Shapes from an earlier call are destroyed here, so an old
// `root` pointer must not be used afterwards. With no parts, `root` is an empty shape, not null.
void buildShapes(const std::vector<PhysicsPart>& parts, bool forceConvex, PhysicsObject::Storage& storage)
{
    storage.shapes.clear();
    storage.compound.reset();
    storage.meshes.clear();
    storage.heights.clear();
    storage.offset.setIdentity();
    if (parts.empty()) {
        storage.shapes.push_back(std::make_unique<btEmptyShape>());
        storage.root = storage.shapes.back().get();
        storage.inverseOffset.setIdentity();
        return;
    }
    std::vector<btTransform> locals;
    for (const PhysicsPart& part : parts) {
        btVector3 centreOffset;
        const bool goodScale = finite(part.scale) && finite(part.localPosition);
        if (!goodScale)
            Log::error("PhysicsWorld::buildShapes: non-finite collider pose or scale");
        // Works on a copy so a non-finite pose falls back to unit scale at the origin without
        // changing the caller's part.
        PhysicsPart safe = part;
        if (!goodScale) {
            safe.scale = Vector3{1.0f, 1.0f, 1.0f};
            safe.localPosition = Vector3{0.0f, 0.0f, 0.0f};
        }
        // The shape must be made first: it fills in `centreOffset`, which the transform needs.
        // Both lists grow together, so `shapes[i]` belongs to `locals[i]`.
        storage.shapes.push_back(makeShape(safe, forceConvex, storage, centreOffset));
        locals.push_back(partTransform(safe, centreOffset));
    }
    if (parts.size() == 1) {
        // One part: place the Bullet object at the part itself, no compound needed.
        storage.root = storage.shapes.front().get();
        storage.offset = locals.front();
    } else {
        // The compound refers to its children without owning them; `storage.shapes` keeps them
        // alive. `offset` stays identity here because the children carry their own transforms.
        storage.compound = std::make_unique<btCompoundShape>(true, static_cast<int>(parts.size()));
        for (std::size_t i = 0; i < parts.size(); ++i)
            storage.compound->addChildShape(locals[i], storage.shapes[i].get());
        storage.root = storage.compound.get();
    }
    // Has to be recomputed whenever `offset` changes, as the two are used as a pair.
    storage.inverseOffset = storage.offset.inverse();
}

} // namespace engine
