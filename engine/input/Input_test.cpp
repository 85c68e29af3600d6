/*
 * Drives Input from outside: each test injects events, starts a frame with Input::newFrame and
 * reads back what that frame shows. Nothing but the public calls is used, so the order of inject,
 * newFrame and read is itself under test, as are the edges that last a single frame. Since the
 * input state is shared by the whole process, the fixture resets it around each test. Tests that
 * expect complaints hold a LogCapture and check level, text and often the number of messages.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/input/InputInjector.h"

namespace engine {
namespace {

// Keys left held or axes left injected would otherwise leak into the next test. Resetting before
// as well as after also covers state left by code outside this fixture.
class InputTest : public ::testing::Test {
protected:
    void SetUp() override { Input::reset(); }
    void TearDown() override { Input::reset(); }
};

// One key's three readings in a frame. The order down, held, up matters, because the tests fill it
// with bare braces such as {true, true, false}.
struct KeyView {
    bool bDown;
    bool bHeld;
    bool bUp;
};

KeyView view(KeyCode key)
{
    return {Input::getKeyDown(key), Input::getKey(key), Input::getKeyUp(key)};
}

// `when` names the step in a failure message, as the reported source line is in this helper and
// not in the test.
void expectView(KeyCode key, KeyView expected, const char* when)
{
    const KeyView actual = view(key);
    EXPECT_EQ(actual.bDown, expected.bDown) << when;
    EXPECT_EQ(actual.bHeld, expected.bHeld) << when;
    EXPECT_EQ(actual.bUp, expected.bUp) << when;
}

// Down and up are edges that each last one frame, while held spans the frames between. Nothing
// shows before newFrame, even though the press is already queued.
TEST_F(InputTest, KeyDownHeldUpAcrossFrames)
{
    InputInjector::pressKey(KeyCode::Space);
    expectView(KeyCode::Space, {false, false, false}, "before the frame");
    Input::newFrame();
    expectView(KeyCode::Space, {true, true, false}, "frame 1");
    Input::newFrame();
    expectView(KeyCode::Space, {false, true, false}, "frame 2");
    InputInjector::releaseKey(KeyCode::Space);
    Input::newFrame();
    expectView(KeyCode::Space, {false, false, true}, "frame 3");
    Input::newFrame();
    expectView(KeyCode::Space, {false, false, false}, "frame 4");
}

TEST_F(InputTest, PressAndReleaseInOneFrame)
{
    InputInjector::pressKey(KeyCode::E);
    InputInjector::releaseKey(KeyCode::E);
    Input::newFrame();
    // Both edges show in the same frame although the key ends up not held, so a tap shorter than a
    // frame is not lost.
    expectView(KeyCode::E, {true, false, true}, "the frame");
    EXPECT_TRUE(Input::anyKeyDown());
    Input::newFrame();
    expectView(KeyCode::E, {false, false, false}, "after");

    // Repeats change nothing: a second press of a held key is not a new down.
    InputInjector::pressKey(KeyCode::E);
    // This frame uses up the first press; without it both presses would fall into one frame, and
    // the down edge would rightly show.
    Input::newFrame();
    InputInjector::pressKey(KeyCode::E);
    Input::newFrame();
    expectView(KeyCode::E, {false, true, false}, "pressed again while held");
}

// Keys answer to two names, such as "LeftShift" and "left shift", each in any case. The log must
// stay free of warnings until the unknown names are asked for.
TEST_F(InputTest, NamesIgnoreCase)
{
    LogCapture capture;
    InputInjector::pressKey(KeyCode::LeftShift);
    InputInjector::pressKey(KeyCode::Alpha1);
    InputInjector::pressKey("F12");
    InputInjector::pressMouseButton(1);
    Input::newFrame();
    for (const char* name :
         {"left shift", "LEFT SHIFT", "LeftShift", "leftshift", "1", "alpha1", "f12", "Mouse 1", "mouse1"}) {
        EXPECT_TRUE(Input::getKey(name)) << name;
    }
    EXPECT_TRUE(Input::getKeyDown("Left Shift"));
    EXPECT_FALSE(Input::getKey("right shift"));
    EXPECT_TRUE(Input::getMouseButtonDown(1));
    EXPECT_EQ(capture.count(LogLevel::Warning), 0);

    // Two spellings of one unknown name give a single warning, worded after the first call. Warned
    // names are remembered in lower case.
    EXPECT_FALSE(Input::getKey("no such key"));
    EXPECT_FALSE(Input::getKeyDown("NO SUCH KEY"));
    EXPECT_EQ(capture.count(LogLevel::Warning), 1);
    EXPECT_TRUE(capture.contains(LogLevel::Warning, "Input::getKey: unknown key 'no such key'"));
    EXPECT_EQ(keyCodeName(KeyCode::RightArrow), "RightArrow");
    EXPECT_EQ(keyCodeKeyName(KeyCode::RightArrow), "right");
}

TEST_F(InputTest, BadKeysAndButtonsAreRejected)
{
    LogCapture capture;
    InputInjector::pressKey(KeyCode::None);
    InputInjector::pressKey("nonsense");
    InputInjector::pressMouseButton(9);
    // A frame has to run before anyKey is read, or a wrongly queued event would go unnoticed.
    Input::newFrame();
    EXPECT_FALSE(Input::anyKey());
    EXPECT_FALSE(Input::getMouseButton(-1));
    EXPECT_TRUE(capture.contains(LogLevel::Error, "InputInjector::pressKey: not a key"));
    EXPECT_TRUE(capture.contains(LogLevel::Error, "InputInjector::pressKey: unknown key 'nonsense'"));
    EXPECT_TRUE(capture.contains(LogLevel::Error, "InputInjector::pressMouseButton: no mouse button 9"));
    EXPECT_TRUE(capture.contains(LogLevel::Error, "Input::getMouseButton: no mouse button -1"));
}

TEST_F(InputTest, TouchPhasesAndDeltas)
{
    InputInjector::beginTouch(7, {100.0f, 200.0f});
    InputInjector::moveTouch(7, {110.0f, 200.0f}); // still before the first frame: begins here
    Input::newFrame();
    // ASSERT stops the test here, since reading touch 0 makes no sense if there is none.
    ASSERT_EQ(Input::touchCount(), 1);
    Touch touch = Input::getTouch(0);
    EXPECT_EQ(touch.fingerId, 7);
    EXPECT_EQ(touch.phase, TouchPhase::Began);
    EXPECT_EQ(touch.position, Vector2(110.0f, 200.0f));
    // The move from 100 to 110 came before the finger was first shown, so it shifts the starting
    // point and does not count as movement.
    EXPECT_EQ(touch.deltaPosition, Vector2::zero());

    InputInjector::moveTouch(7, {130.0f, 190.0f});
    Input::newFrame();
    touch = Input::getTouch(0);
    EXPECT_EQ(touch.phase, TouchPhase::Moved);
    // Measured from the position in the previous frame: 130 - 110 = 20 and 190 - 200 = -10.
    EXPECT_EQ(touch.deltaPosition, Vector2(20.0f, -10.0f));

    Input::newFrame();
    EXPECT_EQ(Input::getTouch(0).phase, TouchPhase::Stationary);
    EXPECT_EQ(Input::getTouch(0).deltaPosition, Vector2::zero());

    // A move and an end before the same frame are both kept: the touch reads Ended and still
    // carries the last step, 135 - 130 = 5.
    InputInjector::moveTouch(7, {135.0f, 190.0f});
    InputInjector::endTouch(7);
    Input::newFrame();
    touch = Input::getTouch(0);
    EXPECT_EQ(touch.phase, TouchPhase::Ended);
    EXPECT_EQ(touch.deltaPosition, Vector2(5.0f, 0.0f));

    // Ended is readable for exactly one frame, then the finger leaves the list.
    Input::newFrame();
    EXPECT_EQ(Input::touchCount(), 0);
}

// A touch that begins and ends between two frames is spread over two: Began first, the ending in
// the next. Fingers keep the order in which they began, so index 0 stays finger 1 here.
TEST_F(InputTest, QuickTapAndSeveralFingers)
{
    InputInjector::beginTouch(1, {10.0f, 10.0f});
    InputInjector::endTouch(1);
    InputInjector::beginTouch(2, {50.0f, 50.0f});
    Input::newFrame();
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::getTouch(0).fingerId, 1);
    EXPECT_EQ(Input::getTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(Input::getTouch(1).phase, TouchPhase::Began);

    // Finger 1's end has been waiting since before the first frame, so both fingers finish
    // together, each with its own phase.
    InputInjector::cancelTouch(2);
    Input::newFrame();
    EXPECT_EQ(Input::getTouch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(Input::getTouch(1).phase, TouchPhase::Canceled);

    // The same finger id may come back once the old touch has ended.
    InputInjector::beginTouch(1, {20.0f, 20.0f});
    // Drops both finished fingers and shows the new finger 1, hence a count of one. The old finger
    // 1 was still listed when beginTouch was called, but no longer live.
    Input::newFrame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::getTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(Input::getTouch(0).position, Vector2(20.0f, 20.0f));
}

TEST_F(InputTest, BadTouchesAreLogged)
{
    LogCapture capture;
    InputInjector::moveTouch(3, {1.0f, 1.0f});
    InputInjector::beginTouch(4, {1.0f, 1.0f});
    InputInjector::beginTouch(4, {2.0f, 2.0f});
    Input::newFrame();
    EXPECT_EQ(Input::touchCount(), 1);
    // The refused second beginTouch must not move the finger that is already down.
    EXPECT_EQ(Input::getTouch(0).position, Vector2(1.0f, 1.0f));
    // An index out of range yields a touch with finger id -1 as well as an error in the log.
    EXPECT_EQ(Input::getTouch(5).fingerId, -1);
    EXPECT_TRUE(capture.contains(LogLevel::Warning, "InputInjector::moveTouch: no finger 3"));
    EXPECT_TRUE(capture.contains(LogLevel::Warning, "InputInjector::beginTouch: finger 4 is already down"));
    EXPECT_TRUE(capture.contains(LogLevel::Error, "Input::getTouch: index 5 out of range"));
}

// Opposite keys cancel out (A and D give -1 + 1 = 0), while two keys for the same direction count
// once: W and UpArrow give 1, not 2.
TEST_F(InputTest, KeyAxes)
{
    struct Case {
        std::vector<KeyCode> keys;
        float horizontal;
        float vertical;
    };
    const Case cases[] = {
        {{}, 0.0f, 0.0f},
        {{KeyCode::D}, 1.0f, 0.0f},
        {{KeyCode::LeftArrow}, -1.0f, 0.0f},
        {{KeyCode::A, KeyCode::D}, 0.0f, 0.0f},
        {{KeyCode::W, KeyCode::UpArrow}, 0.0f, 1.0f},
        {{KeyCode::S, KeyCode::RightArrow}, 1.0f, -1.0f},
    };
    for (const Case& c : cases) {
        // Lets go of the previous case's keys, which would otherwise stay held and add to this
        // one.
        Input::reset();
        for (KeyCode key : c.keys) {
            InputInjector::pressKey(key);
        }
        Input::newFrame();
        EXPECT_EQ(Input::getAxisRaw("Horizontal"), c.horizontal) << c.keys.size();
        // With newFrame called without a frame time, the smoothed axis is expected to match the
        // raw one at once.
        EXPECT_EQ(Input::getAxis("horizontal"), c.horizontal) << c.keys.size();
        EXPECT_EQ(Input::getAxisRaw("VERTICAL"), c.vertical) << c.keys.size();
    }
}

TEST_F(InputTest, AxisSmoothingFollowsFrameTime)
{
    InputInjector::pressKey(KeyCode::D);
    Input::newFrame(0.1f);
    // One frame of 0.1 moves the smoothed value by sensitivity times time, while the raw value
    // jumps straight to 1.
    EXPECT_FLOAT_EQ(Input::getAxis("Horizontal"), Input::AXIS_SENSITIVITY * 0.1f);
    EXPECT_EQ(Input::getAxisRaw("Horizontal"), 1.0f);
    // More than enough time to arrive; the exact comparison below shows that the value stops at 1
    // and does not overshoot.
    for (int frame = 0; frame < 10; ++frame) {
        Input::newFrame(0.1f);
    }
    EXPECT_EQ(Input::getAxis("Horizontal"), 1.0f);
    // Reversing snaps through zero.
    InputInjector::releaseKey(KeyCode::D);
    InputInjector::pressKey(KeyCode::A);
    Input::newFrame(0.1f);
    // Counted from zero, not from the 1 reached before: without the snap the result would be 1
    // minus the step.
    EXPECT_FLOAT_EQ(Input::getAxis("Horizontal"), -Input::AXIS_SENSITIVITY * 0.1f);
}

TEST_F(InputTest, InjectedAxesAndMouse)
{
    LogCapture capture;
    InputInjector::setAxis("Horizontal", 0.5f);
    InputInjector::setAxis("Joystick Look", -0.25f);
    InputInjector::pressKey(KeyCode::D);
    InputInjector::setMousePosition({100.0f, 50.0f});
    InputInjector::scrollMouse({0.0f, 2.0f});
    Input::newFrame();
    // 1 from the key plus 0.5 injected makes 1.5, which is cut to 1.
    EXPECT_EQ(Input::getAxis("Horizontal"), 1.0f); // key + injected, clamped
    EXPECT_EQ(Input::getAxis("joystick look"), -0.25f);
    EXPECT_EQ(Input::mousePosition(), Vector3(100.0f, 50.0f, 0.0f));
    // The mouse starts at the origin after the reset, so the whole 100 pixels count as this
    // frame's movement.
    EXPECT_FLOAT_EQ(Input::getAxis("Mouse X"), 100.0f * Input::MOUSE_AXIS_SCALE);
    EXPECT_EQ(Input::getAxis("Mouse ScrollWheel"), 2.0f);

    // Mouse movement and scroll belong to one frame and fall back to zero when nothing new comes
    // in.
    Input::newFrame();
    EXPECT_EQ(Input::getAxis("Mouse X"), 0.0f);
    EXPECT_EQ(Input::getAxis("Mouse ScrollWheel"), 0.0f);
    EXPECT_EQ(Input::getAxis("joystick look"), -0.25f); // held until set again

    EXPECT_EQ(Input::getAxis("Bogus"), 0.0f);
    EXPECT_EQ(Input::getAxisRaw("bogus"), 0.0f);
    // The capture began at the top of the test, so this also shows that the known and injected
    // axes above were read without a warning.
    EXPECT_EQ(capture.count(LogLevel::Warning), 1);
    EXPECT_TRUE(capture.contains(LogLevel::Warning, "Input::getAxis: unknown axis 'Bogus'"));
}

TEST_F(InputTest, ButtonsAndScreen)
{
    InputInjector::pressMouseButton(0);
    InputInjector::pressKey(KeyCode::Space);
    Input::newFrame();
    EXPECT_TRUE(Input::getButtonDown("Fire1"));
    EXPECT_TRUE(Input::getButton("jump"));
    EXPECT_FALSE(Input::getButton("Cancel"));

    EXPECT_EQ(Input::screenWidth(), 1920);
    EXPECT_EQ(Input::screenHeight(), 1080);
    LogCapture capture;
    InputInjector::setScreenSize(0, 100);
    EXPECT_TRUE(capture.contains(LogLevel::Error, "InputInjector::setScreenSize:"));
    InputInjector::setScreenSize(800, 600);
    EXPECT_EQ(Input::screenWidth(), 800);
    // Reset restores the default screen size and also releases Space, which was never released by
    // hand.
    Input::reset();
    EXPECT_EQ(Input::screenWidth(), 1920);
    EXPECT_FALSE(Input::getKey(KeyCode::Space));
}

TEST_F(InputTest, TypedTextReadsForOneFrame)
{
    InputInjector::typeText("h\xC3\xA9");
    // The two texts are joined in call order. "\r\n" and the lone "\r" each come out as one "\n",
    // and "\b" is passed on as a character without deleting anything.
    InputInjector::typeText("\b!\r\nok\r");
    EXPECT_EQ(Input::inputString(), ""); // nothing until the frame starts
    Input::newFrame();
    EXPECT_EQ(Input::inputString(), "h\xC3\xA9\b!\nok\n");
    Input::newFrame();
    EXPECT_EQ(Input::inputString(), "");

    LogCapture capture;
    // One text per rule: sequence cut short, stray continuation byte, impossible lead byte,
    // surrogate, and a code point past U+10FFFF.
    const char* malformed[] = {"a\xC3", "\x80", "\xC0\xAF", "\xED\xA0\x80", "\xF4\x90\x80\x80"};
    for (const char* text : malformed) {
        InputInjector::typeText(text);
    }
    EXPECT_EQ(capture.count(LogLevel::Error), 5);
    InputInjector::typeText("\xF0\x9F\x98\x80"); // four bytes, valid
    // Only the valid text shows up, so none of the five rejected ones left bytes behind, not even
    // the "a" in front of the first bad sequence.
    Input::newFrame();
    EXPECT_EQ(Input::inputString(), "\xF0\x9F\x98\x80");

    InputInjector::typeText("lost");
    // Reset also throws away text that is queued but not yet shown; the frame after it proves that
    // it was not merely delayed.
    Input::reset();
    Input::newFrame();
    EXPECT_EQ(Input::inputString(), "");
}

} // namespace
} // namespace engine

namespace engine {

// Reads the same inputs through enum ids in place of strings. Buttons 1 and 2 are pressed but not
// 0, so Fire2 and Fire3 are on while Fire1 is off, and the negative mouse and scroll values check
// that signs survive.
TEST_F(InputTest, NeutralIdsReadTheNamedAxesAndButtons)
{
    LogCapture capture;
    InputInjector::setMousePosition({30.0f, -20.0f});
    InputInjector::scrollMouse({0.0f, -1.0f});
    InputInjector::pressMouseButton(1);
    InputInjector::pressMouseButton(2);
    InputInjector::pressKey(KeyCode::W);
    Input::newFrame();
    EXPECT_FLOAT_EQ(Input::getAxis(InputAxis::MouseX), 30.0f * Input::MOUSE_AXIS_SCALE);
    EXPECT_FLOAT_EQ(Input::getAxis(InputAxis::MouseY), -20.0f * Input::MOUSE_AXIS_SCALE);
    EXPECT_EQ(Input::getAxis(InputAxis::MouseScrollWheel), -1.0f);
    EXPECT_EQ(Input::getAxisRaw(InputAxis::Vertical), 1.0f);
    EXPECT_FALSE(Input::getButton(InputButton::Fire1));
    EXPECT_TRUE(Input::getButton(InputButton::Fire2));
    EXPECT_TRUE(Input::getButtonDown(InputButton::Fire3));
    EXPECT_EQ(capture.count(LogLevel::Warning), 0) << "every id names a known input";
    EXPECT_EQ(Input::axisName(InputAxis::MouseScrollWheel), "Mouse ScrollWheel");

    Input::setCursorLockState(CursorLockMode::Locked);
    EXPECT_EQ(Input::cursorLockState(), CursorLockMode::Locked);
    Input::reset();
    EXPECT_EQ(Input::cursorLockState(), CursorLockMode::None);
}

} // namespace engine
