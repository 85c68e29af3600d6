/*
 * Plants small forests on a flat box of ground and checks the children that result. The fixture
 * builds the ground and one tree template anew for each test, on an engine that its base class
 * resets and seeds. makePlanter then puts a planter and its outline on one object, so the planted
 * trees and their count can be read from that object's transform.
 */
#include "geometry/scene/PolylineForestGen.h"

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "geometry/scene/Polyline.h"
#include "geometry/scene/SceneTesting.h"

#include <cmath>
#include <set>
#include <string>

namespace {

using engine::Vector3;
using scene_testing::GeometrySceneTest;

class PolylineForestGenTest : public GeometrySceneTest {
protected:
    void SetUp() override
    {
        GeometrySceneTest::SetUp();
        ground = engine::GameObject::create("Ground");
        ground->transform().setPosition({0, -0.5f, 0});
        // Centred at y -0.5 and 1 high, the box has its top at y 0, the height at which the trees
        // are expected.
        ground->addComponent<engine::BoxCollider>()->setSize({100, 1, 100});
        tree = engine::GameObject::create("Tree");
        // Well outside the ground, which ends at 50, so the template itself never stands among the
        // planted trees.
        tree->transform().setPosition({500, 0, 500});
        // The tests cast rays without stepping the engine, so physics must be told of the new
        // positions here.
        engine::Physics::syncTransforms();
    }

    /// A planter over the square (0..4, 0..4) placed at (10, 0, 10).
    PolylineForestGen* makePlanter(const std::string& name = "Forest")
    {
        engine::GameObject* go = engine::GameObject::create(name);
        go->transform().setPosition({10, 0, 10});
        // Nodes are local: with the object at (10, 0, 10) the outline covers world x and z from 10
        // to 14.
        go->addComponent<Polyline>()->nodes = {{0, 0, 0}, {4, 0, 0}, {4, 0, 4}, {0, 0, 4}};
        auto* planter = go->addComponent<PolylineForestGen>();
        planter->prefabs = {tree};
        planter->treesCount = 5;
        return planter;
    }

    engine::GameObject* ground = nullptr;
    engine::GameObject* tree = nullptr;
};

} // namespace

TEST_F(PolylineForestGenTest, TreesStandOnTheGroundInsideTheOutline)
{
    PolylineForestGen* planter = makePlanter();
    planter->scaleVariation = 0.2f;
    planter->scaleBaseMult = 2.0f;
    // A child from before planting: had it survived, the count below would be 6.
    engine::GameObject::create("Old", &planter->transform());
    planter->plantTrees();
    ASSERT_EQ(planter->transform().childCount(), 5);
    const Polyline* outline = planter->gameObject().getComponent<Polyline>();
    for (int i = 0; i < 5; ++i) {
        const engine::Transform& t = *planter->transform().getChild(i);
        EXPECT_EQ(t.gameObject().name(), "Tree(Clone)");
        EXPECT_NEAR(t.position().y, 0.0f, 1e-3f);
        EXPECT_TRUE(outline->isInsideXZ(t.position()));
        // A variation of 0.2 around the base of 2 allows scales from 1.6 to 2.4.
        EXPECT_NEAR(t.localScale().x, 2.0f, 0.4f + 1e-4f);
        const float yaw = t.eulerAngles().y;
        EXPECT_NEAR(yaw, std::round(yaw), 1e-2f);
    }
    // Planting again replaces the trees.
    planter->useFarFromOthers = true;
    // The five trees of the first run are still children here, so planting without clearing would
    // give 10.
    planter->plantTrees();
    EXPECT_EQ(planter->transform().childCount(), 5);
}

TEST_F(PolylineForestGenTest, WithoutTemplatesOrGroundNothingIsPlanted)
{
    struct Case {
        const char* name;
        void (*setup)(PolylineForestGen& planter, engine::GameObject& ground);
        // Children expected after planting; the "Old" child is never among them.
        int children;
    };
    const Case cases[] = {
        {"empty template list", [](PolylineForestGen& p, engine::GameObject&) { p.prefabs.clear(); }, 0},
        {"no trees wanted", [](PolylineForestGen& p, engine::GameObject&) { p.treesCount = 0; }, 0},
        {"rock ground refused",
         [](PolylineForestGen& p, engine::GameObject& g) {
             // Mixed case, because the match with "rock" must ignore case.
             g.setName("BigROCK_01");
             p.dontPlaceOnObjectsWithRockInName = true;
         },
         0},
        {"rock ground allowed", [](PolylineForestGen&, engine::GameObject& g) { g.setName("BigROCK_01"); }, 5},
        {"ground on another layer", [](PolylineForestGen&, engine::GameObject& g) { g.setLayer(4); }, 0},
    };
    for (const Case& c : cases) {
        // All rows share one ground, so the name and layer set by an earlier row are put back
        // first.
        ground->setName("Ground");
        ground->setLayer(0);
        PolylineForestGen* planter = makePlanter(c.name);
        // Makes the rows that expect 0 prove that clearing happens even when no tree follows.
        engine::GameObject::create("Old", &planter->transform());
        c.setup(*planter, *ground);
        engine::Physics::syncTransforms();
        planter->plantTrees();
        EXPECT_EQ(planter->transform().childCount(), c.children) << c.name;
    }
}

TEST_F(PolylineForestGenTest, TemplatesComeFromTheOtherPlanterAndEveryOneIsChosen)
{
    engine::GameObject* bush = engine::GameObject::create("Bush");
    PolylineForestGen* source = makePlanter("Source");
    source->prefabs = {tree, bush};
    std::set<engine::GameObject*> seen;
    // With two equally likely templates, 50 draws practically never miss one.
    for (int i = 0; i < 50; ++i) {
        seen.insert(source->selectRandomPrefab());
    }
    EXPECT_EQ(seen.size(), 2u);

    PolylineForestGen* planter = makePlanter();
    // With its own list empty, the planter can only get its five trees from the source's
    // templates.
    planter->prefabs.clear();
    planter->usePrefabsFrom = source;
    planter->plantTrees();
    EXPECT_EQ(planter->transform().childCount(), 5);
}

TEST_F(PolylineForestGenTest, DistancesToChildrenAndFarPoints)
{
    PolylineForestGen* planter = makePlanter();
    // Without children the distance is the largest float, so any candidate counts as far enough
    // and the point below is a real one, not the zero fallback.
    EXPECT_EQ(planter->findDistXZToClosestChild({0, 0, 0}), std::numeric_limits<float>::max());
    const Vector3 first = planter->getRandomPointFarFromOthers(15);
    EXPECT_TRUE(planter->gameObject().getComponent<Polyline>()->isInsideXZ(first));

    engine::GameObject::create("Near", &planter->transform())->transform().setPosition({10, 7, 10});
    // The offsets are 3 in x and 4 in z, giving 5; the child's height of 7 must not count.
    EXPECT_NEAR(planter->findDistXZToClosestChild({13, 0, 14}), 5.0f, 1e-4f);
    // With a child in one corner, the best of many candidates lies in the far half.
    const Vector3 far = planter->getRandomPointFarFromOthers(200);
    // The opposite corner is about 5.66 away, and more than half of the square lies beyond 3, so
    // 200 candidates are ample.
    EXPECT_GT(std::hypot(far.x - 10, far.z - 10), 3.0f);
}

TEST_F(PolylineForestGenTest, PlantingForAllForestsSkipsInactiveOnes)
{
    PolylineForestGen* a = makePlanter("A");
    PolylineForestGen* b = makePlanter("B");
    // B still wants five trees, so a count of 0 can only mean that it was skipped.
    b->gameObject().setActive(false);
    PolylineForestGen::plantTreesForAllForests();
    EXPECT_EQ(a->transform().childCount(), 5);
    EXPECT_EQ(b->transform().childCount(), 0);
}
