/*
 * Checks the fade by stepping the engine with long frames while the time scale is 0, and checks
 * that a non-empty curLevel hides the image without starting a fade. The fixture resets the engine
 * around each test and restores the time scale.
 */
#include "gameflow/UIFadeOutSimple.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "gameflow/GameStarter.h"

#include <gtest/gtest.h>

namespace {

class UIFadeOutSimpleTest : public ::testing::Test {
protected:
    void SetUp() override { engine::Engine::reset(); }
    void TearDown() override
    {
        engine::Time::setTimeScale(1.0f);
        engine::Engine::reset();
    }

    /// A fade over an image, woken with its field set as a scene file would have it.
    static UIFadeOutSimple* makeFade()
    {
        engine::GameObject* object = engine::GameObject::create("Fade");
        // Inactive while it is built, so that Awake runs at setActive(true), when img is already
        // set.
        object->setActive(false);
        UIFadeOutSimple* fade = object->addComponent<UIFadeOutSimple>();
        fade->img = object->addComponent<engine::Image>();
        object->setActive(true);
        return fade;
    }
};

} // namespace

TEST_F(UIFadeOutSimpleTest, LongFramesCountAQuarterSecondEvenWithTimeStopped)
{
    engine::Time::setTimeScale(0.0f);
    UIFadeOutSimple* fade = makeFade();
    const engine::Image* image = fade->img.get();
    constexpr float LONG_FRAME = 0.9f;
    // Eight frames bring the clock to -1 + 8 x 0.25 = 1.0 s, which is not over the total, so the
    // image is still active; the ninth reaches 1.25 s.
    for (int frame = 1; frame <= 8; ++frame) {
        engine::Engine::step(LONG_FRAME);
        ASSERT_TRUE(image->gameObject().activeSelf()) << frame;
        if (frame == 6) {
            EXPECT_FLOAT_EQ(image->color.a, 0.5f); // -1 + 6 x 0.25 s into a 1 s fade
        }
    }
    engine::Engine::step(LONG_FRAME);
    EXPECT_FALSE(image->gameObject().activeSelf());
    EXPECT_EQ(fade->fs, FadeOutState::NotSet);
}

TEST_F(UIFadeOutSimpleTest, EnteringALevelHidesTheImageAtOnce)
{
    GameStarter::curLevel = "TestMap";
    const UIFadeOutSimple* fade = makeFade();
    EXPECT_FALSE(fade->img->gameObject().activeSelf());
    EXPECT_EQ(fade->fs, FadeOutState::NotSet);
}
