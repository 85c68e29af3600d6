/*
 * Checks that a door fills in its default corners, carries them through its object's transform,
 * draws them as a closed loop and leaves corners alone that were set beforehand. A second test
 * reaches the component through the type registry by its name.
 */
#include "houses/HouseDoor.h"

#include "engine/reflect/Reflect.h"
#include "geometry/scene/SceneTesting.h"

#include <gtest/gtest.h>

namespace {

using HouseDoorTest = scene_testing::GeometrySceneTest;

HouseDoor* addDoor()
{
    return engine::GameObject::create("Scene")->addComponent<HouseDoor>();
}

} // namespace

TEST_F(HouseDoorTest, DoorNodesDefaultToAUnitSquareAndFollowTheObject)
{
    auto* door = addDoor();
    door->transform().setPosition({10, 0, 0});
    door->transform().setLocalScale({2, 2, 2});
    step();
    ASSERT_EQ(door->nodes.size(), static_cast<std::size_t>(HouseDoor::NODE_COUNT));
    const std::vector<engine::Vector3> world = door->getWorldNodes();
    // The first default corner (-0.5, 0, -0.5) is doubled to (-1, 0, -1) and then moved by 10
    // along x, giving (9, 0, -1).
    EXPECT_EQ(world.front(), engine::Vector3(9, 0, -1));
    EXPECT_EQ(world[2], engine::Vector3(11, 0, 1));

    door->drawGizmos();
    const std::vector<engine::LineRenderer*> loop =
        DebugLines::liveLines(HouseDoor::GIZMO_COLOR, DebugLines::GIZMO_NAME);
    ASSERT_EQ(loop.size(), 4u);
    // The last line starts at corner 3, so its second point has to be corner 0 again.
    EXPECT_EQ(loop.back()->getPosition(1), world.front()) << "the loop closes";

    auto* placed = addDoor();
    // These corners are set before the step, so the list is no longer empty when the defaults
    // would be filled in.
    placed->nodes = {{0, 0, 0}, {1, 0, 0}, {1, 0, 1}, {0, 0, 1}};
    step();
    EXPECT_EQ(placed->nodes[1], engine::Vector3(1, 0, 0)) << "set nodes are kept";
}

TEST_F(HouseDoorTest, DoorIsKnownByName)
{
    engine::GameObject* go = engine::GameObject::create("Holder");
    const engine::TypeInfo* type = engine::TypeRegistry::find("HouseDoor");
    ASSERT_NE(type, nullptr);
    ASSERT_TRUE(type->add);
    EXPECT_NE(type->add(*go), nullptr);
    EXPECT_NE(type->findField("nodes"), nullptr);
}
