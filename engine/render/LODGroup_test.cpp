/*
 * Checks LODGroup at two levels: the static size, choice and fade formulas on plain numbers, then
 * a whole group driven through a camera. The fixture builds a camera and a tree with three cube
 * children, one renderer per level at thresholds 0.5, 0.2 and 0.05. Tests move things, call apply
 * or step the engine, then read the level, visibility and fades back. The bias is static state
 * shared between tests, so the fixture sets it to 1 before each one.
 */
#include "engine/render/LODGroup.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitive.h"
#include "engine/render/QualitySettings.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>

namespace engine {
namespace {

// Builds levels that have no fade band and no renderers, so a test adds only the parts it is
// about.
std::vector<LOD> thresholds(std::initializer_list<float> heights)
{
    std::vector<LOD> levels;
    for (float h : heights) {
        levels.push_back(LOD{h, 0.0f, {}});
    }
    return levels;
}

TEST(LODGroupMath, RelativeHeightAndLevelChoice)
{
    // 2 m tall at 10 m with a 90° field of view: 2 / (2 × 10 × tan 45°) = 0.1 of the screen.
    EXPECT_NEAR(LODGroup::relativeHeight(2.0f, 10.0f, 90.0f), 0.1f, 1e-6f);
    // Distance 0 would divide by zero; the result must instead be large enough to count as filling
    // the screen.
    EXPECT_GT(LODGroup::relativeHeight(2.0f, 0.0f, 60.0f), 1.0f);

    const std::vector<LOD> levels = thresholds({0.5f, 0.2f, 0.05f});
    struct Case {
        float height;
        float bias;
        int first;
        int level;
    };
    // A height equal to a threshold still reaches it (0.5 gives level 0, 0.05 gives level 2). A
    // bias of 2 turns 0.3 into 0.6 and so picks level 0. Starting at level 1 hides level 0 from
    // the choice, and starting past the last level culls.
    const Case cases[] = {{0.9f, 1, 0, 0},   {0.5f, 1, 0, 0}, {0.3f, 1, 0, 1}, {0.05f, 1, 0, 2},
                          {0.04f, 1, 0, -1}, {0.3f, 2, 0, 0}, {0.9f, 1, 1, 1}, {0.9f, 1, 5, -1}};
    for (const Case& c : cases) {
        EXPECT_EQ(LODGroup::selectLevel(levels, c.height, c.bias, c.first), c.level) << c.height << " " << c.bias;
    }
}

TEST(LODGroupMath, CrossFadeAcrossBandsAndBoundaries)
{
    // Level 0 spans 0.5..1 and fades over its lowest 0.1; level 1 spans 0.2..0.5 and fades over
    // 0.2..0.35; level 2 has no band and switches straight to culled.
    std::vector<LOD> levels = thresholds({0.5f, 0.2f, 0.05f});
    levels[0].fadeTransitionWidth = 0.2f;
    levels[1].fadeTransitionWidth = 0.5f;
    struct Case {
        float height;
        int first;
        std::array<float, 3> fades;
    };
    // At 0.275 level 1 is chosen with a band of 0.5 × (0.5 - 0.2) = 0.15, so its factor is (0.275
    // - 0.2) / 0.15 = 0.5 and level 2 gets the other half. At exactly 0.5 level 0 is still the
    // chosen one but has faded to 0. With first level 1, a height of 0.55 lies above level 1's
    // band, so nothing fades.
    const Case cases[] = {
        {0.9f, 0, {1, 0, 0}},   {0.6f, 0, {1, 0, 0}},         {0.55f, 0, {0.5f, 0.5f, 0}}, {0.5f, 0, {0, 1, 0}},
        {0.499f, 0, {0, 1, 0}}, {0.275f, 0, {0, 0.5f, 0.5f}}, {0.2f, 0, {0, 0, 1}},        {0.05f, 0, {0, 0, 1}},
        {0.04f, 0, {0, 0, 0}},  {0.9f, 1, {0, 1, 0}},         {0.55f, 1, {0, 1, 0}},
    };
    for (const Case& c : cases) {
        for (int level = 0; level < 3; ++level) {
            EXPECT_NEAR(LODGroup::crossFade(levels, level, c.height, c.first), c.fades[static_cast<std::size_t>(level)],
                        1e-5f)
                << "height " << c.height << " first " << c.first << " level " << level;
        }
    }
    // Indices on either side of the list give 0 instead of reading outside it.
    EXPECT_EQ(LODGroup::crossFade(levels, 3, 0.3f), 0.0f);
    EXPECT_EQ(LODGroup::crossFade(levels, -1, 0.3f), 0.0f);
}

class LODGroupTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Engine::reset();
        QualitySettings::lodBias = 1.0f;
        GameObject* eye = GameObject::create("eye");
        eye->setTag(Camera::MAIN_CAMERA_TAG);
        camera = eye->addComponent<Camera>();
        // The tangent of 45° is 1, so height on screen is simply size / (2 × distance), which
        // keeps the numbers below easy to follow.
        camera->fieldOfView = 90.0f;
        tree = GameObject::create("tree");
        for (int i = 0; i < 3; ++i) {
            GameObject* level = Primitive::create(PrimitiveType::Cube);
            level->transform().setParent(&tree->transform(), false);
            renderers.push_back(level->getComponent<MeshRenderer>());
        }
        group = tree->addComponent<LODGroup>();
        std::vector<LOD> levels = thresholds({0.5f, 0.2f, 0.05f});
        for (std::size_t i = 0; i < 3; ++i) {
            levels[i].renderers.push_back(renderers[i]);
        }
        group->setLODs(levels);
        // Set by hand, not measured from the cubes: with 2 m the height becomes 1 / distance.
        group->size = 2.0f;
    }
    void TearDown() override { Engine::reset(); }

    Camera* camera = nullptr;
    GameObject* tree = nullptr;
    LODGroup* group = nullptr;
    std::vector<MeshRenderer*> renderers;
};

TEST_F(LODGroupTest, CameraDistancePicksTheLevelAndCullsOthers)
{
    struct Case {
        float distance;
        int level;
    };
    // Heights: 2 / (2d): d 1 -> 1.0, d 4 -> 0.25, d 10 -> 0.1, d 40 -> 0.025.
    const Case cases[] = {{1.0f, 0}, {4.0f, 1}, {10.0f, 2}, {40.0f, LODGroup::CULLED}};
    for (const Case& c : cases) {
        tree->transform().setPosition(Vector3(0, 0, c.distance));
        EXPECT_EQ(group->apply(*camera), c.level) << c.distance;
        // When culled, c.level is -1 and matches no index, so all three renderers must be hidden.
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(renderers[static_cast<std::size_t>(i)]->isVisible(), i == c.level) << c.distance << " " << i;
        }
    }
    tree->transform().setLocalScale(Vector3(4, 4, 4)); // 8 m at 40 m: 0.1
    EXPECT_EQ(group->apply(*camera), 2);
    // The biased height is 0.1 × 4 = 0.4, which lies between 0.2 and 0.5.
    QualitySettings::lodBias = 4.0f;
    EXPECT_EQ(group->apply(*camera), 1);
    group->forceLOD(0);
    EXPECT_EQ(group->apply(*camera), 0);
}

// World size, centre and view tangent are kept between calls, so each step changes one input and
// expects the next apply to notice. The changes add up; every step starts from the state the
// previous one left.
TEST_F(LODGroupTest, EachMeasureFollowsWhatItDependsOn)
{
    tree->transform().setPosition(Vector3(0, 0, 10)); // 2 m at 10 m: 0.1
    ASSERT_EQ(group->apply(*camera), 2);
    GameObject* holder = GameObject::create("holder");
    // From here the tree's world pose also depends on its parent, so changes to the holder alone
    // must refresh the kept measure.
    tree->transform().setParent(&holder->transform(), true);
    holder->transform().setLocalScale(Vector3(3, 3, 3)); // 6 m at 30 m: still 0.1
    EXPECT_EQ(group->apply(*camera), 2);
    // The tree's local z of 10 is scaled by 3, so its world z is -26 + 30 = 4.
    holder->transform().setPosition(Vector3(0, 0, -26)); // 6 m at 4 m: 0.75
    EXPECT_EQ(group->apply(*camera), 0);
    group->size = 0.4f; // 1.2 m at 4 m: 0.15
    EXPECT_EQ(group->apply(*camera), 2);
    // The offset is in local space and is scaled too: 1 becomes 3 m, bringing the centre from 4 m
    // to 1 m.
    group->localReferencePoint = Vector3(0, 0, -1); // 1.2 m at 1 m: 0.6
    EXPECT_EQ(group->apply(*camera), 0);
    camera->fieldOfView = 170.0f; // tan 85 deg is 11.4: 0.05
    EXPECT_EQ(group->apply(*camera), 2);
    camera->transform().setPosition(Vector3(0, 0, 1)); // at the reference point
    EXPECT_EQ(group->apply(*camera), 0);
}

TEST_F(LODGroupTest, RenderersCarryTheFadeOfTheirLevel)
{
    std::vector<LOD> levels = group->getLODs();
    levels[0].fadeTransitionWidth = 0.2f; // band 0.5..0.6 of screen height
    group->setLODs(levels);
    const auto fades = [&] {
        // A hidden renderer reports its factor negated, so one left hidden with a non-zero fade
        // fails the comparison, while -0 still equals 0.
        std::vector<float> out;
        for (MeshRenderer* renderer : renderers) {
            out.push_back(renderer->isVisible() ? renderer->lodFade() : -renderer->lodFade());
        }
        return out;
    };
    // Height is 1 / distance here; 0.55 sits in the middle of level 0's band.
    tree->transform().setPosition(Vector3(0, 0, 1.0f / 0.55f));
    EXPECT_EQ(group->apply(*camera), 0);
    EXPECT_EQ(fades(), (std::vector<float>{1, 0, 0})); // no fade mode: plain switch

    group->fadeMode = LODFadeMode::CrossFade;
    EXPECT_EQ(group->apply(*camera), 0);
    const std::vector<float> mid = fades();
    EXPECT_NEAR(mid[0], 0.5f, 1e-4f);
    EXPECT_NEAR(mid[1], 0.5f, 1e-4f); // fading in, so drawn as well
    EXPECT_EQ(mid[2], 0.0f);

    tree->transform().setPosition(Vector3(0, 0, 1.0f / 0.3f));
    EXPECT_EQ(group->apply(*camera), 1);
    EXPECT_EQ(fades(), (std::vector<float>{0, 1, 0})); // level 1 has no band
    // A forced level draws alone at full strength even though cross-fading is still on.
    group->forceLOD(2);
    EXPECT_EQ(group->apply(*camera), 2);
    EXPECT_EQ(fades(), (std::vector<float>{0, 0, 1}));
}

TEST_F(LODGroupTest, FrameAppliesForTheMainCameraAndBoundsComeFromRenderers)
{
    tree->transform().setPosition(Vector3(0, 0, 10));
    Engine::step(0.02f);
    EXPECT_EQ(group->currentLevel(), 2);
    // Renderer 0 is hidden at this distance, yet it must still count: the bounds cover every
    // level, not just the drawn one.
    renderers[0]->transform().setLocalPosition(Vector3(0, 3, 0));
    group->recalculateBounds();
    EXPECT_NEAR(group->size, 4.0f, 1e-5f); // cubes from y -0.5 to 3.5
    EXPECT_NEAR(group->localReferencePoint.y, 1.5f, 1e-5f);
}

TEST_F(LODGroupTest, FramesChooseAgainWheneverWhatTheChoiceReadsChanges)
{
    tree->transform().setPosition(Vector3(0, 0, 10)); // 0.1: level 2
    Engine::step(0.02f);
    // The second frame has the same inputs as the first, and the visibility already set must
    // survive it.
    Engine::step(0.02f);
    EXPECT_TRUE(renderers[2]->isVisible());
    struct Step {
        const char* what;
        std::function<void()> change;
        int level;
    };
    // Steps run in order and their effects stay. After the bias step the height is 1.0 × 0.1 =
    // 0.1; the 1° view then raises it to about 11.5, which reaches level 0 but none of the huge
    // thresholds set last.
    const Step steps[] = {
        {"the camera moves", [this] { camera->transform().setPosition(Vector3(0, 0, 6)); }, 1}, // 0.25
        {"the group moves", [this] { tree->transform().setPosition(Vector3(0, 0, 7)); }, 0},    // 1.0
        {"the bias", [] { QualitySettings::lodBias = 0.1f; }, 2},
        {"a forced level", [this] { group->forceLOD(1); }, 1},
        {"back to automatic", [this] { group->forceLOD(-1); }, 2},
        {"the field of view", [this] { camera->fieldOfView = 1.0f; }, 0},
        {"new levels",
         [this] {
             group->setLODs(thresholds({1e9f, 1e8f, 1e7f}));
         },
         LODGroup::CULLED},
    };
    for (const Step& st : steps) {
        st.change();
        Engine::step(0.02f);
        EXPECT_EQ(group->currentLevel(), st.level) << st.what;
    }
    QualitySettings::lodBias = 1.0f;
}

TEST_F(LODGroupTest, AStillGroupSharingARendererLeavesItToTheLastWriterAsEveryFrameWould)
{
    tree->transform().setPosition(Vector3(0, 0, 10)); // level 2: renderers[0] hidden
    GameObject* other = GameObject::create("other");
    auto* second = other->addComponent<LODGroup>();
    // Any height reaches a threshold of 0, so this group is never culled.
    std::vector<LOD> one = thresholds({0.0f});
    one[0].renderers.push_back(renderers[0]); // always drawn by the second group
    second->setLODs(one);
    for (int frame = 0; frame < 3; ++frame) {
        Engine::step(0.02f);
        EXPECT_TRUE(renderers[0]->isVisible()) << "frame " << frame << ": the later group writes last";
    }
    // The height becomes 2 / 22, about 0.09, still level 2, so the first group hides renderers[0]
    // again. The second must write again although none of its own inputs changed, or the renderer
    // would stay hidden.
    tree->transform().setPosition(Vector3(0, 0, 11)); // the first group chooses again, the second stands still
    Engine::step(0.02f);
    EXPECT_TRUE(renderers[0]->isVisible());
}

} // namespace
} // namespace engine
