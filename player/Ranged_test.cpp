// Bows and arrows, thrown objects, shurikens and the fishing float, in a small scene built in code.
#include "common/Notifications.h"
#include "creatures/AIObject.h"
#include "creatures/AISetupComponents.h"
#include "creatures/BirdFlock.h"
#include "creatures/CreatureHooks.h"
#include "creatures/SurThirdPersonAI_Base.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/io/Resources.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "player/ArmsWorldHooks.h"
#include "player/Arrow.h"
#include "player/Bow.h"
#include "player/FishingFloat.h"
#include "player/PlayerHooks.h"
#include "player/PlayerTestScene.h"
#include "player/RangedHooks.h"
#include "player/Shuriken.h"
#include "player/ThrownObject.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Database ids of the rows SetUp appends to the item list. The tests use them both to put stacks
// into the inventory panels and to count what is left there.
constexpr int BOW = 40;
constexpr int ARROW = 41;
constexpr int SHARP = 42;
constexpr int FLAMING = 43;
constexpr int FISH = 44;
constexpr int BONE = 45;
constexpr int APPLE = 46;
// Length of one engine step in seconds. Times in the tests turn into steps through it: run(0.6f)
// is 0.6 / 0.02 = 30 steps.
constexpr float FRAME = 0.02f;

/// A hook's fill, put back when the test ends.
template <class H>
struct Keep {
    // The hook's function is copied at construction, so a Keep has to exist before the hook is
    // overwritten. The fixture's Keep members meet this because members are built before SetUp
    // runs; a test that fills further hooks declares its own Keep first.
    explicit Keep(H& h) : hook(h), saved(h.function()) {}
    // A copy would write the saved function back a second time, at the end of its own life, so
    // copying is ruled out.
    Keep(const Keep&) = delete;
    Keep& operator=(const Keep&) = delete;
    ~Keep() { hook = saved; }
    // A reference, since the destructor has to write to the hook itself; the hook must outlive
    // this object, which the static hooks of the hook structs do.
    H& hook;
    typename H::Function saved;
};

// One recorded hook call. For a raised event, self and other are the hook's own arguments; for a
// bullet hit, self is the object that was struck and other the projectile. The pointers are not
// owned and do not notice a destroyed object, so the tests compare addresses and do not follow
// them.
struct Event {
    std::string name;
    engine::GameObject* self = nullptr;
    engine::GameObject* other = nullptr;
};

/// A humanoid brain that counts the arrows reaching its hit box.
class ArrowCountingBrain : public SurThirdPersonAI_Base {
public:
    // Running total since the brain was made; a test that fires several arrows compares it with a
    // total of its own.
    int arrowHits = 0;
    void onArrowHitHitbox(AITargetBase* owner, const engine::Ray& r, const engine::RaycastHit& rh) override
    {
        (void)owner;
        (void)r;
        (void)rh;
        // Counts the call and does nothing else: the base class's answer to a hit is not run, so
        // no reaction of the brain can disturb the count.
        ++arrowHits;
    }
};

class RangedTest : public playertest::PlayerScene {
protected:
    // Builds on the base scene, so that runs first: the item list, the player instance and its AI
    // object used below come from it. Hooks are filled after the templates exist, and the counters
    // are zeroed last, which drops anything the setup itself has recorded.
    void SetUp() override
    {
        PlayerScene::SetUp();
        // A new list is built from the current one and then installed, so the rows the base scene
        // provides, such as the rock used by the thrown object tests, stay available next to the
        // new ones.
        auto database = std::make_shared<ItemDataBaseList>(ItemsDBAccessor::getList());
        database->itemList.push_back(row(BOW, "Bow", ItemType::Bow, 1));
        database->itemList.push_back(row(ARROW, "Arrow", ItemType::Arrow, 50));
        database->itemList.push_back(row(SHARP, "Sharp Arrow", ItemType::SharpArrow, 50));
        database->itemList.push_back(row(FLAMING, "Flaming Arrow", ItemType::FlamingArrow, 50));
        database->itemList.push_back(row(FISH, "Fish", ItemType::Fish, 10));
        database->itemList.push_back(row(BONE, "Bone", ItemType::Bone, 10));
        database->itemList.push_back(row(APPLE, "Apple", ItemType::Apple, 10));
        ItemsDBAccessor::setList(database);

        // The bow tests aim through this camera: it stands at the origin and looks along +z until
        // a test turns it.
        engine::GameObject* eye = engine::GameObject::create("Eye");
        eye->setTag(engine::Camera::MAIN_CAMERA_TAG);
        eye->addComponent<engine::Camera>();

        // The order of this list fixes the indexes the arrowTemplate hook returns: 0 plain, 1
        // sharp, 2 flaming. Reordering it without the switch below would hand out the wrong
        // template.
        for (ItemType kind : {ItemType::Arrow, ItemType::SharpArrow, ItemType::FlamingArrow}) {
            engine::GameObject* pfb = engine::GameObject::create(std::string(ItemTypeNames::nameOf(kind)));
            pfb->addComponent<engine::MeshFilter>()->setSharedMesh(
                engine::Resources::load<engine::Mesh>("meshes/UnitCube"));
            // The seat is the template's first and sole child. A test finds it with getChild(0) on
            // the loaded arrow and counts its children to tell whether a flame was put on.
            engine::GameObject::create("FlameSeat", &pfb->transform());
            // Templates stay inactive so that they take no part in the scene while arrows are made
            // from them.
            pfb->setActive(false);
            templates.push_back(pfb);
        }
        flame = engine::GameObject::create("Flame");
        flame->setActive(false);
        // Captures the fixture to reach its templates, so this fill must not outlive the fixture;
        // keepTemplate puts the former function back when the fixture is destroyed.
        RangedHooks::arrowTemplate = [this](ItemType kind) -> engine::GameObject* {
            switch (kind) {
            case ItemType::Arrow:
                return templates[0];
            case ItemType::SharpArrow:
                return templates[1];
            case ItemType::FlamingArrow:
                return templates[2];
            default:
                return nullptr;
            }
        };
        RangedHooks::arrowFlameTemplate = [this] { return flame; };
        // Needs no capture because the counter is static; the same holds for the bullet, event,
        // splat and notification recorders below.
        RangedHooks::onArrowsCountChangedTo0 = [] { ++offers; };
        RangedHooks::onBulletHit = [](engine::GameObject& hit, engine::GameObject* projectile) {
            bulletHits.push_back({"bullet", &hit, projectile});
        };
        ArmsWorldHooks::raiseEvent = [](const char* name, engine::GameObject* self, engine::GameObject* other) {
            events.push_back({name, self, other});
        };
        PlayerHooks::audioRefClip = [](std::string_view ref) { return std::string(ref); };
        PlayerHooks::bloodSplat = [](const engine::RaycastHit&, BloodType) { ++bloods; };
        // Clears the creature side's own blood hook, so the bloods counter reflects calls of
        // PlayerHooks::bloodSplat alone.
        CreatureHooks::doBloodEffect = nullptr;
        Notifications::setSink(
            [](const std::string& s, const engine::Color&, engine::FontStyle, bool) { notified.push_back(s); });
        // The recorders are static and keep their contents from one test to the next within a run,
        // so each test has to start by emptying them.
        offers = 0;
        bloods = 0;
        events.clear();
        bulletHits.clear();
        notified.clear();
        // The player's own body stays out of every shot.
        FirstPersonController::instance->transform().setPosition({0.0f, -50.0f, 0.0f});
        // One step with the player already moved away, so the scene has run a frame before a test
        // creates its first bow or projectile.
        engine::Engine::step(FRAME);
    }
    // The sink goes first, so notices raised while the base scene is taken down are not recorded.
    // The hooks still hold the test's functions here; the Keep members restore them later, when
    // the fixture is destroyed.
    void TearDown() override
    {
        Notifications::setSink(nullptr);
        PlayerScene::TearDown();
    }

    /// A player's bow at the eye, looking along +z.
    Bow* makeBow()
    {
        engine::GameObject* go = engine::GameObject::create("BowVisual");
        // The bow seats its loaded arrow on this child, which it exposes as tag_eject.
        engine::GameObject::create("eject", &go->transform());
        auto* bow = go->addComponent<Bow>();
        // Makes the player the shooter: the loaded arrow takes its owner from here.
        bow->bowOwner = FirstPersonController::instance->myAIObject.get();
        return bow;
    }
    /// A box collider on a layer.
    static engine::GameObject* box(const char* name, const engine::Vector3& at, const engine::Vector3& size,
                                   int layer = 0)
    {
        engine::GameObject* go = engine::GameObject::create(name);
        go->setLayer(layer);
        go->transform().setPosition(at);
        go->addComponent<engine::BoxCollider>()->setSize(size);
        return go;
    }
    // Steps the engine for about that many seconds. Rounding matters because the float quotient
    // can fall just short of a whole number, and cutting it off would lose a step: 0.6 / 0.02 has
    // to give 30 steps, not 29.
    static void run(float seconds)
    {
        for (long i = 0; i < std::lround(seconds / FRAME); ++i) {
            engine::Engine::step(FRAME);
        }
    }
    // Counts whole, exact matches, so a changed wording in the game shows up here as a count of 0.
    static int notices(const std::string& text)
    {
        return static_cast<int>(std::count(notified.begin(), notified.end(), text));
    }
    static Arrow* arrowOn(const Bow& bow) { return bow.getProjectileArrow(); }

    // These members save the hooks before SetUp replaces them. A hook newly filled in SetUp needs
    // a Keep here as well, or its fill leaks into later tests.
    Keep<decltype(RangedHooks::arrowTemplate)> keepTemplate{RangedHooks::arrowTemplate};
    Keep<decltype(RangedHooks::arrowFlameTemplate)> keepFlame{RangedHooks::arrowFlameTemplate};
    Keep<decltype(RangedHooks::onArrowsCountChangedTo0)> keepOffer{RangedHooks::onArrowsCountChangedTo0};
    Keep<decltype(RangedHooks::onBulletHit)> keepBullet{RangedHooks::onBulletHit};
    Keep<decltype(ArmsWorldHooks::raiseEvent)> keepEvent{ArmsWorldHooks::raiseEvent};
    Keep<decltype(PlayerHooks::audioRefClip)> keepClip{PlayerHooks::audioRefClip};
    Keep<decltype(PlayerHooks::bloodSplat)> keepSplat{PlayerHooks::bloodSplat};
    Keep<decltype(CreatureHooks::doBloodEffect)> keepDecal{CreatureHooks::doBloodEffect};
    std::vector<engine::GameObject*> templates;
    engine::GameObject* flame = nullptr;
    // Static so that the capture-free recorders can reach it.
    static inline int offers = 0;
    static inline int bloods = 0;
    static inline std::vector<Event> events;
    static inline std::vector<Event> bulletHits;
    static inline std::vector<std::string> notified;
};

// --- Bow -------------------------------------------------------------------------------------

TEST_F(RangedTest, WithoutArrowsEachAttackSaysSoOffersArrowsAndLeavesTheBowEmpty)
{
    Bow* bow = makeBow();
    // The second round shows that the answer is repeated: after attack 2 both the notice count and
    // the offer count must be 2, and the bow must have returned to stage 0 in between to accept
    // the attack.
    for (int attack = 1; attack <= 2; ++attack) {
        bow->startAttack();
        run(0.1f);
        EXPECT_EQ(bow->stage, 0);
        EXPECT_EQ(bow->projectile.get(), nullptr);
        EXPECT_EQ(notices("You're out of ammo. You should craft some arrows."), attack);
        EXPECT_EQ(offers, attack);
    }
}

TEST_F(RangedTest, TheBowLoadsTheHotbarsArrowKindFirstInTheOrderPlainSharpFlaming)
{
    struct Case {
        int hotbarId;
        int mainId;
        ItemType loaded;
    };
    // The first case puts flaming arrows in the hotbar and plain ones in the main panel. Plain
    // comes first in the kind order, yet flaming must be loaded, which proves that the hotbar
    // outranks that order. The other two cases leave the hotbar empty and check that a single kind
    // in the main panel is found.
    for (const Case& c : {Case{FLAMING, ARROW, ItemType::FlamingArrow}, Case{0, FLAMING, ItemType::FlamingArrow},
                          Case{0, SHARP, ItemType::SharpArrow}}) {
        for (Inventory* panel : {bar, main}) {
            for (engine::Transform* slot : panel->slots()) {
                // Takes the first child until none is left. The removal has to be immediate: the
                // loop ends through the falling child count, which a destruction put off to the
                // end of the frame would not change.
                while (slot->childCount() > 0) {
                    engine::Object::destroyImmediate(&slot->getChild(0)->gameObject());
                }
            }
        }
        if (c.hotbarId != 0) {
            put(*bar, 1, c.hotbarId, 3);
        }
        put(*main, 0, c.mainId, 3);
        Bow* bow = makeBow();
        bow->startAttack();
        // No frame has run since startAttack, so the loading happens within that call and stage 2
        // is reached at once.
        EXPECT_EQ(bow->stage, 2);
        EXPECT_EQ(bow->currentProjectileType, c.loaded);
        const engine::GameObject* arrow = bow->projectile.get();
        ASSERT_NE(arrow, nullptr);
        EXPECT_EQ(arrow->transform().parent(), bow->tag_eject.get()) << "seated on the eject";
        // Child 0 is the flame seat copied from the template; a single child under it is the
        // flame, which must be there for a flaming arrow and absent for the other kinds.
        const bool bFlame = arrow->transform().getChild(0)->childCount() == 1;
        EXPECT_EQ(bFlame, c.loaded == ItemType::FlamingArrow);
        ASSERT_NE(arrowOn(*bow), nullptr);
        EXPECT_EQ(arrowOn(*bow)->owner.get(), bow->bowOwner.get());
        // Removes the bow, together with the arrow seated on it, before the next case loads a
        // fresh one.
        engine::Object::destroyImmediate(&bow->gameObject());
    }
}

TEST_F(RangedTest, DroppingTheLastArrowTakesItOffADrawnBowButNotOneStillDrawing)
{
    for (const bool bDrawn : {true, false}) {
        engine::GameObject* stack = put(*main, 0, ARROW, 1);
        Bow* bow = makeBow();
        bow->startAttack();
        // Both sides of the draw time: after 0.6 s the bow is at stage 3 and ready to fire, after
        // 0.2 s it is still at stage 2.
        run(bDrawn ? 0.6f : 0.2f);
        ASSERT_EQ(bow->stage, bDrawn ? 3 : 2);
        // A Ref reads null once its object is destroyed, so the checks below can ask whether the
        // arrow still exists without touching a dead pointer.
        const engine::Ref<engine::GameObject> arrow(bow->projectile.get());
        engine::Object::destroyImmediate(stack);
        // The stack is removed first and the bow told afterwards, so the bow finds no arrows left
        // when it looks at the inventory.
        bow->onInventoryModifiedToHandsItem();
        engine::Engine::step(FRAME);
        if (bDrawn) {
            EXPECT_EQ(bow->stage, 0);
            EXPECT_EQ(bow->currentProjectileType, ItemType::None);
            EXPECT_EQ(arrow.get(), nullptr) << "the arrow left the string";
        } else {
            EXPECT_EQ(bow->stage, 2);
            EXPECT_NE(arrow.get(), nullptr);
        }
        engine::Object::destroyImmediate(&bow->gameObject());
    }
}

TEST_F(RangedTest, AReleasedArrowFliesFreeOfTheBowAndIsUsedUpWhenTheBowEmpties)
{
    put(*main, 0, ARROW, 2);
    Bow* bow = makeBow();
    bow->startAttack();
    run(0.6f);
    ASSERT_TRUE(bow->isReadyToFire());
    Arrow* arrow = arrowOn(*bow);
    ASSERT_NE(arrow, nullptr);
    const engine::Ref<Arrow> shot(arrow);
    // The second startAttack on a drawn bow is the release: the event, the sound and the arrow's
    // Flying state are all checked before another frame runs.
    bow->startAttack();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].name, "OnPlayerFiredBow");
    EXPECT_EQ(events[0].self, &FirstPersonController::instance->gameObject());
    EXPECT_EQ(events[0].other, &bow->gameObject());
    EXPECT_EQ(soundsOf("AudioRef_BowShoot"), 1);
    EXPECT_EQ(shot->state, ArrowState::Flying);
    EXPECT_EQ(shot->transform().parent(), nullptr) << "detached at the release";

    // Turning the bow (the view) does not swing the arrow in flight.
    bow->transform().setRotation(engine::Quaternion::euler(0.0f, 90.0f, 0.0f));
    // 0.2 s after the release the arrow is in flight, yet the inventory still counts 2. The arrow
    // is taken off the count by the time the bow is back at stage 0, which the further 0.1 s below
    // covers.
    run(0.2f);
    EXPECT_EQ(holder->getItemCount(ARROW), 2) << "not yet used up";
    EXPECT_NEAR(shot->transform().forward().z, 1.0f, 1e-3f);
    EXPECT_NEAR(shot->transform().position().x, 0.0f, 1e-3f);
    EXPECT_NEAR(shot->transform().position().z, 0.2f * Arrow::SPEED, 0.5f);
    run(0.1f);
    EXPECT_EQ(bow->stage, 0);
    EXPECT_EQ(holder->getItemCount(ARROW), 1);
}

TEST_F(RangedTest, AnArrowSticksInWhatItHitsAndAMissIsRemovedAfterTenSecondsOfFlight)
{
    // Ten units straight ahead of the eye, so the aimed shot meets it and the shot fired with the
    // camera turned by 180 degrees flies away from it.
    engine::GameObject* target = box("Target", {0.0f, 0.0f, 10.0f}, {2.0f, 2.0f, 0.5f});
    auto* range = target->addComponent<SimpleShootingRangeTarget>();
    for (const bool bAimed : {true, false}) {
        put(*main, 0, ARROW, 1);
        Bow* bow = makeBow();
        if (!bAimed) {
            engine::Camera::main()->transform().setRotation(engine::Quaternion::euler(0.0f, 180.0f, 0.0f));
        }
        bow->startAttack();
        run(0.6f);
        const engine::Ref<Arrow> shot(arrowOn(*bow));
        bow->startAttack();
        run(1.0f);
        ASSERT_NE(shot.get(), nullptr);
        if (bAimed) {
            EXPECT_EQ(shot->state, ArrowState::Stopped);
            EXPECT_EQ(shot->transform().parent(), &target->transform());
            EXPECT_FLOAT_EQ(shot->transform().localScale().x, shot->tgScale);
            EXPECT_NE(range->targetState, TargetState::Ready) << "tipped over";
            ASSERT_EQ(bulletHits.size(), 1u);
            EXPECT_EQ(bulletHits[0].self, target);
            EXPECT_EQ(bulletHits[0].other, &shot->gameObject());
            // Longer than the ten seconds after which a flying arrow is removed, so it shows that
            // sticking ends that limit.
            run(12.0f);
            EXPECT_NE(shot.get(), nullptr) << "a stuck arrow stays";
        } else {
            EXPECT_EQ(shot->state, ArrowState::Flying);
            // Adds up with the 1 s above to 9 s of flight, still under the limit; the 1.2 s that
            // follow make it 10.2 s, just past it.
            run(8.0f);
            EXPECT_NE(shot.get(), nullptr);
            run(1.2f);
            EXPECT_EQ(shot.get(), nullptr) << "gone after 10 s of flight";
        }
    }
}

TEST_F(RangedTest, AnArchersArrowMissesThePlayerByTheDistanceItFlew)
{
    engine::GameObject& player = FirstPersonController::instance->gameObject();
    player.setLayer(engine::LayerMask::nameToLayer("Player"));
    auto* collider = player.addComponent<engine::BoxCollider>();
    auto* archer = engine::GameObject::create("Archer")->addComponent<AIObject>();
    archer->team = AIObjectType::TeamBandits;
    AIObject& target = *FirstPersonController::instance->myAIObject;
    // A fixed seed makes the random misses the same on each run, so the bounds below cannot fail
    // by chance from one run to the next.
    engine::Random::initState(51);
    // The bounds are for 200 shots: at 20 units 70 to 130 hits, so roughly half land, and at 40
    // units none does.
    for (const auto& [distance, lowest, highest] : {std::tuple{20.0f, 70, 130}, std::tuple{40.0f, 0, 0}}) {
        const int before = target.hitsTaken;
        constexpr int SHOTS = 200;
        for (int i = 0; i < SHOTS; ++i) {
            auto* arrow = engine::GameObject::create("Arrow")->addComponent<Arrow>();
            arrow->owner = archer;
            // Set by hand, as the arrow does not fly here: handleArrowHit gets a made-up ray and
            // hit, and the distance flown is what the chance to miss depends on.
            arrow->traveled = distance;
            engine::RaycastHit h;
            h.collider = collider;
            // Refilled before each shot, so that the target does not die partway through the
            // series and later hits still count.
            target.health = AIObject::START_HEALTH;
            arrow->handleArrowHit(engine::Ray({}, engine::Vector3::forward()), h);
        }
        const int hits = target.hitsTaken - before;
        EXPECT_GE(hits, lowest) << distance;
        EXPECT_LE(hits, highest) << distance;
        engine::Engine::step(FRAME);
        // The templates carry no Arrow component, so an empty search means that the arrows made in
        // this loop are gone, those that missed included.
        EXPECT_TRUE(engine::GameObject::findObjectsOfType<Arrow>().empty()) << "arrows hitting the player go";
    }
}

TEST_F(RangedTest, ArrowsOfTheSameTeamPassHitBoxesHarmlesslyButThePlayersAlwaysHurt)
{
    engine::GameObject* bandit = engine::GameObject::create("Bandit");
    auto* brain = bandit->addComponent<ArrowCountingBrain>();
    brain->team = AIObjectType::TeamBandits;
    engine::GameObject* hitbox = box("Chest", {}, {1.0f, 1.0f, 1.0f}, engine::LayerMask::nameToLayer("Hitbox"));
    // The brain sits on the parent while the arrow strikes the child, so the hit has to find its
    // way up from the hit box to the brain.
    hitbox->transform().setParent(&bandit->transform());
    auto* other = engine::GameObject::create("OtherBandit")->addComponent<AIObject>();
    other->team = AIObjectType::TeamBandits;
    auto* monster = engine::GameObject::create("Monster")->addComponent<AIObject>();
    monster->team = AIObjectType::TeamMonsters1;
    struct Case {
        AITargetBase* owner;
        int hits;
    };
    int expected = 0;
    // The expected total grows through the cases: 0 after the fellow bandit's arrow, 1 after the
    // monster's, 2 after the player's.
    for (const Case& c :
         {Case{other, 0}, Case{monster, 1}, Case{FirstPersonController::instance->myAIObject.get(), 1}}) {
        auto* arrow = engine::GameObject::create("Arrow")->addComponent<Arrow>();
        arrow->owner = c.owner;
        engine::RaycastHit h;
        h.collider = hitbox->getComponent<engine::BoxCollider>();
        arrow->handleArrowHit(engine::Ray({}, engine::Vector3::forward()), h);
        expected += c.hits;
        EXPECT_EQ(brain->arrowHits, expected);
        EXPECT_EQ(arrow->transform().parent(), &hitbox->transform()) << "stuck either way";
    }
}

// --- Thrown objects --------------------------------------------------------------------------

class ThrownTest : public RangedTest {
protected:
    /// A thrown item of that database id; its type is read when it starts.
    ThrownObject* thrown(int id)
    {
        engine::GameObject* go = engine::GameObject::create("Thrown");
        go->transform().setPosition({0.0f, 5.0f, 0.0f});
        ItemPickup* pickUp = ItemPickup::addTo(*go);
        pickUp->setPickedItem(ItemsDBAccessor::getItemByID(id), 1);
        // Without gravity the object hangs at its start height, and the speed contactAt gives it
        // is not altered by a fall.
        go->addComponent<engine::RigidBody>()->setUseGravity(false);
        auto* t = go->addComponent<ThrownObject>();
        // The step starts the component. The item has to be set on the pickup before it, because
        // the type is read at that moment.
        engine::Engine::step(FRAME);
        return t;
    }
    /// A contact of t's body, flying at `speed`, with c. The contact's own relative velocity is
    /// another: the impact speed is the body's.
    static engine::Collision contactAt(ThrownObject* t, engine::Collider* c, float speed)
    {
        t->gameObject().getComponent<engine::RigidBody>()->setVelocity({0.0f, 0.0f, speed});
        engine::Collision col;
        col.collider = c;
        // Three times the body's speed and reversed, so that a mix-up shows in the result: a rock
        // at speed 10 must deal 20, whereas reckoning with this value would give 60.
        col.relativeVelocity = {0.0f, 0.0f, -3.0f * speed};
        engine::ContactPoint p;
        p.point = c->transform().position();
        p.otherCollider = c;
        col.contacts.push_back(p);
        return col;
    }
};

TEST_F(ThrownTest, ACreatureTakesTheImpactSpeedTimesTheItemsFactorAndBleedsAnyway)
{
    struct Case {
        int id;
        float damage;
    };
    // At speed 10 the expected damage gives the factors: 20 / 10 = 2 for the rock, 1 for the bone
    // and 0 for the apple. The apple still has to draw blood and make the flesh sound.
    for (const Case& c : {Case{playertest::ROCK, 20.0f}, Case{BONE, 10.0f}, Case{APPLE, 0.0f}}) {
        engine::GameObject* animal = box("Wolf", {0.0f, 5.0f, 1.0f}, {1.0f, 1.0f, 1.0f});
        auto* ai = animal->addComponent<AIObject>();
        engine::Audio::clear();
        bloods = 0;
        ThrownObject* t = thrown(c.id);
        const engine::Collision col = contactAt(t, animal->getComponent<engine::BoxCollider>(), 10.0f);
        t->processColl(col.collider, &col);
        EXPECT_FLOAT_EQ(AIObject::START_HEALTH - ai->health, c.damage) << c.id;
        EXPECT_EQ(soundsOf("AudioRef_MeleeHitFlesh"), 1) << c.id;
        EXPECT_EQ(soundsOf("AudioRef_DirtHit"), 0) << "a flesh hit is the contact's only sound";
        EXPECT_EQ(bloods, 1) << c.id;
        engine::Object::destroyImmediate(animal);
        engine::Object::destroyImmediate(&t->gameObject());
    }
}

TEST_F(ThrownTest, BloodShowsAtMostOnceEveryTwoSecondsAndThePlayersOwnTargetIsNeverHurt)
{
    engine::GameObject* animal = box("Wolf", {0.0f, 5.0f, 1.0f}, {1.0f, 1.0f, 1.0f});
    animal->addComponent<AIObject>();
    ThrownObject* t = thrown(playertest::ROCK);
    const engine::Collision col = contactAt(t, animal->getComponent<engine::BoxCollider>(), 10.0f);
    t->processColl(col.collider, &col);
    // Contacts come at 0 s, 1 s and about 2.1 s. The second falls inside the two-second pause and
    // adds no blood; the third is past it and does.
    run(1.0f);
    t->processColl(col.collider, &col);
    EXPECT_EQ(bloods, 1);
    run(1.1f);
    t->processColl(col.collider, &col);
    EXPECT_EQ(bloods, 2);

    AIObject& own = *FirstPersonController::instance->myAIObject;
    const float ownHealth = own.health;
    // The collider goes on the object that carries the player's own target, so this contact meets
    // the thrower.
    auto* ownCollider = own.gameObject().addComponent<engine::BoxCollider>();
    const engine::Collision self = contactAt(t, ownCollider, 10.0f);
    t->processColl(ownCollider, &self);
    EXPECT_FLOAT_EQ(own.health, ownHealth);
}

TEST_F(ThrownTest, AContactWithNothingSpecialSoundsOfTheGround)
{
    engine::GameObject* ground = box("Ground", {0.0f, 4.0f, 0.0f}, {10.0f, 1.0f, 10.0f});
    ThrownObject* t = thrown(APPLE);
    const engine::Collision col = contactAt(t, ground->getComponent<engine::BoxCollider>(), 3.0f);
    t->processColl(col.collider, &col);
    EXPECT_EQ(soundsOf("AudioRef_DirtHit"), 1);
    EXPECT_EQ(soundsOf("AudioRef_MeleeHitFlesh"), 0);
}

TEST_F(ThrownTest, WhatWasHitChoosesTheSoundAndABreakableIsHurtHoweverSlowTheContact)
{
    Keep<decltype(RangedHooks::isRock)> keepRock{RangedHooks::isRock};
    Keep<decltype(RangedHooks::isTree)> keepTree{RangedHooks::isTree};
    Keep<decltype(RangedHooks::damageDestroyable)> keepBreak{RangedHooks::damageDestroyable};
    Keep<decltype(RangedHooks::matterForContact)> keepMatter{RangedHooks::matterForContact};
    Keep<decltype(RangedHooks::hitEffectAt)> keepEffect{RangedHooks::hitEffectAt};
    // Static so that the capture-free hooks can fill them; they are emptied again for each case
    // below.
    static std::vector<int> breaks;
    static std::vector<PhysicsMatter> effects;
    RangedHooks::isRock = [](const engine::GameObject& go) { return go.name() == "Rock"; };
    RangedHooks::isTree = [](const engine::GameObject& go) { return go.name() == "Tree"; };
    RangedHooks::damageDestroyable = [](engine::GameObject& go, AITargetBase*, int dmg) {
        if (go.name() != "Crate") {
            return false;
        }
        breaks.push_back(dmg);
        return true;
    };
    RangedHooks::matterForContact = [](const engine::ContactPoint& c) {
        return c.otherCollider->gameObject().name() == "Plank" ? PhysicsMatter::Wood : PhysicsMatter::Default;
    };
    RangedHooks::hitEffectAt = [](PhysicsMatter m, const engine::ContactPoint&) { effects.push_back(m); };
    struct Case {
        const char* name;
        float speed;
        const char* sound;
        bool bWoodEffect;
        int breakDamage;
    };
    for (const Case& c :
         {Case{"Crate", 0.05f, "AudioRef_DirtHit", false, 10}, Case{"Rock", 5.0f, "AudioRef_RockHit", false, 0},
          Case{"Tree", 5.0f, "AudioRef_WoodHit", true, 0}, Case{"Plank", 5.0f, "AudioRef_WoodHit", true, 0},
          Case{"Ground", 5.0f, "AudioRef_DirtHit", false, 0}}) {
        engine::GameObject* other = box(c.name, {0.0f, 5.0f, 1.0f}, {1.0f, 1.0f, 1.0f});
        ThrownObject* t = thrown(playertest::ROCK);
        engine::Audio::clear();
        breaks.clear();
        effects.clear();
        const engine::Collision col = contactAt(t, other->getComponent<engine::BoxCollider>(), c.speed);
        t->processColl(col.collider, &col);
        ASSERT_EQ(engine::Audio::events().size(), 1u) << c.name << ": one sound per contact";
        EXPECT_EQ(engine::Audio::events()[0].clip, c.sound) << c.name;
        // True just when a single Wood effect was shown and nothing else; for the other cases any
        // other list, an empty one included, is accepted.
        EXPECT_EQ(effects == std::vector<PhysicsMatter>{PhysicsMatter::Wood}, c.bWoodEffect) << c.name;
        EXPECT_EQ(breaks.empty() ? 0 : breaks[0], c.breakDamage) << c.name;
        engine::Object::destroyImmediate(other);
        engine::Object::destroyImmediate(&t->gameObject());
    }
}

TEST_F(RangedTest, AFlamingArrowLosesItsFlameWithASmokePuffUnderWaterAndFliesOn)
{
    Keep<decltype(RangedHooks::smokeAt)> keepSmoke{RangedHooks::smokeAt};
    static int puffs = 0;
    RangedHooks::smokeAt = [](const engine::Vector3&) { ++puffs; };
    engine::GameObject* go = engine::GameObject::create("Flaming Arrow");
    go->transform().setPosition({0.0f, 0.5f, 0.0f});
    // Sinks 1 unit for each 20 forward, so the starting height of 0.5 is used up after about 10
    // units. The flame must still burn 0.2 s into the flight and be out by 0.6 s.
    go->transform().setForward(engine::Vector3{0.0f, -1.0f, 20.0f}.normalized());
    const engine::Ref<engine::GameObject> fire(engine::GameObject::create("FlameSeat", &go->transform()));
    auto* arrow = go->addComponent<Arrow>();
    // Puts the arrow into flight by hand, without a bow: a destination far along its forward
    // direction, then the Flying state.
    arrow->destination = go->transform().position() + go->transform().forward() * 1000.0f;
    arrow->state = ArrowState::Flying;
    run(0.2f);
    EXPECT_EQ(puffs, 0);
    EXPECT_NE(fire.get(), nullptr);
    run(0.4f);
    EXPECT_EQ(puffs, 1);
    EXPECT_EQ(fire.get(), nullptr);
    EXPECT_EQ(arrow->state, ArrowState::Flying);
}

// --- Shuriken --------------------------------------------------------------------------------

TEST_F(RangedTest, AShurikenBouncesInTheAirButSlowsInTheSeaAndIsGoneAtItsFirstBounceThere)
{
    for (const float startY : {-0.5f, 5.0f}) {
        // The floor is 1 thick and centred 3 below the start, so its top lies 2.5 below. Falling
        // at 45 degrees the shuriken covers about 3.5 units, which at speed 10 takes some 0.35 s
        // or 18 steps, well within the 30 steps of the loop.
        engine::GameObject* floor = box("Floor", {0.0f, startY - 3.0f, 2.0f}, {20.0f, 1.0f, 20.0f});
        engine::GameObject* go = engine::GameObject::create("Shuriken");
        go->transform().setPosition({0.0f, startY, 0.0f});
        auto* s = go->addComponent<Shuriken>();
        s->direction = engine::Vector3{0.0f, -1.0f, 1.0f}.normalized();
        const engine::Ref<Shuriken> alive(s);
        float slowest = s->speed;
        // Ends at the bounce, when the direction no longer points down, or when the shuriken is
        // gone; the step limit keeps a shuriken that misses the floor from looping on.
        for (int i = 0; i < 30 && alive.get() != nullptr && alive->direction.y < 0.0f; ++i) {
            engine::Engine::step(FRAME);
            if (alive.get() != nullptr) {
                // Read while the shuriken exists, so the last value before its removal remains for
                // the checks below.
                slowest = alive->speed;
            }
        }
        if (startY > 0.0f) {
            ASSERT_NE(alive.get(), nullptr);
            EXPECT_GT(alive->direction.y, 0.0f) << "bounced up";
            EXPECT_FLOAT_EQ(slowest, 10.0f);
        } else {
            engine::Engine::step(FRAME);
            EXPECT_EQ(alive.get(), nullptr) << "removed at the sea-floor bounce";
            EXPECT_LT(slowest, 10.0f);
            EXPECT_GT(slowest, 9.0f);
        }
        engine::Object::destroyImmediate(floor);
        // In the sea case the shuriken has already been removed, and go would then point to a
        // destroyed object.
        if (alive.get() != nullptr) {
            engine::Object::destroyImmediate(go);
        }
    }
}

TEST_F(RangedTest, AShurikenFliesThroughScareVolumesAndIsGoneAfterFifteenSeconds)
{
    engine::GameObject* scare =
        box("scareCollider", {0.0f, 5.0f, 2.0f}, {3.0f, 3.0f, 1.0f}, engine::LayerMask::nameToLayer("Monster"));
    scare->getComponent<engine::BoxCollider>()->setIsTrigger(true);
    engine::GameObject* go = engine::GameObject::create("Shuriken");
    go->transform().setPosition({0.0f, 5.0f, 0.0f});
    const engine::Ref<Shuriken> s(go->addComponent<Shuriken>());
    run(0.5f);
    ASSERT_NE(s.get(), nullptr);
    EXPECT_GT(s->transform().position().z, 4.0f);
    EXPECT_FLOAT_EQ(s->direction.z, 1.0f);
    // With the 0.5 s above this makes 15.1 s, just past the fifteen-second life.
    run(14.6f);
    EXPECT_EQ(s.get(), nullptr);
}

TEST_F(RangedTest, ABirdInTheWayOfAShurikenOrAnArrowIsKilledAndBleeds)
{
    for (const bool bArrow : {false, true}) {
        engine::GameObject* go = box("Gull", {0.0f, 5.0f, 2.0f}, {0.3f, 0.3f, 0.3f}, Arrow::LAYER_BIRDS);
        auto* bird = go->addComponent<FlockBird>();
        bloods = 0;
        engine::GameObject* thrownObject = engine::GameObject::create(bArrow ? "Arrow" : "Shuriken");
        thrownObject->transform().setPosition({0.0f, 5.0f, 0.0f});
        if (bArrow) {
            // The shipped shaft: its front end reaches far enough that each step's ray covers the step.
            thrownObject->addComponent<engine::MeshFilter>()->setSharedMesh(
                engine::Resources::load<engine::Mesh>("meshes/ArrowShaft"));
            auto* arrow = thrownObject->addComponent<Arrow>();
            arrow->destination = {0.0f, 5.0f, 1000.0f};
            arrow->state = ArrowState::Flying;
        } else {
            thrownObject->addComponent<Shuriken>();
        }
        const engine::Ref<engine::GameObject> alive(thrownObject);
        run(0.4f);
        EXPECT_FALSE(bird->isAlive()) << bArrow;
        EXPECT_GE(bloods, 1) << bArrow;
        if (bArrow) {
            ASSERT_NE(alive.get(), nullptr) << "an arrow stays stuck in the bird";
            EXPECT_EQ(alive->transform().parent(), &go->transform());
        } else {
            EXPECT_EQ(alive.get(), nullptr) << "a shuriken is spent on the bird";
        }
        // An arrow stuck in the bird is its child by now and goes with it, so the next round
        // starts with a clear path.
        engine::Object::destroyImmediate(go);
    }
}

// --- Fishing float ---------------------------------------------------------------------------

TEST_F(RangedTest, AFloatOnARockCannotFishButOneOnTheWaterBitesWithinThreeSeconds)
{
    for (const bool bRock : {true, false}) {
        // The rock's near face is at z 2.5 and it reaches from y -2 to 4. The float starts at y 2
        // and moves 5 units a second forward, so it meets the face after about half a second.
        engine::GameObject* rock = bRock ? box("Rock", {0.0f, 1.0f, 3.0f}, {4.0f, 6.0f, 1.0f}) : nullptr;
        engine::GameObject* tip = engine::GameObject::create("eject");
        tip->transform().setPosition({0.0f, 2.0f, 0.0f});
        auto* f = engine::GameObject::create("Float")->addComponent<FishingFloat>();
        f->transform().setPosition(tip->transform().position());
        f->ejecter = &tip->transform();
        f->ResetFloater();
        // Given after ResetFloater, so the reset cannot replace the speed of the cast.
        f->velocity = {0.0f, 1.0f, 5.0f};
        // Long enough for the cast to land on the water and for the bite that follows within three
        // seconds; the float must still hold the fish at the end.
        run(6.5f);
        if (bRock) {
            EXPECT_EQ(f->state, FishingFloatState::HitObstacle);
            EXPECT_EQ(notices("You can only fish in the water."), 1);
            EXPECT_LT(f->transform().position().z, 2.5f) << "stays before the rock";
        } else {
            EXPECT_EQ(f->state, FishingFloatState::CaughtByFishAndStopped);
        }
        // Taken just before the float is pulled out, so the difference shows what onTakeOut alone
        // adds: one fish after a bite, none from the rock.
        const int fishBefore = holder->getItemCount(FISH);
        f->onTakeOut();
        EXPECT_EQ(f->state, bRock ? FishingFloatState::TakenOut_NoFish : FishingFloatState::TakenOut_Fish);
        EXPECT_EQ(holder->getItemCount(FISH) - fishBefore, bRock ? 0 : 1);
        run(0.5f);
        EXPECT_LT(engine::Vector3::distance(f->transform().position(), tip->transform().position()), 0.1f)
            << "reeled in to the tip";
        if (rock != nullptr) {
            // Cleared at once, or the second cast would hit the rock instead of reaching the
            // water.
            engine::Object::destroyImmediate(rock);
        }
    }
}

} // namespace
