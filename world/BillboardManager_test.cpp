// Far trees switch to pooled quads by distance, a few per physics step; quads turn with the camera;
// the seasonal reskinner swaps shaders through cached copies.
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shader.h"
#include "world/BillboardManager.h"
#include "world/MaterialReskinnerCache.h"
#include "world/SeasonalReskinner.h"
#include "world/TreeBillboard.h"

#include <gtest/gtest.h>

namespace {

using engine::Vector3;

/// One physics step per frame.
constexpr float STEP = 0.02f;
/// Rotations compared to this angle. [Units: degrees]
constexpr float ROT_EPS = 0.1f;

// Each test gets a fresh engine, a camera whose untouched position and heading the tests take as
// the origin and 0 degrees, and one manager with three distinct materials, so that a quad's group
// can be told by comparing material pointers.
class BillboardTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        engine::Engine::reset();
        engine::GameObject* cam = engine::GameObject::create("Main Camera");
        cam->setTag(engine::Camera::MAIN_CAMERA_TAG);
        camera = cam->addComponent<engine::Camera>();
        manager = engine::GameObject::create("Billboards")->addComponent<BillboardManager>();
        // The materials are set before the first step runs, so they are in place when the manager
        // starts and builds on them.
        manager->mat_billboardBaum0 = std::make_shared<engine::Material>();
        manager->mat_billboardBaum1 = std::make_shared<engine::Material>();
        manager->mat_billboardBaum2 = std::make_shared<engine::Material>();
    }
    void TearDown() override { engine::Engine::reset(); }

    // The position is set before TreeBillboard is added and the type after it, so the tree has its
    // type from the first step on, but not yet while addComponent runs.
    static TreeBillboard* tree(const Vector3& p, TreeType type = TreeType::BaumLD0)
    {
        engine::GameObject* go = engine::GameObject::create("Tree");
        go->transform().setPosition(p);
        go->addComponent<engine::MeshFilter>();
        go->addComponent<engine::MeshRenderer>();
        auto* tb = go->addComponent<TreeBillboard>();
        tb->treeType = type;
        return tb;
    }
    // Looks among the direct children for an active object with a Billboard, so a tree showing its
    // meshes gives null. A quad that was given back is detached and inactive, and so is not found.
    static engine::GameObject* quadOf(const TreeBillboard& tb)
    {
        for (int i = 0; i < tb.transform().childCount(); ++i) {
            engine::GameObject& c = tb.transform().getChild(i)->gameObject();
            if (c.getComponent<Billboard>() != nullptr && c.activeSelf()) {
                return &c;
            }
        }
        return nullptr;
    }
    static void steps(int n)
    {
        for (int i = 0; i < n; ++i) {
            engine::Engine::step(STEP);
        }
    }
    /// Starts a pass from where the camera is and lets it run to its end.
    static void fullPass()
    {
        BillboardManager::forceReset();
        // One step starts the pass, one goes to each full ten trees and one to the rest: 2 trees
        // take 1 + 0 + 1 = 2 steps, 25 trees take 1 + 2 + 1 = 4.
        steps(1 + static_cast<int>(TreeBillboard::treeBillbs.size()) / BillboardManager::TREES_PER_STEP + 1);
        // A failing ASSERT leaves this helper but not the test that called it, which goes on with
        // its own checks.
        ASSERT_EQ(BillboardManager::updateIndex, BillboardManager::IDLE);
    }
    // Counts along next until an absent entry, so an empty list gives 0. The walk does not end if
    // the links form a loop.
    static int countOnList(const engine::Ref<Billboard>& list)
    {
        int n = 0;
        for (const Billboard* b = list.get(); b != nullptr; b = b->next.get()) {
            ++n;
        }
        return n;
    }

    engine::Camera* camera = nullptr;
    BillboardManager* manager = nullptr;
};

TEST_F(BillboardTest, ATreeBeyondTheDistanceShowsItsQuadAndANearOneItsMeshes)
{
    // The limit is 8000 squared: 80 m gives 6400 and stays a mesh, 100 m gives 10000 and becomes a
    // quad.
    TreeBillboard* near = tree(Vector3(80, 0, 0));
    TreeBillboard* far = tree(Vector3(0, 0, 100));
    fullPass();
    EXPECT_FALSE(near->bBillboardMode);
    EXPECT_TRUE(near->gameObject().getComponent<engine::MeshRenderer>()->isEnabled());
    EXPECT_EQ(quadOf(*near), nullptr);
    EXPECT_TRUE(far->bBillboardMode);
    EXPECT_FALSE(far->gameObject().getComponent<engine::MeshRenderer>()->isEnabled());
    engine::GameObject* quad = quadOf(*far);
    ASSERT_NE(quad, nullptr);
    EXPECT_EQ(quad->transform().localPosition(), Vector3(0, TreeBillboard::QUAD_HEIGHT, 0));
    EXPECT_EQ(quad->transform().localScale(), Vector3::one() * TreeBillboard::QUAD_SCALE);
    EXPECT_EQ(quad->getComponent<engine::MeshRenderer>()->sharedMaterial(), manager->mat_billboardBaum0);
    EXPECT_EQ(quad->getComponent<engine::MeshFilter>()->sharedMesh(), manager->meshSimplestPlane);

    // Coming back near returns the quad, detached, and shows the tree again.
    camera->transform().setPosition(Vector3(0, 0, 90));
    // far is now 10 m away (squared 100). near is at 80² + 90² = 14500 and takes a quad in this
    // same pass, so the checks on the old quad below rely on near being handled before far gives
    // it back.
    fullPass();
    EXPECT_FALSE(far->bBillboardMode);
    EXPECT_TRUE(far->gameObject().getComponent<engine::MeshRenderer>()->isEnabled());
    EXPECT_FALSE(quad->activeSelf());
    EXPECT_EQ(quad->transform().parent(), nullptr);
}

TEST_F(BillboardTest, APassHandlesTenTreesAStepAndStartsOnlyAfterTheCameraMovedRootTen)
{
    std::vector<TreeBillboard*> trees;
    for (int i = 0; i < 25; ++i) {
        // At z = 200 the squared distance is at least 40000, so each of the 25 trees has to switch
        // and the count shows how far the pass has come.
        trees.push_back(tree(Vector3(static_cast<float>(i), 0, 200)));
    }
    const auto switched = [&trees] {
        return std::count_if(trees.begin(), trees.end(), [](const TreeBillboard* t) { return t->bBillboardMode; });
    };
    BillboardManager::forceReset();
    steps(1);
    // The step that starts a pass sets the index to 0 and examines no tree; switching begins with
    // the next step.
    EXPECT_EQ(BillboardManager::updateIndex, 0);
    EXPECT_EQ(switched(), 0);
    // Ten trees, ten more, then the remaining five. The step that handles the last five also ends
    // the pass, so the index is IDLE without a further step.
    const long expected[] = {10, 20, 25};
    for (const long want : expected) {
        steps(1);
        EXPECT_EQ(switched(), want);
    }
    EXPECT_EQ(BillboardManager::updateIndex, BillboardManager::IDLE);

    // The last pass started at the origin: 3 m (squared 9) starts none, 4 m (squared 16) does.
    camera->transform().setPosition(Vector3(3, 0, 0));
    steps(3);
    EXPECT_EQ(BillboardManager::updateIndex, BillboardManager::IDLE);
    camera->transform().setPosition(Vector3(4, 0, 0));
    steps(1);
    EXPECT_EQ(BillboardManager::updateIndex, 0);
    // Starting a pass records where the camera was, so the next 10 m² are measured from here and
    // no longer from the origin.
    EXPECT_EQ(BillboardManager::lastPos, Vector3(4, 0, 0));
}

TEST_F(BillboardTest, QuadsTurnOnlyWhenTheHeadingChangedByMoreThanThirtyDegrees)
{
    TreeBillboard* far = tree(Vector3(0, 0, 100));
    fullPass();
    engine::GameObject* quad = quadOf(*far);
    ASSERT_NE(quad, nullptr);
    // Tilt 90, then face turn 180 plus the camera heading 0. The first step turns the quads
    // because prevCamYaw begins at -9999, which is more than 30 degrees from 0 both as a plain
    // difference and wrapped to a circle (81).
    const engine::Quaternion first = engine::Quaternion::euler(90, 180, 0);
    EXPECT_TRUE(engine::Quaternion::approximatelyEqual(quad->transform().rotation(), first, ROT_EPS));

    camera->transform().setEulerAngles(Vector3(0, 20, 0));
    steps(1);
    EXPECT_TRUE(engine::Quaternion::approximatelyEqual(quad->transform().rotation(), first, ROT_EPS));
    // The change is measured from the last turn at 0, not from the 20 seen in between; against 20
    // it would be 11 degrees and the quads would stay. The new turn is 180 + 31 = 211.
    camera->transform().setEulerAngles(Vector3(0, 31, 0));
    steps(1);
    EXPECT_TRUE(engine::Quaternion::approximatelyEqual(quad->transform().rotation(),
                                                       engine::Quaternion::euler(90, 211, 0), ROT_EPS));
    EXPECT_NEAR(manager->prevCamYaw, 31.0f, 1e-3f);
}

TEST_F(BillboardTest, PoolsReuseQuadsAndKeepEachOnExactlyOneList)
{
    steps(1);
    TreeBillboard* a = tree(Vector3(0, 0, 100));
    TreeBillboard* b = tree(Vector3(0, 0, 110));
    TreeBillboard* banana = tree(Vector3(0, 0, 120), TreeType::BananaTree);
    // No step runs after this one, so a pass cannot change the states that are set by hand below.
    steps(1);

    // The same state again changes nothing and takes no quad.
    a->setBillboardState(false);
    EXPECT_EQ(quadOf(*a), nullptr);
    a->setBillboardState(true);
    a->setBillboardState(true);
    BillboardsGroup* baum0 = manager->findGroupForTree(TreeType::BaumLD0);
    EXPECT_EQ(countOnList(baum0->activeList), 1);

    // b needs a second quad, as a still holds the first. Then a gives its quad back and banana
    // picks it up, which leaves two quads in all, both active and none waiting.
    b->setBillboardState(true);
    engine::GameObject* quadA = quadOf(*a);
    a->setBillboardState(false);
    // A banana tree has no group of its own and uses the first one; it takes a's returned quad.
    EXPECT_EQ(manager->findGroupForTree(TreeType::BananaTree), baum0);
    banana->setBillboardState(true);
    EXPECT_EQ(quadOf(*banana), quadA);
    EXPECT_EQ(engine::GameObject::findObjectsOfType<Billboard>(true).size(), 2u);
    for (Billboard* q : engine::GameObject::findObjectsOfType<Billboard>(true)) {
        // The two answers have to differ, so a quad on both lists fails just as one on neither
        // does.
        EXPECT_NE(baum0->isOnActiveList(q), baum0->isOnUnusedList(q));
    }
    EXPECT_EQ(countOnList(baum0->activeList), 2);
    EXPECT_EQ(countOnList(baum0->unusedList), 0);
}

TEST_F(BillboardTest, TheQuadMeshCoversItsAtlasCell)
{
    const auto whole = BillboardManager::createSimplePlane(0, 0, 1, 1);
    EXPECT_EQ(whole->name, "SimplestPlane");
    EXPECT_EQ(whole->triangles(), (std::vector<int>{2, 1, 0, 0, 3, 2}));
    const auto cell = BillboardManager::createSimplePlane(1, 0, 2, 2);
    // Column 1 of 2 covers u from 1/2 to 1 and row 0 of 2 covers v from 0 to 1/2. The uv order
    // follows the corners, so corner 2 at (5, 0, 5) takes (1, 0).
    const std::vector<engine::Vector2> want{{0.5f, 0.5f}, {1.0f, 0.5f}, {1.0f, 0.0f}, {0.5f, 0.0f}};
    EXPECT_EQ(cell->uv(), want);
    EXPECT_EQ(cell->vertices()[2], Vector3(5, 0, 5));
}

TEST(SeasonalReskinnerTest, TheSeasonSwapsSourceShadersThroughSharedCopies)
{
    engine::Engine::reset();
    auto diffuse = std::make_shared<engine::Material>(engine::Shader::add("Mobile/Diffuse"));
    auto other = std::make_shared<engine::Material>(engine::Shader::add("Custom/Water"));
    // The objects get the same two materials, so a copy shared between them can be told from one
    // copy per object, and slot 1 shows that a shader not named in the reskinner is left alone.
    const auto object = [&](const char* name) {
        auto* mr = engine::GameObject::create(name)->addComponent<engine::MeshRenderer>();
        mr->setSharedMaterials({diffuse, other});
        return mr;
    };

    // No reskinner in the scene: nothing changes.
    engine::MeshRenderer* before = object("Before");
    SeasonalReskinner::reskinSafe(&before->gameObject());
    EXPECT_EQ(before->sharedMaterials()[0], diffuse);

    auto* reskinner = engine::GameObject::create("Season")->addComponent<SeasonalReskinner>();
    reskinner->mobileDiffuse = "Mobile/Diffuse";
    reskinner->mobileDiffuseSnowy = "Mobile/DiffuseSnowy";
    engine::MeshRenderer* rock = object("Rock");
    engine::MeshRenderer* stump = object("Stump");
    SeasonalReskinner::reskinSafe(&rock->gameObject());
    SeasonalReskinner::reskinSafe(&stump->gameObject());
    const auto snowy = rock->sharedMaterials()[0];
    // The checks below would say nothing about a copy if the material had not been replaced, so
    // the test stops here in that case.
    ASSERT_NE(snowy, diffuse);
    EXPECT_EQ(snowy->shader()->name(), "Mobile/DiffuseSnowy");
    EXPECT_EQ(stump->sharedMaterials()[0], snowy);
    EXPECT_EQ(rock->sharedMaterials()[1], other);
    // The swap is made on the copy; the source keeps its shader, so objects that were not
    // reskinned look as before.
    EXPECT_EQ(diffuse->shader()->name(), "Mobile/Diffuse");
    EXPECT_EQ(MaterialReskinnerCache::cacheShads.size(), 1u);
    EXPECT_EQ(reskinner->reskin(std::shared_ptr<engine::Material>()), nullptr);
    // A plain TEST has no TearDown, so the objects and cached copies are cleared here before the
    // next test.
    engine::Engine::reset();
}

TEST(MaterialReskinnerCacheTest, ColouringACopyColoursItsSourceInstead)
{
    engine::Engine::reset();
    auto source = std::make_shared<engine::Material>();
    const auto red = MaterialReskinnerCache::getColoured(source, engine::Color(1, 0, 0, 1));
    // red is itself a cached copy. The cache goes back to its source and colours that, so copies
    // are not made from copies.
    const auto blue = MaterialReskinnerCache::getColoured(red, engine::Color(0, 0, 1, 1));
    EXPECT_EQ(MaterialReskinnerCache::cache.back().original, source);
    EXPECT_EQ(blue->color(), engine::Color(0, 0, 1, 1));
    // Source and blue lead to the same entry as red and blue did, so the very same copy comes
    // back.
    EXPECT_EQ(MaterialReskinnerCache::getColoured(source, engine::Color(0, 0, 1, 1)), blue);
    EXPECT_EQ(source->color(), engine::Material().color());
    engine::Engine::reset();
}

} // namespace
