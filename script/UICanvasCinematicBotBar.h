// The bottom bar of cinematic mode: a line of text and the skip button, shown while a script's
// camera has the view. Showing it hides the player's on-screen controls through their container
// objects; hiding it shows them again. The bar starts hidden.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <string>

namespace engine {
class Button;
class GameObject;
class Text;
} // namespace engine

class UICanvasCinematicBotBar : public engine::Component {
public:
    /// Set when the bar wakes.
    static inline engine::Ref<UICanvasCinematicBotBar> Singleton;

    /// Becomes the bar, binds the skip button's click and hides the bar's own object.
    void Awake() override;
    /// Tells every script thread that the cinematic was skipped; changes nothing itself.
    void onClickedNext();

    /// The bar's text shows s; nothing without a bar.
    static void setTextSafe(const std::string& s);
    /// Each set hider container active = not b, then the bar active = b; nothing without a bar.
    static void setActiveSafe(bool b);
    /// The skip button's object active = b; nothing without a bar.
    static void setSkipButtonVisibleSafe(bool b);
    /// The in-game menu is shown / hidden: willBeHiddenWhenMainMenuIsShown follows it.
    static void onShowGameMenu();
    static void onHideGameMenu();

    engine::Ref<engine::Text> txt;
    engine::Ref<engine::Button> btnNext;
    engine::Ref<engine::GameObject> hider_joysticks;                 ///< [opt]
    engine::Ref<engine::GameObject> hider_hud;                       ///< [opt]
    engine::Ref<engine::GameObject> hider_chat;                      ///< [opt]
    engine::Ref<engine::GameObject> hider_OtherInputs;               ///< [opt]
    engine::Ref<engine::GameObject> willBeHiddenWhenMainMenuIsShown; ///< [opt]
};
