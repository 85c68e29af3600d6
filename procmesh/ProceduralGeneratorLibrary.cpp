/*
 * Validates the inherited mesh builder, turns it into scene objects, and adds beams, tubes,
 * mirrored quads and planar texture coordinates to it. Shapes append to the shared points, uvs and
 * ids lists; generateEngineMesh then converts everything collected so far and empties them, so a
 * shape must be added before the object that is to contain it is made. The test objects at the end
 * follow one path: compute rings of points around a segment, join them in addRingQuads, convert,
 * and wrap the mesh in an object.
 */
#include "procmesh/ProceduralGeneratorLibrary.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/io/Resources.h"
#include "engine/physics/MeshCollider.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Noise.h"
#include "engine/render/Texture2D.h"
#include "geometry/kernel/dPlane.h"

#include <cmath>

using engine::Vector2;
using engine::Vector3;

namespace {

constexpr float PI_F = 3.14159265358979323846f;
constexpr double PI_D = 3.14159265358979323846;
// The beam's texture columns advance by the ring's circumference over its corners, in float.
constexpr float TWO_PI_F = 6.2831855f;

/// Rings and points of the test pipe and tunnels.
constexpr int PIPE_RINGS = 20;
// Tied to the factor 0.125 in the pipe code: 8 steps of 45 degrees close the circle, so the two
// have to change together.
constexpr int PIPE_POINTS = 8;
constexpr int TUNNEL_RINGS = 10;
constexpr int TUNNEL_POINTS = 8;
constexpr int TUNNEL2_FLOOR_POINTS = 6;
constexpr int TUNNEL2_CEILING_POINTS = 10;
/// Noise lookup scales and amplitude of the noisy tunnel.
constexpr float TUNNEL2_NOISE_PER_POINT = 0.0625f;
constexpr float TUNNEL2_NOISE_PER_RING = 0.1f;
constexpr float TUNNEL2_NOISE_AMPLITUDE = 5.0f;
/// The floor of the noisy tunnel is pulled halfway to its mean height.
constexpr float TUNNEL2_FLOOR_FLATTEN = 0.5f;

// Filter and collider get the same mesh, so the visible and the solid shape coincide. No renderer
// is added here; callers that want the object drawn attach one.
engine::GameObject* objectWithMesh(const std::shared_ptr<engine::Mesh>& m, const std::string& name, int layer)
{
    engine::GameObject* go = engine::GameObject::create(name);
    go->setLayer(layer);
    go->addComponent<engine::MeshFilter>()->setSharedMesh(m);
    go->addComponent<engine::MeshCollider>()->setSharedMesh(m);
    return go;
}

engine::Vector3 dirFromTo(const Vector3& f, const Vector3& t)
{
    return (t - f).normalized();
}

} // namespace

// --- validation -----------------------------------------------------------------------------------

bool ProceduralGeneratorLibrary::validateVerticesData() const
{
    // A result of true means bad data, here and in the two checks below. Only NaN is searched for;
    // an infinite component does not count.
    for (const Vector3& p : points) {
        if (std::isnan(p.x) || std::isnan(p.y) || std::isnan(p.z)) {
            return true;
        }
    }
    return false;
}

bool ProceduralGeneratorLibrary::validateIndicesData() const
{
    return ids.size() % 3 != 0;
}

bool ProceduralGeneratorLibrary::validateAll() const
{
    // Every check runs even after one has failed, so a single call logs all problems. An empty
    // builder logs two errors, no points and no indices; its index count of 0 passes the
    // multiple-of-three test.
    bool bInvalid = false;
    if (validateVerticesData()) {
        engine::Log::error("ProcGenLib: ValidateAll - VERTICES HAVE INVALID FLOATS!");
        bInvalid = true;
    }
    if (validateIndicesData()) {
        engine::Log::error("ProcGenLib: ValidateAll - INDICES HAVE INVALID COUNt!");
        bInvalid = true;
    }
    if (points.empty()) {
        engine::Log::error("ProcGenLib: ValidateAll - There are no points!");
        bInvalid = true;
    }
    if (ids.empty()) {
        engine::Log::error("ProcGenLib: ValidateAll - There are no indices!");
        bInvalid = true;
    }
    return bInvalid;
}

// --- objects from the builder ---------------------------------------------------------------------

engine::GameObject* ProceduralGeneratorLibrary::GenerateObject(const std::string& objName, const std::string& meshName,
                                                               const MaterialRef& obj, bool bWantscollision)
{
    // Checked before the object is created, so a refusal leaves no half-built object and the
    // builder keeps its data.
    if (validateAll()) {
        return nullptr;
    }
    engine::GameObject* go = engine::GameObject::create(objName);
    auto* filter = go->addComponent<engine::MeshFilter>();
    filter->setSharedMesh(generateEngineMesh(meshName));
    go->addComponent<engine::MeshRenderer>()->setSharedMaterial(obj);
    if (bWantscollision) {
        // Taken from the filter because the conversion above has emptied the builder; converting
        // again would not give the same mesh.
        go->addComponent<engine::MeshCollider>()->setSharedMesh(filter->sharedMesh());
    }
    return go;
}

engine::GameObject* ProceduralGeneratorLibrary::GenerateObject(const std::string& name,
                                                               const std::vector<MaterialRef>& obj,
                                                               bool bWantscollision)
{
    if (validateAll()) {
        return nullptr;
    }
    engine::GameObject* go = engine::GameObject::create(name);
    auto* filter = go->addComponent<engine::MeshFilter>();
    filter->setSharedMesh(generateEngineMesh(name));
    go->addComponent<engine::MeshRenderer>()->setSharedMaterials(obj);
    if (bWantscollision) {
        go->addComponent<engine::MeshCollider>()->setSharedMesh(filter->sharedMesh());
    }
    return go;
}

engine::GameObject* ProceduralGeneratorLibrary::GenerateObject(const std::string& objName, const std::string& meshName,
                                                               const engine::Color& c, bool bWantscollision)
{
    (void)c;
    // Checking here keeps a refused call from loading the material. The overload called below
    // checks again, but a builder that got this far passes, so no error is logged twice.
    if (validateAll()) {
        return nullptr;
    }
    return GenerateObject(objName, meshName, engine::Resources::load<engine::Material>(RED_MATERIAL_NAME),
                          bWantscollision);
}

// --- objects for a converted mesh -----------------------------------------------------------------

engine::GameObject* ProceduralGeneratorLibrary::createGameObjectForMeshAndColor(const std::shared_ptr<engine::Mesh>& m,
                                                                                const std::string& name,
                                                                                const engine::Color& c, int layer)
{
    engine::GameObject* go = objectWithMesh(m, name, layer);
    auto texture = std::make_shared<engine::Texture2D>(1, 1);
    texture->setPixel(0, 0, c);
    texture->apply();
    auto material = std::make_shared<engine::Material>();
    material->setMainTexture(std::move(texture));
    material->setColor(c);
    go->addComponent<engine::MeshRenderer>()->setMaterial(std::move(material));
    return go;
}

engine::GameObject* ProceduralGeneratorLibrary::createGameObjectForMeshAndTexture(
    const std::shared_ptr<engine::Mesh>& m, const std::string& name, std::shared_ptr<engine::Texture> t, int layer)
{
    engine::GameObject* go = objectWithMesh(m, name, layer);
    auto material = std::make_shared<engine::Material>();
    material->setMainTexture(std::move(t));
    go->addComponent<engine::MeshRenderer>()->setMaterial(std::move(material));
    return go;
}

engine::GameObject*
ProceduralGeneratorLibrary::createGameObjectForMeshAndMaterial(const std::shared_ptr<engine::Mesh>& m,
                                                               const std::string& name, const MaterialRef& t, int layer)
{
    engine::GameObject* go = objectWithMesh(m, name, layer);
    // Static and without a cast shadow, unlike the objects made from a colour or a texture, and
    // drawn with the caller's shared material instead of a new one.
    go->setStatic(true);
    auto* renderer = go->addComponent<engine::MeshRenderer>();
    renderer->shadowCastingMode = engine::ShadowCastingMode::Off;
    renderer->setSharedMaterial(t);
    return go;
}

engine::GameObject* ProceduralGeneratorLibrary::createGameObjectForMeshAndMaterials(
    const std::shared_ptr<engine::Mesh>& m, const std::string& name, const std::vector<MaterialRef>& t, int layer)
{
    engine::GameObject* go = objectWithMesh(m, name, layer);
    go->setStatic(true);
    auto* renderer = go->addComponent<engine::MeshRenderer>();
    renderer->shadowCastingMode = engine::ShadowCastingMode::Off;
    renderer->setSharedMaterials(t);
    return go;
}

engine::GameObject* ProceduralGeneratorLibrary::createGameObjectInvisibleForMesh(const std::shared_ptr<engine::Mesh>& m,
                                                                                 const std::string& name, int layer)
{
    return objectWithMesh(m, name, layer);
}

// --- vector helpers -------------------------------------------------------------------------------

Vector3 ProceduralGeneratorLibrary::getProjected(const Vector3& it, const Vector3& normal)
{
    // With a unit normal this removes the part of `it` that lies along the normal: (1, 2, 3)
    // against (0, 1, 0) gives d = 2 and the result (1, 0, 3). A zero normal takes the substitute
    // constant, so nothing is divided by 0.
    const float s = Vector3::dot(normal, normal);
    const float inv = s == 0.0f ? ZERO_NORMAL_INVERSE : 1.0f / s;
    const float d = Vector3::dot(it, normal) * inv;
    return it - (normal * inv) * d;
}

Vector3 ProceduralGeneratorLibrary::getPerpendicular(const Vector3& a)
{
    // Picks the coordinate axis that a leans on least, which keeps the projection far from zero: a
    // unit vector's smallest component is at most 0.577, leaving a length of at least 0.816 to
    // normalise. On a tie the earlier axis wins, so (0, 0, 1) gives (1, 0, 0).
    int axis = 0;
    float bound = 1.0f;
    for (int i = 0; i < 3; ++i) {
        const float m = std::abs(a[i]);
        if (m < bound) {
            bound = m;
            axis = i;
        }
    }
    Vector3 unit;
    unit[axis] = 1.0f;
    return getProjected(unit, a).normalized();
}

void ProceduralGeneratorLibrary::MatrixMultiply(const Matrix3& in1, const Matrix3& in2, Matrix3& o)
{
    // The output is written while the inputs are still being read, so o must not be the same
    // matrix as in1 or in2.
    for (std::size_t r = 0; r < 3; ++r) {
        for (std::size_t c = 0; c < 3; ++c) {
            o[r][c] = in1[r][0] * in2[0][c] + in1[r][1] * in2[1][c] + in1[r][2] * in2[2][c];
        }
    }
}

Vector3 ProceduralGeneratorLibrary::RotatePointAroundVector(const Vector3& dir, const Vector3& point, float degrees)
{
    // Into the frame (vr, vup, dir), a turn about its third axis, and back out.
    const Vector3 vf = dir;
    const Vector3 vr = getPerpendicular(dir);
    const Vector3 vup = Vector3::cross(vr, vf);
    const Matrix3 m{{{vr.x, vup.x, vf.x}, {vr.y, vup.y, vf.y}, {vr.z, vup.z, vf.z}}};
    // The transpose of m serves as its inverse, which holds only while the three axes are
    // orthonormal; dir therefore has to be a unit vector.
    const Matrix3 im{{{vr.x, vr.y, vr.z}, {vup.x, vup.y, vup.z}, {vf.x, vf.y, vf.z}}};
    const float theta = degrees * PI_F / 180.0f;
    const float c = std::cos(theta);
    const float s = std::sin(theta);
    // Fixes the sense of the turn: around (0, 0, 1), the point (1, 0, 0) turned by 90 degrees
    // becomes (0, 1, 0).
    const Matrix3 zrot{{{c, s, 0.0f}, {-s, c, 0.0f}, {0.0f, 0.0f, 1.0f}}};
    Matrix3 tmp{};
    Matrix3 rot{};
    MatrixMultiply(m, zrot, tmp);
    MatrixMultiply(tmp, im, rot);
    Vector3 out;
    for (std::size_t i = 0; i < 3; ++i) {
        out[static_cast<int>(i)] = rot[i][0] * point.x + rot[i][1] * point.y + rot[i][2] * point.z;
    }
    return out;
}

// --- shapes ---------------------------------------------------------------------------------------

int ProceduralGeneratorLibrary::addVertex(const Vector3& xyz, const Vector2& uv)
{
    // Both lists grow together to keep one coordinate per point. The returned index is meant for
    // addTri; no triangle is made here.
    points.push_back(xyz);
    uvs.push_back(uv);
    return static_cast<int>(points.size()) - 1;
}

void ProceduralGeneratorLibrary::addFourQuadTube(const Vector3& a, const Vector3& b, float thickness)
{
    const Vector3 dir = (b - a).normalized();
    const Vector3 p = getPerpendicular(dir);
    const Vector3 q = Vector3::cross(dir, p);
    std::array<std::array<Vector3, 4>, 2> corner{};
    for (std::size_t e = 0; e < 2; ++e) {
        const Vector3& end = e == 0 ? a : b;
        for (std::size_t j = 0; j < 4; ++j) {
            corner[e][j] =
                end + p * (fourQuad_signs[j][0] * thickness * 0.5f) + q * (fourQuad_signs[j][1] * thickness * 0.5f);
        }
    }
    // Four side quads with 16 points in all; both ends stay open. The remainder joins the fourth
    // side back to corner 0.
    for (std::size_t j = 0; j < 4; ++j) {
        const std::size_t k = (j + 1) % 4;
        MeshData::addQuad(corner[0][j], corner[0][k], corner[1][k], corner[1][j]);
    }
}

void ProceduralGeneratorLibrary::calcPlaneTexCoords(int firstVert, int stopVert, float scaleU, float scaleV)
{
    (void)scaleU;
    (void)scaleV;
    const int count = static_cast<int>(points.size());
    // stopVert is exclusive. uvs is measured as well because it is written below, and
    // addPoints-style callers may fill the two public lists separately.
    if (firstVert < 0 || stopVert > count || stopVert > static_cast<int>(uvs.size())) {
        engine::Log::error("ProcGenLib::calcPlaneTexCoords: range " + std::to_string(firstVert) + ".." +
                           std::to_string(stopVert) + " outside the " + std::to_string(count) + " points");
        return;
    }
    const auto at = [&](int i) { return dVec3(points[static_cast<std::size_t>(i)]); };
    dPlane plane = dPlane::zero;
    for (int i = firstVert; i + 2 < stopVert; ++i) {
        if (plane.fromThreePoints(at(i + 2), at(i + 1), at(i))) {
            break;
        }
    }
    // The whole range is tested before anything is written, so a range that is not flat keeps all
    // its old coordinates.
    for (int i = firstVert; i < stopVert; ++i) {
        if (plane.distanceTo(at(i)) > PLANAR_TOLERANCE) {
            return;
        }
    }
    // On walls the first texture axis follows dVec3::up, so that coordinate tracks height; other
    // planes take the perpendicular their normal yields.
    const dVec3 u = plane.isWallPlane() ? dVec3::up : plane.normal.getPerpendicular();
    const dVec3 v = u.crossProduct(plane.normal);
    for (int i = firstVert; i < stopVert; ++i) {
        const dVec3 p = at(i);
        // Coordinates come from the position itself, not from the distance to the first vertex, so
        // pieces of one plane mapped in separate calls with the same normal meet without a jump.
        uvs[static_cast<std::size_t>(i)] =
            Vector2(static_cast<float>(u.dotProduct(p)), static_cast<float>(v.dotProduct(p)));
    }
}

void ProceduralGeneratorLibrary::addBeamFromTo(const dVec3& a, const dVec3& b, int corners, float radius, bool bEndCaps)
{
    // Has to come before the division by corners below; a refused call appends nothing.
    if (corners < 1) {
        engine::Log::error("ProcGenLib::addBeamFromTo: a beam needs at least one corner, got " +
                           std::to_string(corners));
        return;
    }
    dVec3 dir = b - a;
    dir.normalize();
    const dVec3 p = dir.getPerpendicular();
    const dVec3 q = dir.crossProduct(p);
    const float len = static_cast<float>(a.distance(b));
    std::vector<Vector3> ringA(static_cast<std::size_t>(corners));
    std::vector<Vector3> ringB(static_cast<std::size_t>(corners));
    // The 45-degree start makes a four-cornered beam a square with sides along p and q.
    const int degreesPerCorner = 360 / corners;
    for (int i = 0; i < corners; ++i) {
        // Steps are whole degrees: 8 corners advance by 45, while 7 advance by 51 and leave 54 for
        // the closing side. The radius reaches the corners, so a four-cornered beam of radius 1
        // has sides 1.414 wide.
        const double angle = (degreesPerCorner * i + 45) * PI_D / 180.0;
        const dVec3 offset = (p * std::sin(angle) + q * std::cos(angle)) * static_cast<double>(radius);
        ringA[static_cast<std::size_t>(i)] = a + offset;
        ringB[static_cast<std::size_t>(i)] = b + offset;
    }
    const float step = radius * TWO_PI_F / static_cast<float>(corners);
    // One column more than there are corners: the closing side returns to corner 0 but needs a
    // fresh column, or the texture would run backwards across it.
    std::vector<float> u(static_cast<std::size_t>(corners) + 1);
    float acc = 0.0f;
    for (float& column : u) {
        // Added before storing, so the first column is one step and not 0: radius 1 with 4 corners
        // gives 1.571, 3.142, 4.712, 6.283 and 7.854.
        acc += step;
        column = acc;
    }
    for (std::size_t i = 0; i < static_cast<std::size_t>(corners); ++i) {
        const std::size_t e = (i + 1) % static_cast<std::size_t>(corners);
        MeshData::addQuad(ringA[i], ringB[i], ringB[e], ringA[e], {u[i], 0.0f}, {u[i], len}, {u[i + 1], len},
                          {u[i + 1], 0.0f});
    }
    if (!bEndCaps || corners <= 2) {
        return;
    }
    // A fan from corner 0: four corners give (0, 1, 2) and (0, 2, 3). The order is reversed at b
    // so that the caps face opposite ways. addTriangle refuses tiny triangles, so a four-cornered
    // beam of radius 0.02, with a squared side of 0.0008, keeps its sides but gets no caps.
    for (std::size_t j = 1; j + 1 < static_cast<std::size_t>(corners); ++j) {
        addTriangle(ringA[0], ringA[j], ringA[j + 1]);
        addTriangle(ringB[j + 1], ringB[j], ringB[0]);
    }
}

void ProceduralGeneratorLibrary::addQuadUVMirrorY(const Vector3& a, const Vector3& b, const Vector3& c,
                                                  const Vector3& d)
{
    MeshData::addQuad(a, b, c, d, {0, 1}, {0, 0}, {1, 0}, {1, 1});
}

void ProceduralGeneratorLibrary::addQuadUVMirrorY(bool bSwap, const Vector3& a, const Vector3& b, const Vector3& c,
                                                  const Vector3& d)
{
    if (bSwap) {
        // Only the corners are reversed, not the coordinates: d now takes (0, 1), so the texture's
        // first coordinate runs the other way across the quad.
        addQuadUVMirrorY(d, c, b, a);
    } else {
        addQuadUVMirrorY(a, b, c, d);
    }
}

void ProceduralGeneratorLibrary::translate(const Vector3& p)
{
    // Moves everything the builder holds, earlier shapes included; to shift one shape alone,
    // translate before adding the rest.
    for (Vector3& point : points) {
        point += p;
    }
}

// --- test objects ---------------------------------------------------------------------------------

Vector3 ProceduralGeneratorLibrary::ringCentre(const Vector3& f, const Vector3& t, int i, int rings)
{
    // i = 0 gives f and i = rings - 1 gives t, so rings must be at least 2. Twenty rings make 19
    // sections.
    return Vector3::lerp(f, t, static_cast<float>(i) / static_cast<float>(rings - 1));
}

void ProceduralGeneratorLibrary::addRingQuads(const std::vector<std::vector<Vector3>>& rings, bool twoSided)
{
    // Point j of one ring is joined to point j of the next, so all rings need the same number of
    // points in matching order. Fewer than two rings add nothing, and the first and last ring are
    // not capped.
    for (std::size_t i = 1; i < rings.size(); ++i) {
        const std::vector<Vector3>& r0 = rings[i - 1];
        const std::vector<Vector3>& r1 = rings[i];
        for (std::size_t j = 0; j < r0.size(); ++j) {
            const std::size_t k = (j + 1) % r0.size();
            MeshData::addQuad(r0[j], r0[k], r1[k], r1[j]);
            if (twoSided) {
                MeshData::addQuad(r1[j], r1[k], r0[k], r0[j]);
            }
        }
    }
}

engine::GameObject* ProceduralGeneratorLibrary::createGameObjectForPipeStraight(const Vector3& f, const Vector3& t,
                                                                                const engine::Color& c)
{
    const Vector3 dir = dirFromTo(f, t);
    const Vector3 side = Vector3::cross(dir, Vector3::up());
    // The part of world up perpendicular to dir, which also sets the pipe's radius: length 1 for a
    // level segment, 0.5 for one climbing at 60 degrees.
    const Vector3 start = Vector3::cross(side, dir);
    std::vector<std::vector<Vector3>> rings(PIPE_RINGS);
    for (int i = 0; i < PIPE_RINGS; ++i) {
        const Vector3 centre = ringCentre(f, t, i, PIPE_RINGS);
        for (int j = 0; j < PIPE_POINTS; ++j) {
            const float degrees = static_cast<float>(j) * 0.125f * 360.0f;
            rings[static_cast<std::size_t>(i)].push_back(centre + RotatePointAroundVector(dir, start, degrees));
        }
    }
    // 19 sections of 8 quads make 152 quads and 608 points; with this turning order they face
    // outward.
    addRingQuads(rings, false);
    // Converts all the builder holds, so shapes added earlier end up in this mesh as well.
    return createGameObjectForMeshAndColor(generateEngineMesh("PipeMesh"), "Pipe", c, 0);
}

engine::GameObject* ProceduralGeneratorLibrary::createGameObjectForTunnelStraight(const Vector3& f, const Vector3& t,
                                                                                  const engine::Color& c)
{
    const Vector3 dir = dirFromTo(f, t);
    const Vector3 side = Vector3::cross(dir, Vector3::up());
    const Vector3 up = Vector3::cross(side, dir);
    std::vector<std::vector<Vector3>> rings(TUNNEL_RINGS);
    for (int i = 0; i < TUNNEL_RINGS; ++i) {
        const Vector3 centre = ringCentre(f, t, i, TUNNEL_RINGS);
        std::vector<Vector3>& ring = rings[static_cast<std::size_t>(i)];
        // The floor corners run from +side to -side because the arc below starts at -side. Points
        // are joined in list order, so exchanging the two would cross the walls.
        ring.push_back(centre + side - up);
        ring.push_back(centre - side - up);
        for (int j = 0; j < TUNNEL_POINTS - 2; ++j) {
            // Gives -90, -54, -18, 18, 54 and 90 degrees: from -side over the top to +side, ending
            // directly above the first floor corner.
            const float degrees = static_cast<float>(j) / 5.0f * 180.0f - 90.0f;
            ring.push_back(centre + RotatePointAroundVector(dir, up, degrees));
        }
    }
    addRingQuads(rings, false);
    return createGameObjectForMeshAndColor(generateEngineMesh("TunnelMesh"), "Tunnel", c, 0);
}

engine::GameObject* ProceduralGeneratorLibrary::createGameObjectForTunnel2Straight(const Vector3& f, const Vector3& t,
                                                                                   const engine::Color& c)
{
    const Vector3 dir = dirFromTo(f, t);
    const Vector3 side = Vector3::cross(dir, Vector3::up());
    const Vector3 up = Vector3::cross(side, dir);
    std::vector<std::vector<Vector3>> rings(TUNNEL_RINGS);
    for (int i = 0; i < TUNNEL_RINGS; ++i) {
        const Vector3 centre = ringCentre(f, t, i, TUNNEL_RINGS);
        std::vector<Vector3>& ring = rings[static_cast<std::size_t>(i)];
        Vector3 mean;
        for (int j = 0; j < TUNNEL2_FLOOR_POINTS; ++j) {
            // Angles from 90 to 270 in steps of 36 trace the lower half circle from +side to
            // -side; subtracting up then lowers it by one radius.
            const float degrees = static_cast<float>(j) / 5.0f * 180.0f + 90.0f;
            ring.push_back(centre + RotatePointAroundVector(dir, up, degrees) - up);
            mean += ring.back();
        }
        mean /= static_cast<float>(TUNNEL2_FLOOR_POINTS);
        // The ring holds only floor points at this moment, so flattening must come before the
        // ceiling is appended. In a level tunnel, heights of -1 to -1.951 around a mean of -1.513
        // become -1.256 to -1.732.
        for (Vector3& p : ring) {
            p -= Vector3(0.0f, (p - mean).y * TUNNEL2_FLOOR_FLATTEN, 0.0f);
        }
        for (int k = 0; k < TUNNEL2_CEILING_POINTS; ++k) {
            // Starts at -side, where the floor ended, and passes over the top to +side in steps of
            // 20 degrees, so the 16 points form one loop.
            const float degrees = static_cast<float>(k) / 9.0f * 180.0f - 90.0f;
            ring.push_back(centre + RotatePointAroundVector(dir, up, degrees));
        }
        for (std::size_t j = 0; j < ring.size(); ++j) {
            // The lookup uses point and ring numbers, not positions, so where the tunnel lies has
            // no bearing on the noise it reads.
            const float n = engine::Noise::perlin(static_cast<float>(j) * TUNNEL2_NOISE_PER_POINT,
                                                  static_cast<float>(i) * TUNNEL2_NOISE_PER_RING);
            ring[j] += (ring[j] - centre).normalized() * n * TUNNEL2_NOISE_AMPLITUDE;
        }
    }
    // Two-sided, so 9 sections of 16 points give 288 quads and 1152 points.
    addRingQuads(rings, true);
    return createGameObjectForMeshAndColor(generateEngineMesh("TunnelMesh"), "Tunnel", c, 0);
}
