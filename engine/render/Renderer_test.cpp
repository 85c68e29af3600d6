/*
 * Tests what renderers promise about bounds, material and mesh copies, line checks and static
 * batching, using real game objects. The copy tests follow one pattern: take the own copy, change
 * it, then confirm that the shared original is untouched and that a second request returns the
 * same copy. Each test builds its own objects and leaves the cleanup to the fixture.
 */
#include "engine/render/Renderer.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitive.h"
#include "engine/render/StaticBatching.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

class RendererTest : public ::testing::Test {
protected:
    // Runs after a failed assertion too, so objects from one test do not reach the next.
    void TearDown() override { Engine::reset(); }
};

TEST_F(RendererTest, WorldBoundsFollowPositionRotationAndScale)
{
    GameObject* cube = Primitive::create(PrimitiveType::Cube);
    cube->transform().setPosition(Vector3(10, 0, 0));
    cube->transform().setLocalScale(Vector3(2, 4, 1));
    // The unit cube's extents of 0.5 scale to (1, 2, 0.5); the quarter turn about y then swaps x
    // and z, giving (0.5, 2, 1).
    cube->transform().setRotation(Quaternion::euler(0, 90, 0));
    const Bounds box = cube->getComponent<MeshRenderer>()->bounds();
    EXPECT_NEAR(box.center.x, 10.0f, 1e-5f);
    EXPECT_NEAR(box.extents.x, 0.5f, 1e-5f); // local z (1) now along x
    EXPECT_NEAR(box.extents.y, 2.0f, 1e-5f);
    EXPECT_NEAR(box.extents.z, 1.0f, 1e-5f); // local x (2) now along z

    GameObject* bare = GameObject::create("bare");
    bare->transform().setPosition(Vector3(1, 2, 3));
    // Without a mesh filter there is nothing to draw, and the box shrinks to a point at the
    // object's position.
    const Bounds none = bare->addComponent<MeshRenderer>()->bounds();
    EXPECT_EQ(none.center, Vector3(1, 2, 3));
    EXPECT_EQ(none.size(), Vector3::zero());
}

TEST_F(RendererTest, MaterialsBecomeOwnCopiesOnFirstUse)
{
    auto shared = std::make_shared<Material>("Standard");
    shared->name = "bark";
    GameObject* a = GameObject::create("a");
    GameObject* b = GameObject::create("b");
    auto* ra = a->addComponent<MeshRenderer>();
    auto* rb = b->addComponent<MeshRenderer>();
    // The null slot checks that copying skips empty entries instead of dereferencing them.
    ra->setSharedMaterials({shared, nullptr});
    rb->setSharedMaterial(shared);

    std::shared_ptr<Material> own = ra->material();
    own->setColor(Color(1, 0, 0, 1));
    EXPECT_NE(own, shared);
    EXPECT_EQ(own->name, "bark (copy)");
    EXPECT_EQ(ra->material(), own); // made once
    EXPECT_EQ(ra->materials()[1], nullptr);
    // Green shows a leak: red has g = 0, so a write that reached the shared material would change
    // this from 1.
    EXPECT_EQ(shared->color().g, 1.0f);
    EXPECT_EQ(rb->sharedMaterial(), shared);

    // A copy of the object shares the original's current materials until it asks for its own.
    GameObject* copy = Object::instantiate(a);
    auto* rc = copy->getComponent<MeshRenderer>();
    EXPECT_EQ(rc->sharedMaterial(), own);
    // The new renderer does not inherit the "already copied" state, so its first request makes a
    // further copy.
    EXPECT_NE(rc->material(), own);
}

TEST_F(RendererTest, MeshFilterCopiesTheSharedMeshOnFirstEdit)
{
    GameObject* object = Primitive::create(PrimitiveType::Quad);
    auto* filter = object->getComponent<MeshFilter>();
    const std::shared_ptr<Mesh> shared = filter->sharedMesh();
    std::shared_ptr<Mesh> own = filter->mesh();
    // Emptying the copy is the harshest edit. The quad mesh is shared by the whole program, so a
    // leak would also spoil it for later users.
    own->clear();
    EXPECT_EQ(own->name, "Quad (copy)");
    EXPECT_EQ(shared->vertexCount(), 4);
    EXPECT_EQ(filter->mesh(), own);
}

TEST_F(RendererTest, LineRendererBoundsAndIndexChecks)
{
    GameObject* object = GameObject::create("line");
    object->transform().setPosition(Vector3(5, 0, 0));
    auto* line = object->addComponent<LineRenderer>();
    line->setPositionCount(2);
    // Positions are in world space here: the object already stands at x = 5, and the points are
    // not shifted by it again.
    line->setPosition(0, Vector3(5, 0, 0));
    line->setPosition(1, Vector3(5, 0, 10));
    line->startWidth = 0.2f;
    line->endWidth = 1.0f;
    // Halfway between 0.2 and 1.0: 0.2 + 0.8 * 0.5 = 0.6.
    EXPECT_FLOAT_EQ(line->widthAt(0.5f), 0.6f);
    const Bounds box = line->bounds();
    EXPECT_NEAR(box.center.z, 5.0f, 1e-5f);
    EXPECT_NEAR(box.extents.x, 0.5f, 1e-5f);
    // Half the length, 5, plus half the widest width, 0.5. Along x the line has no length, which
    // leaves just the 0.5.
    EXPECT_NEAR(box.extents.z, 5.5f, 1e-5f);

    // Started only now, so that it counts just the two bad indices: 2 is one past the end of a
    // two-point line, and -1 is below the start.
    LogCapture capture;
    line->setPosition(2, Vector3::one());
    EXPECT_EQ(line->getPosition(-1), Vector3::zero());
    EXPECT_EQ(capture.count(LogLevel::Error), 2);
}

} // namespace
} // namespace engine

namespace engine {

TEST_F(RendererTest, StaticBatchingTakesInStaticMeshRenderersOnce)
{
    GameObject* root = GameObject::create("Root");
    const auto mesh = std::make_shared<Mesh>("m");
    // Adds a child of the root with a filter and a renderer. All of them use one mesh, so only the
    // static flag and the active state set them apart.
    const auto withMesh = [&](const char* name, bool bStatic) {
        GameObject* go = GameObject::create(name, &root->transform());
        go->setStatic(bStatic);
        go->addComponent<MeshFilter>()->setSharedMesh(mesh);
        return go->addComponent<MeshRenderer>();
    };
    MeshRenderer* a = withMesh("A", true);
    MeshRenderer* b = withMesh("B", false);
    MeshRenderer* hidden = withMesh("Hidden", true);
    hidden->gameObject().setActive(false);
    GameObject* bare = GameObject::create("Bare", &root->transform());
    bare->setStatic(true);
    bare->addComponent<MeshRenderer>(); // no filter
    // Only A qualifies: B is not static, Hidden is inactive and Bare has no mesh filter.
    EXPECT_EQ(StaticBatching::combine(*root), 1);
    EXPECT_TRUE(a->isPartOfStaticBatch());
    EXPECT_FALSE(b->isPartOfStaticBatch());
    EXPECT_FALSE(hidden->isPartOfStaticBatch());
    EXPECT_EQ(a->gameObject().getComponent<MeshFilter>()->sharedMesh(), mesh) << "the mesh before combining stays";
    // The result counts renderers newly taken in, so a repeated call on the same root gives 0.
    EXPECT_EQ(StaticBatching::combine(*root), 0) << "already in a batch";
}

} // namespace engine
