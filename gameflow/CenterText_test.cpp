/*
 * Drives one CenterText with its own text child through fixed frames of 0.1 s and checks the
 * count-down, the fade, the pause and the clearing. The first three tests call the component
 * directly, while the last goes through the script function table by name. Times are chosen a
 * frame or more away from each limit, so float rounding in the summed frames can't tip a result.
 */
#include "gameflow/CenterText.h"

#include "common/PauseState.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "script/FunctionAccessors.h"

#include <cmath>
#include <gtest/gtest.h>

namespace {

constexpr float FRAME = 0.1f;

class CenterTextTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        engine::GameObject* object = engine::GameObject::create("CenterText");
        // Kept inactive until txt is set, so that Awake runs with the reference in place and has
        // the left-over text to clear.
        object->setActive(false);
        center = object->addComponent<CenterText>();
        center->txt = engine::GameObject::create("Text", &object->transform())->addComponent<engine::Text>();
        center->txt->text = "left over";
        object->setActive(true);
    }
    void TearDown() override { engine::Engine::reset(); }
    void run(float seconds)
    {
        // Rounds to the nearest frame count, as a float quotient just under 3 would otherwise be
        // cut to 2 frames.
        for (int i = 0; i < static_cast<int>(std::lround(seconds / FRAME)); ++i)
            engine::Engine::step(FRAME);
    }
    CenterText* center = nullptr;
};

} // namespace

TEST_F(CenterTextTest, ShowsForItsTimeThenFadesWithinASecond)
{
    EXPECT_EQ(center->txt->text, "");
    EXPECT_EQ(CenterText::Singleton.get(), center);
    center->setCenterText("Find the radio", 3.0f, engine::Color{1.0f, 0.0f, 0.0f, 1.0f});
    EXPECT_EQ(center->txt->text, "Find the radio");
    EXPECT_EQ(center->txt->color, (engine::Color{1.0f, 0.0f, 0.0f, 1.0f}));
    run(2.8f);
    EXPECT_FLOAT_EQ(center->tint().a, 1.0f);
    EXPECT_GT(center->remTime, 0.0f);
    // The 28 frames before leave about 0.2 s; these three use it up and start the fade.
    run(0.3f);
    EXPECT_EQ(center->remTime, CenterText::NO_COUNTDOWN);
    EXPECT_TRUE(center->isFading());
    run(1.1f);
    EXPECT_FALSE(center->isFading());
    EXPECT_EQ(center->tint(), CenterText::TRANSPARENT_WHITE);

    // A new text is fully shown again.
    center->setCenterText("Again", 1.0f, engine::Color{1.0f, 1.0f, 1.0f, 1.0f});
    EXPECT_FLOAT_EQ(center->tint().a, 1.0f);
}

TEST_F(CenterTextTest, NoCountDownWhilePaused)
{
    center->setCenterText("Paused", 3.0f, engine::Color{1.0f, 1.0f, 1.0f, 1.0f});
    PauseState::bPaused = true;
    // Longer than the 3 s message time, so a count-down that ignored the pause would have run out
    // here.
    run(5.0f);
    EXPECT_FLOAT_EQ(center->remTime, 3.0f);
    PauseState::bPaused = false;
    run(3.2f);
    EXPECT_EQ(center->remTime, CenterText::NO_COUNTDOWN);
}

TEST_F(CenterTextTest, ClearHidesAtOnce)
{
    center->setCenterText("Gone soon", 3.0f, engine::Color{1.0f, 1.0f, 1.0f, 1.0f});
    center->clearCenterText();
    EXPECT_EQ(center->txt->color, CenterText::TRANSPARENT_WHITE);
    // The text's colour changes inside the call, but the tint needs this one Update to reach its
    // target.
    run(FRAME);
    EXPECT_EQ(center->tint(), CenterText::TRANSPARENT_WHITE);
    EXPECT_EQ(center->remTime, CenterText::NO_COUNTDOWN);
}

TEST_F(CenterTextTest, ScriptsShowTheTextInWhite)
{
    bool bFound = false;
    // Only the text and the seconds are passed, so the white expected below comes from the script
    // function itself.
    const std::vector<SVM::ScriptValuePtr> args = {SVM::ScriptValue::make("Run!"), SVM::ScriptValue::make(2.0f)};
    SVM::FunctionAccessors::api().callFunction(nullptr, "centerPrint", args, bFound);
    ASSERT_TRUE(bFound);
    EXPECT_EQ(center->txt->text, "Run!");
    EXPECT_EQ(center->txt->color, (engine::Color{1.0f, 1.0f, 1.0f, 1.0f}));
    EXPECT_FLOAT_EQ(center->remTime, 2.0f);
}
