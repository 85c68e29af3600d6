/*
 * Runs the T-junction components on small scenes of generated grids and checks which meshes they
 * replace, how many splits they count and that both types are registered. The first test lets an
 * engine step call Start and then repeats the run by hand; the second calls the limited commands
 * directly. The engine is reset around each test, since the scenes live in its global state.
 */
#include "meshtools/FixMyTJunctionsOnStart.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "meshtools/MeshToolsTesting.h"
#include "meshtools/RemoveUnnecessaryVerticesOnStart.h"

#include <gtest/gtest.h>

namespace {

class FixMyTJunctionsOnStartTest : public ::testing::Test {
protected:
    void SetUp() override { engine::Engine::reset(); }
    void TearDown() override { engine::Engine::reset(); }

    static engine::MeshFilter* withGrid(engine::GameObject* go, unsigned seed)
    {
        auto* filter = go->addComponent<engine::MeshFilter>();
        filter->setSharedMesh(std::make_shared<engine::Mesh>(mesh_tools_reference::splitGrid(3, seed)));
        return filter;
    }
};

} // namespace

TEST_F(FixMyTJunctionsOnStartTest, StartFixesEveryActiveMeshBelow)
{
    engine::GameObject* root = engine::GameObject::create("House");
    engine::GameObject* child = engine::GameObject::create("Wing", &root->transform());
    engine::GameObject* hidden = engine::GameObject::create("Hidden", &root->transform());
    hidden->setActive(false);
    engine::MeshFilter* a = withGrid(root, 1);
    engine::MeshFilter* b = withGrid(child, 2);
    engine::MeshFilter* c = withGrid(hidden, 3);
    child->addComponent<engine::MeshFilter>(); // no mesh: passed over
    // Holding the old mesh keeps it alive, so the pointer comparison at the end cannot succeed
    // through a reused address.
    const auto hiddenMesh = c->sharedMesh();
    const int before = mesh_tools_reference::countTJunctions(*a->sharedMesh()) +
                       mesh_tools_reference::countTJunctions(*b->sharedMesh());
    // The grids must have T-junctions to begin with, or finding none afterwards would show
    // nothing.
    ASSERT_GT(before, 0);

    auto* fixer = root->addComponent<FixMyTJunctionsOnStart>();
    engine::Engine::step(0.02f);
    EXPECT_GT(fixer->totalTJunctionsFixed, 0);
    for (engine::MeshFilter* f : {a, b}) {
        EXPECT_EQ(f->sharedMesh()->name, "SplitGrid_fixed");
        EXPECT_EQ(mesh_tools_reference::countTJunctions(*f->sharedMesh()), 0);
    }
    EXPECT_EQ(c->sharedMesh(), hiddenMesh) << "inactive children are left alone";

    fixer->RemoveTJunctionsNow();
    EXPECT_EQ(fixer->totalTJunctionsFixed, 0) << "a second run finds nothing and starts its count at 0";
    EXPECT_EQ(a->sharedMesh()->name, "SplitGrid_fixed_fixed") << "yet it replaces the mesh and names it again";
}

TEST_F(FixMyTJunctionsOnStartTest, CommandsLimitTheSplitsPerMesh)
{
    const struct {
        void (FixMyTJunctionsOnStart::*command)();
        int perMesh;
    } commands[] = {{&FixMyTJunctionsOnStart::RemoveTJunctionsNowSingle, 1},
                    {&FixMyTJunctionsOnStart::RemoveTJunctionsNowX5, 5}};
    for (const auto& c : commands) {
        // The second pass needs an empty scene of its own, as SetUp runs once for the whole test.
        engine::Engine::reset();
        engine::GameObject* root = engine::GameObject::create("Floor");
        withGrid(root, 4);
        withGrid(engine::GameObject::create("Annex", &root->transform()), 5);
        // The derived component stands in for both, since it inherits the commands. No engine step
        // follows, so Start and its unlimited run do not come before the command.
        auto* driver = root->addComponent<RemoveUnnecessaryVerticesOnStart>();
        (driver->*c.command)();
        // The root's own mesh counts as well as the child's, so the totals are 2 * 1 = 2 and 2 * 5
        // = 10. This relies on each grid having at least five splits to make.
        EXPECT_EQ(driver->totalTJunctionsFixed, 2 * c.perMesh);
    }
    EXPECT_NE(engine::TypeRegistry::find("FixMyTJunctionsOnStart"), nullptr);
    EXPECT_NE(engine::TypeRegistry::find("RemoveUnnecessaryVerticesOnStart"), nullptr);
}
