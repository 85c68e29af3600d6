#include "app/ListCommandComponents.h"

#include "engine/core/Engine.h"
#include "engine/io/Files.h"
#include "engine/io/Paths.h"
#include "engine/io/ScratchFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

// Types whose levels are being built beside this list, each with the level that will place it.
// An entry goes once its level is in; nothing else may stand at "tests only".
const std::set<std::string> AWAITING_THEIR_LEVEL = {
    // engine toolkit types no screen uses
    "engine.SkinnedMeshRenderer",
    // the fort builder, house generation
    "AddRigidBodyPhysicsToTargetOnDestroy",
    "BrushMaterials",
    "CutMeFromParent",
    "StairsDef",
    "TestBuild_WoodenFortWall",
    "UBrush",
    // the islands: the cave, every item (the loot scatterers need a map with a terrain)
    "CaveGraphMetaNode",
    "RandomChestLootSystem",
    "RandomLootSystem",
    // the test levels
    "InvisibleMatRef",
    "engine.OffMeshLink",
    // Beginner Island: planting
    "PlantableArea",
    "TerrainFertilityDef",
    // no level yet: an older crafting panel no game path opens; engine toolkit types no screen uses
    "WorkingStation",
    "engine.FixedJoint",
    "engine.HorizontalLayoutGroup",
    "engine.ToggleGroup",
};

const ComponentReach* rowOf(const std::vector<ComponentReach>& rows, const std::string& type)
{
    const auto it = std::find_if(rows.begin(), rows.end(), [&](const ComponentReach& r) { return r.type == type; });
    return it != rows.end() ? &*it : nullptr;
}

class ListComponentsTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        engine::Paths::setContentPath({});
        engine::Engine::reset();
    }
};

TEST_F(ListComponentsTest, NoGameComponentIsReachedByTestsOnly)
{
    const std::vector<ComponentReach> rows = componentReach();
    ASSERT_GT(rows.size(), 100u);
    for (const ComponentReach& row : rows) {
        if (row.isTestsOnly() && !AWAITING_THEIR_LEVEL.contains(row.type)) {
            ADD_FAILURE() << row.type
                          << " is reached by tests only: place it where the game uses it, add it through "
                             "engine::addComponentBy, or declare it usedBy an editor, offline tool or kernel test";
        }
    }
}

// A scene that places a template reaches the template's types; a package names its own files
// first; a base is reached through the types built on it; a type nothing reaches says so.
TEST_F(ListComponentsTest, ContentReachesTypesThroughPlacedTemplatesAndPackages)
{
    engine::ScratchFolder content;
    std::filesystem::create_directories(content / "scenes");
    std::filesystem::create_directories(content / "templates");
    std::filesystem::create_directories(content / "packages/Isle/scenes");
    std::filesystem::create_directories(content / "packages/Isle/templates");
    const auto write = [&](const std::string& path, const std::string& text) {
        ASSERT_TRUE(engine::Files::writeTextAtomically(content / path, text)) << path;
    };
    write("templates/Crate.json", R"({"kind": "template", "object": {"name": "Crate",
        "components": [{"type": "BoxCollider"}], "children": [{"name": "Lid", "components": [{"type": "PickUpItem"}]}]}})");
    write("templates/Stack.json", R"({"kind": "template", "object": {"name": "Stack",
        "children": [{"template": "Crate"}]}})");
    write("scenes/Yard.json", R"({"kind": "scene", "objects": [{"template": "templates/Stack"},
        {"name": "Modules", "components": [{"type": "LoadModule"}]}]})");
    write("packages/Isle/templates/Crate.json", R"({"kind": "template", "object": {"name": "Crate",
        "components": [{"type": "engine.SphereCollider"}]}})");
    write("packages/Isle/scenes/Isle.json", R"({"kind": "scene", "objects": [{"template": "templates/Crate"}]})");
    write("templates/Broken.json", "{ not json");
    engine::Paths::setContentPath(content.path());

    const std::vector<ComponentReach> rows = componentReach();
    const ComponentReach* pickUp = rowOf(rows, "PickUpItem");
    ASSERT_NE(pickUp, nullptr);
    EXPECT_EQ(pickUp->files, (std::vector<std::string>{"scenes/Yard", "templates/Crate", "templates/Stack"}));
    EXPECT_EQ(pickUp->where(), "scenes/Yard, templates/Crate, templates/Stack");

    const ComponentReach* sphere = rowOf(rows, "engine.SphereCollider");
    ASSERT_NE(sphere, nullptr);
    EXPECT_EQ(sphere->files, (std::vector<std::string>{"packages/Isle/scenes/Isle", "packages/Isle/templates/Crate"}));

    const ComponentReach* collider = rowOf(rows, "engine.Collider");
    ASSERT_NE(collider, nullptr);
    EXPECT_TRUE(collider->files.empty());
    EXPECT_EQ(collider->where(), "as the base of engine.BoxCollider, engine.SphereCollider");

    const ComponentReach* transform = rowOf(rows, "engine.Transform");
    ASSERT_NE(transform, nullptr);
    EXPECT_EQ(transform->where(), "every object");

    // What no file places: the code that adds it, or who else uses it.
    const ComponentReach* wanders = rowOf(rows, "AI_Wanders");
    ASSERT_NE(wanders, nullptr);
    EXPECT_EQ(wanders->where(), "made at run time by AnimalBase");
    const ComponentReach* floating = rowOf(rows, "ObjectInWater");
    ASSERT_NE(floating, nullptr);
    EXPECT_EQ(floating->makers,
              (std::vector<std::string>{"ItemWorldHooks::makeFloatInWater", "RangedHooks::startFloating"}));
    for (const auto& [type, where] : std::vector<std::pair<std::string, std::string>>{
             {"FlyCamera", "editor"}, {"NewLODTool", "offline tool"}, {"Test_2D_CSG", "kernel test"}}) {
        const ComponentReach* row = rowOf(rows, type);
        ASSERT_NE(row, nullptr) << type;
        EXPECT_EQ(row->where(), where) << type;
        EXPECT_FALSE(row->isTestsOnly()) << type;
    }

    const ComponentReach* unplaced = rowOf(rows, "DeveloperGameStarter");
    ASSERT_NE(unplaced, nullptr);
    EXPECT_TRUE(unplaced->isTestsOnly());
    EXPECT_EQ(unplaced->where(), "tests only");
}

} // namespace
