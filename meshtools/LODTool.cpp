/*
 * Bakes reduced copies of an object's mesh into child objects and lists them in a LOD group,
 * highest detail first. A build checks its inputs, runs LODGen3 to get a collapse order, clears
 * the previous levels, then cuts one triangle list per entry of lods from that single order. The
 * simplifier runs before anything is cleared, so a refused mesh leaves the previous levels and
 * results in place. LODTool stores the order in the mesh itself and works in ranks throughout,
 * while NewLODTool keeps one order per submesh and translates ranks back to the mesh's own vertex
 * indices. Transition heights are filled in last, because they depend on the final number of
 * levels.
 */
#include "meshtools/LODTool.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/reflect/Reflect.h"
#include "engine/render/LODGroup.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "meshtools/ExtraCollaper.h"
#include "meshtools/LODGen3.h"
#include "meshtools/ProgressiveMeshTester.h"

#include <string>

namespace {

// The commands are registered once, on the base. clearLODs and buildLODs are virtual, so a call
// through these member pointers reaches the override of the actual tool.
const auto bakeToolType = engine::reflectComponent<LODBakeTool>("LODBakeTool")
                              .usedBy(engine::TypeUse::OfflineTool)
                              .field("useOriginalMeshAsFirstLOD", &LODBakeTool::useOriginalMeshAsFirstLOD)
                              .field("normalsSmoothingAngle", &LODBakeTool::normalsSmoothingAngle)
                              .method("addLOD", &LODBakeTool::addLOD)
                              .method("clearConfiguration", &LODBakeTool::clearConfiguration)
                              .method("buildSingleLowestLOD", &LODBakeTool::buildSingleLowestLOD)
                              .method("clearLODs", &LODBakeTool::clearLODs)
                              .method("buildLODs", &LODBakeTool::buildLODs);
const auto lodToolType = engine::reflectComponent<LODTool>("LODTool")
                             .usedBy(engine::TypeUse::OfflineTool)
                             .base<LODBakeTool>()
                             .field("minResolution", &LODTool::minResolution);
const auto newLodToolType =
    engine::reflectComponent<NewLODTool>("NewLODTool")
        .usedBy(engine::TypeUse::OfflineTool)
        .base<LODBakeTool>()
        .field("moveOriginalMeshFirstLodToSeparateGameObject",
               &NewLODTool::moveOriginalMeshFirstLodToSeparateGameObject)
        .field("bQuitGUI", &NewLODTool::bQuitGUI)
        .field("bUseExtraCollapser", &NewLODTool::bUseExtraCollapser)
        .field("screenRelativeTransitionHeightMult", &NewLODTool::screenRelativeTransitionHeightMult);

/// Percent to fraction.
constexpr float PERCENT = 0.01f;
/// Build and collapse rounds of the seam collapser: a kept vertex may end a collapse only after a
/// new build.
constexpr int COLLAPSER_ROUNDS = 3;

/// Height of level i of n: 1 - (i + 1) / n, the last level 0.
float transitionHeight(int i, int n)
{
    // For n = 4 the heights are 0.75, 0.5, 0.25 and 0; a single level gets 0. Both callers loop
    // over i < n, so n is at least 1 here and the division never meets zero.
    return 1.0f - static_cast<float>(i + 1) / static_cast<float>(n);
}

} // namespace

LODBakeTool::~LODBakeTool() = default;
LODTool::~LODTool() = default;
NewLODTool::~NewLODTool() = default;

// --- shared commands ------------------------------------------------------------------------------------

void LODBakeTool::addLOD()
{
    LODDef d;
    if (lods.empty()) {
        d.percentage = FIRST_PERCENTAGE;
    } else if (lods.size() == 1) {
        d.percentage = SECOND_PERCENTAGE;
    } else {
        // From the third entry on, the step counts from the last entry, whatever value it holds
        // now: 33 is followed by 28, 23 and so on. After 3 the result would be -2, which becomes
        // 1, and from 1 it is -4, which becomes 1 again.
        d.percentage = lods.back().percentage - PERCENTAGE_STEP;
        if (d.percentage < 0) {
            d.percentage = MIN_STEPPED_PERCENTAGE;
        }
    }
    lods.push_back(d);
}

void LODBakeTool::removeLOD(int i)
{
    if (i < 0 || i >= static_cast<int>(lods.size())) {
        return;
    }
    lods.erase(lods.begin() + i);
    // The entry is gone from the list before the build starts and stays gone if the build is
    // refused.
    buildLODs();
}

void LODBakeTool::clearConfiguration()
{
    lods.clear();
    // The virtual call also runs NewLODTool's override, so its own renderer comes back on.
    clearLODs();
}

void LODBakeTool::buildSingleLowestLOD()
{
    clearConfiguration();
    addLOD();
    // A share of 0 makes the budget fall back to the minimum resolution, the lowest level
    // levelBudget can return. The list was just emptied and given one entry, so front() exists.
    lods.front().percentage = 0;
    buildLODs();
}

void LODBakeTool::clearLODs()
{
    engine::Transform& t = gameObject().transform();
    // Going from last to first keeps the indices still to be visited valid while children
    // disappear from the list.
    for (int i = t.childCount() - 1; i >= 0; --i) {
        engine::GameObject& child = t.getChild(i)->gameObject();
        if (child.name().starts_with(CHILD_PREFIX)) {
            engine::Object::destroyImmediate(&child);
        }
    }
    if (engine::LODGroup* group = gameObject().getComponent<engine::LODGroup>()) {
        engine::Object::destroyImmediate(group);
    }
}

int LODBakeTool::levelBudget(std::size_t mapEntries, int minResolution, float frac)
{
    // The cast drops the fraction: 9 entries at 0.66 give 5.94, so 5 vertices. With a minimum
    // resolution of 7 the level keeps 7 instead.
    const int byShare = static_cast<int>(static_cast<float>(mapEntries) * frac);
    return std::max(minResolution, byShare);
}

bool LODBakeTool::findInputs(const char* who, Inputs& in) const
{
    in.filter = gameObject().getComponent<engine::MeshFilter>();
    in.mesh = in.filter != nullptr ? in.filter->sharedMesh() : nullptr;
    in.renderer = gameObject().getComponent<engine::MeshRenderer>();
    // The first absent input in the order filter, mesh, renderer is the one reported. The mesh can
    // only be looked up through a filter, so a lost filter is named as such and not as a lost
    // mesh.
    const char* missing = in.filter == nullptr     ? "mesh filter"
                          : !in.mesh               ? "mesh"
                          : in.renderer == nullptr ? "mesh renderer"
                                                   : nullptr;
    if (missing != nullptr) {
        engine::Log::error(std::string(who) + ": " + gameObject().name() + " has no " + missing + "; nothing built");
        return false;
    }
    return true;
}

engine::GameObject* LODBakeTool::makeLevelChild(int n, const engine::MeshRenderer& source)
{
    engine::GameObject* child = engine::GameObject::create(CHILD_PREFIX + std::to_string(n), &gameObject().transform());
    // With an identity local transform the child shares the object's frame, so vertices copied
    // unchanged from the source mesh land exactly on the original.
    child->transform().setLocalScale(engine::Vector3::one());
    child->transform().setLocalPosition(engine::Vector3::zero());
    child->transform().setLocalRotation(engine::Quaternion::identity());
    auto* r = child->addComponent<engine::MeshRenderer>();
    r->setSharedMaterials(source.sharedMaterials());
    child->addComponent<engine::MeshFilter>();
    return child;
}

// --- LODTool --------------------------------------------------------------------------------------------

std::vector<int> LODTool::buildIndices(float frac) const
{
    // Both origTris and map are in ranks, so this is meaningful only after a successful buildLODs.
    return ProgressiveMeshTester::readLevel(origTris, map, levelBudget(map.size(), minResolution, frac));
}

bool LODTool::buildLODs()
{
    Inputs in;
    if (!findInputs("LODTool::buildLODs", in)) {
        return false;
    }
    engine::Mesh& mesh = *in.mesh;
    // The results go into locals first, so that a refusal leaves map, permutation and
    // minResolution describing the levels that still exist.
    std::vector<int> newMap;
    std::vector<int> newPermutation;
    int newMinResolution = -1;
    LODGen3 gen;
    if (!gen.ProgressiveMesh(mesh.vertices(), mesh.triangles(), newMap, newPermutation, newMinResolution)) {
        engine::Log::error("LODTool::buildLODs: the simplifier refused the mesh of " + gameObject().name() +
                           "; nothing built");
        return false;
    }
    clearLODs();
    map = std::move(newMap);
    permutation = std::move(newPermutation);
    minResolution = newMinResolution;
    // This reorders the object's shared mesh in place, so everything else using that mesh gets the
    // new vertex order too. The triangle list must be read after it: map is indexed by rank, and
    // only the reordered list speaks in ranks.
    ProgressiveMeshTester::PermuteVertices(permutation, mesh);
    origTris = mesh.triangles();

    auto* group = gameObject().getComponent<engine::LODGroup>();
    if (group == nullptr) {
        group = gameObject().addComponent<engine::LODGroup>();
    }
    for (int i = 0; i < group->lodCount(); ++i) {
        engine::Log::info("OLD lod " + std::to_string(i) + " screenRelativeTransitionHeight " +
                          std::to_string(group->getLODs()[static_cast<std::size_t>(i)].screenRelativeTransitionHeight));
    }
    std::vector<engine::LOD> levels;
    int n = 0;
    if (useOriginalMeshAsFirstLOD) {
        // The height is a placeholder until the number of levels is known. With the object itself
        // as level 0, the children are numbered from LOD1; otherwise they start at LOD0.
        levels.push_back(engine::LOD{0.0f, 0.0f, {engine::Ref<engine::Renderer>(in.renderer)}});
        n = 1;
    }
    for (const LODDef& def : lods) {
        engine::GameObject* child = makeLevelChild(n, *in.renderer);
        engine::Log::info("GameObject created: " + child->name() + " and parented to " + gameObject().name() + ".");
        auto level = std::make_shared<engine::Mesh>(gameObject().name() + "_" + mesh.name + "_LOD" + std::to_string(n));
        // Each level carries the full vertex list and only its triangle list shrinks. The vertices
        // are already in rank order here, so the indices from buildIndices fit without
        // translation.
        level->setVertices(mesh.vertices());
        level->setUv(mesh.uv());
        level->setTriangles(buildIndices(static_cast<float>(def.percentage) * PERCENT));
        child->setStatic(true);
        // Normals and bounds are derived from the geometry, so both follow the vertex and triangle
        // assignments.
        level->recalculateNormals(normalsSmoothingAngle);
        level->recalculateBounds();
        child->getComponent<engine::MeshFilter>()->setSharedMesh(level);
        levels.push_back(
            engine::LOD{0.0f, 0.0f, {engine::Ref<engine::Renderer>(child->getComponent<engine::MeshRenderer>())}});
        ++n;
    }
    const int count = static_cast<int>(levels.size());
    for (int i = 0; i < count; ++i) {
        levels[static_cast<std::size_t>(i)].screenRelativeTransitionHeight = transitionHeight(i, count);
        engine::Log::info("New lod " + std::to_string(i) + " screenRelativeTransitionHeight " +
                          std::to_string(transitionHeight(i, count)));
    }
    group->setLODs(std::move(levels));
    return true;
}

// --- NewLODTool -----------------------------------------------------------------------------------------

std::vector<int> NewLODTool::buildIndices(float frac, const LODSubmesh& sub)
{
    // The map has an entry for every vertex of the whole mesh, so the share is taken of that
    // total: 200 vertices at 50 percent give each submesh a budget of 100, however few of them it
    // uses.
    return ProgressiveMeshTester::readLevel(sub.permutedTris, sub.map,
                                            levelBudget(sub.map.size(), sub.minResolution, frac));
}

// buildLODs calls this before it may switch the renderer off. A build without the move therefore
// leaves the object visible even when the previous build had hidden it.
void NewLODTool::clearLODs()
{
    LODBakeTool::clearLODs();
    if (auto* own = gameObject().getComponent<engine::MeshRenderer>()) {
        own->setEnabled(true);
    }
}

bool NewLODTool::buildLODs()
{
    Inputs in;
    if (!findInputs("NewLODTool::buildLODs", in)) {
        return false;
    }
    const engine::Mesh& mesh = *in.mesh;
    const std::vector<engine::Vector3>& positions = mesh.vertices();
    // Collected aside and moved into submeshes only once every submesh has passed, so a refusal
    // halfway keeps the old set whole.
    std::vector<LODSubmesh> built;
    for (int s = 0; s < mesh.subMeshCount(); ++s) {
        LODSubmesh sub;
        const std::vector<int>& list = mesh.getTriangles(s);
        LODGen3 gen;
        // Each submesh is run against the full position list, so its indices can be used as they
        // are.
        if (!gen.ProgressiveMesh(positions, list, sub.map, sub.permutation, sub.minResolution)) {
            engine::Log::error("NewLODTool::buildLODs: the simplifier refused submesh " + std::to_string(s) + " of " +
                               gameObject().name() + "; nothing built");
            return false;
        }
        sub.permutedTris.reserve(list.size());
        for (int idx : list) {
            sub.permutedTris.push_back(sub.permutation[static_cast<std::size_t>(idx)]);
        }
        // Inverts the permutation: permutation {2, 0, 1} gives {1, 2, 0}, since rank 0 is held by
        // vertex 1, rank 1 by vertex 2 and rank 2 by vertex 0.
        sub.permutedTrisInv.assign(sub.permutation.size(), 0);
        for (std::size_t v = 0; v < sub.permutation.size(); ++v) {
            sub.permutedTrisInv[static_cast<std::size_t>(sub.permutation[v])] = static_cast<int>(v);
        }
        built.push_back(std::move(sub));
    }
    clearLODs();
    submeshes = std::move(built);

    auto* group = gameObject().getComponent<engine::LODGroup>();
    if (group == nullptr) {
        group = gameObject().addComponent<engine::LODGroup>();
    }
    std::vector<engine::LOD> levels;
    int n = 0;
    if (useOriginalMeshAsFirstLOD) {
        engine::Renderer* first = in.renderer;
        // The new child LOD0 shows the same mesh object, not a copy. The object's own renderer
        // goes off so that the full model is not drawn twice, and the group refers to the child's
        // renderer instead.
        if (moveOriginalMeshFirstLodToSeparateGameObject) {
            engine::GameObject* child = makeLevelChild(0, *in.renderer);
            child->setStatic(true);
            child->getComponent<engine::MeshFilter>()->setSharedMesh(in.mesh);
            in.renderer->setEnabled(false);
            first = child->getComponent<engine::MeshRenderer>();
        }
        levels.push_back(engine::LOD{0.0f, 0.0f, {engine::Ref<engine::Renderer>(first)}});
        n = 1;
    }
    for (const LODDef& def : lods) {
        engine::GameObject* child = makeLevelChild(n, *in.renderer);
        auto* r = child->getComponent<engine::MeshRenderer>();
        r->shadowCastingMode = engine::ShadowCastingMode::Off;
        r->receiveShadows = false;
        auto level = std::make_shared<engine::Mesh>(mesh.name + "_LOD" + std::to_string(n));
        level->setVertices(mesh.vertices());
        level->setUv(mesh.uv());
        level->setNormals(mesh.normals());
        // The count is set before the lists are assigned by index below. Keeping the submesh order
        // also keeps each one matched to its slot in the shared material list.
        level->setSubMeshCount(static_cast<int>(submeshes.size()));
        // For 100 percent the product rounds to exactly 1 in single precision, so the full level
        // loses no vertex to truncation.
        const float frac = static_cast<float>(def.percentage) * PERCENT;
        for (std::size_t k = 0; k < submeshes.size(); ++k) {
            std::vector<int> tris = buildIndices(frac, submeshes[k]);
            for (int& t : tris) {
                // Turns ranks back into the mesh's own indices, because this level copies the
                // vertices in their original order.
                t = submeshes[k].permutedTrisInv[static_cast<std::size_t>(t)];
            }
            level->setTriangles(std::move(tris), static_cast<int>(k));
        }
        if (bUseExtraCollapser) {
            ExtraCollaper clp;
            // The collapser gets a plain pointer to the level; the shared pointer in this scope
            // keeps the mesh alive through all rounds.
            clp.meshToUse = level.get();
            clp.minDot = ExtraCollaper::LOD_TOOL_MIN_DOT;
            for (int round = 0; round < COLLAPSER_ROUNDS; ++round) {
                clp.BuildBaseData();
                // The work happens in the condition: collapses repeat until one call reports
                // false, then the next round rebuilds the base data.
                while (clp.collapseSingle()) {}
            }
        }
        child->setStatic(true);
        level->recalculateNormals(normalsSmoothingAngle);
        level->recalculateBounds();
        child->getComponent<engine::MeshFilter>()->setSharedMesh(level);
        levels.push_back(engine::LOD{0.0f, 0.0f, {engine::Ref<engine::Renderer>(r)}});
        ++n;
    }
    const int count = static_cast<int>(levels.size());
    for (int i = 0; i < count; ++i) {
        // The factor scales every height alike: 0.5 turns 0.75 into 0.375, while the last level
        // stays at 0.
        levels[static_cast<std::size_t>(i)].screenRelativeTransitionHeight =
            screenRelativeTransitionHeightMult * transitionHeight(i, count);
    }
    group->setLODs(std::move(levels));
    return true;
}
