/*
 * Fills one grid square with tuft records and turns those records into a single mesh. Generation
 * samples the square on a jittered lattice and passes each sample to the generator, which may
 * append a tuft through addSimpleGrass; then it waits for the mesh routine. That routine collects
 * vertices in member buffers and notes each tuft's vertex range, which cutting later uses to
 * flatten one tuft in place. The in-progress flag stays set until the mesh exists, because the
 * generator reads it to decide which cells it may deactivate.
 */
#include "terrain/GrassCell.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/io/BinaryWriter.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "terrain/GrassGeneratorForMeshWorld.h"

#include <cmath>
#include <numbers>
#include <string>

namespace {

constexpr float BLADE_FOOT_HALF = 0.5f; // half the width at the foot, in tuft sizes
constexpr float BLADE_LEAN = 0.25f;     // the top leans this far out along the blade's direction
constexpr float BLADE_HEIGHT = 0.5f;    // in tuft sizes
constexpr float BLADE_TOP_HALF = 0.25f; // half the width at the top, in tuft sizes
constexpr float QUAD_STEP_DEGREES = 120.0f;

// The controller writes the pause flag again in its first frame.
const engine::StaticReset staticReset{[] { GrassCell::bFastLoad = false; }};

} // namespace

int GrassCell::staggerFrames(int x, int z)
{
    // The remainder keeps the sum's sign, so a negative sum waits no frame.
    const int r = (x + z) % STAGGER_FRAMES;
    return r > 0 ? r : 0;
}

void GrassCell::startInGameGeneration()
{
    if (bRuntimeGenerationInProgress) {
        return;
    }
    bRuntimeGenerationInProgress = true;
    startRoutine(GENERATION_ROUTINE, runtimeGeneration());
}

engine::Routine GrassCell::runtimeGeneration()
{
    GrassGeneratorForMeshWorld* g = grassGen.get();
    if (g == nullptr) {
        engine::Log::error("GrassCell::runtimeGeneration: cell " + gameObject().name() + " has no generator");
        bRuntimeGenerationInProgress = false;
        co_return;
    }
    bool bInstant = false;
    if (GrassGeneratorForMeshWorld::remainingInstantLoadPatches >= 1) {
        bInstant = true;
        GrassGeneratorForMeshWorld::remainingInstantLoadPatches -= 1;
        for (int i = 0; i < staggerFrames(cellX, cellZ); ++i) {
            co_await engine::nextFrame();
        }
    }
    const float j = g->step * g->randomOffsetStepMult;
    const float half = 0.5f * g->cellSize;
    // The square is centred on cell index times cellSize, matching the rounding in the generator's
    // cellOf: size 10 and cellX 2 cover 15 to 25. The upper end is included, so neighbours can
    // both sample a shared border.
    const float x0 = static_cast<float>(cellX) * g->cellSize - half;
    const float x1 = static_cast<float>(cellX) * g->cellSize + half;
    const float z0 = static_cast<float>(cellZ) * g->cellSize - half;
    const float z1 = static_cast<float>(cellZ) * g->cellSize + half;
    int count = 0;
    // The step test keeps a zero or negative step from looping forever; such a cell gets no
    // samples.
    for (float x = x0; x <= x1 && g->step > 0.0f; x += g->step) {
        for (float z = z0; z <= z1; z += g->step) {
            // Drawn in two statements because both calls advance one shared random stream, and as
            // function arguments their order would be unspecified. The jitter may carry a tuft
            // past the border, yet it is still recorded in this cell.
            const float jx = GrassGeneratorForMeshWorld::uniform(-j, j); // x first
            const float jz = GrassGeneratorForMeshWorld::uniform(-j, j);
            g->tryToPlaceGrass2(x + jx, z + jz, *this);
            ++count;
            if (!bInstant && !bFastLoad && count % SAMPLES_PER_WAIT == 0) {
                co_await engine::nextFrame();
            }
        }
    }
    co_await engine::nextFrame();
    co_await startRoutine(MESH_ROUTINE, buildMesh());
    if (!bFastLoad) {
        co_await engine::nextFrame();
    }
    bRuntimeGenerationInProgress = false;
    // finishMesh leaves the renderer disabled. Forcing a mismatch here makes the generator's next
    // due Update stream again, which shows this cell if it is in range and can start cells that
    // the limit held back.
    g->lastX = GrassGeneratorForMeshWorld::FORCE_UPDATE_CELL;
    g->lastZ = GrassGeneratorForMeshWorld::FORCE_UPDATE_CELL;
    engine::Log::info("GrassCell::runtimeGeneration: cell " + std::to_string(cellX) + ", " + std::to_string(cellZ) +
                      ": " + std::to_string(grass.size()) + " tufts from " + std::to_string(count) + " samples");
    co_await engine::nextFrame();
}

engine::Routine GrassCell::buildMesh()
{
    const GrassGeneratorForMeshWorld* g = grassGen.get();
    // Fixed for the whole build: a tuft appended during a wait is not meshed until the next build,
    // and its vertexCount of 0 makes cutGrass leave the mesh alone.
    const std::size_t n = grass.size();
    pos = {};
    norm = {};
    uv = {};
    tris = {};
    pos.reserve(TUFT_VERTICES * n);
    norm.reserve(TUFT_VERTICES * n);
    uv.reserve(TUFT_VERTICES * n);
    tris.reserve(TUFT_INDICES * n);
    int skipped = 0;
    for (std::size_t i = 0; i < n; ++i) {
        // Taken afresh for each tuft and not used after the wait, since an append in between could
        // move the vector's storage.
        GrassDef& tuft = grass[i];
        tuft.vertexFirst = static_cast<std::int32_t>(pos.size());
        const std::size_t type = tuft.typeIndex;
        if (g != nullptr && type < g->grassTypes.size() && type < g->uvRects.size()) {
            buildGrass_ThreeQuads(tuft, g->grassTypes[type].scale * globalScale, g->getAtlasUV(tuft.typeIndex));
        } else {
            ++skipped;
        }
        // Zero for a skipped tuft, otherwise 12; with nothing skipped, the third tuft has
        // vertexFirst 24.
        tuft.vertexCount = static_cast<std::int32_t>(pos.size()) - tuft.vertexFirst;
        if (i % TUFTS_PER_MESH_WAIT == 0) {
            co_await engine::nextFrame();
        }
    }
    if (skipped > 0) {
        engine::Log::error("GrassCell::buildMesh: " + std::to_string(skipped) + " tufts of cell " +
                           gameObject().name() + " have a type without grass type or atlas rectangle; left out");
    }
    finishMesh();
    co_await engine::nextFrame();
}

// Hands the buffers to a new mesh but reuses the filter and renderer if the cell has them, so a
// rebuild replaces the mesh without adding components.
void GrassCell::finishMesh()
{
    auto mesh = std::make_shared<engine::Mesh>(gameObject().name());
    mesh->setVertices(pos);
    mesh->setUv(uv);
    mesh->setNormals(std::vector<engine::Vector3>(pos.size(), engine::Vector3::up()));
    mesh->setTriangles(tris);
    mesh->recalculateBounds();
    engine::MeshFilter* filter = gameObject().getComponent<engine::MeshFilter>();
    if (filter == nullptr) {
        filter = gameObject().addComponent<engine::MeshFilter>();
    }
    filter->setSharedMesh(std::move(mesh));
    engine::MeshRenderer* renderer = gameObject().getComponent<engine::MeshRenderer>();
    if (renderer == nullptr) {
        renderer = gameObject().addComponent<engine::MeshRenderer>();
    }
    myMr = renderer;
    renderer->setEnabled(false); // the generator enables it when it shows the cell
    renderer->shadowCastingMode = engine::ShadowCastingMode::Off;
    if (const GrassGeneratorForMeshWorld* g = grassGen.get(); g != nullptr && g->atlasMat) {
        renderer->setSharedMaterial(g->atlasMat);
    }
    bMeshInstantiated = true;
}

// Places three leaning quads at 0, 120 and 240 degrees around the foot. For the first, with size 1
// and the foot at the origin, dir is (1, 0, 0) and side is (0, 0, 1): the foot runs from z -0.5 to
// 0.5, and the top, at x 0.25 and y 0.5, from z 0.25 to -0.25.
void GrassCell::buildGrass_ThreeQuads(const GrassDef& g, float s, const UVRect& rect)
{
    const engine::Vector3 c = g.center;
    const engine::Vector3 up = engine::Vector3::up();
    for (int i = 0; i < QUADS_PER_TUFT; ++i) {
        const float theta = static_cast<float>(i) * QUAD_STEP_DEGREES * std::numbers::pi_v<float> / 180.0f;
        const engine::Vector3 dir = engine::Vector3(std::cos(theta), 0.0f, std::sin(theta)).normalized();
        const engine::Vector3 side = engine::Vector3::cross(dir, up).normalized();
        const engine::Vector3 a = c - side * (BLADE_FOOT_HALF * s);
        const engine::Vector3 b = c + side * (BLADE_FOOT_HALF * s);
        const engine::Vector3 top = dir * BLADE_LEAN + up * BLADE_HEIGHT;
        const engine::Vector3 cc = c + (top + side * BLADE_TOP_HALF) * s;
        const engine::Vector3 d = c + (top - side * BLADE_TOP_HALF) * s;
        addQuad(a, b, cc, d, rect);
    }
}

void GrassCell::addQuad(const engine::Vector3& a, const engine::Vector3& b, const engine::Vector3& c,
                        const engine::Vector3& d, const UVRect& rect)
{
    // Read before the corners are appended, as the indices count from there: the second quad of
    // the mesh gets 4, 5, 6, 6, 7, 4. The four atlas corners keep uv as long as pos.
    const int k = static_cast<int>(pos.size());
    for (const int offset : {0, 1, 2, 2, 3, 0}) {
        tris.push_back(k + offset);
    }
    for (const engine::Vector3& p : {a, b, c, d}) {
        pos.push_back(p);
    }
    for (const engine::Vector2& t : rect.uvs) {
        uv.push_back(t);
    }
}

void GrassCell::RebuildMesh()
{
    startRoutine(MESH_ROUTINE, buildMesh());
}

void GrassCell::instantiateMeshIfNeeded()
{
    if (!bRuntimeGenerationInProgress && !bMeshInstantiated) {
        RebuildMesh();
    }
}

void GrassCell::deleteMesh()
{
    if (engine::MeshFilter* filter = gameObject().getComponent<engine::MeshFilter>()) {
        engine::Object::destroyImmediate(filter);
    }
    if (engine::MeshRenderer* renderer = gameObject().getComponent<engine::MeshRenderer>()) {
        engine::Object::destroyImmediate(renderer);
    }
    myMr = {};
    // The tuft records stay, so clearing the flag lets showCell or instantiateMeshIfNeeded build
    // the mesh again.
    bMeshInstantiated = false;
}

void GrassCell::addSimpleGrass(const engine::Vector3& p)
{
    GrassGeneratorForMeshWorld* g = grassGen.get();
    GrassDef tuft;
    // The record keeps the type in one byte, so indices 0 to 255 fit. Without a generator the type
    // is 0.
    tuft.typeIndex = static_cast<std::uint8_t>(g != nullptr ? g->getRandomAtlasUVIndex() : 0);
    tuft.center = p;
    grass.push_back(tuft);
}

// The caller passes the same bestDist and bestIndex through several cells; a true result means
// bestIndex now refers to this cell. On equal distance the earlier tuft is kept.
bool GrassCell::findNearestGrass(const engine::Vector3& hit, float& bestDist, int& bestIndex) const
{
    bool bFound = false;
    for (std::size_t i = 0; i < grass.size(); ++i) {
        const float d = (grass[i].center - hit).sqrMagnitude();
        if (d < bestDist) {
            bestDist = d;
            bestIndex = static_cast<int>(i);
            bFound = true;
        }
    }
    return bFound;
}

void GrassCell::cutGrass(int index, int& type)
{
    if (index < 0 || static_cast<std::size_t>(index) >= grass.size()) {
        type = -1;
        return;
    }
    const GrassDef& tuft = grass[static_cast<std::size_t>(index)];
    type = tuft.typeIndex;
    engine::MeshFilter* filter = gameObject().getComponent<engine::MeshFilter>();
    const std::shared_ptr<engine::Mesh> mesh = filter != nullptr ? filter->sharedMesh() : nullptr;
    // The recorded range must lie within the present mesh: a tuft at 24 with 12 vertices needs at
    // least 36. The type has already been reported by then, even if there is no mesh to change.
    if (mesh == nullptr || tuft.vertexCount <= 0 || tuft.vertexFirst + tuft.vertexCount > mesh->vertexCount()) {
        return;
    }
    // Every vertex on the first one: the tuft's triangles have no area left.
    std::vector<engine::Vector3> vertices = mesh->vertices();
    const auto first = static_cast<std::size_t>(tuft.vertexFirst);
    for (std::size_t v = first + 1; v < first + static_cast<std::size_t>(tuft.vertexCount); ++v) {
        vertices[v] = vertices[first];
    }
    // The vertex count and the indices stay as they were, so the ranges of the other tufts remain
    // valid.
    mesh->setVertices(std::move(vertices));
}

void GrassCell::WriteGrassTo(engine::BinaryWriter& w) const
{
    // Two tufts take 4 + 2 * 13 = 30 bytes. Normals and vertex ranges are not written.
    w.writeInt32(static_cast<std::int32_t>(grass.size()));
    for (const GrassDef& tuft : grass) {
        w.writeByte(tuft.typeIndex);
        w.writeFloat(tuft.center.x);
        w.writeFloat(tuft.center.y);
        w.writeFloat(tuft.center.z);
    }
}
