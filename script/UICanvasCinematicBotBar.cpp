/*
 * Drives the cinematic bar through static functions that look it up in Singleton on each call and
 * do nothing when that is empty, so callers need no bar of their own. Awake fills Singleton and a
 * static reset empties it. A click travels the other way, through onClickedNext to the script
 * manager as an event for waiting threads, and leaves the bar as it is.
 */
#include "script/UICanvasCinematicBotBar.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/reflect/Reflect.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "script/ScriptManager.h"

namespace {

const auto botBarType =
    engine::reflectComponent<UICanvasCinematicBotBar>("UICanvasCinematicBotBar")
        .field("txt", &UICanvasCinematicBotBar::txt)
        .field("btnNext", &UICanvasCinematicBotBar::btnNext)
        .field("hider_joysticks", &UICanvasCinematicBotBar::hider_joysticks)
        .field("hider_hud", &UICanvasCinematicBotBar::hider_hud)
        .field("hider_chat", &UICanvasCinematicBotBar::hider_chat)
        .field("hider_OtherInputs", &UICanvasCinematicBotBar::hider_OtherInputs)
        .field("willBeHiddenWhenMainMenuIsShown", &UICanvasCinematicBotBar::willBeHiddenWhenMainMenuIsShown)
        .method("onClickedNext", &UICanvasCinematicBotBar::onClickedNext);

// Singleton is static and would otherwise outlast the bar it refers to.
const engine::StaticReset staticReset{[] { UICanvasCinematicBotBar::Singleton = {}; }};

void setActiveIfSet(const engine::Ref<engine::GameObject>& go, bool b)
{
    if (engine::GameObject* object = go.get())
        object->setActive(b);
}

} // namespace

void UICanvasCinematicBotBar::Awake()
{
    Singleton = engine::Ref<UICanvasCinematicBotBar>(this);
    // Content cannot bind click events, so the bar binds its own button.
    if (engine::Button* button = btnNext.get()) {
        // The listener holds a reference instead of a bare this, so a click that finds it empty
        // does nothing.
        const engine::Ref<UICanvasCinematicBotBar> self(this);
        button->onClick.addListener([self] {
            if (UICanvasCinematicBotBar* bar = self.get())
                bar->onClickedNext();
        });
    }
    // Singleton is already set here, so setActiveSafe can still reach the hidden bar and show it.
    gameObject().setActive(false);
}

void UICanvasCinematicBotBar::onClickedNext()
{
    // Without an existing manager the click is dropped; none is created for it.
    if (SVM::ScriptManager* scripts = SVM::ScriptManager::existing())
        scripts->broadcastScriptEvent(SVM::EventForThreadToWait::WaitForCinematicSkip, nullptr);
}

void UICanvasCinematicBotBar::setTextSafe(const std::string& s)
{
    UICanvasCinematicBotBar* bar = Singleton.get();
    if (bar == nullptr)
        return;
    if (engine::Text* text = bar->txt.get())
        text->text = s;
}

void UICanvasCinematicBotBar::setActiveSafe(bool b)
{
    UICanvasCinematicBotBar* bar = Singleton.get();
    if (bar == nullptr)
        return;
    // For b = true the four containers go inactive and the bar active; for false the reverse.
    // Unset containers are skipped.
    setActiveIfSet(bar->hider_joysticks, !b);
    setActiveIfSet(bar->hider_hud, !b);
    setActiveIfSet(bar->hider_chat, !b);
    setActiveIfSet(bar->hider_OtherInputs, !b);
    bar->gameObject().setActive(b);
}

void UICanvasCinematicBotBar::setSkipButtonVisibleSafe(bool b)
{
    UICanvasCinematicBotBar* bar = Singleton.get();
    if (bar == nullptr)
        return;
    // setActiveSafe never touches the button's own object, so the choice made here lasts when the
    // bar is hidden and shown again.
    if (engine::Button* button = bar->btnNext.get())
        button->gameObject().setActive(b);
}

void UICanvasCinematicBotBar::onShowGameMenu()
{
    if (UICanvasCinematicBotBar* bar = Singleton.get())
        setActiveIfSet(bar->willBeHiddenWhenMainMenuIsShown, true);
}

void UICanvasCinematicBotBar::onHideGameMenu()
{
    if (UICanvasCinematicBotBar* bar = Singleton.get())
        setActiveIfSet(bar->willBeHiddenWhenMainMenuIsShown, false);
}
