/*
 * Checks the survival bars through the static setters of LifeBarsSystem: one bar becoming six,
 * fractions turning into label and fill, and redraws being skipped. The fixture builds a panel
 * holding a single bar and wakes it; the tests then read the static bar references. Those
 * references outlive a test body, so the teardown resets the engine, after which the last test
 * expects the health reference to be null.
 */
#include "gameflow/LifeBar.h"
#include "gameflow/LifeBarsSystem.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

namespace {

// A bars panel whose first child is a health bar with a filler and a label.
class LifeBarsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        panel = engine::GameObject::create("Bars");
        // Keeps the components asleep while the filler and label are attached; activating the
        // panel at the end wakes them with their parts in place.
        panel->setActive(false);
        engine::GameObject* bar = engine::GameObject::create("Bar", &panel->transform());
        auto* lifeBar = bar->addComponent<LifeBar>();
        lifeBar->filler = engine::GameObject::create("Filler", &bar->transform())->addComponent<engine::Image>();
        lifeBar->txt = engine::GameObject::create("Label", &bar->transform())->addComponent<engine::Text>();
        panel->addComponent<LifeBarsSystem>();
        panel->setActive(true);
    }
    void TearDown() override { engine::Engine::reset(); }

    static std::string label(const engine::Ref<LifeBar>& bar) { return bar->txt->text; }

    engine::GameObject* panel = nullptr;
};

} // namespace

TEST_F(LifeBarsTest, SixBarsWithTheirOwnNamesAndParts)
{
    ASSERT_EQ(panel->transform().childCount(), 6);
    EXPECT_EQ(label(LifeBarsSystem::bar_health), "Health: 100%");
    EXPECT_EQ(label(LifeBarsSystem::bar_poison), "Sickness: 100%");
    EXPECT_EQ(label(LifeBarsSystem::bar_stamina), "Stamina: 100%");
    // A cloned bar must write to its own label, or setting hunger would overwrite the health text.
    EXPECT_NE(LifeBarsSystem::bar_hunger->txt.get(), LifeBarsSystem::bar_health->txt.get());
    EXPECT_EQ(&LifeBarsSystem::bar_stamina->gameObject(), &panel->transform().getChild(5)->gameObject());

    LifeBarsSystem::setFrac_Thirst(0.5f);
    EXPECT_EQ(label(LifeBarsSystem::bar_thirst), "Thirst: 50%");
    EXPECT_EQ(label(LifeBarsSystem::bar_hunger), "Hunger: 100%");
    LifeBarsSystem::setVisible_Air(false);
    EXPECT_FALSE(LifeBarsSystem::bar_air->gameObject().activeSelf());
}

TEST_F(LifeBarsTest, FractionsRoundHalfToEvenWithoutAnUpperLimit)
{
    struct Case {
        float fraction;
        int percent;
        float fill;
    };
    // 0.125 gives 12.5 and goes down to the even 12, while 0.375 gives 37.5 and goes up to 38. 1.5
    // keeps 150 as its percent, but its fill stops at 1.
    const Case cases[] = {{0.125f, 12, 0.12f}, {0.375f, 38, 0.38f}, {-0.2f, 0, 0.0f},   {1.5f, 150, 1.0f},
                          {0.005f, 0, 0.0f},   {0.015f, 2, 0.02f},  {0.999f, 100, 1.0f}};
    for (const Case& c : cases) {
        LifeBarsSystem::setFrac_Hunger(c.fraction);
        EXPECT_EQ(LifeBarsSystem::bar_hunger->curPercent, c.percent) << c.fraction;
        EXPECT_FLOAT_EQ(LifeBarsSystem::bar_hunger->filler->fillAmount(), c.fill) << c.fraction;
    }
    for (int i = 0; i <= 100; ++i) {
        LifeBarsSystem::setFrac_Health(static_cast<float>(i) / 100.0f);
        EXPECT_EQ(label(LifeBarsSystem::bar_health), "Health: " + std::to_string(i) + "%");
    }
}

TEST_F(LifeBarsTest, SameValueRedrawsOnlyWhenForced)
{
    LifeBar& bar = *LifeBarsSystem::bar_air;
    bar.setPercent(40, false);
    // The foreign text serves as a marker that a redraw would replace. 0.4 gives 40 again, so the
    // marker stays until the renaming forces a redraw.
    bar.txt->text = "scribbled";
    LifeBarsSystem::setFrac_Air(0.4f);
    EXPECT_EQ(bar.txt->text, "scribbled");
    bar.setBarText("Oxygen");
    EXPECT_EQ(bar.txt->text, "Oxygen: 40%");
}

TEST(LifeBarTest, MissingBarsAreIgnored)
{
    engine::Engine::reset();
    LifeBarsSystem::setFrac_Health(0.3f);
    LifeBarsSystem::setVisible_Poison(true);
    EXPECT_EQ(LifeBarsSystem::bar_health.get(), nullptr);
}
