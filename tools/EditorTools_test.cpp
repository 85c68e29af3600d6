/*
 * Tests the authoring commands by calling them directly, and the removal markers and object
 * fillers by stepping the engine so that their start-up work runs. Hierarchies and meshes are
 * built in code with side lengths chosen around the tools' limits, so counters and results can be
 * worked out by hand. Objects stay in the scene until the fixture resets the engine, so later
 * phases of a test run with the earlier objects still present. Results are read from the
 * components, from captured log text or by searching the list of game objects.
 */
#include "tools/EditorTools.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/CharacterJoint.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shader.h"
#include "engine/services/Application.h"
#include "engine/ui/Text.h"
#include "geometry/scene/DebugLines.h"
#include "tools/SceneFillers.h"
#include "tools/SceneMarkers.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using engine::Vector3;

class EditorToolsTest : public ::testing::Test {
protected:
    void SetUp() override { engine::Engine::reset(); }
    void TearDown() override { engine::Engine::reset(); }

    /// A renderer whose mesh has one submesh per triangle list, each triangle (0,0,0) (side,0,0)
    /// (side/2,side/2,0), whose longest side is `side`.
    static engine::MeshRenderer* renderer(engine::Transform* parent, const std::vector<float>& sides,
                                          std::vector<std::shared_ptr<engine::Material>> mats)
    {
        engine::GameObject* go = engine::GameObject::create("R", parent);
        auto mesh = std::make_shared<engine::Mesh>("m");
        std::vector<Vector3> v;
        for (float s : sides) {
            // The other two sides are about 0.71 x s, so the side along x alone decides whether
            // the triangle counts as long.
            v.insert(v.end(), {Vector3(0, 0, 0), Vector3(s, 0, 0), Vector3(s / 2, s / 2, 0)});
        }
        mesh->setVertices(v);
        // The count comes before the triangle lists, because each list is stored under a submesh
        // index.
        mesh->setSubMeshCount(static_cast<int>(sides.size()));
        for (int k = 0; k < static_cast<int>(sides.size()); ++k) {
            // Submesh k owns vertices 3k to 3k + 2 and shares none, so the side of one submesh
            // cannot influence another.
            mesh->setTriangles({3 * k, 3 * k + 1, 3 * k + 2}, k);
        }
        // The shader tool tests the bounds first, so they have to match the vertices set above.
        mesh->recalculateBounds();
        go->addComponent<engine::MeshFilter>()->setSharedMesh(mesh);
        auto* r = go->addComponent<engine::MeshRenderer>();
        r->setSharedMaterials(std::move(mats));
        return r;
    }

    static int count(const std::string& name)
    {
        const auto all = engine::GameObject::allGameObjects();
        return static_cast<int>(std::count_if(all.begin(), all.end(), [&](engine::GameObject* g) {
            // A destroyed object can still be in the list while its removal is pending, so such
            // objects are not counted.
            return g->name() == name && !g->isDestroyPending();
        }));
    }
};

} // namespace

TEST_F(EditorToolsTest, ShaderSwapOnLongSidesWithTheBoundsTestSmallerThan)
{
    engine::GameObject* root = engine::GameObject::create("Root");
    auto* tool = root->addComponent<SetMaterialShaderIfEdgeLenLargerThan>();
    // Both materials start with the same shader and sit on the same first renderer, so a
    // difference afterwards shows that the swap works per submesh.
    auto longSide = std::make_shared<engine::Material>("Standard");
    auto exactSide = std::make_shared<engine::Material>("Standard");
    // 2.5 x 1.25 x 0 bounds: not smaller than 2 on every axis, so it passes; side 2 exactly does not qualify.
    renderer(&root->transform(), {2.0f, 2.5f}, {exactSide, longSide});
    // Scaled up in the world, small in its own units: passes the bounds, no submesh qualifies.
    engine::MeshRenderer* scaled = renderer(&root->transform(), {0.5f}, {exactSide});
    // The side of 0.5 becomes 5 in world units, above the limit of 2 for the bounds but not for
    // the side test.
    scaled->transform().setLocalScale(Vector3(10, 10, 10));
    // Small everywhere: skipped by the bounds.
    renderer(&root->transform(), {1.0f}, {longSide});
    // With no materials at all, the long submesh is still counted, but there is no entry to give a
    // shader to.
    engine::MeshRenderer* noMats = renderer(&root->transform(), {3.0f}, {});

    tool->fsetShaderIfEdgeLenLargenThan();
    // Of the four renderers the one with side 1 is skipped. The other three hold four submeshes,
    // split evenly between found and not set.
    EXPECT_EQ(tool->stat_skippedByBounds, 1);
    EXPECT_EQ(tool->stat_passedBounds, 3);
    EXPECT_EQ(tool->stat_foundSubmeshes, 2) << "side 2.5 and the material-less side 3";
    EXPECT_EQ(tool->stat_checkedButNotSetSubmeshes, 2) << "side exactly 2 and the scaled 0.5";
    EXPECT_EQ(longSide->shader()->name(), "Legacy Shaders/Diffuse") << "the shared asset itself changes";
    EXPECT_EQ(exactSide->shader()->name(), "Standard");
    EXPECT_TRUE(noMats->sharedMaterials().empty());

    // Created before the failing call so that its message is caught.
    engine::LogCapture capture;
    tool->shaderName = "No/Such";
    tool->fsetShaderIfEdgeLenLargenThan();
    EXPECT_TRUE(capture.contains("Failed to find shader No/Such"));
    EXPECT_EQ(tool->stat_passedBounds, 0) << "statistics reset, nothing changed";
}

TEST_F(EditorToolsTest, MaterialJointAndNormalTools)
{
    engine::GameObject* root = engine::GameObject::create("Root");
    engine::MeshRenderer* a = renderer(&root->transform(), {1}, {});
    engine::MeshRenderer* hidden = renderer(&root->transform(), {1}, {});
    // Switched off before the command runs, to show that its search passes over inactive children.
    hidden->gameObject().setActive(false);
    auto* setAll = root->addComponent<Tool_SetAllRenderersMaterial>();
    setAll->mat = std::make_shared<engine::Material>();
    setAll->setAllRenderersMaterial();
    EXPECT_EQ(a->sharedMaterial(), setAll->mat);
    // The renderer was built without materials, so null means it was left alone.
    EXPECT_EQ(hidden->sharedMaterial(), nullptr) << "active children only";

    engine::GameObject* limb = engine::GameObject::create("Limb", &root->transform());
    // The limb is inactive here, in contrast to the material command above, because the joint
    // command searches inactive objects too.
    limb->setActive(false);
    auto* body = limb->addComponent<engine::RigidBody>();
    auto* joint = limb->addComponent<engine::CharacterJoint>();
    root->addComponent<ToolEnableJointsProjection>()->fenableJointsProjection();
    EXPECT_TRUE(joint->enableProjection()) << "inactive ones included";
    EXPECT_FALSE(joint->enablePreprocessing());
    EXPECT_FLOAT_EQ(body->drag(), 0.1f);
    EXPECT_FLOAT_EQ(body->angularDrag(), 0.1f);

    auto* normals = a->gameObject().addComponent<ToolNormalsCalculator>();
    normals->myRecalculateNormals();
    const auto& mesh = a->gameObject().getComponent<engine::MeshFilter>()->sharedMesh();
    // Stops the test if the count is wrong, since the next line reads the first normal.
    ASSERT_EQ(mesh->normals().size(), 3u);
    // The triangle lies in the plane z = 0, so its normal is along z. Taking the absolute value
    // accepts either facing.
    EXPECT_NEAR(std::abs(mesh->normals()[0].z), 1.0f, 1e-5f);
    root->addComponent<ToolNormalsCalculator>()->myRecalculateNormals(); // no filter: nothing

    engine::LogCapture capture;
    root->addComponent<CheckDotWithUp>()->checkDotWithUp();
    // The root was never turned, so its up is the world's up and the dot is 1.
    EXPECT_TRUE(capture.contains("This.up: (0.0, 1.0, 0.0), dot 1"));
}

TEST_F(EditorToolsTest, RemovalMarkersActWhenTheyStart)
{
    // The returned pointers are not kept, because these objects are destroyed during the step. The
    // checks below go by name instead.
    engine::GameObject::create("InGame")->addComponent<RemoveInGame>();
    engine::GameObject::create("Release")->addComponent<RemoveInRelease>();
    engine::GameObject* kept = engine::GameObject::create("Kept");
    kept->addComponent<RemoveOutsideEditor>();
    kept->addComponent<engine::SphereCollider>();
    // The markers do their work when they start, so nothing is removed before this step.
    engine::Engine::step(0.02f);
    EXPECT_EQ(count("InGame"), 0);
    EXPECT_EQ(count("Release"), 0) << "a release build drops it";
    EXPECT_EQ(count("Kept"), 1);
    // Here the marker component alone goes, while its object and the collider beside it stay.
    EXPECT_EQ(kept->getComponent<RemoveOutsideEditor>(), nullptr);
    EXPECT_NE(kept->getComponent<engine::SphereCollider>(), nullptr);

    // Set before the next marker starts, since the marker decides at that moment. The same
    // component that removed its object above now leaves it in place.
    engine::Application::setDevelopmentBuild(true);
    engine::GameObject::create("Dev")->addComponent<RemoveInRelease>();
    engine::Engine::step(0.02f);
    EXPECT_EQ(count("Dev"), 1);
}

TEST_F(EditorToolsTest, DebugTextsAndTheGizmoSphere)
{
    DebugTexts::setDebugText(0, "nobody listens"); // no DebugTexts: nothing
    engine::GameObject* panel = engine::GameObject::create("Panel");
    panel->addComponent<DebugTexts>();
    auto* line0 = engine::GameObject::create("L0", &panel->transform())->addComponent<engine::Text>();
    // The index counts children, not texts: this child takes index 1 although there is nothing on
    // it to write to.
    engine::GameObject::create("NoText", &panel->transform());
    engine::Engine::step(0.02f);
    DebugTexts::setDebugText(0, "fps 60");
    DebugTexts::setDebugText(1, "ignored");
    DebugTexts::setDebugText(2, "past the children");
    DebugTexts::setDebugText(-1, "before them");
    EXPECT_EQ(line0->text, "fps 60");

    engine::GameObject* ball = engine::GameObject::create("Ball");
    auto* gizmo = ball->addComponent<DebugGizmoSphereWireRed>();
    // Without a collider the radius falls back to 0.25.
    EXPECT_EQ(gizmo->gizmoRadius(), 0.25f);
    ball->addComponent<engine::SphereCollider>()->setRadius(3.0f);
    // Had the scale been applied, the radius would read 6 and not 3.
    ball->transform().setLocalScale(Vector3(2, 2, 2));
    EXPECT_EQ(gizmo->gizmoRadius(), 3.0f) << "the collider's own radius, unscaled";
    gizmo->drawGizmos();
    const auto lines = DebugLines::liveLines(engine::Color::red(), DebugLines::GIZMO_NAME);
    // The sphere is drawn as three circles, each made of CIRCLE_SEGMENTS lines.
    EXPECT_EQ(lines.size(), 3u * DebugGizmoSphereWireRed::CIRCLE_SEGMENTS);
}

TEST_F(EditorToolsTest, GridAndCubePlaneFillers)
{
    engine::GameObject* pfb = engine::GameObject::create("Crate");
    // The template is turned and the placer stands off the origin, so the checks can tell a copied
    // rotation and an added offset from defaults.
    pfb->transform().setRotation(engine::Quaternion::euler(0, 30, 0));
    engine::GameObject* placer = engine::GameObject::create("Placer");
    placer->transform().setPosition(Vector3(5, 1, -3));
    auto* grid = placer->addComponent<AutoPlaceGrid>();
    grid->pfbs = {pfb};
    engine::Engine::step(0.02f);
    std::vector<engine::GameObject*> copies;
    for (engine::GameObject* g : engine::GameObject::allGameObjects()) {
        // The template is itself in the scene and is left out by pointer. Copies are recognised by
        // a name that starts with the template's, whatever may follow it.
        if (g != pfb && g->name().rfind("Crate", 0) == 0) {
            copies.push_back(g);
        }
    }
    // Must stop the test on failure, because back() on an empty vector is undefined.
    ASSERT_EQ(copies.size(), 100u);
    // The last copy has index 9 on both axes, and 9 x 2 = 18 is added to the placer's x and z.
    // This relies on the object list keeping the order of creation.
    EXPECT_EQ(copies.back()->transform().position(), Vector3(5 + 18, 1, -3 + 18)) << "gStep 2, 10 by 10";
    EXPECT_EQ(copies.back()->transform().parent(), nullptr);
    EXPECT_TRUE(engine::Quaternion::angle(copies.back()->transform().rotation(), pfb->transform().rotation()) < 1e-3f);

    // Its start-up runs in the step further down, together with the plane's, and an empty template
    // list must not disturb it.
    engine::GameObject::create("Empty")->addComponent<AutoPlaceGrid>(); // no templates: nothing

    engine::GameObject* plane = engine::GameObject::create("Plane");
    plane->addComponent<TestCubesPlane>();
    engine::Engine::step(0.02f);
    // 400 is 20 by 20, and the check stops the test before the loop asks for children that do not
    // exist.
    ASSERT_EQ(plane->transform().childCount(), 400);
    // Both start values lie far outside the plane, so the first cube replaces them.
    float minX = 1e9f;
    float maxX = -1e9f;
    for (int i = 0; i < 400; ++i) {
        const engine::Transform* cube = plane->transform().getChild(i);
        EXPECT_TRUE(cube->gameObject().isStatic());
        EXPECT_EQ(cube->localScale(), Vector3(1, 0.1f, 1));
        EXPECT_TRUE(cube->gameObject().getComponent<engine::MeshRenderer>()->isPartOfStaticBatch());
        minX = std::min(minX, cube->localPosition().x);
        maxX = std::max(maxX, cube->localPosition().x);
    }
    // Twenty positions one unit apart run from -10 to 9, so the plane reaches one unit further on
    // the negative side.
    EXPECT_EQ(minX, -10.0f);
    EXPECT_EQ(maxX, 9.0f);
}
