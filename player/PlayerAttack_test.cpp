// The attack press and its melee ray: cooldown, the items that never swing, the look ray's reach
// and fallbacks, the mug at the water and the shovel.
#include "common/Notifications.h"
#include "common/Stats.h"
#include "creatures/BirdFlock.h"
#include "creatures/CreatureHooks.h"
#include "creatures/FishManager.h"
#include "creatures/SurThirdPersonAI_Base.h"
#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/Terrain.h"
#include "items/StorageInventory.h"
#include "player/LookAtItemHint2D.h"
#include "player/PlayerHooks.h"
#include "player/PlayerTestScene.h"
#include "terrain/GrassCell.h"
#include "terrain/GrassGeneratorForMeshWorld.h"

#include <string>
#include <vector>

namespace {

using playertest::ROCK;

// Item ids that SetUp adds to the item list, one row each. Ids and the layer numbers below are
// separate ranges, so APPLE and LAYER_FISH can both be 12.
constexpr int MUG = 10;
constexpr int SALT = 11;
constexpr int APPLE = 12;
constexpr int BOW = 13;
constexpr int ROD = 14;
constexpr int SHOVEL = 15;
constexpr int SPEAR = 16;
constexpr int SAND = 17;
constexpr int GROUND = 18;
constexpr int FISH = 19;
constexpr int FEATHER = 30;
constexpr int WING = 31;
constexpr int TORCH = 32;
constexpr int LAYER_FISH = 12;
constexpr int LAYER_HITBOX = 14;
constexpr int LAYER_BIRDS = 15;
// The time step of one simulated frame in seconds; a cooldown of 1 s therefore takes about 20
// steps.
constexpr float FRAME = 0.05f;

// Fixture for tests that put an item in the hand with hold(), set a target ahead of the eye with
// box() and then attack. A test of the key and its cooldown goes through onAttackKey and lets time
// pass with run(); a test of the hit itself calls doAttackRay or doAttack directly, which needs no
// waiting. Results are read from item counts, sounds, hook calls and the texts gathered in
// notified.
class PlayerAttackTest : public playertest::PlayerScene {
protected:
    void SetUp() override
    {
        // The base scene has to stand first, because the steps below extend the item list that is
        // current after it.
        PlayerScene::SetUp();
        const std::pair<int, ItemType> kinds[] = {
            {MUG, ItemType::EmptyMug}, {SALT, ItemType::Mug_SaltWater}, {APPLE, ItemType::Apple},
            {BOW, ItemType::Bow},      {ROD, ItemType::FishingRod},     {SHOVEL, ItemType::Shovel},
            {SPEAR, ItemType::Spear},  {SAND, ItemType::Sand},          {GROUND, ItemType::Ground},
            {FISH, ItemType::Fish},    {FEATHER, ItemType::Feather},    {WING, ItemType::BirdWing},
            {TORCH, ItemType::Torch}};
        // Works on a copy of the current list, so its existing rows, such as the rock the tests
        // use, stay available next to the new ones once setList publishes it.
        auto database = std::make_shared<ItemDataBaseList>(ItemsDBAccessor::getList());
        for (const auto& [id, kind] : kinds) {
            database->itemList.push_back(row(id, std::string(ItemTypeNames::nameOf(kind)).c_str(), kind, 10));
        }
        for (const ItemPtr& it : database->itemList) {
            if (it->itemID == FEATHER || it->itemID == WING) {
                // Tagged loot templates, so spawned loot can be counted.
                const char* tag = it->itemID == FEATHER ? "Feather" : "Wing";
                engine::GameObject* loot = engine::GameObject::create(tag);
                // Inactive, the object serves as a model to spawn from and not as loot lying in
                // the scene.
                loot->setActive(false);
                loot->setTag(tag);
                it->itemModel = loot;
            }
        }
        ItemsDBAccessor::setList(database);
        engine::GameObject* eye = engine::GameObject::create("Eye");
        // The tag makes this the main camera. It keeps its default place and direction, so the z
        // given to box() is the distance from the eye to the box's centre.
        eye->setTag(engine::Camera::MAIN_CAMERA_TAG);
        eye->addComponent<engine::Camera>();
        // Keeps the text of each notification and drops its colour, style and last flag, which no
        // test here checks.
        Notifications::setSink(
            [](const std::string& s, const engine::Color&, engine::FontStyle, bool) { notified.push_back(s); });
        // The vector is static and outlives a test, so texts of an earlier one would otherwise
        // spoil the counts.
        notified.clear();
    }
    void TearDown() override
    {
        // Hooks are static too: one left filled would answer in the next test, and the lambda of
        // the hit box test refers to a local vector that is gone by then.
        PlayerHooks::handleHit = nullptr;
        PlayerHooks::toggleTorchInHands = nullptr;
        PlayerHooks::audioRefClip = nullptr;
        PlayerHooks::bloodSplat = nullptr;
        CreatureHooks::doBloodEffect = nullptr;
        Notifications::setSink(nullptr);
        PlayerScene::TearDown();
    }
    // Puts the item into the first slot of the bar and activates that slot. A test that holds
    // several items in turn has to empty the slot and the hand in between.
    void hold(int id, int count = 1)
    {
        put(*bar, 0, id, count);
        hotbar->activateHotbarSlot(0);
    }
    /// A 1 m box straight ahead at distance z on the layer.
    static engine::GameObject* box(float z, int layer, float x = 0.0f)
    {
        engine::GameObject* go = engine::GameObject::create("Box");
        go->setLayer(layer);
        go->transform().setPosition({x, 0.0f, z});
        // The box is centred on its position, so its near face is half a metre closer: z = 1.0 is
        // hit at 0.5.
        go->addComponent<engine::BoxCollider>()->setSize({1.0f, 1.0f, 1.0f});
        // Hands the new position to the physics at once, so a ray cast before the next engine step
        // already meets the box.
        engine::Physics::syncTransforms();
        return go;
    }
    // Steps the engine in whole frames until the time is reached, so delayed calls and timers run
    // as in play. Summed float steps can give one frame more or less, so callers keep some
    // distance from the exact limits.
    static void run(float seconds)
    {
        for (float t = 0.0f; t < seconds; t += FRAME) {
            engine::Engine::step(FRAME);
        }
    }
    // Static, so the sink's lambda can reach it without a capture.
    static inline std::vector<std::string> notified;
};

TEST_F(PlayerAttackTest, CooldownClosesTheKeyForASecondButStillStoresTheHold)
{
    holder->onAttackKey(0.2f, false);
    EXPECT_TRUE(holder->isInvoking(PlayerInventory::ATTACK_RAY_CALL));
    EXPECT_FLOAT_EQ(holder->timeUntilNextAttack, 1.0f);
    // After 0.6 s the delayed ray has fired, yet about 0.4 s of the cooldown remain, so the next
    // press falls inside it.
    run(0.6f);
    EXPECT_FALSE(holder->isInvoking(PlayerInventory::ATTACK_RAY_CALL));
    holder->onAttackKey(3.0f, false);
    // The 3 s hold is stored as the full fraction 1 although the press itself starts no attack.
    EXPECT_FLOAT_EQ(PlayerInventory::lastAttackFrac, 1.0f);
    EXPECT_FALSE(holder->isInvoking(PlayerInventory::ATTACK_RAY_CALL));
    // Brings the total to about 1.1 s, just past the cooldown of 1 s.
    run(0.5f);
    holder->onAttackKey(0.0f, false);
    EXPECT_TRUE(holder->isInvoking(PlayerInventory::ATTACK_RAY_CALL));
}

TEST_F(PlayerAttackTest, EatingShootingAndFishingNeverScheduleARay)
{
    for (int id : {APPLE, BOW, ROD}) {
        hold(id);
        // Clears the cooldown, so a missing ray is due to the held item and not to an earlier
        // press.
        holder->timeUntilNextAttack = 0.0f;
        holder->onAttackKey(0.0f, false);
        EXPECT_FALSE(holder->isInvoking(PlayerInventory::ATTACK_RAY_CALL)) << id;
        // Detaches the item from the slot and then empties the hand, leaving both free for the
        // next id.
        bar->slots()[0]->getChild(0)->setParent(nullptr);
        hotbar->clearCurrentItem();
    }
}

TEST_F(PlayerAttackTest, ATorchInHandOnlyTogglesItsLight)
{
    static int toggles = 0;
    // A static keeps its value when the test is repeated in one process, hence the explicit reset.
    toggles = 0;
    PlayerHooks::toggleTorchInHands = [](engine::GameObject&) { return ++toggles > 0; };
    hold(TORCH);
    holder->onAttackKey(0.0f, false);
    EXPECT_EQ(toggles, 1);
    // The toggle uses up the press before a cooldown starts, so the torch can be switched again at
    // once.
    EXPECT_FLOAT_EQ(holder->timeUntilNextAttack, 0.0f);
    EXPECT_FALSE(holder->isInvoking(PlayerInventory::ATTACK_RAY_CALL));
}

TEST_F(PlayerAttackTest, ChangingTheHeldKindCancelsAPendingRay)
{
    // The rock waits in the second slot while the press is made with bare hands; activating that
    // slot is the change of kind.
    put(*bar, 1, ROCK, 2);
    holder->onAttackKey(0.0f, false);
    hotbar->activateHotbarSlot(1);
    EXPECT_FALSE(holder->isInvoking(PlayerInventory::ATTACK_RAY_CALL));
}

TEST_F(PlayerAttackTest, TheLookRaySeesTwoMetresOrThreeWithASpear)
{
    // The near face lies at 2.4 m, beyond the normal reach of 2 m and within the spear's 3 m.
    box(2.9f, 0);
    engine::RaycastHit h;
    EXPECT_FALSE(holder->DoCenterScreenRay(h, RayMode::Attack));
    hold(SPEAR);
    EXPECT_TRUE(holder->DoCenterScreenRay(h, RayMode::Attack));
}

TEST_F(PlayerAttackTest, TerrainInTheWayFallsBackToSphereCastsAndCutsGrassAtTheStraightPoint)
{
    engine::GameObject* ground = box(1.0f, 0);
    ground->addComponent<engine::Terrain>();
    engine::RaycastHit h;
    EXPECT_FALSE(holder->DoCenterScreenRay(h, RayMode::Attack));
    // Although the call reports no hit, firstH still holds what the straight ray met; cutting
    // grass relies on that point.
    EXPECT_EQ(holder->firstH.collider, ground->getComponent<engine::BoxCollider>());
    EXPECT_NE(holder->lastScreenRay.direction.x, 0.0f); // the last fallback cast was off centre
}

TEST_F(PlayerAttackTest, ASwingAtBareTerrainCutsTheTuftAtTheStraightRaysPoint)
{
    engine::GameObject* ground = box(1.0f, 0);
    ground->addComponent<engine::Terrain>();
    engine::GameObject* grassGo = engine::GameObject::create("Grass");
    auto* grass = grassGo->addComponent<GrassGeneratorForMeshWorld>();
    // The cell belongs to the grass component; the test fills it through the returned pointer.
    GrassCell* cell = grass->registerCell(0, 0);
    // One tuft where the straight ray meets the ground's face, one out of reach at the last
    // (off-centre) fallback cast's side.
    cell->grass.push_back(GrassDef{1, 0, 0, engine::Vector3(0.0f, 0.0f, 0.5f), 0, 0, false});
    // At x = 3 this tuft is far from the straight point (0, 0, 0.5), so a notice naming its kind
    // would mean the wrong point was used.
    cell->grass.push_back(GrassDef{0, 0, 0, engine::Vector3(3.0f, 0.0f, 0.5f), 0, 0, false});
    holder->doAttackRay();
    // Harvested or not, the notice names the tuft at the straight point (kind 1), not the other.
    ASSERT_EQ(notified.size(), 1u);
    EXPECT_TRUE(notified[0].find("the Blue Herb") != std::string::npos) << notified[0];
}

TEST_F(PlayerAttackTest, AnEmptyMugAtTheWaterBecomesSaltWaterAndSkipsAnimals)
{
    box(1.0f, 13); // in front of the water, but not on a layer the mug's ray sees
    // The water's near face is at 1.3 m, within the 2 m reach.
    box(1.8f, 4);
    hold(MUG);
    holder->doAttackRay();
    EXPECT_EQ(Hotbar::getActiveItem(), ItemType::Mug_SaltWater);
    // The empty mug is replaced and not kept beside the filled one.
    EXPECT_EQ(main->getItemCount(MUG), 0);
}

TEST_F(PlayerAttackTest, AShovelMinesSandOrGroundOneSwingInFive)
{
    engine::GameObject* ground = box(1.0f, 0);
    ground->addComponent<engine::Terrain>();
    hold(SHOVEL);
    // A hand-made hit with just the point set; doAttack is called directly, so neither ray nor
    // cooldown limits the number of swings.
    engine::RaycastHit h;
    h.point = {0.0f, 0.0f, 0.5f};
    int mined = 0;
    for (int i = 0; i < 200; ++i) {
        holder->doAttack(h, ground, ItemType::Shovel);
    }
    for (const std::string& s : notified) {
        mined += s == "You have mined lump of ground." ? 1 : 0;
    }
    // Each notice must stand for exactly one lump in the inventory.
    EXPECT_EQ(main->getItemCount(GROUND), mined);
    // With a chance of 1 in 5, 200 swings give 40 lumps on average with a standard deviation of
    // about 5.7. Both bounds are more than four deviations away, so a chance failure is very
    // unlikely.
    EXPECT_GT(mined, 15);
    EXPECT_LT(mined, 70);
    EXPECT_EQ(main->getItemCount(SAND), 0);
}

TEST_F(PlayerAttackTest, UseOpensALookedAtStorageAndAMissRefreshesNothing)
{
    // Zero is a value a successful use overwrites, so finding it unchanged shows that the miss did
    // not touch the hint timer.
    LookAtItemHint2D::timeSinceLastTest = 0.0f;
    holder->onUseKey(0.0f);
    EXPECT_EQ(LookAtItemHint2D::timeSinceLastTest, 0.0f);

    // The panel must be assigned before the use key, since opening a storage shows it there.
    holder->storageInventory5x4 = makePanel("Storage", 4);
    engine::GameObject* crate = engine::GameObject::create("Crate");
    auto* storage = crate->addComponent<StorageInventory>();
    // The collider sits on a child, so the storage has to be found by going up from the object
    // that was hit.
    box(1.0f, 0)->transform().setParent(&crate->transform());
    holder->onUseKey(0.0f);
    EXPECT_EQ(storage->timesOpened, 1);
    EXPECT_EQ(LookAtItemHint2D::timeSinceLastTest, LookAtItemHint2D::REFRESH_SINCE_TEST);

    holder->onCarryKey(storage); // no rigid body
    EXPECT_FALSE(arms->isCarryingObject());
    EXPECT_EQ(notified.back(), "Sorry, you cannot carry this object.");
}

TEST_F(PlayerAttackTest, AnAnimalTakesTheDamageAndSoundsAHitOrAKillAndBleeds)
{
    // Answers each sound reference with its own name, so soundsOf can count by reference without
    // real clips.
    PlayerHooks::audioRefClip = [](std::string_view ref) { return std::string(ref); };
    static int splats = 0;
    PlayerHooks::bloodSplat = [](const engine::RaycastHit&, BloodType) { ++splats; };
    // One animal survives a bare-handed hit and the other dies from it, which selects between the
    // hit and the kill sound.
    for (const float health : {1000.0f, 0.5f}) {
        SetUp();
        splats = 0;
        engine::GameObject* body = engine::GameObject::create("Wolf");
        auto* wolf = body->addComponent<AIObject>();
        wolf->health = health;
        box(1.0f, 13)->transform().setParent(&body->transform());
        holder->doAttackRay();
        EXPECT_LT(wolf->health, health);
        EXPECT_EQ(soundsOf(health > 1.0f ? "AudioRef_MeleeHitFlesh" : "AudioRef_MeleeKillFlesh"), 1) << health;
        EXPECT_EQ(splats, 1); // layer 13 is the "Monster" layer
    }
}

// A creature brain that records each hit it receives and has green blood, so the test can tell
// that its own answer was used and not a default.
struct Brain : SurThirdPersonAI_Base {
    void onAttackHitbox(const engine::RaycastHit&, engine::GameObject* go, ItemType t, engine::Component*) override
    {
        hits.emplace_back(go, t);
    }
    BloodType getBloodType() override { return BloodType::Green; }
    std::vector<std::pair<engine::GameObject*, ItemType>> hits;
};

TEST_F(PlayerAttackTest, AHitBoxHitReachesItsOwnerAndBleedsItsBlood)
{
    static std::vector<BloodType> splats;
    splats.clear();
    std::vector<BloodType> decals;
    PlayerHooks::bloodSplat = [](const engine::RaycastHit&, BloodType b) { splats.push_back(b); };
    // Captures a local by reference, so the hook may be called just while this test's body runs;
    // TearDown empties it.
    CreatureHooks::doBloodEffect = [&decals](const engine::Ray&, const engine::RaycastHit&, BloodType b) {
        decals.push_back(b);
    };
    auto* brain = engine::GameObject::create("Bandit")->addComponent<Brain>();
    engine::GameObject* head = box(1.0f, LAYER_HITBOX);
    head->transform().setParent(&brain->transform());
    hold(SPEAR);
    holder->doAttackRay();
    ASSERT_EQ(brain->hits.size(), 1u);
    // The brain is on the parent, but it is told the hit box itself, so it can tell a head from
    // another part.
    EXPECT_EQ(brain->hits[0], std::make_pair(head, ItemType::Spear));
    EXPECT_EQ(splats, std::vector<BloodType>{BloodType::Green});
    EXPECT_EQ(decals, std::vector<BloodType>{BloodType::Green});
}

TEST_F(PlayerAttackTest, BareHandsCatchAFishAndAHeldItemKillsIt)
{
    for (const bool bBareHanded : {true, false}) {
        SetUp();
        engine::GameObject* fishBody = engine::GameObject::create("Fish");
        auto* fish = fishBody->addComponent<FishAI>();
        box(1.0f, LAYER_FISH)->transform().setParent(&fishBody->transform());
        if (!bBareHanded) {
            hold(ROCK);
        }
        // The counter is compared with its earlier value, so catches made before this pass do not
        // matter.
        const int before = Stats::getFishesCaught_ByHand();
        holder->doAttackRay();
        // One frame passes before the checks, so that a removal of the caught fish has been
        // carried out when it is searched for by name.
        engine::Engine::step(FRAME);
        EXPECT_EQ(holder->getItemCount(FISH), bBareHanded ? 1 : 0);
        EXPECT_EQ(Stats::getFishesCaught_ByHand(), before + (bBareHanded ? 1 : 0));
        if (bBareHanded) {
            EXPECT_EQ(engine::GameObject::find("Fish"), nullptr);
        } else {
            // The fish pointer is used just in this branch; after a catch the body no longer
            // exists.
            EXPECT_FALSE(fish->isAlive());
        }
    }
}

TEST_F(PlayerAttackTest, ADeadBirdGivesFeathersUntilFiveHitsThenAWing)
{
    engine::GameObject::create("Flock")->addComponent<BirdFlockController>();
    // The draws are random: birds are hit until one gave a feather before its fifth counted hit,
    // every bird ending as a wing.
    int feathersBeforeFive = 0;
    // Stops at the first bird that gave a feather; the limit of 50 ends the test with a failure
    // instead of an endless loop if none does.
    for (int b = 0; b < 50 && feathersBeforeFive == 0; ++b) {
        engine::GameObject* body = engine::GameObject::create("Bird");
        auto* bird = body->addComponent<FlockBird>();
        body->transform().setPosition({0.0f, 0.0f, 1.0f});
        engine::GameObject* hitBox = box(1.0f, LAYER_BIRDS);
        hitBox->transform().setParent(&body->transform());
        const int killed = Stats::getKilledBirds();
        // The first hit kills the bird; harvesting starts with the hits after it.
        holder->doAttackRay();
        ASSERT_FALSE(bird->isAlive());
        EXPECT_EQ(Stats::getKilledBirds(), killed + 1);

        engine::RaycastHit h;
        h.collider = hitBox->getComponent<engine::BoxCollider>();
        // Wings of earlier birds stay in the scene, so a new one is recognised by a growing count.
        const auto wingsBefore = engine::GameObject::findGameObjectsWithTag("Wing").size();
        bool bWing = false;
        for (int i = 0; i < 2000 && !bWing; ++i) {
            // The counter is read before the hit, because the hit's result depends on it. A find
            // at k = 3 gives a feather and leaves 3, a hit without a find makes it 4, and from k =
            // 5 on a find gives the wing and resets the counter to 0.
            const int k = bird->harvestHitsTaken;
            const auto feathers = engine::GameObject::findGameObjectsWithTag("Feather").size();
            holder->doAttack(h, hitBox, ItemType::None);
            const bool bFeather = engine::GameObject::findGameObjectsWithTag("Feather").size() > feathers;
            bWing = engine::GameObject::findGameObjectsWithTag("Wing").size() > wingsBefore;
            if (bWing) {
                EXPECT_GE(k, 5);
                EXPECT_EQ(bird->harvestHitsTaken, 0); // unspawned
            } else if (bFeather) {
                EXPECT_LT(k, 5);
                EXPECT_EQ(bird->harvestHitsTaken, k);
                ++feathersBeforeFive;
            } else {
                EXPECT_EQ(bird->harvestHitsTaken, k + 1);
            }
        }
        ASSERT_TRUE(bWing);
        // The next bird is placed at the same spot, so the old body and its box have to go.
        engine::Object::destroy(body);
        engine::Object::destroy(hitBox);
    }
    EXPECT_GT(feathersBeforeFive, 0);
}

TEST_F(PlayerAttackTest, ASwingPlaysTheSoundOfTheSurfaceItHit)
{
    PlayerHooks::audioRefClip = [](std::string_view ref) { return std::string(ref); };
    // Pairs a surface kind with the clip expected for it.
    struct Case {
        PhysicsMatter m;
        const char* clip; // null: silent
    };
    const Case cases[] = {{PhysicsMatter::Default, "AudioRef_GroundHit"}, {PhysicsMatter::Glass, "AudioRef_GlassHit"},
                          {PhysicsMatter::Metal, "AudioRef_MetalHit"},    {PhysicsMatter::Wood, "AudioRef_WoodHit"},
                          {PhysicsMatter::Stone, "AudioRef_RockHit"},     {PhysicsMatter::Sand, nullptr}};
    box(1.0f, 0);
    // Static, so the hook's lambda can read the current case without a capture.
    static PhysicsMatter matter = PhysicsMatter::Default;
    PlayerHooks::handleHit = [](ItemType, const engine::Ray&, const engine::RaycastHit&) { return matter; };
    for (const Case& c : cases) {
        // Drops the sounds of the previous case, so the event count below belongs to one swing.
        engine::Audio::clear();
        matter = c.m;
        holder->doAttackRay();
        EXPECT_EQ(engine::Audio::events().size(), c.clip != nullptr ? 1u : 0u) << static_cast<int>(c.m);
        // A failed EXPECT does not stop the test, and back() on an empty list is undefined, hence
        // the second check for emptiness.
        if (c.clip != nullptr && !engine::Audio::events().empty()) {
            EXPECT_EQ(engine::Audio::events().back().clip, c.clip);
        }
    }
}

TEST_F(PlayerAttackTest, ASwingAtBareTerrainShowsTheHitAndPlaysTheGroundSound)
{
    PlayerHooks::audioRefClip = [](std::string_view ref) { return std::string(ref); };
    static int effects = 0;
    effects = 0;
    PlayerHooks::handleHit = [](ItemType, const engine::Ray&, const engine::RaycastHit&) {
        ++effects;
        // Stone differs from the terrain's own ground sound, so the two sounds checked below can
        // be told apart.
        return PhysicsMatter::Stone;
    };
    box(1.0f, 0)->addComponent<engine::Terrain>();
    holder->doAttackRay();
    EXPECT_EQ(effects, 1);
    EXPECT_EQ(soundsOf("AudioRef_RockHit"), 1);
    // Both sounds come from one swing: the rock one from the surface the hook reported, the ground
    // one from hitting terrain.
    EXPECT_EQ(soundsOf("AudioRef_GroundHit"), 1);
    // There is no grass here and no shovel in hand, so nothing is cut or mined that would give a
    // notice.
    EXPECT_TRUE(notified.empty());
}

} // namespace
