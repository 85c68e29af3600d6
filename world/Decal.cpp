/*
 * Projects a box onto the surfaces it overlaps and builds a mesh from the parts of their triangles
 * inside it. An update first collects the touched objects, then treats them one at a time: the box
 * is brought into the object's space, triangles facing the decal are gathered, cut by six planes
 * and made into a mesh piece. The pieces are then merged in the decal's own space, pushed off the
 * surface if asked, and shown by components on the decal's object. The box, plane and polygon
 * members hold one object's values at a time, so the steps depend on their order.
 */
#include "world/Decal.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/reflect/Reflect.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Terrain.h"
#include "engine/render/TerrainData.h"
#include "world/PickUpItem.h"

#include <algorithm>
#include <cmath>
#include <string>

using engine::Vector2;
using engine::Vector3;
using engine::Vector4;

namespace {

// Empties the shared list of decals and puts the cap back to its default, since both are static
// and would otherwise carry over.
const engine::StaticReset staticReset{[] {
    Decal::decals.clear();
    Decal::maxDecals = 100;
}};

constexpr double PI_DOUBLE = 3.14159265358979323846;

/// A cosine of two unit directions, kept in [-1, 1] against rounding, so that maxAngle 0 accepts
/// nothing and 180 refuses only the exact opposite.
float facingCosine(const Vector3& a, const Vector3& b)
{
    return std::clamp(Vector3::dot(a, b), -1.0f, 1.0f);
}

// Signed distance from the plane when its normal has length 1; negative means outside. For the
// plane (0, 1, 0, 2) a point at y = -3 gives -3 + 2 = -1, so it is outside.
float planeSide(const Vector4& plane, const Vector3& p)
{
    return plane.x * p.x + plane.y * p.y + plane.z * p.z + plane.w;
}

std::string lowerCase(std::string s)
{
    // The parameter is unsigned because std::tolower is undefined for negative values other than
    // EOF, which a plain char can hold.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

bool listHolds(const std::vector<engine::Ref<engine::GameObject>>& list, const engine::GameObject* go)
{
    return std::any_of(list.begin(), list.end(), [go](const engine::Ref<engine::GameObject>& r) { return r == go; });
}

/// The mesh an object's triangles come from: its collision mesh first in MESH_COLLIDER mode.
std::shared_ptr<engine::Mesh> sourceMesh(const engine::GameObject& obj, DecalMode mode)
{
    // An object without a usable collision mesh falls through to its mesh filter, just as in the
    // other mode.
    if (mode == DecalMode::MESH_COLLIDER) {
        if (const auto* mc = obj.getComponent<engine::MeshCollider>(); mc != nullptr && mc->sharedMesh() != nullptr) {
            return mc->sharedMesh();
        }
    }
    const auto* mf = obj.getComponent<engine::MeshFilter>();
    return mf != nullptr ? mf->sharedMesh() : nullptr;
}

// The side the normal points to follows the corner order: (0,0,0), (0,0,1), (1,0,0) gives straight
// up, and swapping two corners flips it.
Vector3 faceNormal(const Vector3& a, const Vector3& b, const Vector3& c)
{
    return Vector3::cross(b - a, c - a).normalized();
}

} // namespace

DecalPolygon DecalPolygon::triangle(const std::array<Vector3, 3>& p, const std::array<Vector3, 3>& n,
                                    const std::array<Vector4, 3>& t)
{
    DecalPolygon poly;
    for (int i = 0; i < 3; ++i) {
        poly.addCorner(p[i], n[i], t[i]);
    }
    return poly;
}

// A full polygon refuses the corner and stays unchanged. One plane adds at most one corner to a
// convex polygon, so a triangle cut by six planes ends with at most 3 + 6 = 9.
bool DecalPolygon::addCorner(const Vector3& p, const Vector3& n, const Vector4& t)
{
    if (verticeCount >= MAX_VERTICES) {
        return false;
    }
    vertice[verticeCount] = p;
    normal[verticeCount] = n;
    tangent[verticeCount] = t;
    ++verticeCount;
    return true;
}

// Walks round the polygon and keeps the part on the plane's non-negative side, with new corners
// where edges cross. A triangle with one corner outside becomes a four-cornered polygon: two
// crossings and the two inside corners.
std::optional<DecalPolygon> DecalPolygon::ClipPolygonAgainstPlane(const DecalPolygon& polygon, const Vector4& plane)
{
    std::array<bool, MAX_VERTICES> outside{};
    int outsideCount = 0;
    for (int i = 0; i < polygon.verticeCount; ++i) {
        // A corner exactly on the plane counts as inside.
        outside[i] = planeSide(plane, polygon.vertice[i]) < 0.0f;
        outsideCount += outside[i] ? 1 : 0;
    }
    // This also catches a polygon without corners, where both counts are 0.
    if (outsideCount == polygon.verticeCount) {
        return std::nullopt;
    }
    if (outsideCount == 0) {
        return polygon;
    }
    // The crossing of edge (o outside, i inside) at the fraction where the plane cuts it; normal and
    // tangent use that same fraction so a corner's attributes match its position along the edge.
    const auto addCrossing = [&polygon, &plane](DecalPolygon& out, int o, int i) {
        const Vector3 po = polygon.vertice[o];
        const Vector3 pi = polygon.vertice[i];
        const float so = planeSide(plane, po);
        const float si = planeSide(plane, pi);
        // With so negative and si zero or more, the divisor is below zero and f lies above 0 and
        // up to 1. For so = -1 and si = 3 it is -1 / -4 = 0.25, a quarter of the way from the
        // outside corner.
        const float f = so / (so - si);
        // Blending two unit vectors that differ gives a shorter one, so the length is restored.
        const Vector3 n = Vector3::lerpUnclamped(polygon.normal[o], polygon.normal[i], f).normalized();
        const Vector4 t = Vector4::lerpUnclamped(polygon.tangent[o], polygon.tangent[i], f).normalized();
        out.addCorner(Vector3::lerpUnclamped(po, pi, f), n, t);
    };
    DecalPolygon out;
    for (int i = 0; i < polygon.verticeCount; ++i) {
        const int prev = i == 0 ? polygon.verticeCount - 1 : i - 1;
        if (outside[i]) {
            if (!outside[prev]) {
                addCrossing(out, i, prev);
            }
        } else {
            // Coming back inside, the crossing has to be added before the corner itself, or the
            // corners would no longer run round the outline in order.
            if (outside[prev]) {
                addCrossing(out, prev, i);
            }
            out.addCorner(polygon.vertice[i], polygon.normal[i], polygon.tangent[i]);
        }
    }
    return out;
}

// Registers the decal and, above the cap, removes the oldest one. At most one goes per call, so
// after maxDecals is lowered the list doesn't shrink at once. Below MIN_DECALS_FOR_CAP entries
// nothing is removed, however small the cap.
void Decal::Start()
{
    decals.emplace_back(this);
    if (static_cast<int>(decals.size()) > maxDecals && static_cast<int>(decals.size()) >= MIN_DECALS_FOR_CAP) {
        // The pointer is read before the erase, which removes the Ref it comes from. It can be
        // null if that decal is already gone.
        Decal* oldest = decals.front().get();
        decals.erase(decals.begin());
        if (oldest != nullptr) {
            engine::Object::destroy(&oldest->gameObject());
        }
    }
}

void Decal::OnDestroy()
{
    // Entries whose decal no longer exists are swept out along with this one. A decal that Start
    // has already dropped from the list simply finds no entry of its own.
    std::erase_if(decals, [this](const engine::Ref<Decal>& d) { return d == nullptr || d == this; });
}

void Decal::FullDecalUpdate()
{
    // The search comes first because CalculateDecal works on the objects it finds; calling that
    // method alone reuses the last result.
    RecalcInteractions();
    CalculateDecal();
}

// Compares the settings with those of the previous call and then stores them, so a second call
// without edits returns false. While updateDecal is set it returns true regardless, and it does
// not clear that flag. The object lists, decalMode and applyOnlyOnThisMaterial are not compared.
bool Decal::HasChanged()
{
    // Clamped before comparing, so moving an angle from 180 to 200 does not count as a change.
    maxAngle = std::clamp(maxAngle, 0.0f, 180.0f);
    uvAngle = std::clamp(uvAngle, 0.0f, 360.0f);
    const engine::Transform& t = transform();
    const bool changed = t.position() != previousPosition || t.lossyScale() != previousScale ||
                         t.rotation() != previousRotation || pushDistance != previousPushDistance ||
                         decalMaterial != previousMaterial || tiling != previousTiling || offset != previousOffset ||
                         maxAngle != previousMaxAngle || uvAngle != previousUVAngle;
    previousPosition = t.position();
    previousScale = t.lossyScale();
    previousRotation = t.rotation();
    previousPushDistance = pushDistance;
    previousMaterial = decalMaterial;
    previousTiling = tiling;
    previousOffset = offset;
    previousMaxAngle = maxAngle;
    previousUVAngle = uvAngle;
    return changed || updateDecal;
}

void Decal::CalculateBounds()
{
    // The decal's rotation is left out, since this box only finds candidates; the exact cut is
    // made later by the six planes.
    bounds = engine::Bounds(transform().position(), transform().lossyScale() * BOUNDS_SCALE);
}

void Decal::RecalcInteractions()
{
    CalculateBounds();
    affectedObjects.clear();
    const std::vector<engine::Collider*> hits =
        engine::Physics::overlapBox(bounds.center, bounds.extents, engine::Quaternion::identity(), AFFECTED_LAYER_MASK);
    for (engine::Collider* c : hits) {
        engine::GameObject* go = &c->gameObject();
        // An empty white list lets every object through. The ignore list is checked afterwards, so
        // an object on both lists is refused.
        if (!whiteList.empty() && !listHolds(whiteList, go)) {
            continue;
        }
        // The last test keeps an object with several colliders from being entered twice, which
        // would put its triangles into the mesh twice.
        if (listHolds(ignoreList, go) || go->layer() == WATER_LAYER || go->getComponent<PickUpItem>() != nullptr ||
            listHolds(affectedObjects, go)) {
            continue;
        }
        affectedObjects.emplace_back(go);
    }
}

// Destroys at once because CalculateDecal may add new components of the same types within the same
// call, and the old ones must not still be there.
void Decal::ClearDecals()
{
    if (auto* mf = gameObject().getComponent<engine::MeshFilter>()) {
        engine::Object::destroyImmediate(mf);
    }
    if (auto* mr = gameObject().getComponent<engine::MeshRenderer>()) {
        engine::Object::destroyImmediate(mr);
    }
}

// Rebuilds the decal's mesh from affectedObjects. The old mesh goes first, so a decal that touches
// nothing ends up without one.
void Decal::CalculateDecal()
{
    ClearDecals();
    maxAngle = std::clamp(maxAngle, 0.0f, 180.0f);
    // In double, so that 90 degrees gives a cosine of 0 and a perpendicular surface stays out.
    angleCosine = static_cast<float>(std::cos(static_cast<double>(maxAngle) * PI_DOUBLE / 180.0));
    uvAngle = std::clamp(uvAngle, 0.0f, 360.0f);
    uCos = std::cos(uvAngle * engine::Mathf::Deg2Rad);
    vSin = std::sin(uvAngle * engine::Mathf::Deg2Rad);
    if (affectedObjects.empty()) {
        return;
    }
    engine::GameObject* last = nullptr;
    for (const engine::Ref<engine::GameObject>& obj : affectedObjects) {
        // An object may have been destroyed since the search, which leaves its Ref null.
        if (obj != nullptr) {
            CalculateObjectDecal(*obj);
            last = obj.get();
        }
    }
    if (!instancesList.empty()) {
        auto* mr = gameObject().addComponent<engine::MeshRenderer>();
        mr->setSharedMaterial(decalMaterial);
        std::shared_ptr<engine::Mesh> merged = mergeInstances();
        // The push comes after the merge so that corners where pieces of different objects meet
        // move together, and before the bounds are computed so that they cover the moved corners.
        if (pushDistance != 0.0f) {
            applyPush(*merged);
        }
        merged->name = MESH_NAME;
        merged->recalculateBounds();
        gameObject().addComponent<engine::MeshFilter>()->setMesh(std::move(merged));
    }
    // The decal is attached to the last live object visited, even if that object gave no piece. An
    // object with lod0 in its name passes this on to its parent when it has one.
    if (last != nullptr) {
        engine::Transform* parent = &last->transform();
        if (lowerCase(last->name()).find("lod0") != std::string::npos && parent->parent() != nullptr) {
            parent = parent->parent();
        }
        // Keeps the world pose, so the mesh just built in the decal's space stays where it is.
        transform().setParent(parent, true);
    }
    instancesList.clear();
}

// The planes' normals point into the box, so a point inside gives zero or more for all six. With
// the centre at 0, height 2 and binormal (0, 1, 0), bottomPlane is (0, -1, 0, 1): y = 0.5 gives
// 0.5 and stays, y = 1.5 gives -0.5 and is cut. Thus bottomPlane limits the side along the
// binormal and topPlane the side against it.
void Decal::setBoxPlanes()
{
    const Vector3& c = decalCenter;
    const Vector3& s = decalSize;
    const Vector3& n = decalNormal;
    const Vector3& t = decalTangent;
    const Vector3& b = decalBinormal;
    bottomPlane = Vector4(-b, s.y / 2.0f + Vector3::dot(c, b));
    topPlane = Vector4(b, s.y / 2.0f - Vector3::dot(c, b));
    rightPlane = Vector4(-t, s.x / 2.0f + Vector3::dot(c, t));
    leftPlane = Vector4(t, s.x / 2.0f - Vector3::dot(c, t));
    frontPlane = Vector4(n, s.z / 2.0f - Vector3::dot(c, n));
    backPlane = Vector4(-n, s.z / 2.0f + Vector3::dot(c, n));
}

void Decal::CalculateObjectDecal(engine::GameObject& obj)
{
    const auto* terrain = obj.getComponent<engine::Terrain>();
    const bool bHasTerrain = terrain != nullptr && terrain->terrainData != nullptr;
    std::shared_ptr<engine::Mesh> mesh = sourceMesh(obj, decalMode);
    // Meshes with combined in their name are passed over, unless the object also has terrain data.
    if (!bHasTerrain && (mesh == nullptr || lowerCase(mesh->name).find("combined") != std::string::npos)) {
        return;
    }
    const engine::Transform& ot = obj.transform();
    const engine::Transform& dt = transform();
    // Box and axes are brought into the object's space, so its vertices can be compared without
    // transforming each of them.
    decalNormal = ot.inverseTransformDirection(dt.forward());
    decalTangent = ot.inverseTransformDirection(dt.right());
    decalBinormal = ot.inverseTransformDirection(dt.up());
    decalCenter = ot.inverseTransformPoint(dt.position());
    const Vector3 os = ot.lossyScale();
    const Vector3 ds = dt.lossyScale();
    // World sizes become local ones: a decal 2 wide on an object scaled by 4 is 0.5 wide in that
    // object's units.
    decalSize = Vector3(ds.x / os.x, ds.y / os.y, ds.z / os.z);
    setBoxPlanes();

    startPolygons.clear();
    clippedPolygons.clear();
    // A mesh takes precedence over a terrain on the same object. Without a mesh, the return above
    // has already made sure that terrain data exists.
    if (mesh != nullptr) {
        addMeshPolygons(obj, *mesh);
    } else {
        addTerrainPolygons(*terrain);
    }
    const int total = ClipMesh();
    if (std::shared_ptr<engine::Mesh> piece = CreateMesh(total)) {
        // The right-hand matrix applies first: from the object's space to the world, then into the
        // decal's space, where the pieces are merged.
        instancesList.push_back({std::move(piece), 0, dt.worldToLocalMatrix() * ot.localToWorldMatrix()});
    }
    startPolygons.clear();
    clippedPolygons.clear();
}

void Decal::addMeshPolygons(const engine::GameObject& obj, const engine::Mesh& mesh)
{
    std::vector<int> tris;
    // A material's place in the renderer's list is taken as its submesh number, and only the first
    // match is used. Without a renderer, a match or such a submesh, the object adds nothing.
    if (applyOnlyOnThisMaterial != nullptr) {
        const auto* mr = obj.getComponent<engine::MeshRenderer>();
        if (mr == nullptr) {
            return;
        }
        const auto& mats = mr->sharedMaterials();
        const auto it = std::find(mats.begin(), mats.end(), applyOnlyOnThisMaterial);
        const int slot = static_cast<int>(it - mats.begin());
        if (it == mats.end() || slot >= mesh.subMeshCount()) {
            return;
        }
        tris = mesh.getTriangles(slot);
    } else {
        tris = mesh.triangles();
    }
    const auto& v = mesh.vertices();
    const auto& n = mesh.normals();
    const auto& t = mesh.tangents();
    // The decal looks along its normal, so a surface facing it has a normal pointing the opposite
    // way.
    const Vector3 towardBox = -decalNormal;
    for (std::size_t k = 0; k + 2 < tris.size(); k += 3) {
        const std::array<int, 3> id{tris[k], tris[k + 1], tris[k + 2]};
        const std::array<Vector3, 3> p{v[id[0]], v[id[1]], v[id[2]]};
        // A mesh without normals is judged by its faces.
        const Vector3 n0 = n.empty() ? faceNormal(p[0], p[1], p[2]) : n[id[0]];
        // With maxAngle 60 the limit is 0.5: a surface tilted by 70 degrees has a cosine of about
        // 0.34 and is skipped, one tilted by 50 has about 0.64 and stays.
        if (facingCosine(n0, towardBox) <= angleCosine) {
            continue;
        }
        std::array<Vector4, 3> tan{};
        if (!t.empty()) {
            for (int j = 0; j < 3; ++j) {
                tan[j] = Vector4(t[id[j]].xyz(), 0.0f);
            }
        }
        // The normal that was tested goes to all three corners, so each triangle is shaded flat. A
        // mesh without tangents gets zero vectors.
        startPolygons.push_back(DecalPolygon::triangle(p, {n0, n0, n0}, tan));
    }
}

void Decal::addTerrainPolygons(const engine::Terrain& terrain)
{
    const engine::TerrainData& data = *terrain.terrainData;
    const Vector3 size = data.size();
    const int w = data.heightmapWidth();
    const int h = data.heightmapHeight();
    const std::vector<float>& heights = data.heightSamples();
    // Two samples each way keep the divisors w - 1 and h - 1 above zero, and the count check keeps
    // the height lookups within the array.
    if (w < 2 || h < 2 || static_cast<int>(heights.size()) < w * h) {
        return;
    }
    const Vector3 d = decalCenter - decalSize;
    const Vector3 e = decalCenter + decalSize;
    // The sample range is widened by one on both sides and kept on the map; x1 and z1 are
    // exclusive. For a terrain 100 wide with 101 samples, a box from 10 to 14 gives x0 = 10 - 1 =
    // 9 and x1 = 15 + 1 = 16, so columns 9 to 15.
    const int x0 = std::max(static_cast<int>(std::floor(d.x / size.x * static_cast<float>(w))) - 1, 0);
    const int z0 = std::max(static_cast<int>(std::floor(d.z / size.z * static_cast<float>(h))) - 1, 0);
    const int x1 = std::min(static_cast<int>(std::ceil(e.x / size.x * static_cast<float>(w))) + 1, w);
    const int z1 = std::min(static_cast<int>(std::ceil(e.z / size.z * static_cast<float>(h))) + 1, h);
    const int nx = x1 - x0;
    const int nz = z1 - z0;
    // Fewer than two columns or rows form no cell. The angle is tested once against straight up,
    // so the terrain's own slopes play no part and it is taken or refused as a whole.
    if (nx < 2 || nz < 2 || facingCosine(Vector3::up(), -decalNormal) <= angleCosine) {
        return;
    }
    // Vertex a * nz + b is column x0 + a, row z0 + b.
    std::vector<Vector3> grid;
    grid.reserve(static_cast<std::size_t>(nx) * static_cast<std::size_t>(nz));
    for (int a = 0; a < nx; ++a) {
        for (int b = 0; b < nz; ++b) {
            const int x = x0 + a;
            const int z = z0 + b;
            // Dividing by w - 1 puts the last column exactly at the terrain's edge. Heights are
            // stored row by row and scaled by the terrain's height, while the grid is filled
            // column by column.
            grid.emplace_back(static_cast<float>(x) / static_cast<float>(w - 1) * size.x,
                              heights[static_cast<std::size_t>(z) * static_cast<std::size_t>(w) + x] * size.y,
                              static_cast<float>(z) / static_cast<float>(h - 1) * size.z);
        }
    }
    const Vector3 up = Vector3::up();
    const Vector4 tan(0.0f, 1.0f, 0.0f, 0.0f);
    const auto add = [&](int i0, int i1, int i2) {
        startPolygons.push_back(DecalPolygon::triangle({grid[i0], grid[i1], grid[i2]}, {up, up, up}, {tan, tan, tan}));
    };
    // Each cell becomes two triangles, both wound to face up; the last column and row start no
    // cell. A 7 by 5 grid gives 6 * 4 * 2 = 48 triangles.
    for (int a = 0; a < nx - 1; ++a) {
        for (int b = 0; b < nz - 1; ++b) {
            const int k = a * nz + b;
            add(k, k + 1, k + nz + 1);
            add(k + nz + 1, k + nz, k);
        }
    }
}

// Cuts every start polygon by the planes in turn, each working on what the one before left.
// Returns the number of corners kept, which CreateMesh uses to tell whether there is anything to
// build.
int Decal::ClipMesh()
{
    const std::array<const Vector4*, 6> planes{&frontPlane, &backPlane,   &rightPlane,
                                               &leftPlane,  &bottomPlane, &topPlane};
    int total = 0;
    for (const DecalPolygon& start : startPolygons) {
        std::optional<DecalPolygon> poly = start;
        for (const Vector4* plane : planes) {
            poly = DecalPolygon::ClipPolygonAgainstPlane(*poly, *plane);
            // An empty result must end the loop, because the next turn would read a polygon that
            // isn't there.
            if (!poly) {
                break;
            }
        }
        if (poly) {
            total += poly->verticeCount;
            clippedPolygons.push_back(*poly);
        }
    }
    return total;
}

std::shared_ptr<engine::Mesh> Decal::CreateMesh(int totalVertices) const
{
    // Fewer than three corners make no triangle; the null result tells the caller to add no piece.
    if (clippedPolygons.empty() || totalVertices <= 2) {
        return nullptr;
    }
    std::vector<Vector3> pos;
    std::vector<Vector3> nrm;
    std::vector<Vector4> tan;
    std::vector<Vector2> uv;
    std::vector<int> tris;
    for (const DecalPolygon& poly : clippedPolygons) {
        // Corners aren't shared between polygons, so each polygon's indices start from the corners
        // already stored.
        const int first = static_cast<int>(pos.size());
        for (int i = 0; i < poly.verticeCount; ++i) {
            const Vector3 q = poly.vertice[i];
            pos.push_back(q);
            nrm.push_back(poly.normal[i]);
            tan.push_back(poly.tangent[i]);
            // Both run from -0.5 to 0.5 across the box, are turned by uvAngle about its centre and
            // then moved by 0.5. At angle 0 with tiling 1 and no offset, the edge at du = 0.5 gets
            // u = 1; at 90 degrees the same point with dv = 0 gets u = 0.5 and v = 1.
            const float du = Vector3::dot(q - decalCenter, decalTangent) / decalSize.x;
            const float dv = Vector3::dot(q - decalCenter, decalBinormal) / decalSize.y;
            uv.emplace_back(offset.x + tiling.x * (du * uCos - dv * vSin + 0.5f),
                            tiling.y * (dv * uCos + du * vSin + 0.5f) + offset.y);
        }
        // A fan from the first corner is enough because a clipped triangle stays convex. Five
        // corners give the triangles 0 1 2, 0 2 3 and 0 3 4.
        for (int j = 0; j + 2 < poly.verticeCount; ++j) {
            tris.insert(tris.end(), {first, first + j + 1, first + j + 2});
        }
    }
    auto mesh = std::make_shared<engine::Mesh>();
    mesh->setVertices(std::move(pos));
    mesh->setNormals(std::move(nrm));
    mesh->setTangents(std::move(tan));
    // The second set is a copy of the first and must be set before the next line moves uv away.
    mesh->setUv2(uv);
    mesh->setUv(std::move(uv));
    mesh->setTriangles(std::move(tris));
    mesh->recalculateBounds();
    return mesh;
}

std::shared_ptr<engine::Mesh> Decal::mergeInstances() const
{
    float totalVolume = 0.0f;
    std::vector<float> volumes;
    for (const DecalInstance& part : instancesList) {
        const Vector3 s = part.mesh->bounds().size();
        volumes.push_back(s.x * s.y * s.z);
        totalVolume += volumes.back();
    }
    std::vector<Vector3> pos;
    std::vector<Vector3> nrm;
    std::vector<Vector4> tan;
    std::vector<Vector2> uv;
    std::vector<Vector2> uv2;
    std::vector<int> tris;
    float uStart = 0.0f;
    for (std::size_t k = 0; k < instancesList.size(); ++k) {
        const DecalInstance& part = instancesList[k];
        const engine::Mesh& m = *part.mesh;
        // The inverse transpose keeps normals perpendicular to the surface when the scale differs
        // between axes.
        const engine::Matrix4x4 normalMatrix = part.transform.inverse().transpose();
        // Flat pieces have no volume; they then share the second UV set evenly.
        const float share = totalVolume > 0.0f ? volumes[k] / totalVolume : 1.0f / static_cast<float>(volumes.size());
        const int base = static_cast<int>(pos.size());
        for (int i = 0; i < m.vertexCount(); ++i) {
            pos.push_back(part.transform.multiplyPoint3x4(m.vertices()[i]));
            nrm.push_back(normalMatrix.multiplyVector(m.normals()[i]).normalized());
            const Vector4& t = m.tangents()[i];
            tan.emplace_back(normalMatrix.multiplyVector(t.xyz()).normalized(), t.w);
            uv.push_back(m.uv()[i]);
            uv2.emplace_back(m.uv2()[i].x * share + uStart, m.uv2()[i].y * share);
        }
        for (int index : m.getTriangles(part.subMeshIndex)) {
            // A piece counts its corners from 0, so its indices are moved past the corners of the
            // pieces before it.
            tris.push_back(base + index);
        }
        uStart += share;
    }
    auto mesh = std::make_shared<engine::Mesh>();
    mesh->setVertices(std::move(pos));
    mesh->setNormals(std::move(nrm));
    mesh->setTangents(std::move(tan));
    mesh->setUv(std::move(uv));
    mesh->setUv2(std::move(uv2));
    mesh->setTriangles(std::move(tris));
    return mesh;
}

// Moves corners off the surface by pushDistance. Triangles hold their own copies of shared
// corners, so copies closer than the weld distance are moved together; moved by their separate
// normals they would open cracks. Distances are measured from the first corner of a group, not
// from member to member.
void Decal::applyPush(engine::Mesh& mesh) const
{
    std::vector<Vector3> pos = mesh.vertices();
    const std::vector<Vector3>& nrm = mesh.normals();
    const std::size_t count = pos.size();
    std::vector<bool> grouped(count, false);
    std::vector<std::size_t> group;
    const float weldSq = PUSH_WELD_DISTANCE * PUSH_WELD_DISTANCE;
    for (std::size_t i = 0; i < count; ++i) {
        if (grouped[i]) {
            continue;
        }
        group.assign(1, i);
        grouped[i] = true;
        const Vector3 anchor = mesh.vertices()[i];
        for (std::size_t j = i + 1; j < count; ++j) {
            if (!grouped[j] && (mesh.vertices()[j] - anchor).sqrMagnitude() < weldSq) {
                group.push_back(j);
                grouped[j] = true;
            }
        }
        Vector3 sum;
        for (std::size_t g : group) {
            sum += nrm[g];
        }
        // The averaged normal is brought back to length 1, so each group moves by the full
        // distance. Normals (0,1,0) and (1,0,0) with a push of 0.1 give about (0.071, 0.071, 0).
        const Vector3 lift = (sum / static_cast<float>(group.size())).normalized() * pushDistance;
        for (std::size_t g : group) {
            pos[g] += lift;
        }
    }
    mesh.setVertices(std::move(pos));
}

namespace {

// Registers the settings by name. The planes, polygons and pieces are left out because an update
// computes them afresh.
const auto decalReflection = engine::reflectComponent<Decal>("Decal")
                                 .field("applyOnlyOnThisMaterial", &Decal::applyOnlyOnThisMaterial)
                                 .field("whiteList", &Decal::whiteList)
                                 .field("ignoreList", &Decal::ignoreList)
                                 .field("maxAngle", &Decal::maxAngle)
                                 .field("tiling", &Decal::tiling)
                                 .field("offset", &Decal::offset)
                                 .field("uvAngle", &Decal::uvAngle)
                                 .field("decalMaterial", &Decal::decalMaterial)
                                 .field("decalMode", &Decal::decalMode, {"MESH_COLLIDER", "MESH_FILTER"})
                                 .field("pushDistance", &Decal::pushDistance)
                                 .method("FullDecalUpdate", &Decal::FullDecalUpdate);

} // namespace
