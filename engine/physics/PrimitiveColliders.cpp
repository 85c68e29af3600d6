// The box, sphere, capsule, mesh and terrain colliders: their settings and shapes.
#include "engine/core/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/physics/TerrainCollider.h"

#include <cmath>
#include <string>

namespace engine {
namespace {

bool validLength(float value, const char* where) {
    if (std::isfinite(value) && value > 0.0f) return true;
    Log::error(std::string(where) + ": must be positive and finite, got " + std::to_string(value));
    return false;
}

} // namespace

void BoxCollider::setCenter(const Vector3& c) {
    boxCenter = c;
    shapeChanged();
}

void BoxCollider::setSize(const Vector3& s) {
    boxSize = Vector3(std::fabs(s.x), std::fabs(s.y), std::fabs(s.z));
    shapeChanged();
}

PhysicsShape BoxCollider::shape() const {
    PhysicsShape s;
    s.type = ShapeType::Box;
    s.centre = boxCenter;
    s.size = boxSize;
    return s;
}

void SphereCollider::setCenter(const Vector3& c) {
    sphereCenter = c;
    shapeChanged();
}

void SphereCollider::setRadius(float r) {
    if (!validLength(r, "SphereCollider::setRadius")) return;
    sphereRadius = r;
    shapeChanged();
}

PhysicsShape SphereCollider::shape() const {
    PhysicsShape s;
    s.type = ShapeType::Sphere;
    s.centre = sphereCenter;
    s.radius = sphereRadius;
    return s;
}

void CapsuleCollider::setCenter(const Vector3& c) {
    capsuleCenter = c;
    shapeChanged();
}

void CapsuleCollider::setRadius(float r) {
    if (!validLength(r, "CapsuleCollider::setRadius")) return;
    capsuleRadius = r;
    shapeChanged();
}

void CapsuleCollider::setHeight(float h) {
    if (!validLength(h, "CapsuleCollider::setHeight")) return;
    capsuleHeight = h;
    shapeChanged();
}

void CapsuleCollider::setDirection(int axis) {
    if (axis < 0 || axis > 2) {
        Log::error("CapsuleCollider::setDirection: axis must be 0, 1 or 2, got " + std::to_string(axis));
        return;
    }
    capsuleDirection = axis;
    shapeChanged();
}

PhysicsShape CapsuleCollider::shape() const {
    PhysicsShape s;
    s.type = ShapeType::Capsule;
    s.centre = capsuleCenter;
    s.radius = capsuleRadius;
    s.height = capsuleHeight;
    s.direction = capsuleDirection;
    return s;
}

void MeshCollider::setMesh(std::shared_ptr<const PhysicsMeshData> mesh) {
    meshData = std::move(mesh);
    shapeChanged();
}

void MeshCollider::setConvex(bool convex) {
    bConvex = convex;
    shapeChanged();
}

PhysicsShape MeshCollider::shape() const {
    PhysicsShape s;
    s.type = ShapeType::Mesh;
    s.mesh = meshData;
    s.convex = bConvex;
    return s;
}

void TerrainCollider::setTerrainData(std::shared_ptr<const HeightfieldData> data) {
    heights = std::move(data);
    shapeChanged();
}

PhysicsShape TerrainCollider::shape() const {
    PhysicsShape s;
    s.type = ShapeType::Heightfield;
    s.heightfield = heights;
    return s;
}

} // namespace engine
