/*
 * Checks that a house given as plain outlines becomes the right solid, and that components can be
 * found by name. makeHouse() lays out a shell, a room and a door as child objects; after one
 * step() the test measures the brushes of the House by volume and counts them through their debug
 * objects. A tap on B then has to replace those objects with the BSP sides. The last test only
 * queries the type registry.
 */
#include "houses/House.h"

#include "engine/reflect/TypeInfo.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/TextMesh.h"
#include "geometry/kernel/BrushTesting.h"
#include "geometry/scene/Polyline.h"
#include "geometry/scene/SceneTesting.h"
#include "geometry/scene/TestSceneObjects.h"
#include "houses/HouseDoor.h"
#include "houses/HouseMarkers.h"
#include "houses/Test_PolylineHouseSimplest.h"

#include <gtest/gtest.h>

namespace {

using engine::GameObject;
using engine::Vector3;

class HousePrototypeTest : public scene_testing::GeometrySceneTest {
protected:
    /// A 6 x 4 shell, a room 0.2 inside it, and a door through the wall at z 0..0.2.
    static House* makeHouse()
    {
        GameObject* house = GameObject::create("House");
        // The marker component tells shell from room. The offsets of 0.01 and 0.02 have to vanish
        // in the snapping: a room node at (0.21, 0.19) must return to (0.2, 0.2), or the volume
        // would be off.
        const auto outline = [house](const char* name, float inset, bool bShell) {
            GameObject* go = GameObject::create(name);
            go->transform().setParent(&house->transform(), false);
            // Slightly off the 0.05 grid: the house snaps every outline first.
            go->addComponent<Polyline>()->nodes = {{inset + 0.01f, 0, inset - 0.01f},
                                                   {6 - inset, 0, inset},
                                                   {6 - inset, 0, 4 - inset},
                                                   {inset, 0, 4 - inset + 0.02f}};
            if (bShell) {
                go->addComponent<HouseShell>();
            } else {
                go->addComponent<HouseRoom>();
            }
        };
        outline("Shell", 0, true);
        outline("Room", 0.2f, false);
        GameObject* door = GameObject::create("Door");
        door->transform().setParent(&house->transform(), false);
        door->transform().setPosition({3, 0, 0.1f});
        door->addComponent<HouseDoor>();
        // House is added last, when its outlines and its door are already children.
        return house->addComponent<House>();
    }

    static int childrenNamed(const House& h, const std::string& name)
    {
        int n = 0;
        // Looks at direct children only; objects deeper in the tree are not counted.
        for (int i = 0; i < h.transform().childCount(); ++i) {
            n += h.transform().getChild(i)->gameObject().name() == name ? 1 : 0;
        }
        return n;
    }
};

} // namespace

TEST_F(HousePrototypeTest, ShellMinusRoomAndDoorThenBspOnKey)
{
    House* house = makeHouse();
    auto* scene = GameObject::create("Scene")->addComponent<Test_PolylineHouseSimplest>();
    step();

    // 6 x 4 x 3 shell, minus the 5.6 x 3.6 x 2.6 room, minus the door's 1 x 0.2 x 2 in the front
    // wall (its part inside the room is already gone).
    EXPECT_NEAR(brushtesting::totalVolume(house->brushes), 72.0 - 5.6 * 3.6 * 2.6 - 1.0 * 0.2 * 2.0, 1e-3);
    // Keeps the next comparison from holding merely because both counts are zero. The expected
    // volume before it comes to 72 - 52.416 - 0.4 = 19.184.
    EXPECT_GT(childrenNamed(*house, TestSceneObjects::DEBUG_BRUSH_NAME), 0);
    EXPECT_EQ(static_cast<std::size_t>(childrenNamed(*house, TestSceneObjects::DEBUG_BRUSH_NAME)),
              house->brushes.size());
    ASSERT_NE(scene->labels.label(0), nullptr);
    EXPECT_EQ(scene->labels.label(0)->text, "Build BSP - B");
    EXPECT_EQ(scene->labels.label(2)->text, "qqq");

    tapKey(engine::KeyCode::B);
    step();
    EXPECT_EQ(childrenNamed(*house, TestSceneObjects::DEBUG_BRUSH_NAME), 0);
    EXPECT_NE(GameObject::find(TestSceneObjects::SIDES_OBJECT_NAME), nullptr);
}

TEST_F(HousePrototypeTest, SceneFilesReachTheNewComponentsAndCommandsByName)
{
    const struct {
        const char* type;
        const char* method;
    } cases[] = {{"House", "buildBSP"},
                 {"Test_PolylineHouseSimplest", nullptr},
                 {"RoomsDetector", "TestRoomsDetector"},
                 {"RoomsDetector", "ClearGenerated"},
                 {"AutoFurnitureBlocker", nullptr}};
    // A null method means that only the type is looked up. The type is asserted rather than
    // expected, because the method check goes through its pointer.
    for (const auto& c : cases) {
        const engine::TypeInfo* t = engine::TypeRegistry::find(c.type);
        ASSERT_NE(t, nullptr) << c.type;
        if (c.method != nullptr) {
            EXPECT_NE(t->findMethod(c.method), nullptr) << c.type << "." << c.method;
        }
    }
    EXPECT_NE(engine::TypeRegistry::find("RoomsDetector")->findField("preferredStyle"), nullptr);
}
