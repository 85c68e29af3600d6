/*
 * Applies a recorded collapse order to a mesh and reads reduced triangle lists back from it.
 * setupLOD runs the subclass's simplifier, which fills map and permutation, then renumbers the
 * mesh so that a vertex's index is its rank and a budget of mx keeps the indices below mx.
 * showLevel derives its triangles from origTris and map, so it does nothing until setupLOD has
 * succeeded. The two Update methods differ in how they pick the budget for the frame.
 */
#include "meshtools/ProgressiveMeshTester.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/reflect/Reflect.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "meshtools/LODGen3.h"
#include "meshtools/LODGen4.h"
#include "meshtools/LODGenTester1.h"
#include "meshtools/RemoveUnnecessaryVertsTest.h"
#include "meshtools/VertexKey.h"

#include <algorithm>
#include <unordered_map>

namespace {

// The constant exists for its initialiser, which registers the component while namespace-scope
// objects are set up. The members named here are inherited from ProgressiveMeshTester.
const auto testerType = engine::reflectComponent<LODGenTester1>("LODGenTester1")
                            .usedBy(engine::TypeUse::OfflineTool)
                            .field<int>("minResolution", &LODGenTester1::minResolution)
                            .field<float>("speed", &LODGenTester1::speed)
                            .method("setupLOD", &LODGenTester1::setupLOD)
                            .method("MergeVertices", &LODGenTester1::MergeVertices);
const auto removerType = engine::reflectComponent<RemoveUnnecessaryVertsTest>("RemoveUnnecessaryVertsTest")
                             .usedBy(engine::TypeUse::OfflineTool)
                             .field<int>("minResolution", &RemoveUnnecessaryVertsTest::minResolution)
                             .field<float>("speed", &RemoveUnnecessaryVertsTest::speed)
                             .field<float>("tmr", &RemoveUnnecessaryVertsTest::tmr)
                             .method("setupLOD", &RemoveUnnecessaryVertsTest::setupLOD)
                             .method("MergeVertices", &RemoveUnnecessaryVertsTest::MergeVertices);

} // namespace

ProgressiveMeshTester::~ProgressiveMeshTester() = default;
LODGenTester1::~LODGenTester1() = default;
RemoveUnnecessaryVertsTest::~RemoveUnnecessaryVertsTest() = default;

// --- reading levels -------------------------------------------------------------------------------------

bool ProgressiveMeshTester::PermuteVertices(std::span<const int> perm, engine::Mesh& m)
{
    if (static_cast<int>(perm.size()) != m.vertexCount()) {
        engine::Log::error("PermuteVertices: " + std::to_string(perm.size()) + " ranks for " +
                           std::to_string(m.vertexCount()) + " vertices");
        return false;
    }
    std::vector<int> tris = m.triangles();
    for (int& i : tris) {
        // Corners get the same renumbering as the channels below, so each triangle still names the
        // same vertices. The index is not range-checked here and must be below perm.size().
        i = perm[static_cast<std::size_t>(i)];
    }
    auto positions = m.vertices();
    auto normals = m.normals();
    auto tangents = m.tangents();
    auto uv = m.uv();
    auto uv2 = m.uv2();
    auto colors = m.colors();
    auto weights = m.boneWeights();
    // With perm {2, 0, 1}, positions {A, B, C} become {B, C, A}, and a corner that was 0 is now 2,
    // still A. A channel whose size differs from perm, such as an empty one, passes through as it
    // is.
    PermuteVertices(perm, positions);
    PermuteVertices(perm, normals);
    PermuteVertices(perm, tangents);
    PermuteVertices(perm, uv);
    PermuteVertices(perm, uv2);
    PermuteVertices(perm, colors);
    PermuteVertices(perm, weights);
    m.setVertices(std::move(positions));
    m.setNormals(std::move(normals));
    m.setTangents(std::move(tangents));
    m.setUv(std::move(uv));
    m.setUv2(std::move(uv2));
    m.setColors(std::move(colors));
    m.setBoneWeights(std::move(weights));
    m.setTriangles(std::move(tris));
    return true;
}

// With map {0, 0, 1, 1, 3} and mx 2, corner 4 goes to 3, then to 1, which is below 2 and is
// returned. A corner already below mx comes back without a look at the map.
int ProgressiveMeshTester::MapVertex(int a, int mx, std::span<const int> map)
{
    if (mx <= 0) {
        return 0;
    }
    // A collapse onto a vertex removed earlier can point a walk upward; more steps than entries
    // means it came back round, which reads like an entry pointing at itself.
    for (std::size_t steps = 0; a >= mx; ++steps) {
        if (a < 0 || static_cast<std::size_t>(a) >= map.size() || steps > map.size()) {
            return 0;
        }
        const int next = map[static_cast<std::size_t>(a)];
        if (next == a) {
            return 0;
        }
        a = next;
    }
    return a;
}

std::vector<int> ProgressiveMeshTester::readLevel(std::span<const int> tris, std::span<const int> map, int mx)
{
    std::vector<int> out;
    if (mx <= 0) {
        return out; // every corner maps to 0
    }
    // MapVertex's walk from a rank depends on the rank alone, so each rank at or above mx is
    // walked once, before the corners: a walk stops at the first rank already known, and a rank
    // met twice in one walk is a loop, which ends with 0.
    enum : char { Unknown, OnPath, Known };
    std::vector<char> state(map.size(), Unknown);
    std::vector<int> end(map.size(), 0);
    std::vector<int> path;
    // Finds where rank a ends and stores that in `end` for each rank passed on the way. The result
    // stays 0 when the walk leaves the map, meets itself or reaches an entry pointing at itself.
    const auto walk = [&](int a) {
        path.clear();
        int r = 0;
        for (int b = a;; b = map[static_cast<std::size_t>(b)]) {
            if (b < mx) {
                r = b;
                break;
            }
            if (static_cast<std::size_t>(b) >= map.size()) {
                break;
            }
            const auto at = static_cast<std::size_t>(b);
            if (state[at] == OnPath) {
                break;
            }
            if (state[at] == Known) {
                r = end[at];
                break;
            }
            if (map[at] == b) {
                state[at] = Known;
                break;
            }
            state[at] = OnPath;
            path.push_back(b);
        }
        // Ranks on one path share one end, so they are settled together. Each rank joins a path at
        // most once, which keeps the work over all walks linear in the map's size.
        for (const int p : path) {
            state[static_cast<std::size_t>(p)] = Known;
            end[static_cast<std::size_t>(p)] = r;
        }
        return r;
    };
    for (auto a = static_cast<std::size_t>(mx); a < map.size(); ++a) {
        if (state[a] != Known) {
            walk(static_cast<int>(a));
        }
    }
    // Ranks below mx stay, so that a corner in the map is one look-up.
    for (std::size_t a = 0; a < map.size() && a < static_cast<std::size_t>(mx); ++a) {
        end[a] = static_cast<int>(a);
    }
    const auto mapped = [&](int a) {
        if (static_cast<std::size_t>(a) < map.size()) {
            return end[static_cast<std::size_t>(a)];
        }
        // Outside the map MapVertex's rule still holds: a corner below mx stays as it is, any
        // other becomes 0.
        return a < mx ? a : 0;
    };
    // Every triangle is written and kept only when its corners are distinct, without a branch
    // on the outcome.
    out.resize(tris.size() - tris.size() % 3);
    std::size_t kept = 0;
    for (std::size_t i = 0; i + 2 < tris.size(); i += 3) {
        const int p0 = mapped(tris[i]);
        const int p1 = mapped(tris[i + 1]);
        const int p2 = mapped(tris[i + 2]);
        out[kept] = p0;
        out[kept + 1] = p1;
        out[kept + 2] = p2;
        // A rejected triangle leaves `kept` in place and the next one overwrites it; the final
        // resize cuts off a rejected last one. With map {0, 0, 1, 1, 3}, triangle (4, 2, 0) reads
        // as (1, 2, 0) at budget 3 and is kept, but as (1, 1, 0) at budget 2 and is dropped.
        kept += (p0 != p1 && p1 != p2 && p0 != p2) ? 3 : 0;
    }
    out.resize(kept);
    return out;
}

// --- the component --------------------------------------------------------------------------------------

void ProgressiveMeshTester::Start()
{
    engine::MeshFilter* filter = gameObject().getComponent<engine::MeshFilter>();
    if (filter == nullptr) {
        engine::Log::error("ProgressiveMeshTester::Start: " + gameObject().name() + " has no mesh filter");
        return;
    }
    mf_orig = engine::Ref<engine::MeshFilter>(filter);
    m_orig = filter->mesh();
    setupLOD();
}

void ProgressiveMeshTester::setupLOD()
{
    // Cleared first so that any early return below leaves showLevel inactive, even after an
    // earlier success.
    bReady = false;
    if (!m_orig) {
        engine::Log::error("ProgressiveMeshTester::setupLOD: no mesh");
        return;
    }
    const std::vector<int> tris = m_orig->triangles();
    // The order matters: the simplifier must see the mesh in its input numbering, and permutation
    // is valid only once it has succeeded.
    if (!runSimplifier(m_orig->vertices(), tris) || !PermuteVertices(permutation, *m_orig)) {
        return;
    }
    // Kept apart because showLevel overwrites the mesh's own triangle list.
    origTris = m_orig->triangles();
    bReady = true;
}

void ProgressiveMeshTester::showLevel(int mx)
{
    if (!bReady || !m_orig) {
        return;
    }
    // Reading from the full list each time lets a level grow again after a smaller one was shown.
    // A budget of 0 or less gives an empty list.
    m_orig->setTriangles(readLevel(origTris, map, mx));
    if (mf_orig) {
        mf_orig->setMesh(m_orig);
    }
}

void ProgressiveMeshTester::MergeVertices()
{
    if (!m_orig) {
        engine::Log::error("ProgressiveMeshTester::MergeVertices: no mesh");
        return;
    }
    const std::vector<engine::Vector3>& positions = m_orig->vertices();
    std::unordered_map<VertexKey, int> first(positions.size());
    std::vector<int> tris = m_orig->triangles();
    for (int& i : tris) {
        // try_emplace keeps an existing entry, so the first corner in triangle order wins, not the
        // lowest index: if 5 is met before 2 at the same key, both become 5. Triangles that
        // collapse through this stay in the list.
        i = first.try_emplace(VertexKey(positions[static_cast<std::size_t>(i)]), i).first->second;
    }
    m_orig->setTriangles(std::move(tris));
}

bool LODGenTester1::runSimplifier(std::span<const engine::Vector3> positions, std::span<const int> tris)
{
    LODGen3 gen;
    return gen.ProgressiveMesh(positions, tris, map, permutation, minResolution);
}

void LODGenTester1::Update()
{
    // f rises from 0 to 1 and falls back, taking 2 / speed seconds: 8 at speed 0.25. At 7 seconds
    // f is 0.25, so a map of 200 entries gives budget 50, raised to minResolution if that is
    // larger.
    const float f = engine::Mathf::pingPong(engine::Time::time() * speed, 1.0f);
    showLevel(std::max(minResolution, static_cast<int>(f * static_cast<float>(map.size()))));
}

bool RemoveUnnecessaryVertsTest::runSimplifier(std::span<const engine::Vector3> positions, std::span<const int> tris)
{
    LODGen4 gen;
    return gen.ProgressiveMesh(positions, tris, map, permutation, minResolution);
}

void RemoveUnnecessaryVertsTest::Update()
{
    // Switches between two levels: minResolution while t is 0 or less, the full mesh while it is
    // above. The local t, not the reset tmr, decides this frame: 0.99 plus 0.02 gives 1.01, which
    // still shows the full mesh while tmr restarts at -1.
    const float t = tmr + engine::Time::deltaTime();
    tmr = t > 1.0f ? -1.0f : t;
    const int mx = static_cast<int>(static_cast<float>(map.size()) * (t > 0.0f ? 1.0f : 0.0f));
    showLevel(std::max(mx, minResolution));
}
