/*
 * Builds a small skinned character in an empty scene, runs the level generator on it and checks
 * what comes out. The fixture holds the scene, so a test calls fGenLODs and then reads the
 * generated objects, their meshes and the LOD group on the root. Copies are compared with the
 * source by bending both with the same bones, not by looking at their weights. Refused input, a
 * vanishing submesh, an unskinned target and the two helper components for LOD groups are covered
 * too, with log output caught by temporary sinks.
 */
#include "meshtools/AnimatedLODGen.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/LODGroup.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "meshtools/MeshShapesTesting.h"

#include <gtest/gtest.h>

#include <map>
#include <tuple>

namespace {

// The members are plain pointers into the scene that SetUp makes anew for each test. Nothing here
// frees them, and they are of no use after the engine reset in TearDown.
class AnimatedLODGenTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        engine::Engine::reset();
        root = engine::GameObject::create("Character");
        // The body sits under a holder with an offset of its own. A copy put under another parent,
        // or given the body's world position (1, 2.5, 3) as its local one, would fail the first
        // test.
        holder = engine::GameObject::create("Rig", &root->transform());
        holder->transform().setLocalPosition({1, 2, 3});
        // The suffix has to vanish from the level names: the first test expects Body_LOD0 to
        // Body_LOD3.
        body = engine::GameObject::create("Body(Clone)", &holder->transform());
        body->transform().setLocalPosition({0, 0.5f, 0});
        body->transform().setLocalScale({2, 2, 2});
        bone0 = engine::GameObject::create("Hip", &root->transform());
        bone1 = engine::GameObject::create("Knee", &bone0->transform());
        skin = body->addComponent<engine::SkinnedMeshRenderer>();
        skin->sharedMesh = std::make_shared<engine::Mesh>(mesh_shapes::skinnedCylinder(16, 24, 2.0f));
        skin->bones = {engine::Ref<engine::Transform>(&bone0->transform()),
                       engine::Ref<engine::Transform>(&bone1->transform())};
        skin->setSharedMaterials({std::make_shared<engine::Material>()});
        gen = root->addComponent<AnimatedLODGen>();
        gen->tgs = {engine::Ref<engine::Renderer>(skin)};
    }
    void TearDown() override { engine::Engine::reset(); }

    /// The vertex bent by the bones: each bone's transform times its bind pose, weighted.
    static engine::Vector3 deform(const engine::SkinnedMeshRenderer& r, int v)
    {
        const engine::Vector3 p = r.sharedMesh->vertices()[static_cast<std::size_t>(v)];
        const engine::BoneWeight& w = r.sharedMesh->boneWeights()[static_cast<std::size_t>(v)];
        engine::Vector3 out = engine::Vector3::zero();
        // All four influences are evaluated, even those of weight 0, so each index must name an
        // existing bone and bind pose. The sum is in world space and the renderer's own transform
        // plays no part, which lets source and copy be compared directly.
        for (std::size_t k = 0; k < 4; ++k) {
            const int b = w.boneIndex[k];
            const engine::Matrix4x4 m = r.bones[static_cast<std::size_t>(b)]->localToWorldMatrix() *
                                        r.sharedMesh->bindposes()[static_cast<std::size_t>(b)];
            out = out + m.multiplyPoint3x4(p) * w.weight[k];
        }
        return out;
    }

    engine::GameObject* root = nullptr;
    engine::GameObject* holder = nullptr;
    engine::GameObject* body = nullptr;
    engine::GameObject* bone0 = nullptr;
    engine::GameObject* bone1 = nullptr;
    engine::SkinnedMeshRenderer* skin = nullptr;
    AnimatedLODGen* gen = nullptr;
};

} // namespace

TEST_F(AnimatedLODGenTest, DefaultLevelsMakeDeformingCopiesBesideTheSource)
{
    ASSERT_TRUE(gen->fGenLODs());
    EXPECT_EQ(gen->levels, (std::vector<float>{1.0f, 0.5f, 0.25f, 0.1f}));
    EXPECT_EQ(gen->maxIslandVerts, (std::vector<int>{0, 10, 20, 30}));
    EXPECT_EQ(gen->minEdgeLens, std::vector<float>(4, 0.000001f));
    EXPECT_EQ(gen->minTriangleAreas, std::vector<float>(4, 0.000001f));
    ASSERT_EQ(gen->generated.size(), 4u);
    EXPECT_FALSE(body->activeSelf());

    const auto& lods = root->getComponent<engine::LODGroup>()->getLODs();
    ASSERT_EQ(lods.size(), 4u);
    // Level fraction times HEIGHT_FACTOR: 0.5 * 0.75 = 0.375 and 0.1 * 0.75 = 0.075.
    const float heights[] = {0.75f, 0.375f, 0.1875f, 0.075f};
    // The knee is posed only after the levels exist, so a copy that had kept the pose of
    // generation time, or bones of its own, would end up somewhere else than the source.
    bone1->transform().setLocalEulerAngles({0, 0, 40});
    bone1->transform().setLocalPosition({0, 1, 0});
    // Source position -> where the source's bones put it.
    std::map<std::tuple<float, float, float>, engine::Vector3> bent;
    // The exact coordinates serve as the key, since reduction reorders vertices but leaves their
    // positions as they were. Vertices at one position share an entry and the last one wins, so
    // they need equal weights for the comparison below.
    for (int v = 0; v < skin->sharedMesh->vertexCount(); ++v) {
        const engine::Vector3& p = skin->sharedMesh->vertices()[static_cast<std::size_t>(v)];
        bent[{p.x, p.y, p.z}] = deform(*skin, v);
    }
    // One more than the source has, so level 0 may keep its full count while each later level must
    // have fewer triangles than the one before.
    int previous = skin->sharedMesh->triangleCount() + 1;
    for (std::size_t i = 0; i < 4; ++i) {
        engine::GameObject* g = gen->generated[i].get();
        EXPECT_EQ(g->name(), "Body_LOD" + std::to_string(i));
        EXPECT_EQ(g->transform().parent(), &holder->transform());
        EXPECT_EQ(g->transform().localPosition(), body->transform().localPosition());
        EXPECT_EQ(g->transform().localScale(), body->transform().localScale());
        EXPECT_TRUE(g->activeSelf());
        auto* r = g->getComponent<engine::SkinnedMeshRenderer>();
        EXPECT_EQ(lods[i].screenRelativeTransitionHeight, heights[i]);
        ASSERT_EQ(lods[i].renderers.size(), 1u);
        EXPECT_EQ(lods[i].renderers[0].get(), r);
        EXPECT_EQ(r->sharedMesh->name, "Cylinder_LOD" + std::to_string(i));
        EXPECT_EQ(r->bones[1].get(), &bone1->transform()) << "bound to the same skeleton";
        EXPECT_LT(r->sharedMesh->triangleCount(), previous);
        previous = r->sharedMesh->triangleCount();
        // Only vertices that a triangle still uses are compared; others may remain in the streams
        // without being drawn.
        for (int v : r->sharedMesh->triangles()) {
            const engine::Vector3& p = r->sharedMesh->vertices()[static_cast<std::size_t>(v)];
            // A position the source doesn't have makes at() throw, which also fails the test. The
            // limit is on the squared distance: 1e-10 stands for 0.00001 units.
            const engine::Vector3 d = deform(*r, v) - bent.at({p.x, p.y, p.z});
            EXPECT_LT(d.sqrMagnitude(), 1e-10f) << "level " << i << " vertex " << v;
        }
    }
    EXPECT_EQ(gen->generated[0]->getComponent<engine::SkinnedMeshRenderer>()->sharedMesh->triangleCount(),
              skin->sharedMesh->triangleCount());

    gen->fClearLODs();
    EXPECT_TRUE(gen->generated.empty());
    EXPECT_TRUE(body->activeSelf());
    // Only the body is left under the holder, so the four copies must be gone as soon as
    // fClearLODs returns.
    EXPECT_EQ(holder->transform().childCount(), 1);
}

TEST_F(AnimatedLODGenTest, DefaultsFillOnlyEmptyListsAndShortListsChangeNothing)
{
    // Set while levels is still empty: the defaults have to fill the other three lists and leave
    // this one alone.
    gen->minEdgeLens = {0.001f, 0.001f, 0.001f, 0.001f};
    ASSERT_TRUE(gen->fGenLODs());
    EXPECT_EQ(gen->minEdgeLens, std::vector<float>(4, 0.001f));
    ASSERT_TRUE(gen->fGenLODs());
    EXPECT_EQ(gen->minTriangleAreas.size(), 4u) << "a second run adds nothing";
    const std::size_t made = gen->generated.size();
    ASSERT_EQ(made, 4u);
    const auto firstLevel = gen->generated[0];

    // Five levels against four island, edge and area settings: the last level lacks its settings,
    // so the run must be refused before the old copies are cleared.
    gen->levels = {1.0f, 0.5f, 0.25f, 0.1f, 0.05f};
    EXPECT_FALSE(gen->fGenLODs());
    EXPECT_EQ(gen->generated.size(), made);
    EXPECT_TRUE(firstLevel) << "the last generation stays";
    EXPECT_FALSE(body->activeSelf());
    EXPECT_EQ(root->getComponent<engine::LODGroup>()->lodCount(), 4);

    // One level is covered by the four-entry lists, which leaves the null target as the only
    // reason to refuse.
    gen->levels = {1.0f};
    gen->tgs.emplace_back(nullptr);
    EXPECT_FALSE(gen->fGenLODs());
    EXPECT_EQ(gen->generated.size(), made);
}

TEST_F(AnimatedLODGenTest, VanishingSubmeshLeavesWithItsMaterial)
{
    // A second submesh of one small separate quad: an island the third level's cleaner removes.
    engine::Mesh m = mesh_shapes::skinnedCylinder(16, 24, 2.0f);
    std::vector<engine::Vector3> pos = m.vertices();
    std::vector<engine::BoneWeight> w = m.boneWeights();
    const int n = static_cast<int>(pos.size());
    pos.insert(pos.end(), {{3, 0, 0}, {3.2f, 0, 0}, {3.2f, 0.2f, 0}, {3, 0.2f, 0}});
    // The four new vertices borrow the first vertex's weights, because the weight list needs one
    // entry per vertex.
    w.resize(pos.size(), w.front());
    m.setVertices(pos);
    m.setBoneWeights(w);
    m.setSubMeshCount(2);
    // Set after the vertices, since the indices n to n + 3 name the four just appended.
    m.setTriangles({n, n + 2, n + 1, n, n + 3, n + 2}, 1);
    skin->sharedMesh = std::make_shared<engine::Mesh>(m);
    skin->setSharedMaterials({std::make_shared<engine::Material>(), std::make_shared<engine::Material>()});
    ASSERT_TRUE(gen->fGenLODs());
    auto* first = gen->generated.front()->getComponent<engine::SkinnedMeshRenderer>();
    auto* last = gen->generated.back()->getComponent<engine::SkinnedMeshRenderer>();
    EXPECT_EQ(first->sharedMesh->subMeshCount(), 2);
    EXPECT_EQ(last->sharedMesh->subMeshCount(), 1);
    // The material has to go together with its submesh, as slots and submeshes are matched by
    // position.
    EXPECT_EQ(last->sharedMaterials().size(), 1u);
}

TEST_F(AnimatedLODGenTest, CloneSuffixesAllGo)
{
    // Two suffixes at the end both go, while one in the middle of a name stays.
    EXPECT_EQ(AnimatedLODGen::removeCloneString("Wolf(Clone)(Clone)"), "Wolf");
    EXPECT_EQ(AnimatedLODGen::removeCloneString("Wolf(Clone) Cub"), "Wolf(Clone) Cub");
    EXPECT_EQ(AnimatedLODGen::removeCloneString(""), "");
}

TEST_F(AnimatedLODGenTest, BestQualityAndLodInfo)
{
    ASSERT_TRUE(gen->fGenLODs());
    root->addComponent<SetLODGroupsForBestQualityOnStart>();
    // One step of the engine is what brings the new component to its Start.
    engine::Engine::step(0.02f);
    const auto& lods = root->getComponent<engine::LODGroup>()->getLODs();
    ASSERT_EQ(lods.size(), 4u);
    for (std::size_t j = 0; j < lods.size(); ++j) {
        // The heights become 0.001, 0.0005, 0.00033 and 0.00025 in place of 0.75 to 0.075, still
        // falling from level to level; the renderers must survive the rewrite.
        EXPECT_FLOAT_EQ(lods[j].screenRelativeTransitionHeight, 0.001f / static_cast<float>(j + 1));
        EXPECT_EQ(lods[j].renderers.size(), 1u);
    }

    engine::GameObject* box = engine::GameObject::create("Crate");
    auto* info = box->addComponent<InspectorPrintLodInfo>();
    std::vector<std::string> lines;
    // The sink writes into a local vector, so it has to be removed before the test returns. The
    // checks up to there are EXPECTs, which don't leave the function early. It takes messages of
    // any level, so the comparisons also show that nothing else was logged.
    const int sink = engine::Log::addSink([&](engine::LogLevel, std::string_view m) { lines.emplace_back(m); });
    info->PrintLODInfo();
    EXPECT_EQ(lines, (std::vector<std::string>{"Crate has no LODGroup"}));
    box->addComponent<engine::MeshFilter>()->setSharedMesh(std::make_shared<engine::Mesh>(mesh_shapes::closedBox()));
    auto* r = box->addComponent<engine::MeshRenderer>();
    box->addComponent<engine::LODGroup>()->setLODs(
        {engine::LOD{0.5f, 0.0f, {engine::Ref<engine::Renderer>(r)}}, engine::LOD{0.1f, 0.0f, {}}});
    lines.clear();
    info->PrintLODInfo();
    // The second level lists no renderer and still gets its line, with 0 triangles.
    EXPECT_EQ(lines, (std::vector<std::string>{"LOD 0/2 - 12 triangles.", "LOD 1/2 - 0 triangles."}));
    engine::Log::removeSink(sink);
}

TEST_F(AnimatedLODGenTest, StaticTargetsGetFilterCopiesAndNoStatistics)
{
    engine::GameObject* rock = engine::GameObject::create("Rock", &holder->transform());
    rock->addComponent<engine::MeshFilter>()->setSharedMesh(
        std::make_shared<engine::Mesh>(mesh_shapes::sphere(20, 24)));
    auto* r = rock->addComponent<engine::MeshRenderer>();
    r->setSharedMaterials({std::make_shared<engine::Material>(), std::make_shared<engine::Material>()});
    // Replaces the skinned body as the target, so the four generated objects all belong to the
    // rock.
    gen->tgs = {engine::Ref<engine::Renderer>(r)};
    ASSERT_TRUE(gen->fGenLODs());
    ASSERT_EQ(gen->generated.size(), 4u);
    const auto& level = *gen->generated[2]->getComponent<engine::MeshFilter>()->sharedMesh();
    EXPECT_EQ(level.name, "Sphere_LOD2");
    // The bound is 20 * 24 * 2 - 2 * 24 = 912 triangles, for the level that keeps a quarter of the
    // vertices.
    EXPECT_LT(level.triangleCount(), 20 * 24 * 2 - 2 * 24);
    EXPECT_FALSE(rock->activeSelf());

    std::vector<std::string> errors;
    const int sink = engine::Log::addSink([&](engine::LogLevel level, std::string_view m) {
        if (level == engine::LogLevel::Error) {
            errors.emplace_back(m);
        }
    });
    gen->fPrintLODstats();
    gen->fPrintLODstats_Submeshes();
    engine::Log::removeSink(sink);
    // One error from each of the two statistics calls, as the only target has no skinned renderer.
    EXPECT_EQ(errors.size(), 2u);
}
