// The box, sphere, capsule, mesh and terrain colliders: their settings and shapes, and the mesh and
// terrain colliders' feeds from render meshes and terrain data.
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/physics/TerrainCollider.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/Terrain.h"
#include "engine/render/TerrainData.h"

#include <cmath>
#include <string>

namespace engine {
namespace {

// Gate for the sphere and capsule length setters: NaN, infinity, zero and negatives log an error
// naming the setter and return false, so the caller keeps its old value and skips shapeChanged().
// Infinity needs the isfinite test, because it would pass the comparison with zero.
bool validLength(float value, const char* where)
{
    if (std::isfinite(value) && value > 0.0f)
        return true;
    Log::error(std::string(where) + ": must be positive and finite, got " + std::to_string(value));
    return false;
}

/// Every submesh's triangles in submesh order, so triangle indices count across the mesh.
std::shared_ptr<const PhysicsMeshData> meshDataOf(const Mesh& mesh)
{
    auto data = std::make_shared<PhysicsMeshData>();
    data->vertices = mesh.vertices();
    data->indices = mesh.triangles();
    return data;
}

/// The samples are already in the grid's layout (row-major by z), so they are taken as they are.
std::shared_ptr<const HeightfieldData> heightfieldOf(const TerrainData& terrain)
{
    auto data = std::make_shared<HeightfieldData>();
    data->resolution = terrain.heightmapResolution();
    data->size = terrain.size();
    data->heights = terrain.heightSamples();
    return data;
}

} // namespace

void BoxCollider::setCenter(const Vector3& c)
{
    boxCenter = c;
    shapeChanged();
}

void BoxCollider::setSize(const Vector3& s)
{
    // The size is kept as magnitudes, so (-2, 1, 3) is stored as (2, 1, 3) and a negative input is
    // accepted without a log line. Zero stays zero.
    boxSize = Vector3(std::fabs(s.x), std::fabs(s.y), std::fabs(s.z));
    shapeChanged();
}

PhysicsShape BoxCollider::shape() const
{
    PhysicsShape s;
    s.type = ShapeType::Box;
    s.centre = boxCenter;
    s.size = boxSize;
    return s;
}

void SphereCollider::setCenter(const Vector3& c)
{
    sphereCenter = c;
    shapeChanged();
}

void SphereCollider::setRadius(float r)
{
    if (!validLength(r, "SphereCollider::setRadius"))
        return;
    sphereRadius = r;
    shapeChanged();
}

PhysicsShape SphereCollider::shape() const
{
    PhysicsShape s;
    s.type = ShapeType::Sphere;
    s.centre = sphereCenter;
    s.radius = sphereRadius;
    return s;
}

void CapsuleCollider::setCenter(const Vector3& c)
{
    capsuleCenter = c;
    shapeChanged();
}

void CapsuleCollider::setRadius(float r)
{
    if (!validLength(r, "CapsuleCollider::setRadius"))
        return;
    capsuleRadius = r;
    shapeChanged();
}

void CapsuleCollider::setHeight(float h)
{
    if (!validLength(h, "CapsuleCollider::setHeight"))
        return;
    capsuleHeight = h;
    shapeChanged();
}

void CapsuleCollider::setDirection(int axis)
{
    // Checked before the store, so an axis of 3 is logged and the capsule keeps the direction it
    // had.
    if (axis < 0 || axis > 2) {
        Log::error("CapsuleCollider::setDirection: axis must be 0, 1 or 2, got " + std::to_string(axis));
        return;
    }
    capsuleDirection = axis;
    shapeChanged();
}

PhysicsShape CapsuleCollider::shape() const
{
    PhysicsShape s;
    s.type = ShapeType::Capsule;
    s.centre = capsuleCenter;
    s.radius = capsuleRadius;
    s.height = capsuleHeight;
    s.direction = capsuleDirection;
    return s;
}

void MeshCollider::setMesh(std::shared_ptr<const PhysicsMeshData> mesh)
{
    meshData = std::move(mesh);
    // Plain physics data replaces whatever came from a render mesh, so the render mesh is let go;
    // keeping it would leave a mesh that no longer matches meshData.
    renderMesh.reset();
    shapeChanged();
}

void MeshCollider::setSharedMesh(std::shared_ptr<Mesh> mesh)
{
    // The physics data must be built before the next line moves `mesh` away, which leaves it null.
    // A null mesh clears both the data and the render mesh.
    meshData = mesh ? meshDataOf(*mesh) : nullptr;
    renderMesh = std::move(mesh);
    shapeChanged();
}

void MeshCollider::Awake()
{
    // Data given before Awake wins over the object's MeshFilter, which serves as the fallback for
    // a collider without any.
    if (meshData)
        return;
    const MeshFilter* filter = gameObject().getComponent<MeshFilter>();
    if (filter && filter->sharedMesh())
        setSharedMesh(filter->sharedMesh());
}

void MeshCollider::setConvex(bool convex)
{
    bConvex = convex;
    shapeChanged();
}

PhysicsShape MeshCollider::shape() const
{
    PhysicsShape s;
    s.type = ShapeType::Mesh;
    s.mesh = meshData;
    s.convex = bConvex;
    return s;
}

void TerrainCollider::setTerrainData(std::shared_ptr<const HeightfieldData> data)
{
    source.reset();
    heights = std::move(data);
    shapeChanged();
}

void TerrainCollider::setTerrainData(std::shared_ptr<TerrainData> data)
{
    source = std::move(data);
    // Dropping the old grid forces updateFromSource() to build a new one. Otherwise a new source
    // with the same version and size as the last, say version 3 for both, would take its early
    // return and keep the former terrain's heights. With null data nothing is built and the grid
    // stays null.
    heights.reset();
    updateFromSource();
    shapeChanged();
}

// A bare nullptr converts equally well to either shared_ptr type, so without this overload such a
// call would be ambiguous.
void TerrainCollider::setTerrainData(std::nullptr_t)
{
    source.reset();
    heights.reset();
    shapeChanged();
}

bool TerrainCollider::updateFromSource()
{
    if (!source)
        return false;
    // The size is not part of the heights version, so it is compared on its own.
    if (heights && source->heightsVersion() == takenVersion && source->size() == takenSize)
        return false;
    // A new grid object replaces the old one, as `heights` points to const data and is not edited
    // in place. The version and size noted below describe this grid and are what the next call
    // compares.
    heights = heightfieldOf(*source);
    takenVersion = source->heightsVersion();
    takenSize = source->size();
    return true;
}

void TerrainCollider::Awake()
{
    // Either kind of data set earlier, a fixed grid or a followed source, keeps the Terrain on the
    // same object from being taken.
    if (heights || source)
        return;
    const Terrain* terrain = gameObject().getComponent<Terrain>();
    if (terrain && terrain->terrainData)
        setTerrainData(terrain->terrainData);
}

void TerrainCollider::OnEnable()
{
    // Changes made while out of the world are not polled; take them before entering.
    updateFromSource();
    Collider::OnEnable();
}

// With no data set, this still gives a Heightfield shape, but with a null grid.
PhysicsShape TerrainCollider::shape() const
{
    PhysicsShape s;
    s.type = ShapeType::Heightfield;
    s.heightfield = heights;
    return s;
}

} // namespace engine
