// Placing held objects: the ground, wall and plank previews and their verdicts, committing a
// placement, and marking and joining pegs with ropes.
#include "common/Notifications.h"
#include "common/Stats.h"
#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "player/PlacingHooks.h"
#include "player/PlayerTestScene.h"

#include <string>
#include <vector>

namespace {

constexpr int CRATE_A = 20; // two database items of one placed type
constexpr int CRATE_B = 21;
constexpr int TORCH = 22;
constexpr int ROPE_ITEM = 23;
// Outside the default layer that the rope linecast and the plank's sphere casts ask for, so the
// peg boxes themselves neither block a rope nor catch a plank.
constexpr int PEG_LAYER = 8;

// A player scene with four more placeable items, a main camera to aim and filled hooks. The hook
// lambdas capture nothing, so what they read and record lives in static members, which outlast a
// test and are reset in SetUp().
class PlacingTest : public playertest::PlayerScene {
protected:
    void SetUp() override
    {
        PlayerScene::SetUp();
        auto database = std::make_shared<ItemDataBaseList>(ItemsDBAccessor::getList());
        database->itemList.push_back(row(CRATE_A, "Crate", ItemType::CampFire, 10));
        database->itemList.push_back(row(CRATE_B, "Other Crate", ItemType::CampFire, 10));
        database->itemList.push_back(row(TORCH, "Wall Torch", ItemType::Torch, 10));
        database->itemList.push_back(row(ROPE_ITEM, "Rope", ItemType::Rope, 10));
        // The indexes rest on the base scene's list holding five rows, so that the four pushed
        // above land at 5 to 8. A row added there would shift them.
        database->itemList[5]->carryMode = ItemCarryMode::SmartObjectPlace;
        database->itemList[6]->carryMode = ItemCarryMode::SmartObjectPlace;
        database->itemList[7]->carryMode = ItemCarryMode::PlaceOnWall;
        database->itemList[8]->carryMode = ItemCarryMode::PegConnect;
        ItemsDBAccessor::setList(database);
        engine::GameObject::find("Player")->getComponent<AIObject>()->team = AIObjectType::TeamPlayer;
        eye = engine::GameObject::create("Eye");
        eye->setTag(engine::Camera::MAIN_CAMERA_TAG);
        eye->addComponent<engine::Camera>();
        lookDown();
        Notifications::setSink(
            [](const std::string& s, const engine::Color&, engine::FontStyle, bool) { notified.push_back(s); });
        notified.clear();
        fillHooks();
    }
    // The hooks and the sink are global and would otherwise reach into the next test.
    void TearDown() override
    {
        PlacingHooks::isPeg = nullptr;
        PlacingHooks::pegHasRopeTo = nullptr;
        PlacingHooks::setupRopeBetween = nullptr;
        PlacingHooks::findRopeInParent = nullptr;
        PlacingHooks::isLooseItem = nullptr;
        PlacingHooks::isWallTorch = nullptr;
        PlacingHooks::callOnPlayerBuild = nullptr;
        PlacingHooks::pegCanConnectRopeNow = nullptr;
        Notifications::setSink(nullptr);
        PlayerScene::TearDown();
    }

    static void fillHooks()
    {
        PlacingHooks::isPeg = [](const engine::GameObject& go) { return go.name() == "Peg"; };
        PlacingHooks::pegCanConnectRopeNow = [](engine::GameObject&) { return true; };
        // Looks for the pair in both orders, since a rope has no direction. The setupRopeBetween
        // hook below fills tied.
        PlacingHooks::pegHasRopeTo = [](engine::GameObject& a, engine::GameObject& b) {
            for (const auto& [x, y] : tied) {
                if ((x == &a && y == &b) || (x == &b && y == &a)) {
                    return true;
                }
            }
            return false;
        };
        PlacingHooks::setupRopeBetween = [](engine::GameObject&, engine::GameObject& a, engine::GameObject& b) {
            tied.emplace_back(&a, &b);
        };
        // Climbs from the collider through its ancestors, because a rope's box sits on a child of
        // the object named Rope.
        PlacingHooks::findRopeInParent = [](const engine::Collider& c) -> engine::GameObject* {
            for (engine::Transform* t = &c.gameObject().transform(); t != nullptr; t = t->parent()) {
                if (t->gameObject().name() == "Rope") {
                    return &t->gameObject();
                }
            }
            return nullptr;
        };
        PlacingHooks::isLooseItem = [](const engine::GameObject& go) { return go.name() == "Loose"; };
        PlacingHooks::isWallTorch = [](const engine::GameObject&) { return bWallTorch; };
        PlacingHooks::callOnPlayerBuild = [](engine::GameObject&) { ++builds; };
        tied.clear();
        bWallTorch = false;
        builds = 0;
    }

    void lookDown(const engine::Vector3& from = {0.0f, 2.0f, 0.0f})
    {
        eye->transform().setPosition(from);
        eye->transform().setRotation(engine::Quaternion::euler(90.0f, 0.0f, 0.0f));
    }
    void lookAhead()
    {
        eye->transform().setPosition({0.0f, 0.0f, 0.0f});
        eye->transform().setRotation(engine::Quaternion::identity());
    }
    // The item must be in slot 0 before the slot is activated, so that there is something to
    // equip.
    void hold(int id, int count = 1)
    {
        put(*bar, 0, id, count);
        hotbar->activateHotbarSlot(0);
    }
    static engine::GameObject* box(const engine::Vector3& centre, const engine::Vector3& size, int layer = 0,
                                   const char* name = "Box")
    {
        engine::GameObject* go = engine::GameObject::create(name);
        go->setLayer(layer);
        go->transform().setPosition(centre);
        go->addComponent<engine::BoxCollider>()->setSize(size);
        // Carries the new pose over to physics at once, as the tests query it without a step in
        // between.
        engine::Physics::syncTransforms();
        return go;
    }
    /// Ground whose top is at height y, with the strip z > 0.25 (where one of the eight evenness
    /// rays lands) at y + step.
    static void stepGround(float y, float step)
    {
        // The boxes meet at z = 0.25: the first spans z from -1 to 0.25, the second from 0.25 to
        // 1.
        box({0.0f, y - 0.5f, -0.375f}, {2.0f, 1.0f, 1.25f});
        box({0.0f, y + step - 0.5f, 0.625f}, {2.0f, 1.0f, 0.75f});
    }
    engine::GameObject* visual() const { return arms->inHands.get(); }

    engine::GameObject* eye = nullptr;
    static inline std::vector<std::string> notified;
    static inline std::vector<std::pair<engine::GameObject*, engine::GameObject*>> tied;
    static inline bool bWallTorch = false;
    static inline int builds = 0;
};

TEST_F(PlacingTest, SmartObjectsNeedLevelGroundOrAPlaneTheGroundFollows)
{
    struct Case {
        float y;
        float step;
        PlacingItemState want;
    };
    // A step of -0.03 stays within the level tolerance. At -0.05 the level test fails, but the
    // signed distance from the plane is negative and passes; at +0.05 both tests fail. The last
    // case is level and is refused for its height alone.
    const Case cases[] = {
        {0.0f, -0.03f, PlacingItemState::AcceptablePlace},
        {0.0f, -0.05f, PlacingItemState::AcceptablePlace_CustomUpVector}, // below the plane passes
        {0.0f, 0.05f, PlacingItemState::BadPlace},
        {-0.01f, 0.0f, PlacingItemState::BadPlace}, // just under the water level
    };
    for (const Case& c : cases) {
        SetUp(); // a fresh scene per case
        stepGround(c.y, c.step);
        hold(CRATE_A);
        hotbar->runPlacingPreview();
        EXPECT_EQ(Hotbar::placingState, c.want) << c.y << " " << c.step;
    }
}

// Pins the strict comparison with the water level. The visual's y is the hit's height less the
// lower edge of its bounds, so 0 also means that it is not lifted here.
TEST_F(PlacingTest, AGroundHitExactlyAtTheWaterLevelIsAccepted)
{
    stepGround(0.0f, 0.0f);
    hold(CRATE_A);
    hotbar->runPlacingPreview();
    EXPECT_EQ(Hotbar::placingState, PlacingItemState::AcceptablePlace);
    EXPECT_NEAR(visual()->transform().position().y, 0.0f, 1e-4f);
}

// The warning comes at the start and again once the five seconds have run out, so 6 s give two
// messages, while the verdict stays bad on all 120 frames.
TEST_F(PlacingTest, AnEnemyNearbyRefusesEveryPlaceAndWarnsEveryFiveSeconds)
{
    stepGround(0.0f, 0.0f);
    engine::GameObject::create("Wolf")->addComponent<AIObject>()->transform().setPosition({2.0f, 0.0f, 0.0f});
    hold(CRATE_A);
    for (int i = 0; i < 120; ++i) { // 6 s of frames
        engine::Engine::step(0.05f);
        EXPECT_EQ(Hotbar::placingState, PlacingItemState::BadPlace);
    }
    EXPECT_EQ(std::count(notified.begin(), notified.end(),
                         "You can't place anything when there is animal/monster/enemy nearby."),
              2);
}

// The two crates share one placed type, and three of the other crate lie in the inventory. CRATE_A
// staying at 3 shows that the held id, not the type, picks what is used up.
TEST_F(PlacingTest, PlacingUsesTheHeldIdAndLeavesTheObjectInTheWorld)
{
    stepGround(0.0f, 0.0f);
    put(*main, 0, CRATE_A, 3);
    hold(CRATE_B, 1);
    hotbar->runPlacingPreview();
    // Kept before the attack, because the hands let go of the object once it is placed.
    engine::GameObject* placed = visual();
    holder->onAttackKey(0.0f, false);
    EXPECT_EQ(holder->getItemCount(CRATE_A), 3);
    EXPECT_EQ(holder->getItemCount(CRATE_B), 0);
    EXPECT_EQ(builds, 1);
    ASSERT_NE(placed, nullptr);
    EXPECT_FALSE(placed->isDestroyPending());
    EXPECT_EQ(placed->transform().parent(), nullptr);
    EXPECT_EQ(visual(), nullptr); // the last one placed empties the hands
    EXPECT_EQ(hotbar->activeItem, nullptr);
}

// Refuses the same box twice, each time for a single reason: first as a loose item by its name,
// then under a new name for its RigidBody. With neither left the peg is accepted.
TEST_F(PlacingTest, PegsGoOnStaticSurfacesOnlyAndTheRestOfTheStackIsReEquipped)
{
    engine::GameObject* ground = box({0.0f, -0.5f, 0.0f}, {2.0f, 1.0f, 2.0f}, 0, "Loose");
    hold(playertest::PEG, 2);
    hotbar->runPlacingPreview();
    EXPECT_EQ(Hotbar::placingState, PlacingItemState::BadPlace);
    ground->setName("Ground");
    ground->addComponent<engine::RigidBody>();
    hotbar->runPlacingPreview();
    EXPECT_EQ(Hotbar::placingState, PlacingItemState::BadPlace);

    // Removed at once rather than later in the frame, as the next preview runs straight after.
    engine::Object::destroyImmediate(ground->getComponent<engine::RigidBody>());
    hotbar->runPlacingPreview();
    ASSERT_EQ(Hotbar::placingState, PlacingItemState::AcceptablePlace);
    const int before = Stats::getPegsPlaced();
    engine::GameObject* first = visual();
    holder->onAttackKey(0.0f, false);
    EXPECT_EQ(Stats::getPegsPlaced(), before + 1);
    EXPECT_EQ(holder->getItemCount(playertest::PEG), 1);
    EXPECT_NE(visual(), nullptr);
    EXPECT_NE(visual(), first);
}

// The wall is 1 thick around z = 2, so its face is at 1.5: an item at 1.499 hangs 0.001 off it, a
// torch at 1.28 hangs 0.22 off. On the tilted walls the vertical part of the normal is the sine of
// the tilt, about 0.39 at 23 degrees and 0.64 at 40. Their z of -1 skips the position check, as
// the ray no longer meets the face at 1.5.
TEST_F(PlacingTest, WallItemsHangOffSteepWallsByTheirOffset)
{
    struct Case {
        float tiltDegrees;
        bool bTorch;
        bool bObstacle; // something in front of the wall where the item would hang
        PlacingItemState want;
        float z; // of the visual, the wall face at 1.5
    };
    const Case cases[] = {
        {0.0f, false, false, PlacingItemState::AcceptablePlace, 1.499f},
        {0.0f, true, false, PlacingItemState::AcceptablePlace, 1.28f},
        {0.0f, false, true, PlacingItemState::BadPlace, 1.499f},
        {23.0f, false, false, PlacingItemState::AcceptablePlace, -1.0f},
        {40.0f, false, false, PlacingItemState::BadPlace, -1.0f}, // the normal's vertical part is above 0.5
    };
    for (const Case& c : cases) {
        SetUp(); // a fresh scene per case
        lookAhead();
        bWallTorch = c.bTorch;
        engine::GameObject* wall = box({0.0f, 0.0f, 2.0f}, {4.0f, 4.0f, 1.0f});
        wall->transform().setRotation(engine::Quaternion::euler(c.tiltDegrees, 0.0f, 0.0f));
        // box() synced the wall before it was turned, so the rotation needs a sync of its own.
        engine::Physics::syncTransforms();
        hold(TORCH);
        if (c.tiltDegrees == 0.0f) { // a tilted face would cut a tall item's clearance lines
            // Set after hold(), so that nothing done while equipping can replace these bounds.
            // They give the clearance scan an outline from -0.25 to 0.25 in x and y, which the
            // obstacle around 0.1 falls into.
            Hotbar::visualBoundsLocal = engine::Bounds({0.0f, 0.0f, 0.0f}, {0.5f, 0.5f, 0.1f});
        }
        if (c.bObstacle) {
            box({0.1f, 0.1f, 1.45f}, {0.1f, 0.1f, 0.02f});
        }
        hotbar->runPlacingPreview();
        EXPECT_EQ(Hotbar::placingState, c.want) << c.tiltDegrees;
        if (c.z > 0.0f) {
            EXPECT_NEAR(visual()->transform().position().z, c.z, 1e-4f) << c.bTorch;
        }
    }
}

class PegTest : public PlacingTest {
protected:
    engine::GameObject* peg(float x) { return box({x, 0.0f, 3.0f}, {0.1f, 0.1f, 0.1f}, PEG_LAYER, "Peg"); }
    // Looks at p and presses the action, with a hand-made hit instead of a camera ray. The order
    // matters: pegConnectHit() chooses the peg that handlePegConnectAction() then works on.
    void press(engine::GameObject* p)
    {
        engine::RaycastHit h;
        h.collider = p != nullptr ? p->getComponent<engine::BoxCollider>() : nullptr;
        hotbar->pegConnectHit(h);
        hotbar->handlePegConnectAction();
    }
    // Counts by object name, since the preview line on the hotbar is a LineRenderer too but no
    // rope.
    static int ropes()
    {
        int n = 0;
        for (const engine::LineRenderer* line : engine::GameObject::findObjectsOfType<engine::LineRenderer>()) {
            n += line->gameObject().name() == "Rope" ? 1 : 0;
        }
        return n;
    }
};

TEST_F(PegTest, MarkingUnmarkingAndConnectingTwoPegs)
{
    hold(ROPE_ITEM);
    engine::GameObject* a = peg(-1.0f);
    engine::GameObject* b = peg(1.0f);
    const int before = Stats::getPegsConnectedByRope();

    press(a);
    EXPECT_EQ(hotbar->firstPeg.get(), a);
    press(a); // the same peg again undoes the mark
    EXPECT_EQ(hotbar->firstPeg.get(), nullptr);

    press(a);
    press(b);
    EXPECT_EQ(Stats::getPegsConnectedByRope(), before + 1);
    EXPECT_EQ(hotbar->firstPeg.get(), nullptr);
    EXPECT_EQ(hotbar->lastPegConnectHit.get(), nullptr);
    ASSERT_EQ(tied.size(), 1u);
    EXPECT_EQ(ropes(), 1);
    EXPECT_EQ(notified.back(), "Two pegs connected!");

    // The same pair in reverse order, which the hook recognises as tied. No second rope is made.
    press(b);
    press(a); // refused, but still counted
    EXPECT_EQ(Stats::getPegsConnectedByRope(), before + 2);
    EXPECT_EQ(ropes(), 1);
    EXPECT_EQ(notified.back(), "Those pegs are already connected by rope.");
}

// The true results are refusals and the false one is a rope made. A null peg is refused without a
// message, so notified is still empty after it.
TEST_F(PegTest, RopesAreRefusedWithReasonsAndMadeWithAColliderAlongThem)
{
    engine::GameObject* a = peg(-1.0f);
    engine::GameObject* b = peg(1.0f);
    EXPECT_TRUE(Hotbar::connectPegsInternal(a, nullptr, true));
    EXPECT_TRUE(notified.empty());
    EXPECT_TRUE(Hotbar::connectPegsInternal(a, a, true));
    EXPECT_EQ(notified.back(), "Cannot connect to self.");
    engine::GameObject* wall = box({0.0f, 0.0f, 3.0f}, {0.2f, 1.0f, 1.0f});
    EXPECT_TRUE(Hotbar::connectPegsInternal(a, b, true));
    EXPECT_EQ(notified.back(), "Cannot connect pegs because the rope path is not clear.");
    engine::Object::destroyImmediate(wall);
    engine::Physics::syncTransforms();

    notified.clear();
    EXPECT_FALSE(Hotbar::connectPegsInternal(a, b, false)); // a loaded rope, without messages
    EXPECT_TRUE(notified.empty());
    engine::GameObject* rope = engine::GameObject::find("Rope");
    ASSERT_NE(rope, nullptr);
    EXPECT_EQ(rope->layer(), Hotbar::ROPE_LAYER);
    EXPECT_FLOAT_EQ(rope->getComponent<engine::LineRenderer>()->endWidth, Hotbar::ROPE_WIDTH);
    // The single child carries the box: its x is the distance between the pegs, 1 - (-1) = 2, and
    // its y the rope's width.
    ASSERT_EQ(rope->transform().childCount(), 1);
    const auto* line = rope->transform().getChild(0)->gameObject().getComponent<engine::BoxCollider>();
    ASSERT_NE(line, nullptr);
    EXPECT_NEAR(line->size().x, 2.0f, 1e-4f);
    EXPECT_NEAR(line->size().y, Hotbar::ROPE_WIDTH, 1e-6f);
}

TEST_F(PegTest, PlanksLieAcrossTwoDifferentRopesTryingTheSideOffsetsInOrder)
{
    // Ropes along z at height 1 under a camera looking down; the two side casts sit 0.35 either
    // side of the offset s.
    const auto ropeAt = [](float x) {
        engine::GameObject* a = box({x, 1.0f, -1.0f}, {0.05f, 0.05f, 0.05f}, PEG_LAYER, "Peg");
        engine::GameObject* b = box({x, 1.0f, 1.0f}, {0.05f, 0.05f, 0.05f}, PEG_LAYER, "Peg");
        EXPECT_FALSE(Hotbar::connectPegsInternal(a, b, false));
        // The ropes' boxes are made after the last sync in box(), so the sphere casts need
        // another.
        engine::Physics::syncTransforms();
    };
    hold(playertest::PLANK);
    ropeAt(-0.6f); // found by s = -0.25 only
    ropeAt(0.1f);
    // With s = 0 the casts go down at x = -0.35 and 0.35 and meet neither rope. With s = -0.25
    // they go down at -0.6 and 0.1 and meet one each, so the plank's centre is at (-0.6 + 0.1) / 2
    // = -0.25.
    hotbar->runPlacingPreview();
    EXPECT_EQ(Hotbar::placingState, PlacingItemState::AcceptablePlace);
    ASSERT_TRUE(visual()->activeSelf());
    EXPECT_NEAR(visual()->transform().position().x, -0.25f, 0.02f);
    EXPECT_NE(Hotbar::leftRope.get(), Hotbar::rightRope.get());
}

// The rope runs along x from -1 to 1, and the outermost cast lies at 0.25 + 0.35 = 0.6. Both casts
// thus meet this one rope in all three attempts, and a second rope is lacking each time.
TEST_F(PegTest, APlankOnOneRopeIsRefusedAndHidden)
{
    engine::GameObject* a = box({-1.0f, 1.0f, 0.0f}, {0.05f, 0.05f, 0.05f}, PEG_LAYER, "Peg");
    engine::GameObject* b = box({1.0f, 1.0f, 0.0f}, {0.05f, 0.05f, 0.05f}, PEG_LAYER, "Peg");
    ASSERT_FALSE(Hotbar::connectPegsInternal(a, b, false));
    engine::Physics::syncTransforms();
    hold(playertest::PLANK);
    hotbar->runPlacingPreview();
    EXPECT_EQ(Hotbar::placingState, PlacingItemState::BadPlace);
    // The failed attempts leave the plank inactive, yet it is still the object in the hands, so
    // visual() can be asked.
    EXPECT_FALSE(visual()->activeSelf());
}

} // namespace
