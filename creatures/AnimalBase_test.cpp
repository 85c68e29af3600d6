/*
 * Checks animal bodies in three ways: their save block, their behaviour over engine steps, and the
 * shipped creature templates. Bodies come from sleeping templates that are copied and woken, which
 * enters them in the shared AnimalBase::allAnimals list; saving walks that list, and loading
 * empties it and refills it through a creation hook. The list, the hooks and the pause flag are
 * static state, so the fixture resets the engine before building its templates and puts hook, flag
 * and engine back afterwards. The template checks run outside the fixture and reset the engine
 * themselves.
 */
#include "creatures/AnimalBase.h"

#include "common/PauseState.h"
#include "creatures/AIObject.h"
#include "creatures/BirdFlock.h"
#include "creatures/CreatureTestSupport.h"
#include "creatures/FishManager.h"
#include "engine/anim/Animation.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/io/BinaryReader.h"
#include "engine/io/BinaryWriter.h"
#include "engine/io/Resources.h"
#include "engine/math/Ray.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/RaycastHit.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

using engine::Engine;
using engine::GameObject;
using engine::Vector3;

namespace {

// Frame time of each step in seconds; twenty steps make 0.4 s of game time.
constexpr float DT = 0.02f;

// Carries only a name, a length and a wrap mode, which is enough for lookup by name and for idle
// timing by length.
std::shared_ptr<engine::AnimationClip> clip(const std::string& name, float length)
{
    auto c = std::make_shared<engine::AnimationClip>();
    c->name = name;
    c->length = length;
    c->wrapMode = engine::WrapMode::Loop;
    return c;
}

/// An asleep body template with walking, death, one idle and one attack clip.
GameObject* bodyTemplate(CachedPrefabCode code, float idleLength = 1.5f, bool withIdle = true)
{
    GameObject* go = GameObject::create("Wolf");
    // Deactivated before the components are added, so the template's body does not wake and stays
    // out of allAnimals and of the saved block.
    go->setActive(false);
    go->addComponent<engine::CharacterController>();
    auto* an = go->addComponent<engine::Animation>();
    an->playAutomatically = false;
    an->clips = {clip("Creature_Walk", 1.0f), clip("Creature_Die", 1.0f), clip("Idle", idleLength), clip("Bite", 0.5f)};
    auto* body = go->addComponent<AnimalBase>();
    body->renderModel = code;
    body->bloodType = BloodType::Green;
    if (withIdle) {
        body->anim_idle = {"Idle"};
    }
    body->anims_attack = {"Bite"};
    return go;
}

AnimalBase* spawn(const GameObject* tpl, const Vector3& p)
{
    // A half turn is exact in floats, so a load writes back the same rotation bytes.
    GameObject* copy = engine::Object::instantiate(tpl, p, engine::Quaternion(0.0f, 1.0f, 0.0f, 0.0f));
    // Activation wakes the copy, so the tests can use its ai and find it in allAnimals as soon as
    // this function returns.
    copy->setActive(true);
    return copy->getComponent<AnimalBase>();
}

/// Re-creates saved bodies from the templates by code, restoring the world's hook afterwards.
class AnimalBaseTest : public ::testing::Test {
protected:
    creatures_test::HookScope hooks;
    std::function<AnimalBase*(CachedPrefabCode)> savedHook;
    // Holds only Wolf and Deer; for a code that is not a key here the hook returns null, and the
    // load skips that record.
    std::map<CachedPrefabCode, GameObject*> templates;

    void SetUp() override
    {
        Engine::reset();
        engine::Random::initState(3);
        savedHook = CreatureHooks::instantiatePrefabForAnimal.function();
        // The lambda captures this fixture, so TearDown has to replace it before the fixture is
        // destroyed. The position given to spawn is a placeholder, since the record read
        // afterwards supplies the saved one.
        CreatureHooks::instantiatePrefabForAnimal = [this](CachedPrefabCode code) -> AnimalBase* {
            auto it = templates.find(code);
            return it != templates.end() ? spawn(it->second, Vector3()) : nullptr;
        };
        templates[CachedPrefabCode::Wolf] = bodyTemplate(CachedPrefabCode::Wolf);
        templates[CachedPrefabCode::Deer] = bodyTemplate(CachedPrefabCode::Deer);
    }
    void TearDown() override
    {
        CreatureHooks::instantiatePrefabForAnimal = savedHook;
        // Reset here as well, so a pause test that ends early cannot leave later tests paused.
        PauseState::bPaused = false;
        Engine::reset();
    }

    static std::vector<std::uint8_t> save()
    {
        engine::BinaryWriter bw;
        AnimalBase::WriteAnimalsTo(bw);
        return bw.data();
    }
};

TEST_F(AnimalBaseTest, BlockRoundTripsLiveAndDeadBodiesByteForByte)
{
    spawn(templates[CachedPrefabCode::Wolf], {1, 2, 3});
    AnimalBase* dead = spawn(templates[CachedPrefabCode::Deer], {-4, 0.5f, 7});
    // A negative, fractional health shows that the value is stored as it is, neither clamped to
    // zero nor rounded; -12.5 is exact in a float.
    dead->ai->health = -12.5f;
    AnimalBase* sceneOnly = spawn(bodyTemplate(CachedPrefabCode::Rabbit), {9, 9, 9});
    engine::Object::destroy(&sceneOnly->gameObject());
    // Lets the destruction take effect before saving, so the third body has left the list.
    Engine::step(DT);
    const std::vector<std::uint8_t> first = save();
    // Four bytes of count and two records of 36 make 76 bytes.
    ASSERT_EQ(first.size(), 4u + 2u * AnimalBase::RECORD_BYTES);

    spawn(templates[CachedPrefabCode::Wolf], {50, 0, 50}); // present before the load: removed
    engine::BinaryReader br(first);
    AnimalBase::ReadAnimalsFrom(br);
    EXPECT_FALSE(br.failed());
    EXPECT_TRUE(br.atEnd());
    ASSERT_EQ(AnimalBase::allAnimals.size(), 2u);
    EXPECT_EQ(save(), first);
    Engine::step(DT);
    EXPECT_EQ(AnimalBase::allAnimals.size(), 2u); // the bodies removed by the load are gone for good
}

// A record holds code, health, position and rotation but no death state, so the started death, its
// clip and the harvest stage must all follow from the restored health of zero.
TEST_F(AnimalBaseTest, SavedDeadBodyReturnsDeadSolidAndHarvestable)
{
    AnimalBase* dead = spawn(templates[CachedPrefabCode::Deer], {0, 0, 0});
    dead->ai->health = 0.0f;
    const std::vector<std::uint8_t> bytes = save();
    engine::BinaryReader br(bytes);
    AnimalBase::ReadAnimalsFrom(br);
    Engine::step(DT);
    Engine::step(DT);
    ASSERT_EQ(AnimalBase::allAnimals.size(), 1u);
    // The load deleted the body that was saved, so this entry is the re-created one.
    AnimalBase* back = AnimalBase::allAnimals[0];
    EXPECT_FALSE(back->isAlive());
    EXPECT_TRUE(back->bDeadStarted);
    EXPECT_TRUE(back->an->isPlaying("Creature_Die"));
    const auto* ch = back->gameObject().getComponent<engine::CharacterController>();
    ASSERT_NE(ch, nullptr);
    EXPECT_TRUE(ch->isEnabled());
    EXPECT_EQ(back->ai->harvestStage, AIObject::HarvestStage::Default);
}

TEST_F(AnimalBaseTest, UnknownCodeIsSkippedAndBadCountsOrCutsFailCleanly)
{
    spawn(templates[CachedPrefabCode::Wolf], {1, 2, 3});
    spawn(templates[CachedPrefabCode::Deer], {4, 5, 6});
    std::vector<std::uint8_t> bytes = save();
    // The code is stored low byte first right after the four count bytes: 0x270F is 9999. The
    // second record starts at byte 40 and stays intact.
    bytes[4] = 0x0F; // the first record's code becomes 9999, an unknown one
    bytes[5] = 0x27;
    {
        engine::BinaryReader br(bytes);
        AnimalBase::ReadAnimalsFrom(br);
        EXPECT_FALSE(br.failed());
        EXPECT_TRUE(br.atEnd());
        ASSERT_EQ(AnimalBase::allAnimals.size(), 1u);
        EXPECT_EQ(AnimalBase::allAnimals[0]->renderModel, CachedPrefabCode::Deer);
        EXPECT_FLOAT_EQ(AnimalBase::allAnimals[0]->transform().position().x, 4.0f);
    }
    // Covers every shorter length, from 0 to 75 bytes. Below 4 the count itself is cut; from 4 on,
    // a count of 2 needs 72 more bytes and fewer are left. One body is the upper bound because
    // only the Deer record has a template.
    for (std::size_t cut = 0; cut < bytes.size(); ++cut) {
        const std::vector<std::uint8_t> part(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(cut));
        engine::BinaryReader br(part);
        AnimalBase::ReadAnimalsFrom(br);
        EXPECT_TRUE(br.failed()) << "cut at " << cut;
        EXPECT_LE(AnimalBase::allAnimals.size(), 1u) << "cut at " << cut;
    }
    // 72 bytes follow the count, room for two records: 3 would need 108, -1 is negative, and
    // 0x7FFFFFFF times 36 does not fit in 32 bits.
    for (std::int32_t count : {-1, 3, 0x7FFFFFFF}) {
        engine::BinaryWriter bw;
        bw.writeInt32(count);
        const std::vector<std::uint8_t> rest(bytes.begin() + 4, bytes.end());
        bw.writeBytes(rest);
        engine::BinaryReader br(bw.data());
        AnimalBase::ReadAnimalsFrom(br);
        EXPECT_TRUE(br.failed()) << count;
        EXPECT_TRUE(AnimalBase::allAnimals.empty()) << count;
    }
}

TEST_F(AnimalBaseTest, IdlesAreHeldLongerWhenShortAndMissingIdlesKeepTheBodyTurning)
{
    GameObject* shortIdle = bodyTemplate(CachedPrefabCode::Wolf, 0.5f);
    AnimalBase* a = spawn(shortIdle, {0, 0, 0});
    a->timeSinceLastIdle = 100.0f;
    Engine::step(DT);
    EXPECT_TRUE(a->bIdle);
    // The 0.5 s clip is below SHORT_IDLE, so it is held for 4 times its length, 2 s. The tolerance
    // allows for one frame already taken off.
    EXPECT_NEAR(a->idleTimeLeft, 2.0f, DT + 1e-4f);
    EXPECT_TRUE(a->ai->bDisableDirections);

    // Two ways to have no usable idle: an empty list, and a name that matches no clip. Neither may
    // leave the body stuck in an idle that stops it turning.
    for (bool withNames : {false, true}) {
        GameObject* tpl = bodyTemplate(CachedPrefabCode::Deer, 1.5f, false);
        AnimalBase* b = spawn(tpl, {10, 0, 0});
        if (withNames) {
            b->anim_idle = {"NoSuchClip"};
        }
        b->timeSinceLastIdle = 100.0f;
        b->ai->bDisabledAI = true; // the test drives the velocity
        // After the half turn from spawn the body faces +Z, so moving along +X leaves it a quarter
        // turn to make.
        b->ai->velocity = Vector3(1, 0, 0);
        const engine::Quaternion before = b->transform().rotation();
        for (int i = 0; i < 20; ++i) {
            Engine::step(DT);
        }
        EXPECT_FALSE(b->bIdle) << withNames;
        EXPECT_GT(engine::Quaternion::angle(before, b->transform().rotation()), 1.0f) << withNames;
    }
}

TEST_F(AnimalBaseTest, PauseFreezesTheClipsAndHitsDrawTheirBlood)
{
    AnimalBase* a = spawn(templates[CachedPrefabCode::Wolf], {0, 0, 0});
    Engine::step(DT);
    PauseState::bPaused = true;
    Engine::step(DT);
    EXPECT_FALSE(a->an->isEnabled());
    PauseState::bPaused = false;
    Engine::step(DT);
    EXPECT_TRUE(a->an->isEnabled());

    std::vector<BloodType> drawn;
    CreatureHooks::doBloodEffect = [&drawn](const engine::Ray&, const engine::RaycastHit&, BloodType bt) {
        drawn.push_back(bt);
    };
    const engine::Ray r(Vector3(), Vector3::forward());
    const engine::RaycastHit h;
    a->onArrowHit(nullptr, r, h);
    // Clears the outcome of the arrow's draw, so the burning check at the end depends on the
    // shuriken alone.
    a->ai->burning = BurningMode::None;
    a->onShurikenHit(r, h);
    // The hook refers to the local vector, so it is emptied before that vector goes out of scope.
    CreatureHooks::doBloodEffect = {};
    // The arrow draws the body's own green, while the shuriken draws red whatever the body's type.
    EXPECT_EQ(drawn, (std::vector<BloodType>{BloodType::Green, BloodType::Red}));
    // Two hits of 25 taken from the default 100.
    EXPECT_FLOAT_EQ(a->ai->health, 50.0f);
    EXPECT_NE(a->ai->burning, BurningMode::None);
}

} // namespace

namespace {

TEST(CreatureContent, TemplatesCarryTheirCodesClipsAndKinds)
{
    Engine::reset();
    struct Case {
        const char* name;
        CachedPrefabCode code;
        const char* kind;
    };
    // The kind is searched for inside the lower-case object name, so "PbSpider" and "SpiderGreen"
    // both give "spider".
    const Case cases[] = {
        {"Chicken", CachedPrefabCode::Chicken, "chicken"},  {"Deer", CachedPrefabCode::Deer, "deer"},
        {"PbSpider", CachedPrefabCode::PbSpider, "spider"}, {"Rabbit", CachedPrefabCode::Rabbit, "rabbit"},
        {"Wolf", CachedPrefabCode::Wolf, "wolf"},           {"SpiderGreen", CachedPrefabCode::SpiderGreen, "spider"},
        {"Rooster", CachedPrefabCode::Rooster, "rooster"},
    };
    for (const Case& c : cases) {
        const GameObject* tpl = engine::Resources::loadTemplate(std::string("templates/animals/") + c.name);
        ASSERT_NE(tpl, nullptr) << c.name;
        AnimalBase* body = spawn(tpl, Vector3());
        ASSERT_NE(body, nullptr) << c.name;
        EXPECT_EQ(body->renderModel, c.code) << c.name;
        EXPECT_EQ(body->getAnimalName(), c.kind) << c.name;
        ASSERT_NE(body->an, nullptr) << c.name;
        // A clip name in a template is plain text, so a misspelt one shows up only when looked up
        // among the clips. The at(0) calls throw on an empty list, which fails the test.
        for (const std::string& clipName :
             {body->anim_walk, body->anim_death, body->anim_idle.at(0), body->anims_attack.at(0)}) {
            EXPECT_NE(body->an->getState(clipName), nullptr) << c.name << " " << clipName;
        }
    }
    // Fish and birds are checked on the template itself, without spawning a copy.
    for (const char* fish : {"templates/fish/FishPerch", "templates/fish/FishTrout"}) {
        const GameObject* tpl = engine::Resources::loadTemplate(fish);
        ASSERT_NE(tpl, nullptr) << fish;
        EXPECT_NE(tpl->getComponent<FishAI>(), nullptr) << fish;
    }
    const GameObject* bird = engine::Resources::loadTemplate("templates/birds/Bird");
    ASSERT_NE(bird, nullptr);
    EXPECT_NE(bird->getComponent<FlockBird>(), nullptr);
    EXPECT_NE(engine::Resources::loadTemplate("templates/birds/PerchTarget"), nullptr);
    Engine::reset();
}

} // namespace
