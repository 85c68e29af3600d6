#include "creatures/AnimOffsetsData.h"
#include "creatures/SurCharacterTestSupport.h"
#include "creatures/SurThirdPersonAI_New.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/io/Resources.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "items/Item.h"

#include <gtest/gtest.h>

#include <locale>
#include <memory>
#include <string>

using engine::Engine;
using engine::GameObject;
using engine::Quaternion;
using engine::Vector3;

namespace {

/// The least pick-up: the record it holds.
class TestPickup : public engine::Component, public ItemPickup {
public:
    std::shared_ptr<Item> item;
    std::int32_t value = 1;
    void setPickedItem(std::shared_ptr<Item> i, std::int32_t v) override
    {
        item = std::move(i);
        value = v;
    }
    const std::shared_ptr<Item>& pickedItem() const override { return item; }
    std::int32_t pickedValue() const override { return value; }
};

TestPickup* pickupOf(ItemType t, bool bWithBow)
{
    GameObject* go = GameObject::create("Item");
    go->addComponent<engine::SphereCollider>();
    if (bWithBow) {
        GameObject* eject = GameObject::create("tag_eject", &go->transform());
        (void)eject;
        go->addComponent<sur_test::FakeBow>();
    }
    auto* p = go->addComponent<TestPickup>();
    p->item = std::make_shared<Item>();
    p->item->itemType = t;
    return p;
}

bool near(const Vector3& a, const Vector3& b)
{
    return (a - b).magnitude() < 1e-3f;
}

using Character = sur_test::Humanoid<SurThirdPersonAI_New>;

class SurWeaponsTest : public ::testing::Test {
protected:
    void SetUp() override { Engine::reset(); }
    void TearDown() override { Engine::reset(); }
};

TEST_F(SurWeaponsTest, EachItemTypeTakesItsRowInTheWeaponContainer)
{
    struct Case {
        ItemType type;
        bool bNew;
        Vector3 position;
        Vector3 scale;
    };
    const Vector3 lastPos(-2.5f, 7.2f, 6.5f);
    const Case cases[] = {
        {ItemType::Axe, false, {9.7f, -12.9f, 17.9f}, {100, 100, 100}},
        {ItemType::Axe_Improved, false, {9.7f, -12.9f, 17.9f}, {100, 100, 100}},
        {ItemType::Pick, false, {13.6f, -18.2f, 15.5f}, {0.55f, 0.55f, 0.55f}},
        {ItemType::EmptyBottle, false, {1.1f, -0.1f, -3.2f}, {110, 150, 110}},
        {ItemType::Bone, false, {0.3f, -6.1f, -10.5f}, {95, 75, 75}},
        {ItemType::Crossbow, false, {11.23f, 5.03f, 12.78f}, {75, 75, 75}},
        {ItemType::Saber, false, {10.41f, -11.94f, 9.32f}, {125, 125, 125}},
        {ItemType::LongSword, false, {10.41f, -11.94f, 9.32f}, {125, 125, 125}},
        {ItemType::AncientSickle, false, {10.41f, -11.94f, 9.32f}, {125, 125, 125}},
        {ItemType::Spear, false, lastPos, {75, 75, 75}},
        {ItemType::None, false, lastPos, {75, 75, 75}},
        {ItemType::Axe, true, lastPos, {75, 75, 75}},
    };
    Character c("Bandit", CachedPrefabCode::Bogmaw, Vector3());
    GameObject* container = GameObject::create("WeaponContainer", &c.body->transform());
    c.body->tagWeapon = &container->transform();
    for (const Case& k : cases) {
        GameObject* item = GameObject::create("Item");
        c.body->attachWeapon(*item, k.bNew, k.type);
        EXPECT_EQ(item->transform().parent(), k.bNew ? c.body->tagWeaponNew.get() : &container->transform());
        EXPECT_TRUE(near(item->transform().localPosition(), k.position)) << static_cast<int>(k.type);
        EXPECT_TRUE(near(item->transform().localScale(), k.scale)) << static_cast<int>(k.type);
    }
    // One second container, made once under the first with its own pose.
    ASSERT_TRUE(c.body->tagWeaponNew);
    EXPECT_EQ(c.body->tagWeaponNew->parent(), &container->transform());
    EXPECT_EQ(c.body->tagWeaponNew->gameObject().name(), "TagWeaponNew");
    EXPECT_TRUE(near(c.body->tagWeaponNew->localPosition(), Vector3(14.3f, -3.4f, -7.9f)));
    EXPECT_EQ(container->transform().childCount(), 1 + 11);
    const SurThirdPersonControl::WeaponPose axe = SurThirdPersonControl::weaponPoseFor(ItemType::Axe, false);
    EXPECT_TRUE(Quaternion::approximatelyEqual(Quaternion::euler(axe.euler),
                                               Quaternion::euler(Vector3(22.952f, 272.22f, 61.425f))));
}

TEST_F(SurWeaponsTest, MissingContainersAreLoggedAndTheItemGoesToTheRoot)
{
    engine::LogCapture log;
    Character c("Bandit", CachedPrefabCode::Bogmaw, Vector3());
    GameObject* item = GameObject::create("Item");
    c.body->attachWeapon(*item, false, ItemType::Club);
    EXPECT_TRUE(log.contains("No tag weapon!"));
    EXPECT_EQ(item->transform().parent(), nullptr);
    EXPECT_TRUE(near(item->transform().position(), Vector3(5.8f, -7, 1.6f)));
    GameObject* shield = GameObject::create("Shield");
    shield->transform().setLocalScale(Vector3(3, 3, 3));
    c.body->attachShield(*shield, ItemType::Plank);
    EXPECT_TRUE(log.contains("No tag tagShield!"));
    EXPECT_TRUE(near(shield->transform().localScale(), Vector3(1, 1, 1)));
}

TEST_F(SurWeaponsTest, BowGoesToTheLeftHandOwnedByTheBrainOtherItemsToTheContainer)
{
    Character c("Archer", CachedPrefabCode::Bogmaw, Vector3());
    GameObject* container = GameObject::create("WeaponContainer", &c.body->transform());
    c.body->tagWeapon = &container->transform();
    EXPECT_FALSE(c.brain->hasRangedWeapon());

    TestPickup* bow = pickupOf(ItemType::Bow, true);
    c.body->setWeapon(*bow);
    auto* fake = bow->gameObject().getComponent<sur_test::FakeBow>();
    EXPECT_FALSE(bow->isEnabled());
    EXPECT_FALSE(bow->gameObject().getComponent<engine::SphereCollider>()->isEnabled());
    EXPECT_EQ(bow->transform().parent()->gameObject().name(), "LeftHand");
    EXPECT_TRUE(near(bow->transform().localPosition(), Vector3(-0.077f, -0.0826f, 0.0255f)));
    EXPECT_TRUE(near(bow->transform().localScale(), Vector3(0.6749f, 0.6749f, 0.6749f)));
    EXPECT_TRUE(fake->bOwned);
    EXPECT_EQ(fake->owner, c.brain);
    EXPECT_EQ(c.body->curWeaponBarrel.get(), bow->transform().getChild(0));
    EXPECT_TRUE(c.brain->hasRangedWeapon());

    EXPECT_TRUE(c.body->isBowWithoutProjectile());
    c.body->bowReload();
    EXPECT_EQ(fake->projectile, ItemType::Arrow);
    EXPECT_TRUE(c.body->isBowReadyToFire());
    c.body->bowShoot();
    EXPECT_EQ(fake->attacks, 2);

    // A crossbow with a bow component is held in the container, still ranged, and keeps the old barrel.
    TestPickup* crossbow = pickupOf(ItemType::Crossbow, true);
    c.body->setWeapon(*crossbow);
    EXPECT_EQ(crossbow->transform().parent(), &container->transform());
    EXPECT_TRUE(near(crossbow->transform().localPosition(), Vector3(11.23f, 5.03f, 12.78f)));
    EXPECT_TRUE(c.brain->hasRangedWeapon());
    EXPECT_EQ(c.body->curWeaponBarrel.get(), bow->transform().getChild(0));
    // An item without a bow component drops the ranged weapon.
    c.body->setWeapon(*pickupOf(ItemType::Club, false));
    EXPECT_FALSE(c.brain->hasRangedWeapon());
    EXPECT_FALSE(c.body->isBowReadyToFire());
}

TEST_F(SurWeaponsTest, OffsetLinesReadInPointAndCommaFormsAndMalformedLinesFail)
{
    OffsetData d;
    ASSERT_TRUE(OffsetData::fromLine("0.1 -0.2 0.03 0 0 0 1 1 1 1", d));
    EXPECT_TRUE(near(d.localPos, Vector3(0.1f, -0.2f, 0.03f)));
    EXPECT_EQ(d.localRot.w, 1.0f);
    EXPECT_TRUE(near(d.localScale, Vector3(1, 1, 1)));
    ASSERT_TRUE(OffsetData::fromLine("0,5 +1e-1 -2,5E1 0 0,7071 0 0,7071 2 2 2 extra 9\r", d));
    EXPECT_TRUE(near(d.localPos, Vector3(0.5f, 0.1f, -25.0f)));
    EXPECT_NEAR(d.localRot.y, 0.7071f, 1e-6f);

    const OffsetData before = d;
    for (const char* bad :
         {"", "1 2 3 4 5 6 7 8 9", "1 2 3  4 5 6 7 8 9 10", "1 2 3 x 5 6 7 8 9 10", "1 2 3 4 5 6 7 8 9 10abc",
          "1 2 3 4 5 6 7 8 9 1.2.3", "1 2 3 4 5 6 7 8 9 --1", "nan 2 3 4 5 6 7 8 9 10", "1 2 3 4 5 6 7 8 9 inf",
          "1 2 -INF 4 5 6 7 8 9 10", "1 2 3 4 5 6 7 8 9 1e39"}) {
        EXPECT_FALSE(OffsetData::fromLine(bad, d)) << bad;
        EXPECT_TRUE(near(d.localPos, before.localPos)) << bad;
    }

    // A block: the points before a failing line take their new values, the rest keep theirs.
    GameObject* go = GameObject::create("Offsets");
    auto* data = go->addComponent<AnimOffsetsData>();
    const std::string good = "1 0 0 0 0 0 1 1 1 1";
    EXPECT_FALSE(data->fromLines(good + "\n" + good + "\n1 2\n" + good + "\n" + good));
    EXPECT_EQ(data->correctedHandR.localPos.x, 1.0f);
    EXPECT_EQ(data->correctedHandL.localPos.x, 1.0f);
    EXPECT_EQ(data->correctedSpline.localPos.x, 0.0f);
    EXPECT_EQ(data->correctedHead.localPos.x, 0.0f);
    EXPECT_FALSE(data->fromLines(good + "\n" + good));
    EXPECT_TRUE(data->fromLines("1 0 0 0 0 0 1 1 1 1\n2 0 0 0 0 0 1 1 1 1\n3 0 0 0 0 0 1 1 1 1\n"
                                "4 0 0 0 0 0 1 1 1 1\n5,25 0 0 0 0 0 1 1 1 1\nignored"));
    EXPECT_EQ(data->correctedHead.localPos.x, 5.25f);

    // Written and read back, in the running locale (its decimal separator may be a comma).
    const std::vector<std::string> lines = data->toLines();
    ASSERT_EQ(lines.size(), 5u);
    OffsetData back;
    ASSERT_TRUE(OffsetData::fromLine(lines[4], back));
    EXPECT_EQ(back.localPos.x, 5.25f);
    EXPECT_EQ(back.localRot.w, 1.0f);
}

TEST_F(SurWeaponsTest, AttachmentPointsStayFiveThroughEveryRetryAndTakeOffsetsWhenPresent)
{
    Character c("Bandit", CachedPrefabCode::Bogmaw, Vector3());
    const auto countPoints = [&c] {
        int n = 0;
        for (GameObject* g : c.root->hierarchy(true)) {
            n += g->name().find("Attachment") != std::string::npos ? 1 : 0;
        }
        return n;
    };
    for (int i = 0; i < 3000; ++i) { // 750 s, past the ten minutes of retries
        Engine::step(0.25f);
    }
    EXPECT_EQ(c.body->offsetCorrectionAttempts, SurThirdPersonControl::MAX_OFFSET_CORRECTION_ATTEMPTS);
    EXPECT_EQ(countPoints(), 5);
    EXPECT_EQ(c.body->correctedHandR->parent()->gameObject().name(), "RightHand");
    EXPECT_EQ(c.body->correctedSpline->parent()->gameObject().name(), "Spine");

    // Offsets on the character itself apply even with no character type, which keeps them out of the list.
    auto* data = c.root->addComponent<AnimOffsetsData>();
    ASSERT_TRUE(data->fromLines("0.1 0 0 0 0 0 1 1 1 1\n0.2 0 0 0 0 0 1 1 1 1\n0.3 0 0 0 0 0 1 1 1 1\n"
                                "0.4 0 0 0 0 0 1 1 1 1\n0.5 0 0 0 0 0 1 2 2 2"));
    EXPECT_EQ(AnimOffsetsData::findOffsetsFor(CharType::NotSet), nullptr);
    c.body->correctAttachmets(true);
    EXPECT_EQ(countPoints(), 5);
    EXPECT_NEAR(c.body->correctedHandR->localPosition().x, 0.1f, 1e-6f);
    EXPECT_NEAR(c.body->correctedSpline->localPosition().x, 0.3f, 1e-6f);
    EXPECT_NEAR(c.body->correctedChest->localPosition().x, 0.4f, 1e-6f);
    EXPECT_TRUE(near(c.body->correctedHead->localScale(), Vector3(2, 2, 2)));

    GameObject* typed = GameObject::create("Typed");
    typed->setActive(false);
    auto* bogmaw = typed->addComponent<AnimOffsetsData>();
    bogmaw->charType = CharType::Bogmaw;
    typed->setActive(true);
    EXPECT_EQ(AnimOffsetsData::findOffsetsFor(CharType::Bogmaw), bogmaw);

    // Without offsets the points look along the character's axes.
    c.body->correctAttachmets(false);
    EXPECT_TRUE(near(c.body->correctedHandR->forward(), c.body->transform().right()));
    EXPECT_TRUE(near(c.body->correctedHandL->forward(), -c.body->transform().right()));
    EXPECT_TRUE(near(c.body->correctedHead->forward(), c.body->transform().forward()));
}

TEST_F(SurWeaponsTest, PoppedHelmetFallsLooseOnce)
{
    engine::LogCapture log;
    Character c("Bandit", CachedPrefabCode::Bogmaw, Vector3());
    EXPECT_FALSE(c.body->popHelmet());
    EXPECT_TRUE(log.contains("PopHelmet called!"));
    GameObject* tag = GameObject::create("TagHelmet", &c.body->transform());
    tag->transform().setPosition(Vector3(0, 1.8f, 0));
    c.body->tagHelmet = &tag->transform();
    GameObject* helmet = GameObject::create("Helmet", &tag->transform());
    auto* rb = helmet->addComponent<engine::RigidBody>();
    rb->setIsKinematic(true);
    auto* col = helmet->addComponent<engine::SphereCollider>();
    col->setIsTrigger(true);
    ASSERT_TRUE(c.body->popHelmet());
    EXPECT_EQ(helmet->transform().parent(), nullptr);
    EXPECT_TRUE(near(helmet->transform().position(), Vector3(0, 1.8f, 0)));
    EXPECT_FALSE(rb->isKinematic());
    EXPECT_FALSE(col->isTrigger());
    EXPECT_FALSE(c.body->popHelmet());
}

TEST_F(SurWeaponsTest, BogmawTemplateCarriesItsContainersOffsetsAndAttacks)
{
    engine::LogCapture log;
    const GameObject* tpl = engine::Resources::loadTemplate("templates/Humanoid_Bogmaw");
    ASSERT_NE(tpl, nullptr);
    GameObject* go = engine::Object::instantiate(tpl, Vector3(1, 0, 2), Quaternion::identity());
    go->setActive(true);
    auto* body = go->getComponent<SurThirdPersonControl>();
    ASSERT_NE(body, nullptr);
    Engine::step(0.02f);
    ASSERT_TRUE(body->tagWeapon);
    EXPECT_EQ(body->tagWeapon->gameObject().name(), "TagWeapon");
    EXPECT_EQ(body->tagWeapon->parent()->gameObject().name(), "RightHand");
    ASSERT_TRUE(body->tagShield);
    EXPECT_EQ(body->tagShield->gameObject().name(), "TagShield");
    EXPECT_NE(AnimOffsetsData::findOffsetsFor(CharType::Bogmaw), nullptr);
    EXPECT_EQ(body->offsetCorrectionAttempts, 1);
    ASSERT_TRUE(body->correctedHead);
    EXPECT_TRUE(near(body->correctedHead->localPosition(), Vector3(0, 0.1f, 0.02f)));
    EXPECT_TRUE(near(body->correctedHandR->localPosition(), Vector3(0.02f, -0.01f, 0.03f)));
    EXPECT_FALSE(log.contains(engine::LogLevel::Error, "offset"));
    const GameObject* head = nullptr;
    for (GameObject* g : go->hierarchy(true)) {
        if (g->name() == "Head" && g->getComponent<engine::SphereCollider>() != nullptr) {
            head = g;
        }
    }
    EXPECT_NE(head, nullptr);
    auto* an = go->getComponent<engine::Animator>();
    // The punches are torso swings, the kicks and the pounce full-body ones.
    for (const char* s : {"PunchLeftMirr", "PunchLeft", "PunchRight3"}) {
        EXPECT_TRUE(an->hasState(1, engine::Animator::stringToHash(s))) << s;
    }
    for (const char* s : {"KickAttack", "StandingKick2", "TigerAttack"}) {
        EXPECT_TRUE(an->hasState(0, engine::Animator::stringToHash(s))) << s;
    }
}

} // namespace
