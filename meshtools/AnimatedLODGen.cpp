/*
 * Builds reduced-detail copies of a set of renderers and hands them to one LODGroup. For each
 * target fGenLODs copies the mesh, has the simplifier rank its vertices, reorders the copy by that
 * ranking, then cuts one mesh per entry of levels through AnimatedLODGenForSingle. The created
 * objects are remembered in generated, which fClearLODs uses to undo a run and the statistics
 * methods use to report on it. Two small components at the end adjust and print existing
 * LODGroups.
 */
#include "meshtools/AnimatedLODGen.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/reflect/Reflect.h"
#include "engine/render/LODGroup.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "meshtools/LODGen3.h"
#include "meshtools/ProgressiveMeshTester.h"
#include "meshtools/RemoveEmptySubmeshes.h"
#include "meshtools/RemoveSkinnedMeshIslands.h"

#include <algorithm>
#include <cstdio>
#include <iterator>

namespace {

// Registration happens as a side effect of initialising these constants; nothing else in the file
// reads them.
const auto genType = engine::reflectComponent<AnimatedLODGen>("AnimatedLODGen")
                         .usedBy(engine::TypeUse::OfflineTool)
                         .field("printLODstats", &AnimatedLODGen::printLODstats)
                         .field("printLODstats_Submeshes", &AnimatedLODGen::printLODstats_Submeshes)
                         .field("clearLODs", &AnimatedLODGen::clearLODs)
                         .field("genLODs", &AnimatedLODGen::genLODs)
                         .method("fGenLODs", &AnimatedLODGen::fGenLODs)
                         .method("fClearLODs", &AnimatedLODGen::fClearLODs)
                         .method("fPrintLODstats", &AnimatedLODGen::fPrintLODstats)
                         .method("fPrintLODstats_Submeshes", &AnimatedLODGen::fPrintLODstats_Submeshes);
const auto bestType = engine::reflectComponent<SetLODGroupsForBestQualityOnStart>("SetLODGroupsForBestQualityOnStart");
const auto infoType = engine::reflectComponent<InspectorPrintLodInfo>("InspectorPrintLodInfo")
                          .usedBy(engine::TypeUse::Editor)
                          .field("bPrintLODInfo", &InspectorPrintLodInfo::bPrintLODInfo)
                          .method("PrintLODInfo", &InspectorPrintLodInfo::PrintLODInfo);

constexpr float PERCENT = 100.0f;
/// Island removal runs this often per level: the second pass judges what the first left.
constexpr int ISLAND_PASSES = 2;

// Takes index counts as well as triangle counts, because the factor of 3 cancels out: 150 of 300
// gives "50.00" either way. A whole of 0 is answered up front to avoid dividing by zero.
std::string percent(int part, int whole)
{
    if (whole == 0) {
        return "0.00";
    }
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.2f",
                  static_cast<double>(static_cast<float>(part) / static_cast<float>(whole) * PERCENT));
    return buf;
}

// The skinned renderer is preferred when present. The result is null if the object has neither
// kind.
engine::Renderer* levelRenderer(engine::GameObject& copy)
{
    if (auto* s = copy.getComponent<engine::SkinnedMeshRenderer>()) {
        return s;
    }
    return copy.getComponent<engine::MeshRenderer>();
}

} // namespace

AnimatedLODGen::~AnimatedLODGen() = default;
SetLODGroupsForBestQualityOnStart::~SetLODGroupsForBestQualityOnStart() = default;
InspectorPrintLodInfo::~InspectorPrintLodInfo() = default;

// --- one target's collapse order ------------------------------------------------------------------------

int AnimatedLODGenForSingle::budget(float frac) const
{
    // The fraction is cut down to a whole number of vertices: 1001 vertices at 0.25 give 250,
    // unless minResolution is larger. The floor keeps very small fractions from asking for fewer
    // vertices than the simplifier's minimum.
    return std::max(minResolution, static_cast<int>(static_cast<float>(map.size()) * frac));
}

int AnimatedLODGenForSingle::MapVertex(int a, int mx) const
{
    return ProgressiveMeshTester::MapVertex(a, mx, map);
}

// Reduces m in place, starting from the triangles it holds now, so m must be a fresh copy of the
// reordered mesh; its indices have to use the same numbering as map. Submeshes are handled one by
// one, which keeps their number and order, though one may end up with no triangles.
void AnimatedLODGenForSingle::setupLOD(engine::Mesh& m, float frac) const
{
    const int mx = budget(frac);
    for (int s = 0; s < m.subMeshCount(); ++s) {
        m.setTriangles(ProgressiveMeshTester::readLevel(m.getTriangles(s), map, mx), s);
    }
}

// Starts from the single flat list in origTris instead of m's own triangles, so the division into
// submeshes is not carried over.
void AnimatedLODGenForSingle::setupLOD_OLD(engine::Mesh& m, float frac) const
{
    m.setTriangles(ProgressiveMeshTester::readLevel(origTris, map, budget(frac)));
}

// --- the generator --------------------------------------------------------------------------------------

std::string AnimatedLODGen::removeCloneString(std::string copy_name)
{
    const std::string suffix = CLONE_SUFFIX;
    // Loops because a copy of a copy carries the suffix more than once; a suffix in the middle of
    // the name stays. CLONE_SUFFIX must not be empty, or the loop would never end.
    while (copy_name.ends_with(suffix)) {
        copy_name.erase(copy_name.size() - suffix.size());
    }
    return copy_name;
}

// Renumbers the vertices of m, where perm[old] is the new index. Triangles and vertex data go
// through the same perm, so every corner still meets its own vertex: with perm {2, 0, 1} the
// triangle 0, 1, 2 becomes 2, 0, 1.
bool AnimatedLODGen::PermuteVertices(engine::Mesh& m, std::span<const int> perm)
{
    // Checked before anything is written, so a refused mesh is left as it was. A shorter perm
    // would also be read past its end below.
    if (static_cast<int>(perm.size()) != m.vertexCount()) {
        engine::Log::error("AnimatedLODGen::PermuteVertices: " + std::to_string(perm.size()) + " ranks for " +
                           std::to_string(m.vertexCount()) + " vertices");
        return false;
    }
    std::vector<std::vector<int>> lists;
    for (int s = 0; s < m.subMeshCount(); ++s) {
        std::vector<int> list = m.getTriangles(s);
        for (int& i : list) {
            i = perm[static_cast<std::size_t>(i)];
        }
        lists.push_back(std::move(list));
    }
    // Each per-vertex array has to follow the same order; one left out would give vertices the
    // normals, colours or bone weights of others. An attribute added to the mesh type needs the
    // same three steps here.
    auto positions = m.vertices();
    auto normals = m.normals();
    auto tangents = m.tangents();
    auto uv = m.uv();
    auto uv2 = m.uv2();
    auto colors = m.colors();
    auto weights = m.boneWeights();
    ProgressiveMeshTester::PermuteVertices(perm, positions);
    ProgressiveMeshTester::PermuteVertices(perm, normals);
    ProgressiveMeshTester::PermuteVertices(perm, tangents);
    ProgressiveMeshTester::PermuteVertices(perm, uv);
    ProgressiveMeshTester::PermuteVertices(perm, uv2);
    ProgressiveMeshTester::PermuteVertices(perm, colors);
    ProgressiveMeshTester::PermuteVertices(perm, weights);
    m.setVertices(std::move(positions));
    m.setNormals(std::move(normals));
    m.setTangents(std::move(tangents));
    m.setUv(std::move(uv));
    m.setUv2(std::move(uv2));
    m.setColors(std::move(colors));
    m.setBoneWeights(std::move(weights));
    for (std::size_t s = 0; s < lists.size(); ++s) {
        m.setTriangles(std::move(lists[s]), static_cast<int>(s));
    }
    return true;
}

// A skinned renderer holds its mesh itself, while another renderer takes it from the MeshFilter
// beside it. Null means no mesh was found, which checkInputs reports.
std::shared_ptr<engine::Mesh> AnimatedLODGen::sourceMesh(engine::Renderer& r)
{
    if (auto* s = dynamic_cast<engine::SkinnedMeshRenderer*>(&r)) {
        return s->sharedMesh;
    }
    const auto* f = r.gameObject().getComponent<engine::MeshFilter>();
    return f != nullptr ? f->sharedMesh() : nullptr;
}

void AnimatedLODGen::fillDefaults()
{
    // Defaults apply only when no levels were given. Explicit levels must come with their own
    // three lists, since nothing here sizes those to match; checkInputs then rejects lists that
    // are too short.
    if (!levels.empty()) {
        return;
    }
    levels.assign(std::begin(DEFAULT_LEVELS), std::end(DEFAULT_LEVELS));
    const std::size_t n = levels.size();
    // A list that was already filled is kept even when the levels are defaults.
    if (maxIslandVerts.empty()) {
        maxIslandVerts.assign(std::begin(DEFAULT_ISLAND_VERTS), std::end(DEFAULT_ISLAND_VERTS));
    }
    if (minEdgeLens.empty()) {
        minEdgeLens.assign(n, DEFAULT_MIN_EDGE);
    }
    if (minTriangleAreas.empty()) {
        minTriangleAreas.assign(n, DEFAULT_MIN_AREA);
    }
}

// Runs before fGenLODs destroys or creates anything, so a false result leaves the scene as it was.
// An empty target list passes.
bool AnimatedLODGen::checkInputs() const
{
    const std::string who = "AnimatedLODGen::fGenLODs: " + gameObject().name();
    for (std::size_t i = 0; i < tgs.size(); ++i) {
        if (!tgs[i]) {
            engine::Log::error(who + ": target " + std::to_string(i) + " is missing; nothing generated");
            return false;
        }
        if (!sourceMesh(*tgs[i])) {
            engine::Log::error(who + ": target " + tgs[i]->gameObject().name() + " has no mesh; nothing generated");
            return false;
        }
    }
    const struct {
        const char* name;
        std::size_t size;
    } lists[] = {{"maxIslandVerts", maxIslandVerts.size()},
                 {"minTriangleAreas", minTriangleAreas.size()},
                 {"minEdgeLens", minEdgeLens.size()}};
    for (const auto& l : lists) {
        // Lists are indexed by level, so a shorter one would be read out of range. Longer ones are
        // accepted and their extra entries ignored: 3 levels with 5 edge lengths use the first 3.
        if (l.size < levels.size()) {
            engine::Log::error(who + ": " + l.name + " has " + std::to_string(l.size) + " entries for " +
                               std::to_string(levels.size()) + " levels; nothing generated");
            return false;
        }
    }
    return true;
}

bool AnimatedLODGen::fGenLODs()
{
    // Kept so that a failed check can undo fillDefaults; otherwise the defaults would stay behind
    // and look like settings chosen by the user.
    std::vector<float> keptLevels = levels;
    std::vector<int> keptIslands = maxIslandVerts;
    std::vector<float> keptEdges = minEdgeLens;
    std::vector<float> keptAreas = minTriangleAreas;
    fillDefaults();
    if (!checkInputs()) {
        levels = std::move(keptLevels);
        maxIslandVerts = std::move(keptIslands);
        minEdgeLens = std::move(keptEdges);
        minTriangleAreas = std::move(keptAreas);
        return false;
    }
    // Comes after the check, so bad input does not cost the user the previous result. It also
    // switches the targets back on, so a target refused below remains visible.
    fClearLODs();
    // Indexed by level, then by target: two targets and three levels give three lists of up to two
    // renderers, which lets one group switch both targets together.
    std::vector<std::vector<engine::Ref<engine::Renderer>>> perLevel(levels.size());
    auto* group = gameObject().getComponent<engine::LODGroup>();
    if (group == nullptr) {
        group = gameObject().addComponent<engine::LODGroup>();
    }
    for (const engine::Ref<engine::Renderer>& ref : tgs) {
        engine::Renderer& r = *ref;
        engine::GameObject& source = r.gameObject();
        // Works on a copy because the source mesh is shared, and reordering it would change it for
        // whoever else uses it.
        auto copy = std::make_shared<engine::Mesh>(*sourceMesh(r));
        copy->name += CLONE_SUFFIX;
        AnimatedLODGenForSingle single;
        LODGen3 gen;
        // The order matters: the simplifier sees the original numbering and fills permutation, and
        // only if it succeeds is the copy reordered. On failure this target is skipped with its
        // source still active, the other targets go on, and the method still returns true.
        if (!gen.ProgressiveMesh(copy->vertices(), copy->triangles(), single.map, single.permutation,
                                 single.minResolution) ||
            !PermuteVertices(*copy, single.permutation)) {
            engine::Log::error("AnimatedLODGen::fGenLODs: the simplifier refused the mesh of " + source.name());
            continue;
        }
        // Taken after the reordering, so these indices match the vertex numbering of the level
        // meshes.
        single.origTris = copy->triangles();
        source.setActive(false);
        for (std::size_t i = 0; i < levels.size(); ++i) {
            const std::string suffix = "_LOD" + std::to_string(i);
            // Every level starts again from the full reordered copy, not from the level before, so
            // reductions do not add up.
            auto level = std::make_shared<engine::Mesh>(*copy);
            level->name = removeCloneString(copy->name) + suffix;
            single.setupLOD(*level, levels[i]);
            const std::string skipping =
                "Skipping mesh " + level->name + " because it has 0 tris (was stripped down to 0 by LOD)";
            // Tested before an object is created, so a level reduced to nothing costs no copy of
            // the source.
            if (level->triangleCount() == 0) {
                engine::Log::info(skipping);
                continue;
            }
            engine::Transform* parent = source.transform().parent();
            engine::GameObject* lod = engine::Object::instantiate(&source, parent);
            lod->transform().setLocalPosition(source.transform().localPosition());
            lod->transform().setLocalRotation(source.transform().localRotation());
            lod->transform().setLocalScale(source.transform().localScale());
            lod->setName(removeCloneString(source.name()) + suffix);
            // Recorded at once so that fClearLODs can find it; the pop_back further down relies on
            // this being the last entry.
            generated.emplace_back(lod);
            for (int pass = 0; pass < ISLAND_PASSES; ++pass) {
                RemoveSkinnedMeshIslands::removeSkinnedMeshIslands(*level, maxIslandVerts[i], minTriangleAreas[i],
                                                                   minEdgeLens[i]);
            }
            auto* skinned = lod->getComponent<engine::SkinnedMeshRenderer>();
            auto* plain = lod->getComponent<engine::MeshRenderer>();
            if (skinned != nullptr) {
                // The mesh must be assigned before the empty submeshes are removed, because that
                // step is given the renderer rather than the mesh.
                skinned->sharedMesh = level;
            } else if (auto* f = lod->getComponent<engine::MeshFilter>()) {
                f->setSharedMesh(level);
            }
            if (engine::Renderer* lr = levelRenderer(*lod)) {
                lr->setEnabled(true);
            }
            // The source was switched off above, so the copy is switched on explicitly.
            lod->setActive(true);
            if (skinned != nullptr) {
                RemoveEmptySubmeshes::removeEmptySubmeshes(*skinned);
            } else if (plain != nullptr) {
                RemoveEmptySubmeshes::removeEmptySubmeshes(*plain);
            }
            // Tested a second time because island removal can take the last triangles of a level
            // that passed the first test.
            if (level->triangleCount() > 0) {
                perLevel[i].emplace_back(levelRenderer(*lod));
            } else {
                engine::Log::info(skipping);
                generated.pop_back();
                engine::Object::destroyImmediate(lod);
            }
        }
    }
    std::vector<engine::LOD> lods;
    for (std::size_t i = 0; i < levels.size(); ++i) {
        // A level without renderers still gets its entry, so positions in the group keep matching
        // positions in levels.
        lods.push_back(engine::LOD{levels[i] * HEIGHT_FACTOR, 0.0f, std::move(perLevel[i])});
    }
    group->setLODs(std::move(lods));
    return true;
}

// Safe to repeat: the list is emptied at the end, and objects already destroyed elsewhere are
// skipped. Targets come back enabled and active whatever state they had before generation.
void AnimatedLODGen::fClearLODs()
{
    for (const engine::Ref<engine::GameObject>& g : generated) {
        if (g) {
            engine::Object::destroyImmediate(g.get());
        }
    }
    for (const engine::Ref<engine::Renderer>& r : tgs) {
        if (r) {
            r->setEnabled(true);
            r->gameObject().setActive(true);
        }
    }
    generated.clear();
}

void AnimatedLODGen::fPrintLODstats()
{
    for (const engine::Ref<engine::Renderer>& ref : tgs) {
        auto* s = dynamic_cast<engine::SkinnedMeshRenderer*>(ref.get());
        if (s == nullptr || !s->sharedMesh) {
            engine::Log::error("AnimatedLODGen::fPrintLODstats: a target is not a skinned renderer with a mesh");
            return;
        }
        // Counts here are indices, three per triangle, hence the division by 3 when printing: 300
        // indices are 100 triangles.
        const int b = static_cast<int>(s->sharedMesh->triangles().size());
        engine::Log::info("Base has " + std::to_string(b / 3) + " tris ");
        for (std::size_t i = 0; i < generated.size(); ++i) {
            const auto* ls = generated[i] ? generated[i]->getComponent<engine::SkinnedMeshRenderer>() : nullptr;
            // A level object that is gone or has no skinned mesh is reported with 0 triangles
            // rather than left out.
            const int n = ls != nullptr && ls->sharedMesh ? static_cast<int>(ls->sharedMesh->triangles().size()) : 0;
            engine::Log::info("LOD " + std::to_string(i) + " has " + std::to_string(n / 3) + " tris - " +
                              percent(n, b) + "%");
        }
    }
}

void AnimatedLODGen::fPrintLODstats_Submeshes()
{
    for (const engine::Ref<engine::Renderer>& ref : tgs) {
        auto* s = dynamic_cast<engine::SkinnedMeshRenderer*>(ref.get());
        if (s == nullptr || !s->sharedMesh) {
            engine::Log::error(
                "AnimatedLODGen::fPrintLODstats_Submeshes: a target is not a skinned renderer with a mesh");
            return;
        }
        const engine::Mesh& base = *s->sharedMesh;
        std::vector<int> baseCounts;
        for (int k = 0; k < base.subMeshCount(); ++k) {
            const auto& mats = s->sharedMaterials();
            // A submesh beyond the material list, or with an empty material slot, is printed with
            // a blank name.
            const std::string mat = static_cast<std::size_t>(k) < mats.size() && mats[static_cast<std::size_t>(k)]
                                        ? mats[static_cast<std::size_t>(k)]->name
                                        : "";
            baseCounts.push_back(base.getIndexCount(k));
            engine::Log::info("Base[" + std::to_string(k) + "] with " + mat + " has " +
                              std::to_string(base.getIndexCount(k) / 3) + " tris ");
        }
        for (std::size_t i = 0; i < generated.size(); ++i) {
            const auto* ls = generated[i] ? generated[i]->getComponent<engine::SkinnedMeshRenderer>() : nullptr;
            if (ls == nullptr || !ls->sharedMesh) {
                continue;
            }
            for (int k = 0; k < ls->sharedMesh->subMeshCount(); ++k) {
                const int n = ls->sharedMesh->getIndexCount(k);
                // A submesh index the base does not have compares against 0, which percent turns
                // into "0.00".
                const int b =
                    static_cast<std::size_t>(k) < baseCounts.size() ? baseCounts[static_cast<std::size_t>(k)] : 0;
                engine::Log::info("LOD " + std::to_string(i) + " SM " + std::to_string(k) + " has " +
                                  std::to_string(n / 3) + " tris - " + percent(n, b) + "%");
            }
        }
    }
}

// --- LOD utilities --------------------------------------------------------------------------------------

void SetLODGroupsForBestQualityOnStart::Start()
{
    for (engine::LODGroup* g : gameObject().getComponentsInChildren<engine::LODGroup>()) {
        std::vector<engine::LOD> lods = g->getLODs();
        for (std::size_t j = 0; j < lods.size(); ++j) {
            // Heights fall as BEST_HEIGHT divided by 1, 2, 3 and so on, so the thresholds stay in
            // descending order and the first level keeps the full value.
            lods[j].screenRelativeTransitionHeight = BEST_HEIGHT / static_cast<float>(j + 1);
        }
        // The loop changed a local copy of the list; without this call the group would keep its
        // old heights.
        g->setLODs(std::move(lods));
    }
}

void InspectorPrintLodInfo::PrintLODInfo()
{
    const auto* g = gameObject().getComponent<engine::LODGroup>();
    if (g == nullptr) {
        engine::Log::info(gameObject().name() + " has no LODGroup");
        return;
    }
    const std::vector<engine::LOD>& lods = g->getLODs();
    for (std::size_t i = 0; i < lods.size(); ++i) {
        int sum = 0;
        for (const engine::Ref<engine::Renderer>& r : lods[i].renderers) {
            // The cast also yields null for an empty reference, so destroyed renderers are passed
            // over. Skinned renderers add nothing to the sum, as only meshes held by a MeshFilter
            // are counted.
            if (dynamic_cast<engine::MeshRenderer*>(r.get()) == nullptr) {
                continue;
            }
            const auto* f = r->gameObject().getComponent<engine::MeshFilter>();
            if (f != nullptr && f->sharedMesh()) {
                sum += static_cast<int>(f->sharedMesh()->triangles().size());
            }
        }
        engine::Log::info("LOD " + std::to_string(i) + "/" + std::to_string(lods.size()) + " - " +
                          std::to_string(sum / 3) + " triangles.");
    }
}
