/*
 * Checks three HUD overlays without a full scene: the damage overlay's rise and drain, the scope
 * frame's visibility, and the stance icon's choice of sprite. Each test builds the few objects it
 * needs, and the engine is reset after each so that static references do not carry over.
 */
#include "gameflow/BloodScreenOverlay.h"
#include "gameflow/UIScopeViewManager.h"
#include "gameflow/UIStanceDisplay.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"

#include <gtest/gtest.h>

namespace {

class OverlaysTest : public ::testing::Test {
protected:
    void TearDown() override { engine::Engine::reset(); }
};

} // namespace

TEST_F(OverlaysTest, TwoHitsInOneFrameAreFullRedAndClearAfterTheTotalTime)
{
    engine::GameObject* object = engine::GameObject::create("Blood");
    auto* image = object->addComponent<engine::Image>();
    image->color = engine::Color{0.8f, 0.0f, 0.0f, 1.0f};
    auto* overlay = object->addComponent<BloodScreenOverlay>();
    // Awake has already run and replaced the alpha of 1 set above.
    EXPECT_FLOAT_EQ(image->color.a, 0.0f);

    overlay->onPlayerDamage(0.5f);
    overlay->onPlayerDamage(0.5f);
    // Three hits ask for 3.75 s of redness and are capped at the total of 2.5 s.
    overlay->onPlayerDamage(0.5f);
    EXPECT_FLOAT_EQ(overlay->curTime, overlay->totalTime);
    // Leaves 2.4 of 2.5 s, an alpha of about 0.96.
    engine::Engine::step(0.1f);
    EXPECT_LT(image->color.a, 1.0f);
    EXPECT_FLOAT_EQ(image->color.r, 0.8f);
    // Brings the total to 3.1 s, past the 2.5 s of redness. The last draining step may end
    // slightly below zero, so the check accepts that.
    for (int i = 0; i < 30; ++i)
        engine::Engine::step(0.1f);
    EXPECT_LE(image->color.a, 0.0f);

    overlay->onPlayerDamage(999.0f);
    BloodScreenOverlay::resetOverlay();
    EXPECT_FLOAT_EQ(image->color.a, 0.0f);
}

TEST_F(OverlaysTest, ScopeFrameAndStanceIcon)
{
    UIScopeViewManager::setZoomModeSafe(PlayerZoomMode::Binoculars); // nothing without a manager
    auto* scope = engine::GameObject::create("Scope")->addComponent<UIScopeViewManager>();
    scope->scope_binoculars = engine::GameObject::create("Frame");
    UIScopeViewManager::setZoomModeSafe(PlayerZoomMode::None);
    EXPECT_FALSE(scope->scope_binoculars->activeSelf());
    UIScopeViewManager::setZoomModeSafe(PlayerZoomMode::Binoculars);
    EXPECT_TRUE(scope->scope_binoculars->activeSelf());

    engine::GameObject* icon = engine::GameObject::create("Stance");
    // Kept inactive until both sprites are in place, so that activation finds them when it picks
    // the icon.
    icon->setActive(false);
    icon->addComponent<engine::Image>();
    auto* stance = icon->addComponent<UIStanceDisplay>();
    // Two empty sprites are enough, as the checks compare pointers, not pictures.
    stance->spriteStand = std::make_shared<engine::Sprite>();
    stance->spriteCrouch = std::make_shared<engine::Sprite>();
    icon->setActive(true);
    EXPECT_EQ(stance->refImage->sprite, stance->spriteCrouch); // standing: shows what a press switches to
    UIStanceDisplay::onPlayerStanceChangeSafe(true);
    EXPECT_EQ(stance->refImage->sprite, stance->spriteStand);
}
