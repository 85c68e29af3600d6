// The player's frame step without movement physics: survival bars, warnings, death and the
// revive offer, heals and the player block.
#include "player/FirstPersonController.h"

#include "common/Notifications.h"
#include "creatures/AIObject.h"
#include "creatures/AnimalBase.h"
#include "creatures/DamageType.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/io/BinaryReader.h"
#include "engine/io/BinaryWriter.h"
#include "engine/math/Quaternion.h"
#include "items/ItemWorldHooks.h"
#include "player/PlayerHooks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// The hooks set up below write to these four variables. They outlive a single test, so SetUp has
// to give each its starting value again.
std::vector<std::string> notices;
int offersShown = 0;
bool bOfferVisible = false;
bool bAirBarShown = false;

// Calls the player's step directly and does not run engine frames for it, so time passes only by
// the dt handed in. The notification sink and the hooks are global: SetUp swaps in recording ones
// and TearDown puts the former hooks back, so that other tests don't meet them.
class PlayerBarsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        engine::Engine::reset();
        notices.clear();
        offersShown = 0;
        bOfferVisible = false;
        bAirBarShown = true; // the HUD starts with the bar shown, and the player's flag says so
        Notifications::setSink(
            [](const std::string& s, const engine::Color&, engine::FontStyle, bool) { notices.push_back(s); });
        // Must be read before the assignments below, or TearDown would restore the test's own
        // lambdas.
        savedShow = ItemWorldHooks::showMessageBox.function();
        savedVisible = PlayerHooks::isMessageBoxVisible.function();
        savedBarVisible = PlayerHooks::setBarVisible.function();
        // Stands in for the dialog: it stays visible until a test clears bOfferVisible, which is
        // how the tests close it.
        ItemWorldHooks::showMessageBox = [](int, const std::string&, const std::string&) {
            ++offersShown;
            bOfferVisible = true;
        };
        PlayerHooks::isMessageBoxVisible = [] { return bOfferVisible; };
        PlayerHooks::setBarVisible = [](PlayerBar bar, bool b) {
            if (bar == PlayerBar::Air) {
                bAirBarShown = b;
            }
        };
        engine::GameObject* object = engine::GameObject::create("Player");
        object->transform().setPosition({0.0f, 10.0f, 0.0f}); // dry land: no water manager, level 0
        target = object->addComponent<AIObject>();
        target->bIsLocalPlayer = true;
        target->team = AIObjectType::TeamPlayer;
        player = object->addComponent<FirstPersonController>();
    }
    void TearDown() override
    {
        Notifications::setSink(nullptr);
        ItemWorldHooks::showMessageBox = savedShow;
        PlayerHooks::isMessageBoxVisible = savedVisible;
        PlayerHooks::setBarVisible = savedBarVisible;
        engine::Engine::reset();
    }

    /// Runs the frame step for `seconds` in steps of dt.
    void run(float seconds, float dt = 0.5f)
    {
        // The half step of margin keeps rounding in t from adding or losing a step: 2 s at 0.5
        // compares 0, 0.5, 1 and 1.5 with 1.75 and runs four times.
        for (float t = 0.0f; t < seconds - dt * 0.5f; t += dt) {
            player->mySpecialUpdate(dt);
        }
    }
    // Counts whole texts, so a notice with any other wording does not match.
    int count(const std::string& text) const
    {
        return static_cast<int>(std::count(notices.begin(), notices.end(), text));
    }

    AIObject* target = nullptr;
    FirstPersonController* player = nullptr;

private:
    decltype(ItemWorldHooks::showMessageBox)::Function savedShow;
    decltype(PlayerHooks::isMessageBoxVisible)::Function savedVisible;
    decltype(PlayerHooks::setBarVisible)::Function savedBarVisible;
};

constexpr const char* THIRSTY = "You are very thirsty! Drink something!";
constexpr const char* HUNGRY = "You are very hungry! Eat something!";

TEST_F(PlayerBarsTest, WaterRunsDownTo10Then5ThenHurtsOncePerSecondWithOneWarningPer180Seconds)
{
    // Water falls by 0.1 a second, from 100 to 10 in 900 s; the runs stop just before and just
    // after that point.
    run(899.0f);
    EXPECT_GT(player->bar_water, 10.0f);
    run(2.0f);
    EXPECT_LT(player->bar_water, 10.0f);
    EXPECT_NEAR(player->bar_food, 100.0f - 0.025f * 901.0f, 0.01f);
    run(498.0f); // 10 to 5 takes 500 s at a tenth of the rate
    EXPECT_GT(player->bar_water, 5.0f);
    EXPECT_EQ(target->health, 100.0f);
    run(3.0f);
    EXPECT_LT(player->bar_water, 5.0f);
    // Water passes 5 at about 1400 s and the clock is now at 1402, so one to three ticks of 1
    // damage fit the tolerance. Food is still near 65 and adds none.
    EXPECT_NEAR(target->health, 98.0f, 1.0f);
    EXPECT_EQ(count(THIRSTY), 1);
    for (int i = 0; i < 2; ++i) { // 1 damage a second: heal before it kills
        run(50.0f);
        player->setHealth(100.0f);
    }
    EXPECT_EQ(count(THIRSTY), 1) << "at most one warning per 180 s";
    // The first warning came at about 1400 s. The check above was at 1502, inside the 180 s; this
    // run ends at 1592, beyond 1580. Health was just set to 100, so 90 s of damage do not kill the
    // player.
    run(90.0f);
    EXPECT_EQ(count(THIRSTY), 2);
}

TEST_F(PlayerBarsTest, FoodTakes3600SecondsTo10And2000MoreTo5)
{
    player->waterDepletSpeed = 0.0f; // keep thirst out of it
    // Food falls by 0.025 a second, so the 90 points down to 10 take 3600 s.
    run(3599.0f, 1.0f);
    EXPECT_GT(player->bar_food, 10.0f);
    run(2.0f, 1.0f);
    EXPECT_LT(player->bar_food, 10.0f);
    // Puts the bar just under 10 so that rounding from 3600 steps does not shift the second
    // stretch. At 0.0025 a second, 1999 s leave about 5.002 and two more seconds take it below 5.
    player->bar_food = 10.0f - 1e-4f;
    run(1999.0f, 1.0f);
    EXPECT_GT(player->bar_food, 5.0f);
    EXPECT_EQ(count(HUNGRY), 0);
    run(2.0f, 1.0f);
    EXPECT_EQ(count(HUNGRY), 1);
}

TEST_F(PlayerBarsTest, BarsStopAtZeroAndStillHurt)
{
    // Both bars begin almost empty, so they run out early in the 20 s, and the rest shows that an
    // empty bar stays at zero while the damage goes on.
    player->bar_water = 0.01f;
    player->bar_food = 0.001f;
    run(20.0f);
    EXPECT_EQ(player->bar_water, 0.0f);
    EXPECT_EQ(player->bar_food, 0.0f);
    EXPECT_NEAR(target->health, 100.0f - 2.0f * 20.0f, 2.0f) << "thirst and hunger each tick once a second";
}

TEST_F(PlayerBarsTest, UnderWaterAirLasts60SecondsThenDrownsAndRefillsAtTheSurface)
{
    // Two metres below the water level of 0, which costs one point of air a second: 59 s leave 1
    // of 60.
    player->transform().setPosition({0.0f, -2.0f, 0.0f});
    run(59.0f);
    EXPECT_NEAR(player->bar_air, 1.0f, 0.01f);
    EXPECT_TRUE(bAirBarShown);
    EXPECT_EQ(target->health, 100.0f);
    run(3.0f);
    EXPECT_EQ(player->bar_air, 0.0f);
    // Air ran out at 60 s, so about two one-point ticks have landed by 62 s.
    EXPECT_NEAR(target->health, 98.0f, 1.0f);
    EXPECT_EQ(count("You are drowning! Get out of the water, now!"), 1);
    player->transform().setPosition({0.0f, 10.0f, 0.0f});
    run(0.5f);
    // Half a second at the surface gives back 30, so an empty bar is full after one second. The
    // bar stays on screen until then.
    EXPECT_NEAR(player->bar_air, 30.0f, 0.01f);
    EXPECT_TRUE(bAirBarShown);
    run(0.5f);
    EXPECT_EQ(player->bar_air, 60.0f);
    EXPECT_FALSE(bAirBarShown);
}

TEST_F(PlayerBarsTest, AnOxygenItemSinksBackAtPointFifteenPerSecondWithTheBarShown)
{
    // Air starts at 60, and an item may lift it beyond that, here to 100. The surplus drains at
    // 0.15 a second: 15 points in 100 s, and all 40 in about 267 s.
    player->addAir(40.0f);
    run(100.0f);
    EXPECT_NEAR(player->bar_air, 100.0f - 15.0f, 0.01f);
    EXPECT_TRUE(bAirBarShown);
    run(167.0f);
    EXPECT_NEAR(player->bar_air, 60.0f, 0.1f);
    run(1.0f);
    // The drain has to stop exactly at 60, and only then is the bar hidden.
    EXPECT_EQ(player->bar_air, 60.0f);
    EXPECT_FALSE(bAirBarShown);
}

TEST_F(PlayerBarsTest, ASpiderBiteWarnsByNameAndItsTenSecondsOfSicknessCostAboutFiveHealth)
{
    engine::GameObject* spiderObject = engine::GameObject::create("Spider");
    // The animal type is where the attacker's name in the warning comes from.
    spiderObject->addComponent<AnimalBase>()->animalType = AnimalType::Spider;
    AIObject* spider = spiderObject->addComponent<AIObject>();
    engine::Engine::step(0.001f); // the targets start
    target->applyDamage(DamageType::Melee, 10.0f, spider);
    EXPECT_NEAR(player->bar_sickness, 10.0f, 0.01f);
    EXPECT_EQ(count("You are being attacked by spider! Do something!"), 1);
    run(2.0f);
    EXPECT_TRUE(player->bSicknessBarVisible);
    run(10.0f);
    EXPECT_EQ(player->bar_sickness, 0.0f);
    // The bite itself took 10 health; the sickness then ran from 10 to 0 at one point a second and
    // took about half a health point in each of those seconds.
    EXPECT_NEAR(target->health, 90.0f - 5.0f, 0.6f);
    EXPECT_FALSE(player->bSicknessBarVisible);
}

TEST_F(PlayerBarsTest, DeathThroughTheTargetStopsFurtherDamage)
{
    player->bar_water = 0.0f;
    // At one point of damage a second the second tick kills, so 3 s are enough.
    target->health = 1.5f;
    run(3.0f);
    EXPECT_FALSE(player->isAlive());
    // Read from the target instead of assumed, since the last tick may take more than was left.
    const float dead = target->health;
    run(5.0f);
    EXPECT_EQ(target->health, dead) << "a dead player's target ignores damage";
}

TEST_F(PlayerBarsTest, PoisonWarningsAtMostOncePer180Seconds)
{
    for (const auto& [gap, warnings] : {std::pair{100.0f, 1}, std::pair{200.0f, 2}}) {
        SCOPED_TRACE(gap);
        notices.clear();
        // Both rounds share one player. This puts the last poisoning far enough back that the
        // first dose of each round warns, whatever the round before left behind.
        player->timeSinceLastPoisonDamage = 999.0f;
        player->poisonPlayer(2.0f);
        run(gap);
        player->poisonPlayer(2.0f);
        run(1.0f);
        EXPECT_EQ(count("You are poisoned! Find antidote!"), warnings);
    }
}

TEST_F(PlayerBarsTest, DeathWithTheInventoryOpenOffersTheReviveTwoSecondsAfterItCloses)
{
    engine::GameObject* window = engine::GameObject::create("Inventory");
    // An active inventory object counts as an open window and holds the offer back;
    // setActive(false) below closes it.
    player->inventory = engine::Ref<engine::GameObject>(window);
    player->setHealth(0.0f);
    run(5.0f);
    EXPECT_EQ(offersShown, 0);
    window->setActive(false);
    run(2.0f);
    EXPECT_EQ(offersShown, 0);
    // The offer comes in the first step after the full two seconds, so with steps of 0.5 it shows
    // at 2.5 s.
    run(0.5f);
    EXPECT_EQ(offersShown, 1);
    run(10.0f); // the offer is open: it blocks input, nothing more comes
    EXPECT_EQ(offersShown, 1);
}

TEST_F(PlayerBarsTest, ADeclinedReviveIsOfferedAgainTwoSecondsLater)
{
    player->setHealth(0.0f);
    run(2.5f);
    ASSERT_EQ(offersShown, 1);
    run(1.0f);
    // The wait starts over when the box closes: the second that it was open does not count, and
    // the next offer again takes 2.5 s.
    bOfferVisible = false; // closed without the video
    run(2.0f);
    EXPECT_EQ(offersShown, 1);
    run(0.5f);
    EXPECT_EQ(offersShown, 2);
    // An open box would by itself keep further offers away. Closing it first means that the last
    // check depends on the player being alive again.
    bOfferVisible = false;
    player->revokeDeath();
    EXPECT_TRUE(player->isAlive());
    EXPECT_EQ(player->bar_water, 100.0f);
    run(10.0f);
    EXPECT_EQ(offersShown, 2);
}

TEST_F(PlayerBarsTest, HealsAndAddsFollowTheirCaps)
{
    player->bar_food = 20.0f;
    player->setHealth(30.0f);
    player->fullHeal();
    EXPECT_EQ(player->bar_food, 20.0f) << "a living player keeps its food";
    EXPECT_EQ(player->getHealth(), 100.0f);

    struct Case {
        float before;
        int add;
        float after;
    };
    // Adding is capped at 100 but has no lower limit: 5 - 10 stays at -5.
    for (const Case& c : {Case{80, 40, 100}, Case{80, -30, 50}, Case{100, 10, 100}, Case{5, -10, -5}}) {
        player->bar_food = c.before;
        player->addFood(c.add);
        EXPECT_EQ(player->bar_food, c.after) << c.before << " + " << c.add;
    }
}

// Health lives in the AIObject, and this player has none, so the getters must answer without it.
// It uses no fixture and therefore resets the engine itself.
TEST(PlayerWithoutTarget, CountsAsAliveAtFullHealth)
{
    engine::Engine::reset();
    FirstPersonController* player = engine::GameObject::create("Player")->addComponent<FirstPersonController>();
    EXPECT_TRUE(player->isAlive());
    EXPECT_EQ(player->getHealth(), 100.0f);
    engine::Engine::reset();
}

TEST_F(PlayerBarsTest, ThePlayerBlockRoundTripsAndACutShortBlockSetsNothing)
{
    player->transform().setPosition({1.5f, 2.5f, -3.5f});
    player->transform().setRotation(engine::Quaternion::euler(0.0f, 90.0f, 0.0f));
    player->bar_food = 40.0f;
    player->bar_water = 30.0f;
    player->setHealth(70.0f);
    engine::BinaryWriter bw;
    player->WriteTo(bw);
    // Pins the size of the saved block, so a field added or dropped in WriteTo shows up here.
    ASSERT_EQ(bw.data().size(), 40u);

    // Every value is changed first, so that the checks can tell a restored value from one that was
    // never touched.
    player->transform().setPosition({0.0f, 0.0f, 0.0f});
    player->bar_food = 1.0f;
    player->bar_water = 1.0f;
    player->setHealth(1.0f);
    // With just the last byte gone, the earlier fields can still be read in full. The position
    // must stay put all the same, so ReadFrom has to read the whole block before it applies any of
    // it.
    std::vector<std::uint8_t> cut(bw.data().begin(), bw.data().end() - 1);
    engine::BinaryReader shortReader(cut);
    player->ReadFrom(shortReader);
    EXPECT_TRUE(shortReader.failed());
    EXPECT_EQ(player->transform().position(), engine::Vector3(0.0f, 0.0f, 0.0f));
    EXPECT_EQ(player->bar_food, 1.0f);
    EXPECT_EQ(player->getHealth(), 1.0f);

    engine::BinaryReader br(bw.data());
    player->ReadFrom(br);
    EXPECT_FALSE(br.failed());
    // Nothing may be left over: the reader has to consume exactly what WriteTo wrote, or data
    // following the block would be read from the wrong place.
    EXPECT_EQ(br.remaining(), 0);
    EXPECT_EQ(player->transform().position(), engine::Vector3(1.5f, 2.5f, -3.5f));
    EXPECT_NEAR(player->transform().eulerAngles().y, 90.0f, 1e-3f);
    EXPECT_EQ(player->bar_food, 40.0f);
    EXPECT_EQ(player->bar_water, 30.0f);
    EXPECT_EQ(player->getHealth(), 70.0f);
}

} // namespace
