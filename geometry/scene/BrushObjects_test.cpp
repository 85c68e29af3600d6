/*
 * Checks the objects built from brushes, face lists, windings and planes by reading back their
 * components, then the copying of materials onto a brush and the lookup of scene components by
 * name. Expected material lists rely on submeshes being ordered by material name, so the names
 * given to the materials decide the results. Each test builds its own geometry, and shared meshes,
 * materials and brushes are compared by pointer.
 */
#include "geometry/scene/BrushObjects.h"

#include "engine/physics/MeshCollider.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture2D.h"
#include "geometry/scene/BrushMaterials.h"
#include "geometry/scene/DebugBrushInfo.h"
#include "geometry/scene/SceneTesting.h"

#include <string>

namespace {

using scene_testing::GeometrySceneTest;

// Makes a distinct material on each call, so two with equal names would still compare unequal.
MaterialRef namedMaterial(const std::string& name)
{
    auto m = std::make_shared<engine::Material>();
    m->name = name;
    return m;
}

// Needs an object that has a filter with a mesh; neither pointer is checked.
const engine::Mesh& meshOf(const engine::GameObject& go)
{
    return *go.getComponent<engine::MeshFilter>()->sharedMesh();
}

} // namespace

using BrushObjectsTest = GeometrySceneTest;

TEST_F(BrushObjectsTest, BrushObjectsCarryTheFaceMeshMaterialsColliderAndTheirBrush)
{
    // The prefixes fix the order: "a-rest" sorts before "b-walls", which gives {rest, walls} below
    // although walls is created first.
    const MaterialRef walls = namedMaterial("b-walls");
    const MaterialRef rest = namedMaterial("a-rest");
    const BrushPtr box = Brush::brushFromBounds(dVec3(2, 2, 2), dVec3(4, 4, 4));
    // All sides first, then the walls; the other way round the walls' material would be
    // overwritten and one submesh would remain.
    box->setAllSidesMaterial(rest);
    box->setWallSidesMaterial(walls);

    engine::GameObject* go = BrushObjects::getGameObject(box, nullptr, "DebugBrush", true, false);
    ASSERT_NE(go, nullptr);
    EXPECT_EQ(go->name(), "DebugBrush");
    // Six faces with four corners each give 24 vertices, so corners are not shared between faces.
    // Two materials give two submeshes.
    EXPECT_EQ(meshOf(*go).vertexCount(), 24);
    EXPECT_EQ(meshOf(*go).subMeshCount(), 2);
    EXPECT_EQ(go->getComponent<engine::MeshRenderer>()->sharedMaterials(), (std::vector<MaterialRef>{rest, walls}));
    ASSERT_NE(go->getComponent<engine::MeshCollider>(), nullptr);
    // Compares pointers: filter and collider hold one mesh, not two equal ones.
    EXPECT_EQ(go->getComponent<engine::MeshCollider>()->sharedMesh(),
              go->getComponent<engine::MeshFilter>()->sharedMesh());
    ASSERT_NE(go->getComponent<DebugBrushInfo>(), nullptr);
    EXPECT_EQ(go->getComponent<DebugBrushInfo>()->brush, box);

    // An override material on every submesh; centred on the brush, without a collider.
    const MaterialRef over = namedMaterial("override");
    engine::GameObject* centred = BrushObjects::getGameObject(box, over, "Centred", false, true);
    // Both submeshes remain, so the override appears twice rather than once.
    EXPECT_EQ(centred->getComponent<engine::MeshRenderer>()->sharedMaterials(), (std::vector<MaterialRef>{over, over}));
    EXPECT_EQ(centred->getComponent<engine::MeshCollider>(), nullptr);
    // The box from 2 to 4 has its centre at 3, so the object sits at (3,3,3) while its mesh spans
    // -1 to 1 on each axis.
    EXPECT_EQ(centred->transform().localPosition(), engine::Vector3(3, 3, 3));
    EXPECT_EQ(meshOf(*centred).bounds().center, engine::Vector3(0, 0, 0));
    EXPECT_EQ(meshOf(*centred).bounds().size(), engine::Vector3(2, 2, 2));

    // Starts just before the failing call, so the captured error comes from the missing brush.
    engine::LogCapture capture;
    EXPECT_EQ(BrushObjects::getGameObject(BrushPtr(), over, "None", true, false), nullptr);
    EXPECT_TRUE(capture.contains(engine::LogLevel::Error, "BrushObjects::getGameObject"));
}

TEST_F(BrushObjectsTest, FaceListsBecomeOneObjectWithASubmeshPerMaterial)
{
    const MaterialRef a = namedMaterial("A");
    const MaterialRef b = namedMaterial("B");
    const BrushPtr box = Brush::brushFromSizes(1, 1, 1);
    // The list shares its sides with the box, so the materials set below are those of the box's
    // own faces.
    BrushSideList faces = {box->sides[0], box->sides[1], box->sides[2]};
    faces[0]->material = b;
    faces[1]->material = a;
    faces[2]->material = b;
    engine::GameObject* go = BrushObjects::convertBrushSidesToGameObject(faces, "SidesObject", false);
    EXPECT_EQ(go->name(), "SidesObject");
    EXPECT_EQ(go->getComponent<engine::MeshRenderer>()->sharedMaterials(), (std::vector<MaterialRef>{a, b}));
    // Sorting turns B, A, B into A, B, B. Submesh 0 is then one quad, two triangles or 6 indices,
    // and submesh 1 is two quads, 12 indices.
    EXPECT_EQ(meshOf(*go).getIndexCount(0), 6);
    EXPECT_EQ(meshOf(*go).getIndexCount(1), 12);
    EXPECT_EQ(go->getComponent<engine::MeshCollider>(), nullptr);
}

TEST_F(BrushObjectsTest, WindingsAndPlanesShowAsColouredTwoFacedObjects)
{
    const dWinding square(dVec3(0, 0, 0), dVec3(0, 1, 0), dVec3(1, 1, 0), dVec3(1, 0, 0));
    engine::GameObject* go = BrushObjects::getGameObject(square, engine::Color::red());
    EXPECT_EQ(go->name(), BrushObjects::DEBUG_WINDING_NAME);
    EXPECT_EQ(meshOf(*go).vertexCount(), 4);
    // Four corners fan into two triangles, and each is repeated with the opposite facing: 2 * 2 =
    // 4 triangles over the same 4 vertices.
    EXPECT_EQ(meshOf(*go).triangleCount(), 4) << "each fan triangle faces both ways";
    EXPECT_NE(go->getComponent<engine::MeshCollider>(), nullptr);

    const MaterialRef mat = go->getComponent<engine::MeshRenderer>()->sharedMaterial();
    ASSERT_NE(mat, nullptr);
    EXPECT_EQ(mat->shader()->name(), BrushObjects::DEBUG_SHADER_NAME);
    // The texture is held through a more general type, so the cast also checks that it is a
    // two-dimensional one.
    const auto texture = std::dynamic_pointer_cast<engine::Texture2D>(mat->mainTexture());
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->width(), 1);
    EXPECT_EQ(texture->height(), 1);
    EXPECT_EQ(texture->getPixel(0, 0), engine::Color::red());

    const MaterialRef planeMat = namedMaterial("plane");
    engine::GameObject* plane = BrushObjects::getGameObject(dPlane(dVec3(0, 0, 1), 0), planeMat);
    EXPECT_EQ(plane->name(), BrushObjects::DEBUG_PLANE_NAME);
    EXPECT_EQ(plane->getComponent<engine::MeshRenderer>()->sharedMaterial(), planeMat);
    // The plane z = 0 gives a winding with z = 0 in its corners; this pins the size of the base
    // winding and the corner it starts from.
    EXPECT_EQ(meshOf(*plane).vertices().front(), engine::Vector3(262144, 262144, 0));
}

TEST_F(BrushObjectsTest, MaterialsComeFromTheBrushMaterialsOfTheGivenObject)
{
    const MaterialRef def = namedMaterial("default");
    const MaterialRef top = namedMaterial("top");
    const MaterialRef keep = namedMaterial("keep");
    engine::GameObject* holder = engine::GameObject::create("Holder");
    auto* mats = holder->addComponent<BrushMaterials>();
    mats->defaultMaterial = def;
    mats->topMaterial = top;
    engine::GameObject* bare = engine::GameObject::create("Bare");
    // A component whose object has no BrushMaterials, for the case where b is set but the lookup
    // finds nothing.
    auto* bareInfo = bare->addComponent<DebugBrushInfo>();

    const BrushPtr box = Brush::brushFromSizes(1, 1, 1);
    box->setAllSidesMaterial(keep);
    BrushObjects::tryToApplyMaterialsFrom(*box, nullptr);
    BrushObjects::tryToApplyMaterialsFrom(*box, bareInfo);
    for (const BrushSidePtr& s : box->sides) {
        EXPECT_EQ(s->material, keep) << "no component, or none on the object: unchanged";
    }

    // Passes the transform rather than the BrushMaterials, to show that the materials are found
    // through the object.
    BrushObjects::tryToApplyMaterialsFrom(*box, &holder->transform());
    for (const BrushSidePtr& s : box->sides) {
        // Walls and bottom are not set on the holder, so those sides fall back to the default
        // material.
        EXPECT_EQ(s->material, s->plane.isUpFacing() ? top : def);
    }
}

TEST_F(BrushObjectsTest, SceneComponentsAreKnownByName)
{
    engine::GameObject* go = engine::GameObject::create("Holder");
    // Each type must be registered and able to add itself to an object. The assertions guard the
    // pointer and the add function before they are used, so the first missing type ends the test.
    for (const char* name :
         {"BrushMaterials", "DebugBrushInfo", "Test_2D_Brush", "Test_2D_Plane", "Test_2D_BSP", "Test_2D_CSG",
          "Test_BrushFromBounds", "Test_BrushPyramid", "Test_BrushSphere", "Test_SimpleBSP", "Test_TexturedBrush",
          "Test_TexturedCSG", "Test_SimpleCSG", "Test_CSGRoomSimple"}) {
        SCOPED_TRACE(name);
        const engine::TypeInfo* type = engine::TypeRegistry::find(name);
        ASSERT_NE(type, nullptr);
        ASSERT_TRUE(type->add);
        EXPECT_NE(type->add(*go), nullptr);
    }
    const engine::TypeInfo* mats = engine::TypeRegistry::find("BrushMaterials");
    // These members are inherited from the material set, so finding them shows that the converted
    // member pointers were registered.
    EXPECT_NE(mats->findField("defaultMaterial"), nullptr);
    EXPECT_NE(mats->findField("bottomMaterial"), nullptr);
}
