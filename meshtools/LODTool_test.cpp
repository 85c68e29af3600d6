/*
 * Runs both baking tools on small generated meshes in a freshly reset engine and checks the
 * children, LOD group and level meshes they leave behind. The fixture builds an object with a
 * filter, a renderer and the tool under test, and its helpers read the results back from the
 * scene. The cases cover the default percentages, level naming and heights, the lowest and full
 * levels, seam thinning, clearing, and refused builds. Several loops run the same steps through
 * LODBakeTool pointers, so that both tools have to keep the shared contract.
 */
#include "meshtools/LODTool.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/LODGroup.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "meshtools/MeshShapesTesting.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class LODToolTest : public ::testing::Test {
protected:
    // Objects live in the engine and not in the fixture, so the reset on both sides keeps one
    // test's objects out of the next.
    void SetUp() override { engine::Engine::reset(); }
    void TearDown() override { engine::Engine::reset(); }

    // The mesh is taken by value, so every model owns its copy; this matters because LODTool
    // reorders the mesh it is given. The returned tool belongs to the new object and is valid
    // until the engine is reset or the object destroyed.
    template <class Tool>
    static Tool* model(engine::Mesh mesh, const std::string& name = "Model")
    {
        engine::GameObject* go = engine::GameObject::create(name);
        go->addComponent<engine::MeshFilter>()->setSharedMesh(std::make_shared<engine::Mesh>(std::move(mesh)));
        auto* r = go->addComponent<engine::MeshRenderer>();
        r->setSharedMaterials({std::make_shared<engine::Material>(), std::make_shared<engine::Material>()});
        return go->addComponent<Tool>();
    }

    static std::vector<std::string> childNames(const engine::GameObject& go)
    {
        std::vector<std::string> out;
        for (int i = 0; i < go.transform().childCount(); ++i) {
            out.push_back(go.transform().getChild(i)->gameObject().name());
        }
        return out;
    }

    // The object must have a LOD group, so call this only after a successful build.
    static std::vector<float> heights(const engine::GameObject& go)
    {
        std::vector<float> out;
        for (const engine::LOD& l : go.getComponent<engine::LODGroup>()->getLODs()) {
            out.push_back(l.screenRelativeTransitionHeight);
        }
        return out;
    }

    // The named child must exist with a mesh on its filter, as nothing on the way is checked for
    // null.
    static const engine::Mesh& childMesh(const engine::GameObject& go, const std::string& name)
    {
        return *go.transform().find(name)->gameObject().getComponent<engine::MeshFilter>()->sharedMesh();
    }
};

} // namespace

TEST_F(LODToolTest, AddLODStepsDownToOne)
{
    LODTool* t = model<LODTool>(mesh_shapes::flatGrid(2));
    for (int i = 0; i < 11; ++i) {
        t->addLOD();
    }
    std::vector<int> got;
    for (const LODDef& d : t->lods) {
        got.push_back(d.percentage);
    }
    // The values step by 5 from 33 down to 3. The next step would give -2 and is replaced by 1,
    // and further adds stay at 1.
    EXPECT_EQ(got, (std::vector<int>{66, 33, 28, 23, 18, 13, 8, 3, 1, 1, 1}));
    EXPECT_TRUE(t->gameObject().transform().childCount() == 0) << "adding builds nothing";
}

TEST_F(LODToolTest, ThreeLevelsMakeChildrenAndHeights)
{
    LODTool* t = model<LODTool>(mesh_shapes::sphere(8, 12));
    for (int i = 0; i < 3; ++i) {
        t->addLOD();
    }
    ASSERT_TRUE(t->buildLODs());
    EXPECT_EQ(childNames(t->gameObject()), (std::vector<std::string>{"LOD1", "LOD2", "LOD3"}));
    // Four levels, the object's own mesh and three children, give quarters. These are exact in
    // binary, so comparing floats for equality holds.
    EXPECT_EQ(heights(t->gameObject()), (std::vector<float>{0.75f, 0.5f, 0.25f, 0.0f}));
    const auto& levels = t->gameObject().getComponent<engine::LODGroup>()->getLODs();
    EXPECT_EQ(levels[0].renderers[0].get(), t->gameObject().getComponent<engine::MeshRenderer>());
    int previous = t->gameObject().getComponent<engine::MeshFilter>()->sharedMesh()->triangleCount();
    for (const char* name : {"LOD1", "LOD2", "LOD3"}) {
        const engine::Mesh& m = childMesh(t->gameObject(), name);
        EXPECT_EQ(m.name, std::string("Model_Sphere_") + name);
        // Each level must be strictly smaller than the one before, beginning with the source
        // mesh's own count.
        EXPECT_LT(m.triangleCount(), previous) << name;
        EXPECT_FALSE(m.normals().empty());
        previous = m.triangleCount();
    }
    // The second build starts from a mesh the first one has already reordered, and must still end
    // with three children rather than six.
    ASSERT_TRUE(t->buildLODs());
    EXPECT_EQ(childNames(t->gameObject()).size(), 3u) << "a build replaces the previous one";

    NewLODTool* n = model<NewLODTool>(mesh_shapes::sphere(8, 12), "Other");
    n->screenRelativeTransitionHeightMult = 0.5f;
    for (int i = 0; i < 3; ++i) {
        n->addLOD();
    }
    ASSERT_TRUE(n->buildLODs());
    // The move flag is on by default, so the full mesh gets a child of its own, LOD0, and the
    // object's renderer ends up disabled.
    EXPECT_EQ(childNames(n->gameObject()), (std::vector<std::string>{"LOD0", "LOD1", "LOD2", "LOD3"}));
    EXPECT_EQ(heights(n->gameObject()), (std::vector<float>{0.375f, 0.25f, 0.125f, 0.0f}));
    EXPECT_FALSE(n->gameObject().getComponent<engine::MeshRenderer>()->isEnabled());
}

TEST_F(LODToolTest, LowestLevelOfAClosedBoxIsEmptyAndFullLevelKeepsAll)
{
    LODTool* t = model<LODTool>(mesh_shapes::closedBox());
    t->buildSingleLowestLOD();
    // The share is 0, so an empty level means that the minimum resolution of the closed box is 0
    // too: the simplifier never got to a point where only border vertices were left.
    EXPECT_EQ(childMesh(t->gameObject(), "LOD1").triangleCount(), 0);

    // 100 % keeps every triangle but one naming a vertex twice.
    engine::Mesh grid = mesh_shapes::flatGrid(3);
    std::vector<int> tris = grid.triangles();
    // This adds a 19th triangle that uses vertex 0 twice; the expected 18 are the grid's own.
    tris.insert(tris.end(), {0, 0, 5});
    grid.setTriangles(tris);
    for (bool bNew : {false, true}) {
        LODBakeTool* tool = bNew ? static_cast<LODBakeTool*>(model<NewLODTool>(grid, "New"))
                                 : static_cast<LODBakeTool*>(model<LODTool>(grid, "Old"));
        tool->lods = {LODDef{100, 0}};
        ASSERT_TRUE(tool->buildLODs());
        EXPECT_EQ(childMesh(tool->gameObject(), "LOD1").triangleCount(), 18) << bNew;
    }
}

TEST_F(LODToolTest, NewToolKeepsSubmeshesAndTheSourceMesh)
{
    NewLODTool* t = model<NewLODTool>(mesh_shapes::sphere(10, 16));
    const auto source = t->gameObject().getComponent<engine::MeshFilter>()->sharedMesh();
    const std::vector<int> sourceTris = source->triangles();
    t->lods = {LODDef{50, 0}, LODDef{20, 0}};
    ASSERT_TRUE(t->buildLODs());
    // Building twice shows that the second run finds the source mesh as it was and that the
    // submesh list is replaced, not extended to four.
    ASSERT_TRUE(t->buildLODs());
    EXPECT_EQ(t->submeshes.size(), 2u);
    EXPECT_EQ(source->triangles(), sourceTris);
    for (const char* name : {"LOD1", "LOD2"}) {
        const engine::Mesh& m = childMesh(t->gameObject(), name);
        EXPECT_EQ(m.subMeshCount(), 2) << name;
        // Both parts must survive even at 20 percent, since each submesh is reduced on its own.
        EXPECT_GT(m.getIndexCount(0), 0) << name;
        EXPECT_GT(m.getIndexCount(1), 0) << name;
        EXPECT_LT(m.triangleCount(), source->triangleCount()) << name;
    }
    // The plain mesh name, without a level suffix, shows that LOD0 displays the source mesh
    // itself.
    EXPECT_EQ(childMesh(t->gameObject(), "LOD0").name, "Sphere");
}

TEST_F(LODToolTest, SeamCollapserThinsTheLevelSeams)
{
    int trianglesWith[2] = {0, 0};
    for (bool bCollapse : {false, true}) {
        NewLODTool* t = model<NewLODTool>(mesh_shapes::seamStrip(8), bCollapse ? "A" : "B");
        t->bUseExtraCollapser = bCollapse;
        // At 100 percent the simplifier takes nothing away, so a drop below 32 triangles can only
        // come from the collapser.
        t->lods = {LODDef{100, 0}};
        ASSERT_TRUE(t->buildLODs());
        const engine::Mesh& m = childMesh(t->gameObject(), "LOD1");
        EXPECT_EQ(m.subMeshCount(), 2);
        trianglesWith[bCollapse ? 1 : 0] = m.triangleCount();
    }
    EXPECT_EQ(trianglesWith[0], 32);
    EXPECT_LT(trianglesWith[1], trianglesWith[0]);
}

TEST_F(LODToolTest, ClearAfterMovedFirstLevelShowsTheOwnRendererAgain)
{
    NewLODTool* t = model<NewLODTool>(mesh_shapes::sphere(6, 8));
    t->addLOD();
    ASSERT_TRUE(t->buildLODs());
    auto* own = t->gameObject().getComponent<engine::MeshRenderer>();
    // The clear below proves something only if the build really turned the renderer off, hence the
    // hard assertion.
    ASSERT_FALSE(own->isEnabled());
    t->clearLODs();
    // The pointer is still good here: clearing destroys the children and the group, not the
    // object's renderer.
    EXPECT_TRUE(own->isEnabled());
    EXPECT_EQ(t->gameObject().transform().childCount(), 0);
    EXPECT_EQ(t->gameObject().getComponent<engine::LODGroup>(), nullptr);
}

TEST_F(LODToolTest, MissingInputsChangeNothing)
{
    for (const char* missing : {"filter", "mesh", "renderer"}) {
        for (bool bNew : {false, true}) {
            // Six combinations run inside one test, while SetUp runs only once, so each starts
            // with its own reset.
            engine::Engine::reset();
            LODBakeTool* t = bNew ? static_cast<LODBakeTool*>(model<NewLODTool>(mesh_shapes::sphere(6, 8)))
                                  : static_cast<LODBakeTool*>(model<LODTool>(mesh_shapes::sphere(6, 8)));
            t->addLOD();
            // A good build comes first, so that there are children and a group for the refused
            // build to leave alone.
            ASSERT_TRUE(t->buildLODs());
            engine::GameObject& go = t->gameObject();
            const std::vector<std::string> before = childNames(go);
            auto* filter = go.getComponent<engine::MeshFilter>();
            if (std::string(missing) == "filter") {
                engine::Object::destroyImmediate(filter);
            } else if (std::string(missing) == "mesh") {
                filter->setSharedMesh(nullptr);
            } else {
                engine::Object::destroyImmediate(go.getComponent<engine::MeshRenderer>());
            }
            // With one more entry a build that went ahead would make an extra child, so an
            // unchanged name list shows that nothing was rebuilt.
            t->addLOD();
            EXPECT_FALSE(t->buildLODs()) << missing;
            EXPECT_EQ(childNames(go), before) << missing;
            EXPECT_NE(go.getComponent<engine::LODGroup>(), nullptr) << missing;
        }
    }
}
