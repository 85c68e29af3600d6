// The first-person arms: the animation state rules, the attack dispatch and its delayed parts
// (eating, drinking, planting, throwing, fishing), the animator hooks on the real arms controller,
// equipping, emptying and carrying.
#include "common/Notifications.h"
#include "engine/anim/Animator.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Camera.h"
#include "engine/render/Terrain.h"
#include "items/HarvestRatios.h"
#include "items/StorageInventory.h"
#include "player/ArmsWorldHooks.h"
#include "player/Bow.h"
#include "player/FishingFloat.h"
#include "player/LookAtItemHint2D.h"
#include "player/PlayerTestScene.h"
#include "player/Shuriken.h"

#include <cmath>
#include <string>
#include <vector>

namespace {

using playertest::AXE;

// SetUp gives each of these ids a row in the item database. They must differ from each other and
// from AXE, because the tests equip and count items by id alone.
constexpr int HAMMER = 20;
constexpr int APPLE = 21;
constexpr int WATER = 22;
constexpr int MUG = 23;
constexpr int SALT = 24;
constexpr int MEAT = 25;
constexpr int SEED = 26;
constexpr int SHURIKEN = 27;
constexpr int ROD = 28;
constexpr int BOW = 29;
constexpr int SHOVEL = 30;
constexpr int SPEAR = 31;
constexpr int LAMP = 32;
constexpr int CROSSBOW = 33;
// Seconds per simulated step. The waits in the tests are chosen with a margin of several frames
// around the delay they probe, so a larger step could blur a "not yet" check into a "done" one.
constexpr float FRAME = 0.02f;

// One call of the raiseEvent hook. The name is copied, while other is a plain pointer that owns
// nothing and is good only as long as that object lives. The hook's first object is not kept.
struct Event {
    std::string name;
    engine::GameObject* other = nullptr;
};

// Fixture with real arms in a small scene. The world side is reached through hooks, so a test can
// swap one for a lambda and observe what the arms asked for.
class ArmsTest : public playertest::PlayerScene {
protected:
    void SetUp() override
    {
        // The base goes first because arms, hotbar, bar and holder, used below and in the tests,
        // come from it.
        PlayerScene::SetUp();
        // Taken again here, although the member was already filled at construction, so that the
        // snapshot is of the hooks as they stand after the base SetUp and before the recorder
        // below replaces raiseEvent.
        saved = Saved{};
        const std::pair<int, ItemType> kinds[] = {
            {HAMMER, ItemType::Hammer},   {APPLE, ItemType::Apple},        {WATER, ItemType::Mug_DrinkableWater},
            {MUG, ItemType::EmptyMug},    {SALT, ItemType::Mug_SaltWater}, {MEAT, ItemType::Meat},
            {SEED, ItemType::TreeSeed},   {SHURIKEN, ItemType::Shuriken},  {ROD, ItemType::FishingRod},
            {BOW, ItemType::Bow},         {SHOVEL, ItemType::Shovel},      {SPEAR, ItemType::Spear},
            {LAMP, ItemType::Flashlight}, {CROSSBOW, ItemType::Crossbow}};
        // Builds a new list from the current one, appends to it and then installs it, so the rows
        // that were there, AXE among them, remain usable beside the new ones.
        auto database = std::make_shared<ItemDataBaseList>(ItemsDBAccessor::getList());
        for (const auto& [id, kind] : kinds) {
            // The temporary string lives until the end of this statement, so the character pointer
            // is valid for the whole call to row.
            database->itemList.push_back(row(id, std::string(ItemTypeNames::nameOf(kind)).c_str(), kind, 10));
        }
        ItemsDBAccessor::setList(database);

        // The bones that visuals get parented to. Several tests compare an item's parent with one
        // of these two, so both must exist before anything is equipped.
        arms->tag_right = engine::GameObject::create("tag_right", &arms->transform());
        arms->tag_left = engine::GameObject::create("tag_left", &arms->transform());
        engine::GameObject* floatObject = engine::GameObject::create("Float");
        arms->fishingRodFloat = floatObject->addComponent<FishingFloat>();
        // The float starts hidden. Tests read its active flag to tell whether a cast has happened,
        // so it must not begin active.
        floatObject->setActive(false);

        // Gives the arms a main camera to aim with. It stays at the origin looking along +z, which
        // is what the shuriken direction and the planting point are computed from.
        engine::GameObject* eye = engine::GameObject::create("Eye");
        eye->setTag(engine::Camera::MAIN_CAMERA_TAG);
        eye->addComponent<engine::Camera>();

        // Both lists are static and outlive a single test, so entries from the previous one have
        // to be dropped before recording starts.
        events.clear();
        notified.clear();
        // The lambda captures nothing and can still write to events because that is a static
        // member.
        ArmsWorldHooks::raiseEvent = [](const char* name, engine::GameObject*, engine::GameObject* other) {
            events.push_back({name, other});
        };
        Notifications::setSink(
            [](const std::string& s, const engine::Color&, engine::FontStyle, bool) { notified.push_back(s); });
    }
    void TearDown() override
    {
        // The recorders are detached before the base tears the scene down, so whatever the
        // teardown raises or reports no longer lands in the lists.
        saved.restore();
        Notifications::setSink(nullptr);
        // This hint is static too. Left alone, it would go on referring to the ground object of a
        // finished test.
        LookAtItemHint2D::lastHitTerrain = {};
        PlayerScene::TearDown();
    }

    /// The world's fills (linked in) are put back after each test.
    struct Saved {
        // Each initialiser reads its hook at the moment a Saved is built. A hook that a test
        // replaces needs both a field here and a line in restore(), or the replacement leaks into
        // the tests that follow.
        decltype(ArmsWorldHooks::raiseEvent)::Function raiseEvent = ArmsWorldHooks::raiseEvent.function();
        decltype(ArmsWorldHooks::campFireHasFreeSlot)::Function freeSlot =
            ArmsWorldHooks::campFireHasFreeSlot.function();
        decltype(ArmsWorldHooks::campFireIsDistiller)::Function distiller =
            ArmsWorldHooks::campFireIsDistiller.function();
        decltype(ArmsWorldHooks::campFireStartCooking)::Function cook = ArmsWorldHooks::campFireStartCooking.function();
        decltype(ArmsWorldHooks::checkPlantNormal)::Function normal = ArmsWorldHooks::checkPlantNormal.function();
        decltype(ArmsWorldHooks::canPlantOnTerrainPoint)::Function fertile =
            ArmsWorldHooks::canPlantOnTerrainPoint.function();
        decltype(ArmsWorldHooks::instantiatePlantableForSeed)::Function plant =
            ArmsWorldHooks::instantiatePlantableForSeed.function();
        decltype(ArmsWorldHooks::isTree)::Function isTree = ArmsWorldHooks::isTree.function();
        decltype(ArmsWorldHooks::startGrowing)::Function grow = ArmsWorldHooks::startGrowing.function();
        decltype(ArmsWorldHooks::removePickUpItem)::Function pickup = ArmsWorldHooks::removePickUpItem.function();

        void restore() const
        {
            ArmsWorldHooks::raiseEvent = raiseEvent;
            ArmsWorldHooks::campFireHasFreeSlot = freeSlot;
            ArmsWorldHooks::campFireIsDistiller = distiller;
            ArmsWorldHooks::campFireStartCooking = cook;
            ArmsWorldHooks::checkPlantNormal = normal;
            ArmsWorldHooks::canPlantOnTerrainPoint = fertile;
            ArmsWorldHooks::instantiatePlantableForSeed = plant;
            ArmsWorldHooks::isTree = isTree;
            ArmsWorldHooks::startGrowing = grow;
            ArmsWorldHooks::removePickUpItem = pickup;
        }
    };

    /// A fresh stack in the first hotbar slot, in the hands.
    void hold(int id, int count = 1)
    {
        // The hands are emptied before the slot's objects are destroyed, so the hotbar is not left
        // with an active item that has just gone.
        hotbar->clearCurrentItem();
        engine::Transform* slot = bar->slots()[0];
        while (slot->childCount() > 0) {
            // Destruction has to be immediate: the loop ends only when childCount drops, and a
            // destroy put off to the end of the frame would keep it spinning.
            engine::Object::destroyImmediate(&slot->getChild(0)->gameObject());
        }
        put(*bar, 0, id, count);
        // Activating the slot is what puts the new stack's visual in the hands. It also resets a
        // running attack, so tests set bAttackFlag after calling hold, not before.
        hotbar->activateHotbarSlot(0);
    }
    int countOf(int id) const { return holder->getItemCount(id); }
    static void run(float seconds)
    {
        // Steps whole frames until the summed time reaches the target. Rounding in the sum can add
        // one more frame, so run(0.1f) takes five or six steps.
        for (float t = 0.0f; t < seconds; t += FRAME) {
            engine::Engine::step(FRAME);
        }
    }
    // Looks through everything since SetUp, not just the latest call, so a check that an event was
    // not raised must come before the action that raises it.
    static bool raised(const std::string& name)
    {
        for (const Event& e : events) {
            if (e.name == name) {
                return true;
            }
        }
        return false;
    }

    Saved saved;
    static inline std::vector<Event> events;
    static inline std::vector<std::string> notified;
};

TEST_F(ArmsTest, GetStateFollowsTheFirstMatchingRule)
{
    struct Case {
        int held; // 0: empty hands, -1: carrying
        AttackState attack;
        int counter;
        bool bMoving;
        HandsState expected;
    };
    // Rows set up conflicts to show which rule wins. Carrying beats a requested attack and
    // movement; bow and flashlight keep their idle despite an attack flag; the rod's take-out
    // means nothing with an axe, which falls through to IdleArmed. An odd count gives PunchRight
    // or Swing02, an even one PunchLeft or Swing01.
    const Case cases[] = {
        {-1, AttackState::StartRequested, 1, true, HandsState::CarryIdle},
        {BOW, AttackState::CustomAttack, 0, true, HandsState::BowIdle},
        {CROSSBOW, AttackState::None, 0, false, HandsState::CrossbowIdle},
        {LAMP, AttackState::StartRequested, 0, true, HandsState::FlashlightIdle},
        {ROD, AttackState::FishingRodSwing, 0, true, HandsState::FishingRod_Swing},
        {ROD, AttackState::FishingRodTakeOut, 0, false, HandsState::FishingRod_TakeOut},
        {AXE, AttackState::FishingRodTakeOut, 0, false, HandsState::IdleArmed},
        {APPLE, AttackState::EatAnim, 0, true, HandsState::EatRight},
        {SHURIKEN, AttackState::Throw, 0, false, HandsState::ThrowRight},
        {SPEAR, AttackState::StartRequested, 1, false, HandsState::SpearAttack},
        {SHOVEL, AttackState::StartRequested, 1, false, HandsState::ShovelAttack},
        {AXE, AttackState::PlayingAnim, 1, true, HandsState::WaitingForAttackFinish},
        {0, AttackState::StartRequested, 1, false, HandsState::PunchRight},
        {0, AttackState::StartRequested, 2, false, HandsState::PunchLeft},
        {AXE, AttackState::StartRequested, 1, false, HandsState::Swing02},
        {AXE, AttackState::StartRequested, 2, false, HandsState::Swing01},
        {SPEAR, AttackState::None, 0, true, HandsState::SpearIdle},
        {SHOVEL, AttackState::None, 0, true, HandsState::ShovelIdle},
        {ROD, AttackState::None, 0, true, HandsState::Run_RightHand},
        {AXE, AttackState::None, 0, true, HandsState::Run},
        {0, AttackState::None, 0, false, HandsState::Idle},
        {ROD, AttackState::None, 0, false, HandsState::IdleArmed_OnlyRightHand},
        {AXE, AttackState::None, 0, false, HandsState::IdleArmed},
    };
    engine::GameObject* crate = engine::GameObject::create("Crate");
    for (const Case& c : cases) {
        hotbar->clearCurrentItem();
        if (c.held > 0) {
            hold(c.held);
        }
        // The field is set directly instead of through startCarrying, so only the state rule is
        // exercised and the crate is neither moved nor announced.
        arms->carryingObject = c.held < 0 ? crate : nullptr;
        // Flag and counter are written after hold, since equipping would put the flag back to None
        // and the row would test the wrong state.
        arms->bAttackFlag = c.attack;
        arms->attackCounter = c.counter;
        // Movement is derived from the controller's speed: 1 counts as moving, 0 as standing.
        FirstPersonController::instance->forwardSpeed = c.bMoving ? 1.0f : 0.0f;
        EXPECT_EQ(arms->getState(), c.expected) << c.held << " " << static_cast<int>(c.attack);
    }
}

TEST_F(ArmsTest, AShovelAttackMovesTheShovelToTheRightHand)
{
    hold(SHOVEL);
    ASSERT_EQ(arms->inHands->transform().parent(), &arms->tag_left->transform());
    arms->bAttackFlag = AttackState::StartRequested;
    // Called for its side effect: choosing the shovel attack also reparents the visual from the
    // left bone, where it rests, to the right one. The returned state is covered by the table
    // above.
    arms->getState();
    EXPECT_EQ(arms->inHands->transform().parent(), &arms->tag_right->transform());
}

TEST_F(ArmsTest, PressesAlternatePunchesStartingRightAndSwingsTheSameWay)
{
    const HandsState punches[] = {HandsState::PunchRight, HandsState::PunchLeft, HandsState::PunchRight};
    for (HandsState expected : punches) {
        arms->doAttack(false);
        EXPECT_EQ(arms->bAttackFlag, AttackState::StartRequested);
        EXPECT_EQ(arms->getState(), expected);
        // No frames are stepped here, so the animator never reports an end. Finishing by hand
        // returns the arms to rest before the next press.
        arms->handleAttackAnimFinished();
    }
    hold(AXE);
    // Starting from zero makes the two swings match counts 1 and 2 of the state table, Swing02 and
    // then Swing01, whatever the three punches left behind.
    arms->attackCounter = 0;
    for (HandsState expected : {HandsState::Swing02, HandsState::Swing01}) {
        arms->doAttack(false);
        EXPECT_EQ(arms->getState(), expected);
        arms->handleAttackAnimFinished();
    }
}

TEST_F(ArmsTest, TheAnimatorPlaysAHammerSwingAtDoubleSpeedAndEndsTheAttack)
{
    engine::Animator* animator = arms->an.get();
    for (const auto& [id, speed] : {std::pair{HAMMER, 2.0f}, std::pair{AXE, 1.0f}}) {
        hold(id);
        arms->doAttack(false);
        // A few frames let the animator pick up the request, which moves the flag from
        // StartRequested to PlayingAnim.
        run(0.1f);
        EXPECT_EQ(arms->bAttackFlag, AttackState::PlayingAnim) << id;
        EXPECT_FLOAT_EQ(arms->currentAnimationSpeed, speed) << id;
        EXPECT_FLOAT_EQ(animator->getFloat("mySpeed"), speed) << id;
        EXPECT_FALSE(arms->isAttackAnimDone());
        // The 0.9 s swing ends in about 0.45 s with the hammer.
        run(speed > 1.0f ? 0.5f : 1.0f);
        EXPECT_EQ(arms->bAttackFlag, AttackState::None) << id;
        // The speed must return to 1 with the end of the attack, or the hammer's doubled rate
        // would carry over to the next animation.
        EXPECT_FLOAT_EQ(arms->currentAnimationSpeed, 1.0f) << id;
    }
}

TEST_F(ArmsTest, EatingEndsWithItsAnimationButNotWhenThatEndsTooSoonAfterThePress)
{
    engine::Animator* animator = arms->an.get();
    hold(APPLE, 3);
    // A finished eat animation still showing when the next bite starts.
    animator->play(FirstPersonArms::EAT_STATE, 0, 1.0f);
    // A zero-length update puts the finished state in place before the press without moving time
    // on.
    animator->update(0.0f);
    arms->doAttack(false);
    EXPECT_EQ(arms->bAttackFlag, AttackState::EatAnim);
    {
        // Each block has its own capture, so a message found in it was logged during that block's
        // frames and not earlier.
        engine::LogCapture log;
        run(0.2f);
        EXPECT_TRUE(log.contains("EAT BUGFIX - ignoring early anim end"));
        EXPECT_EQ(arms->bAttackFlag, AttackState::EatAnim);
    }
    {
        engine::LogCapture log;
        // Total time since the press is now about 0.6 s: long enough for an animation end to be
        // accepted, but short of the 0.75 s at which the bite takes a unit. That is why the count
        // is still 3 below.
        run(0.4f);
        EXPECT_TRUE(log.contains("EAT anim done"));
        EXPECT_EQ(arms->bAttackFlag, AttackState::None);
    }
    EXPECT_EQ(countOf(APPLE), 3);
    run(0.2f);
    EXPECT_EQ(countOf(APPLE), 2); // the bite lands at 0.75 s all the same
    EXPECT_EQ(notified.back(), "You have eaten Apple.");

    // An ordinary eat from idle ends when its one-second animation does.
    run(0.3f);
    arms->doAttack(false);
    // At 0.9 s the bite at 0.75 s has used its unit while the one-second animation still runs. The
    // next 0.3 s carry it past the end.
    run(0.9f);
    EXPECT_EQ(arms->bAttackFlag, AttackState::EatAnim);
    EXPECT_EQ(countOf(APPLE), 1);
    run(0.3f);
    EXPECT_EQ(arms->bAttackFlag, AttackState::None);
}

TEST_F(ArmsTest, DrinkingWaterGivesBackOneEmptyMugInTheEmptiedHands)
{
    hold(WATER);
    // Called directly, without doAttack, so the result is there at once and no frames need to run.
    arms->eatCurrentItem();
    EXPECT_EQ(countOf(WATER), 0);
    EXPECT_EQ(countOf(MUG), 1);
    // The stack held one unit, so the hands become empty and the returned mug is taken up in place
    // of the water.
    EXPECT_EQ(Hotbar::getActiveItem(), ItemType::EmptyMug);
    EXPECT_TRUE(raised("OnPlayerDrinkWater"));
    EXPECT_EQ(notified.front(), "You have drank the drinkable water.");

    // Nothing held, or nothing to eat: the call is skipped.
    arms->eatCurrentItem();
    hotbar->clearCurrentItem();
    arms->eatCurrentItem();
    EXPECT_EQ(countOf(MUG), 1);
}

TEST_F(ArmsTest, OxygenLiftsAirToAHundredAndAntidoteClearsSickness)
{
    FirstPersonController& player = *FirstPersonController::instance;
    // Oxygen adds 40 and stops at 100: 20 becomes 60, 60 becomes exactly 100, and 80 is cut from
    // 120 to 100.
    for (const auto& [before, after] :
         {std::pair{60.0f, 100.0f}, std::pair{20.0f, 60.0f}, std::pair{80.0f, 100.0f}, std::pair{100.0f, 100.0f}}) {
        player.bar_air = before;
        FirstPersonArms::onItemConsumed(ItemType::Oxygen_Cronyxa);
        EXPECT_FLOAT_EQ(player.bar_air, after) << before;
    }
    player.bar_sickness = 30.0f;
    FirstPersonArms::onItemConsumed(ItemType::Antidote_Thorium_Cronyxa);
    // The expected value is the table's figure by itself; the 30 set before plays no part in it.
    EXPECT_FLOAT_EQ(player.bar_sickness,
                    static_cast<float>(HarvestRatios::getSickness(ItemType::Antidote_Thorium_Cronyxa)));
    EXPECT_EQ(notified.back(), "You have healed your sickness!");
}

TEST_F(ArmsTest, CampfiresCookOrDistilWhatFitsAndLetEverythingElseThrough)
{
    // Static so that the capture-free hook lambdas can reach them. They are set again on entry
    // because statics keep their values if the test is repeated in one process.
    static int cooked = 0;
    static bool bFree = true;
    static bool bDistiller = false;
    cooked = 0;
    ArmsWorldHooks::campFireHasFreeSlot = [](engine::GameObject&) { return bFree; };
    ArmsWorldHooks::campFireIsDistiller = [](engine::GameObject&) { return bDistiller; };
    ArmsWorldHooks::campFireStartCooking = [](engine::GameObject&, const Item&) { ++cooked; };
    engine::GameObject* fire = engine::GameObject::create("Campfire");
    struct Case {
        int held;
        bool bFreeSlot;
        bool bIsDistiller;
        bool bCooks;
        AttackState after;
    };
    const Case cases[] = {
        {SALT, true, true, true, AttackState::None},             // distilled
        {SALT, false, true, false, AttackState::StartRequested}, // a full distiller: the swing
        {MEAT, true, true, false, AttackState::EatAnim},         // a distiller cooks nothing
        {MEAT, true, false, true, AttackState::None},            // cooked
        {APPLE, true, false, false, AttackState::EatAnim},       // not cookable: eaten
    };
    for (const Case& c : cases) {
        hold(c.held);
        LookAtItemHint2D::lastHitCampFire = fire; // equipping refreshes the hint
        bFree = c.bFreeSlot;
        bDistiller = c.bIsDistiller;
        const int before = cooked;
        arms->doAttack(false);
        // The counter runs on across rows, so only the difference made by this press is compared.
        EXPECT_EQ(cooked - before, c.bCooks ? 1 : 0) << c.held;
        // Cooking takes the single unit at once. An eaten item still counts 1 here because its
        // bite is delayed and no frame has been stepped.
        EXPECT_EQ(countOf(c.held), c.bCooks ? 0 : 1) << c.held;
        EXPECT_EQ(arms->bAttackFlag, c.after) << c.held;
        arms->handleAttackAnimFinished();
    }
    // TearDown clears only the terrain hint, so this one has to be dropped here before the fire
    // goes away.
    LookAtItemHint2D::lastHitCampFire = {};
}

TEST_F(ArmsTest, PlantingNeedsFertileTerrainAndUsesOneSeed)
{
    static bool bFertile = false;
    // A scale of -1 is never a real starting size, so it shows that startGrowing has not been
    // called yet.
    static float grownFrom = -1.0f;
    bFertile = false;
    grownFrom = -1.0f;
    ArmsWorldHooks::checkPlantNormal = [](const engine::Vector3&) { return true; };
    ArmsWorldHooks::canPlantOnTerrainPoint = [](const engine::Vector3&) { return bFertile; };
    ArmsWorldHooks::instantiatePlantableForSeed = [](ItemType) { return engine::GameObject::create("Sapling"); };
    ArmsWorldHooks::isTree = [](const engine::GameObject&) { return true; };
    ArmsWorldHooks::startGrowing = [](engine::GameObject&, float from) { grownFrom = from; };
    engine::GameObject* ground = engine::GameObject::create("Ground");
    // The box is one unit deep and centred at z = 1.5, so the camera's ray from the origin meets
    // its near face at 1.5 - 0.5 = 1.0, where the plant is expected.
    ground->transform().setPosition({0.0f, 0.0f, 1.5f});
    ground->addComponent<engine::BoxCollider>()->setSize({1.0f, 1.0f, 1.0f});
    ground->addComponent<engine::Terrain>();
    // No frame runs before the press, so the moved collider must be pushed to the physics world by
    // hand for the ray to find it.
    engine::Physics::syncTransforms();
    hold(SEED, 3);
    LookAtItemHint2D::lastHitTerrain = ground; // equipping refreshes the hint

    arms->doAttack(false);
    EXPECT_EQ(notified.back(), "You can't plant here, you must find more fertile green ground.");
    EXPECT_EQ(countOf(SEED), 3);
    // A refused planting must not turn into a swing or leave the arms busy, or the second press
    // would be affected.
    EXPECT_EQ(arms->bAttackFlag, AttackState::None);
    EXPECT_FALSE(raised("OnPlayerPlantedSeed"));

    bFertile = true;
    arms->doAttack(true);
    EXPECT_EQ(countOf(SEED), 2);
    EXPECT_EQ(notified.back(), "You have planted TreeSeed. It should start growing soon.");
    // Because isTree answers true, the plant starts from the wood tree's scale.
    EXPECT_FLOAT_EQ(grownFrom, FirstPersonArms::WOOD_TREE_START_SCALE);
    ASSERT_TRUE(raised("OnPlayerPlantedSeed"));
    ASSERT_NE(events.back().other, nullptr);
    EXPECT_NEAR(events.back().other->transform().position().z, 1.0f, 1e-3f); // the box's near face
    EXPECT_EQ(arms->bAttackFlag, AttackState::None);
}

TEST_F(ArmsTest, EquippingResetsTheAttackAndFreesTheVisualFromPhysics)
{
    static int pickupsRemoved = 0;
    pickupsRemoved = 0;
    ArmsWorldHooks::removePickUpItem = [](engine::GameObject&) { ++pickupsRemoved; };
    engine::GameObject* stick = engine::GameObject::create("Stick");
    auto* body = stick->addComponent<engine::RigidBody>();
    auto* collider = stick->addComponent<engine::BoxCollider>();
    arms->bAttackFlag = AttackState::PlayingAnim;
    // The last argument is left empty, and the visual must still end with a local scale of one
    // rather than zero.
    arms->attachVistual(AttachHandBone::Left, stick, {0.1f, 0.2f, 0.3f}, {0.0f, 90.0f, 0.0f}, {});
    EXPECT_EQ(arms->bAttackFlag, AttackState::None);
    EXPECT_EQ(pickupsRemoved, 1);
    EXPECT_TRUE(body->isKinematic());
    EXPECT_FALSE(collider->isEnabled());
    EXPECT_EQ(stick->transform().parent(), &arms->tag_left->transform());
    EXPECT_EQ(stick->transform().localScale(), engine::Vector3::one());
    EXPECT_FALSE(arms->bIsInHandsNull);
    EXPECT_TRUE(arms->isInHands(stick));

    // Put down on the ground, the visual stays in the world and the hands are empty.
    EXPECT_EQ(arms->placeInHandsObjectOnGround(), stick);
    EXPECT_EQ(stick->transform().parent(), nullptr);
    EXPECT_TRUE(collider->isEnabled());
    EXPECT_TRUE(arms->bIsInHandsNull);
    // Destruction takes effect with a frame, so only after a step does this show that putting the
    // stick down did not also schedule its removal.
    engine::Engine::step(FRAME);
    EXPECT_FALSE(stick->isDestroyed());

    // Placing mode keeps the visual where it is; emptying the hands destroys it.
    engine::GameObject* peg = engine::GameObject::create("Peg");
    // A Ref reads as null once its object is destroyed, whereas the raw peg pointer could not be
    // checked after that.
    const engine::Ref<engine::GameObject> pegRef(peg);
    // Offset and scale are given non-default values on purpose: the position must remain zero,
    // showing that the offset is ignored in this mode.
    arms->attachVistual(AttachHandBone::SmartPlacingMode, peg, {1.0f, 1.0f, 1.0f}, {}, {2.0f, 2.0f, 2.0f});
    EXPECT_EQ(peg->transform().parent(), nullptr);
    EXPECT_EQ(peg->transform().localPosition(), engine::Vector3{});
    arms->fishingRodFloat->gameObject().setActive(true);
    arms->bAttackFlag = AttackState::Throw;
    // Emptying the hands also ends a throw in progress and hides the float, so neither lingers
    // after the item that caused it is gone.
    arms->clearArms();
    EXPECT_TRUE(arms->bIsInHandsNull);
    EXPECT_EQ(arms->bAttackFlag, AttackState::None);
    EXPECT_FALSE(arms->fishingRodFloat->gameObject().activeSelf());
    engine::Engine::step(FRAME);
    EXPECT_EQ(pegRef.get(), nullptr);
}

TEST_F(ArmsTest, CarryingPutsTheCrateOnItsOwnLayerAndDroppingRestoresIt)
{
    // An axe is held first so that startCarrying has something to take out of the hands.
    hold(AXE);
    engine::GameObject* crate = engine::GameObject::create("Crate");
    // A layer set by hand, so that the check after dropping can tell a remembered layer from a
    // default one.
    crate->setLayer(5);
    auto* storage = crate->addComponent<StorageInventory>();
    auto* body = crate->addComponent<engine::RigidBody>();
    arms->startCarrying(storage);
    EXPECT_EQ(crate->layer(), engine::LayerMask::nameToLayer("CarryingObject"));
    EXPECT_EQ(crate->transform().parent(), &arms->transform());
    EXPECT_TRUE(body->isKinematic());
    EXPECT_EQ(hotbar->activeItem, nullptr);
    EXPECT_TRUE(arms->bIsInHandsNull);
    // No hotbar item is active while carrying, yet getActiveItem still answers with a type of its
    // own, CarryingObject.
    EXPECT_EQ(Hotbar::getActiveItem(), ItemType::CarryingObject);
    ASSERT_TRUE(raised("OnPlayerStartedCarrying"));
    EXPECT_EQ(events.back().other, crate);

    arms->stopCarrying();
    EXPECT_EQ(crate->layer(), 5);
    EXPECT_EQ(crate->transform().parent(), nullptr);
    EXPECT_FALSE(body->isKinematic());
    EXPECT_FALSE(arms->isCarryingObject());
    // Events are matched by their exact text, so this spelling has to stay the same as in the code
    // that raises it.
    ASSERT_TRUE(raised("OnPlayerStopedCarrying"));
    EXPECT_EQ(events.back().other, crate);
}

TEST_F(ArmsTest, ThrowsWithoutAVisualOnlyResetTheAttack)
{
    // Covers the state in which an attack flag outlives its visual. Both throws must put the flag
    // back to None and stop before anything is launched.
    for (const AttackState attack : {AttackState::Throw, AttackState::FishingRodSwing}) {
        arms->bAttackFlag = attack;
        engine::LogCapture log;
        if (attack == AttackState::Throw) {
            arms->throwShuriken();
        } else {
            arms->throwFishingFloat();
        }
        EXPECT_TRUE(log.contains("inHands is null, fixing wrong anim state!"));
        EXPECT_EQ(arms->bAttackFlag, AttackState::None);
        EXPECT_FALSE(arms->fishingRodFloat->gameObject().activeSelf());
    }
}

TEST_F(ArmsTest, AShurikenLeavesAfterTheDelayAndUsesOneUnit)
{
    hold(SHURIKEN, 3);
    arms->doAttack(false);
    EXPECT_EQ(arms->bAttackFlag, AttackState::Throw);
    // The release lies between 0.5 s and 0.7 s after the press: the stack is still whole at the
    // first check and one unit short at the second.
    run(0.5f);
    EXPECT_EQ(countOf(SHURIKEN), 3);
    run(0.2f);
    EXPECT_EQ(countOf(SHURIKEN), 2);
    const auto thrown = engine::GameObject::findObjectsOfType<Shuriken>();
    ASSERT_EQ(thrown.size(), 1u);
    EXPECT_NEAR(thrown[0]->direction.z, 1.0f, 1e-4f); // the camera's forward without a hit
}

TEST_F(ArmsTest, TheFloatIsCastByTheHoldAndReeledInByTheNextPress)
{
    // The two ends of the hold: a full one casts forward at 7, none at all still casts at 1.
    for (const auto& [frac, forward] : {std::pair{1.0f, 7.0f}, std::pair{0.0f, 1.0f}}) {
        hold(ROD);
        // The tip hangs from the visual in the hands, so it must be made after hold, which
        // replaces that visual. The float takes this child as its ejecter.
        engine::GameObject* tip = engine::GameObject::create("eject", &arms->inHands->transform());
        tip->transform().setLocalPosition({0.0f, 0.5f, 0.0f});
        PlayerInventory::lastAttackFrac = frac;
        arms->doAttack(false);
        EXPECT_EQ(arms->bAttackFlag, AttackState::FishingRodSwing);
        EXPECT_TRUE(arms->isAttackAnimDone()); // the next press may reel in
        run(1.05f);
        FishingFloat& f = *arms->fishingRodFloat;
        EXPECT_TRUE(f.gameObject().activeSelf());
        // Cast a frame or two ago: gravity has only started to bend the flight.
        EXPECT_FLOAT_EQ(f.velocity.z, forward) << frac;
        EXPECT_NEAR(f.velocity.y, 1.0f, 0.1f) << frac;
        EXPECT_EQ(f.ejecter.get(), &tip->transform());
        EXPECT_GT(f.transform().position().z, tip->transform().position().z);
        EXPECT_GE(f.timeLeftUntilFish, 2.0f);
        EXPECT_LE(f.timeLeftUntilFish, 3.0f);

        arms->doAttack(false);
        EXPECT_EQ(arms->bAttackFlag, AttackState::FishingRodTakeOut);
        // The shortest wait for a fish is 2 s and the float has been out for only a few frames, so
        // reeling in now brings up nothing.
        EXPECT_EQ(f.state, FishingFloatState::TakenOut_NoFish);
        arms->doAttack(false); // ignored while the take-out runs
        EXPECT_EQ(arms->bAttackFlag, AttackState::FishingRodTakeOut);
        run(1.05f);
        EXPECT_FALSE(f.gameObject().activeSelf());
        // Ends the take-out by hand so that the second pass starts from rest.
        arms->handleAttackAnimFinished();
    }
}

TEST_F(ArmsTest, ABowShotLastsUntilTheBowIsDoneAndAnEmptyBowSaysSo)
{
    hold(BOW);
    // The bow component goes on the held visual after equipping, since doAttack looks for it there
    // and passes it the held kind.
    auto* bow = arms->inHands->addComponent<Bow>();
    arms->doAttack(false);
    EXPECT_EQ(bow->bowType, ItemType::Bow);
    EXPECT_EQ(bow->stage, 0);
    EXPECT_EQ(notified.back(), "You're out of ammo. You should craft some arrows.");
    // Even without ammo the press enters CustomAttack. The flag clears on the next step, when the
    // bow, still at stage 0, counts as done.
    EXPECT_EQ(arms->bAttackFlag, AttackState::CustomAttack);
    engine::Engine::step(FRAME);
    EXPECT_EQ(arms->bAttackFlag, AttackState::None);
}

} // namespace

TEST(BowOfACharacter, DrawsTheKindSetOnItInOneAndAHalfSecondsWithoutAnInventory)
{
    // There is no fixture here, so the test resets the engine itself, at the start for a clean
    // scene and at the end to leave no objects behind.
    engine::Engine::reset();
    engine::GameObject* go = engine::GameObject::create("Bow");
    engine::GameObject* eject = engine::GameObject::create("eject", &go->transform());
    auto* bow = go->addComponent<Bow>();
    // A null owner is accepted and still marks the bow as AI-owned, which is how it can draw
    // without an inventory to take arrows from.
    bow->setOwnedByAI(nullptr);
    EXPECT_TRUE(bow->bOwnedByAI);
    EXPECT_EQ(bow->getTagEject(), &eject->transform());
    bow->setProjectileType(ItemType::Arrow);
    bow->startAttack();
    const auto run = [](float seconds) {
        // Counts rounded steps instead of summing time, so 1.4 s is exactly 70 frames and 0.2 s
        // exactly 10. Readiness is thus pinned between frames 70 and 80, around the 1.5 s draw.
        for (long i = 0; i < std::lround(seconds / 0.02f); ++i) {
            engine::Engine::step(0.02f);
        }
    };
    run(1.4f);
    EXPECT_FALSE(bow->isReadyToFire());
    run(0.2f);
    EXPECT_TRUE(bow->isReadyToFire());
    // With the bow ready, the second startAttack lets the projectile go, and 0.3 s later the bow
    // is seen without one.
    bow->startAttack();
    run(0.3f);
    EXPECT_TRUE(bow->isWithoutProjectile());
    engine::Engine::reset();
}
