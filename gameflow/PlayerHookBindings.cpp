// Fills the player's hooks with the game flow's side: the HUD bars, the danger offers, the blood
// overlay, the scope and stance icons, the dialogs and videos that block the player's input, and
// the player's own game events on the event bus.
#include "gameflow/AdExtrasPopups.h"
#include "gameflow/BloodScreenOverlay.h"
#include "gameflow/GameStarter.h"
#include "gameflow/LifeBarsSystem.h"
#include "gameflow/MessageBox.h"
#include "gameflow/MyAdsLib.h"
#include "gameflow/PlayerUIEventsWrapper.h"
#include "gameflow/UIMainMenu.h"
#include "gameflow/UIScopeViewManager.h"
#include "gameflow/UIStanceDisplay.h"
#include "player/ArmsWorldHooks.h"
#include "player/FirstPersonController.h"
#include "player/PlayerHooks.h"
#include "player/RangedHooks.h"

#include <optional>

namespace {

// Routes one bar's fraction to its own setter, passing the value on without clamping or scaling.
// There is no default branch, so a bar added to the enum needs its own case or its updates are
// dropped.
void setBarFrac(PlayerBar bar, float frac)
{
    switch (bar) {
    case PlayerBar::Health:
        LifeBarsSystem::setFrac_Health(frac);
        break;
    case PlayerBar::Hunger:
        LifeBarsSystem::setFrac_Hunger(frac);
        break;
    case PlayerBar::Thirst:
        LifeBarsSystem::setFrac_Thirst(frac);
        break;
    case PlayerBar::Air:
        LifeBarsSystem::setFrac_Air(frac);
        break;
    case PlayerBar::Poison:
        LifeBarsSystem::setFrac_Poison(frac);
        break;
    }
}

// Only the air and poison bars can be shown or hidden through this hook; requests for health,
// hunger and thirst are ignored.
void setBarVisible(PlayerBar bar, bool bVisible)
{
    if (bar == PlayerBar::Air) {
        LifeBarsSystem::setVisible_Air(bVisible);
    } else if (bar == PlayerBar::Poison) {
        LifeBarsSystem::setVisible_Poison(bVisible);
    }
}

// Maps thirst to the water offer, hunger to the food offer and health to the health offer. Air and
// poison have none, so the call does nothing for them.
void onBarBelowDanger(PlayerBar bar)
{
    if (bar == PlayerBar::Thirst) {
        AdExtrasPopups::onWaterLevelBelowDangerousThreshold();
    } else if (bar == PlayerBar::Hunger) {
        AdExtrasPopups::onFoodLevelBelowDangerousThreshold();
    } else if (bar == PlayerBar::Health) {
        AdExtrasPopups::onHealthLevelBelowDangerousThreshold();
    }
}

// Runs during static initialisation, so the player code can call the game flow through these
// pointers without including its headers.
const bool bHooked = [] {
    PlayerHooks::setBarFrac = &setBarFrac;
    PlayerHooks::setBarVisible = &setBarVisible;
    PlayerHooks::onBarBelowDanger = &onBarBelowDanger;
    PlayerHooks::onPlayerDamage = [](float frac) {
        // Looked up at each hit, since the overlay may be absent; the damage then simply has no
        // visual effect.
        if (BloodScreenOverlay* overlay = BloodScreenOverlay::Singleton.get()) {
            overlay->onPlayerDamage(frac);
        }
    };
    PlayerHooks::setZoomMode = &UIScopeViewManager::setZoomModeSafe;
    PlayerHooks::onStanceChange = &UIStanceDisplay::onPlayerStanceChangeSafe;
    // Wrapped in a lambda so the flag is read at each call rather than once at start-up.
    PlayerHooks::isShowingAd = [] { return MyAdsLib::bShowingAd; };
    PlayerHooks::isMessageBoxVisible = &MessageBox::isVisible;
    PlayerHooks::confirmMessageBoxFromAI = [] { MessageBox::sendClickSignalFromAISafe(); };
    PlayerHooks::isMainMenuActive = [] {
        // Without a menu object the answer is false, so the menu does not block input.
        const UIMainMenu* menu = UIMainMenu::singleton.get();
        return menu != nullptr && menu->isMainMenuActive();
    };
    PlayerHooks::onPauseKey = [] {
        if (GameStarter* starter = GameStarter::singleton.get()) {
            starter->onPauseKey();
        }
    };
    // The player's events carry the player's object and no texts.
    PlayerHooks::onPlayerEvent = [](const char* name) {
        // The name is converted to a std::string below, and building one from a null pointer is
        // undefined behaviour.
        if (name == nullptr) {
            return;
        }
        FirstPersonController* player = FirstPersonController::instance.get();
        // With no player the event is still raised, with a null object. The two empty optionals
        // mean the script function receives no arguments.
        PlayerUIEventsWrapper::raiseStr(name, player != nullptr ? &player->gameObject() : nullptr, std::nullopt,
                                        std::nullopt);
    };
    RangedHooks::onArrowsCountChangedTo0 = &AdExtrasPopups::onArrowsCountChangedTo0;
    ArmsWorldHooks::raiseEvent = [](const char* name, engine::GameObject* self, engine::GameObject* other) {
        PlayerUIEventsWrapper::raise(name, self, other);
    };
    return true;
}();

} // namespace
