/*
 * Cuts a room and a window out of a brush and checks that the mesh shown by the result has no
 * T-junctions left. The collider still holds the mesh as built while the filter holds the fixed
 * one, so a single CreateMesh gives both sides of the comparison.
 */
#include "meshtools/FixMyTJunctionsOnStart.h"

#include "engine/physics/MeshCollider.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "geometry/scene/CutMeFromParent.h"
#include "geometry/scene/SceneTesting.h"
#include "geometry/scene/UBrush.h"
#include "meshtools/MeshToolsTesting.h"

#include <string>
#include <vector>

namespace {

using scene_testing::GeometrySceneTest;

UBrush* makeBrushObject(const std::string& name, engine::Transform* parent = nullptr)
{
    return engine::GameObject::create(name, parent)->addComponent<UBrush>();
}

// Picks direct children by name, so the room and window brushes under the same parent are passed
// over.
std::vector<engine::GameObject*> meshChildren(const UBrush& b)
{
    std::vector<engine::GameObject*> out;
    for (int i = 0; i < b.transform().childCount(); ++i) {
        engine::GameObject& g = b.transform().getChild(i)->gameObject();
        if (g.name() == UBrush::MESH_OBJECT_NAME) {
            out.push_back(&g);
        }
    }
    return out;
}

// Throws when there is no mesh child, so a test should check the count first.
const engine::Mesh& meshOf(const UBrush& b)
{
    return *meshChildren(b).at(0)->getComponent<engine::MeshFilter>()->sharedMesh();
}

} // namespace

// Brush meshes built by UBrush::CreateMesh go through the fixer as soon as the mesh tools are linked.
using UBrushTest = GeometrySceneTest;

TEST_F(UBrushTest, RoomWithAWindowClosesWithoutTJunctions)
{
    // A 4 x 4 x 4 shell hollowed by a 3.6 cube and a window box through its +x wall: the wall's
    // faces around the window meet the floor and ceiling faces in T-junctions.
    for (const bool bBSP : {true, false}) {
        // Each round starts from an empty scene, so the objects of the BSP run can't mix with
        // those of the other.
        engine::Engine::reset();
        UBrush* b = makeBrushObject("Shell");
        b->bBuildBSP = bBSP;
        b->CreateBox444();
        UBrush* room = makeBrushObject("Room", &b->transform());
        room->gameObject().addComponent<CutMeFromParent>();
        room->transform().setLocalScale({0.9f, 0.9f, 0.9f});
        room->CreateBox444();
        UBrush* window = makeBrushObject("Window", &b->transform());
        window->gameObject().addComponent<CutMeFromParent>();
        // The wall spans x = 1.8 to 2, which puts the window's centre in the middle of it.
        window->transform().setLocalPosition({1.9f, 0.3f, 0.2f});
        window->CreateBox111();
        b->CreateMesh();

        ASSERT_EQ(meshChildren(*b).size(), 1u);
        engine::GameObject& obj = *meshChildren(*b)[0];
        const engine::Mesh& fixed = meshOf(*b);
        const engine::Mesh& built = *obj.getComponent<engine::MeshCollider>()->sharedMesh();
        // Shows that the scene really produces junctions; without this the zero below would prove
        // nothing.
        EXPECT_GT(mesh_tools_reference::countTJunctions(built), 0) << "the faces as built have junctions";
        EXPECT_EQ(mesh_tools_reference::countTJunctions(fixed), 0) << "bsp " << bBSP;
        EXPECT_EQ(fixed.name, built.name + "_fixed");
        EXPECT_EQ(obj.getComponent<FixMyTJunctionsOnStart>(), nullptr) << "the driver leaves nothing behind";
        EXPECT_EQ(obj.transform().parent(), &b->transform());
    }
}
