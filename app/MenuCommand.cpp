#include "app/MenuCommand.h"

#include "app/CharactersReport.h"
#include "app/EnvironmentReport.h"
#include "app/HeadlessScreen.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasDump.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "gameflow/GameScenes.h"
#include "gameflow/GameStarter.h"
#include "gameflow/UIMainMenu.h"
#include "player/FirstPersonController.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr float DT = 0.02f; // [Units: s]
/// Start-up frames: the base scene, the menu and the modules load, the black screen goes.
constexpr int START_FRAMES = 15;
/// Frames after each click, for pages that fill themselves when they first show.
constexpr int CLICK_FRAMES = 3;
/// How long a click waits for its button to show: 10 s of game time.
constexpr int CLICK_WAIT_FRAMES = 500;
/// Frames a finger stays on a touch control, and the finger the taps use.
constexpr int TAP_FRAMES = 2;
constexpr int TAP_FINGER = 9;

void stepFrames(int count)
{
    for (int i = 0; i < count && !engine::Engine::isQuitRequested(); ++i) {
        engine::Engine::step(DT);
    }
}

/// Playing on, each new notification is logged once, and a dialog that opens is closed at once:
/// headless, nobody answers it, and it would hold game time.
void playFrames(int count)
{
    HeadlessScreen::NotificationEcho echo;
    for (int i = 0; i < count && !engine::Engine::isQuitRequested(); ++i) {
        engine::Engine::step(DT);
        echo.printNewLines();
        HeadlessScreen::closeMessageBox("menu");
    }
}

/// The text a button shows: the first text at or below its object.
std::string buttonLabel(const engine::Button& button)
{
    const std::vector<engine::Text*> texts = button.gameObject().getComponentsInChildren<engine::Text>();
    return texts.empty() ? std::string() : texts.front()->text;
}

/// The first visible, interactable button of that object name, else the first whose label reads
/// so (the rows of a list are copies of one entry, told apart by what they show).
engine::Button* visibleButton(std::string_view name)
{
    const std::vector<engine::Button*> buttons = engine::GameObject::findObjectsOfType<engine::Button>();
    for (engine::Button* button : buttons) {
        if (button->gameObject().name() == name && button->isInteractable()) {
            return button;
        }
    }
    for (engine::Button* button : buttons) {
        if (button->isInteractable() && buttonLabel(*button) == name) {
            return button;
        }
    }
    return nullptr;
}

/// Where the level left the player and the world around, as the play command prints them.
void reportLevel(const std::string& when)
{
    if (const FirstPersonController* player = FirstPersonController::instance.get()) {
        const engine::Vector3 p = player->transform().position();
        char text[200];
        std::snprintf(text, sizeof text, "menu: %s player at (%.2f, %.2f, %.2f), health %.1f, food %.2f, water %.2f",
                      when.c_str(), p.x, p.y, p.z, player->getHealth(), player->bar_food, player->bar_water);
        engine::Log::info(text);
    }
    EnvironmentReport().print(when, "menu");
}

/// A shown control of that object name that answers touches rather than clicks (the HUD's
/// action buttons).
engine::RectTransform* touchControl(std::string_view name)
{
    for (engine::RectTransform* rect : engine::GameObject::findObjectsOfType<engine::RectTransform>()) {
        engine::GameObject& go = rect->gameObject();
        // "Slots/7/Item(Clone)" names one of many alike by the end of its path.
        const bool bNamed = go.name() == name || (name.find('/') != std::string_view::npos &&
                                                  engine::CanvasDump::pathOf(go).ends_with("/" + std::string(name)));
        if (!bNamed || !go.activeInHierarchy()) {
            continue;
        }
        for (std::size_t i = 0; i < go.componentCount(); ++i) {
            if (dynamic_cast<engine::PointerDownHandler*>(go.componentAt(i)) != nullptr) {
                return rect;
            }
        }
    }
    return nullptr;
}

/// A finger down on the control's middle and up again, as a tap on the phone. Levels hold no
/// event system of their own, so the control's handlers get the finger's events directly.
void tap(engine::RectTransform& rect)
{
    const std::array<engine::Vector3, 4> corners = rect.worldCorners();
    engine::PointerEventData finger;
    finger.pointerId = TAP_FINGER;
    finger.position = engine::Vector2((corners[0].x + corners[2].x) * 0.5f, (corners[0].y + corners[2].y) * 0.5f);
    finger.pressPosition = finger.position;
    engine::GameObject& go = rect.gameObject();
    finger.pointerEnter = &go;
    finger.pointerPress = &go;
    finger.rawPointerPress = &go;
    for (std::size_t i = 0; i < go.componentCount(); ++i) {
        if (auto* down = dynamic_cast<engine::PointerDownHandler*>(go.componentAt(i))) {
            down->OnPointerDown(finger);
        }
    }
    stepFrames(TAP_FRAMES);
    for (std::size_t i = 0; i < go.componentCount() && go.activeInHierarchy(); ++i) {
        if (auto* up = dynamic_cast<engine::PointerUpHandler*>(go.componentAt(i))) {
            up->OnPointerUp(finger);
        }
    }
}

void reportScreen()
{
    const UIMainMenu* menu = UIMainMenu::singleton.get();
    if (menu == nullptr) {
        engine::Log::warning("menu: no main menu");
        return;
    }
    const engine::GameObject* top = menu->topPage();
    const engine::Text* back = menu->txtBack.get();
    engine::Log::info("menu: showing " + (top != nullptr ? top->name() : std::string("the main buttons")) +
                      ", the back button reads " + (back != nullptr ? back->text : std::string("nothing")));
}

int run(const MenuOptions& options)
{
    if (!GameScenes::registerAll()) {
        return 1;
    }
    engine::SceneManager::loadScene(GameStarter::MENU_SCENE);
    stepFrames(START_FRAMES);
    int code = 0;
    for (std::size_t c = 0; c < options.clicks.size(); ++c) {
        const std::string& name = options.clicks[c];
        if (c < options.waitsBeforeClicks.size() && options.waitsBeforeClicks[c] > 0.0f) {
            stepFrames(static_cast<int>(std::lround(options.waitsBeforeClicks[c] / DT)));
        }
        engine::Button* button = visibleButton(name);
        engine::RectTransform* control = button == nullptr ? touchControl(name) : nullptr;
        // A button of a screen still on its way (a level's HUD behind the loading screen) is
        // waited for, as a user waits for it to show.
        for (int i = 0;
             button == nullptr && control == nullptr && i < CLICK_WAIT_FRAMES && !engine::Engine::isQuitRequested();
             ++i) {
            engine::Engine::step(DT);
            button = visibleButton(name);
            control = button == nullptr ? touchControl(name) : nullptr;
        }
        if (button == nullptr && control == nullptr) {
            engine::Log::error("menu: no visible button named " + engine::Log::escape(name));
            code = 1;
            break;
        }
        engine::Log::info((button != nullptr ? "menu: click " : "menu: tap ") + name);
        if (button != nullptr) {
            button->press();
        } else {
            tap(*control);
        }
        stepFrames(CLICK_FRAMES);
    }
    if (code == 0 && options.seconds > 0.0f) {
        // Whatever the clicks started (a level entry above all) runs on, as the game would; a
        // dialog it opens (the starter kit offer of a new game) is closed, as the play command does.
        playFrames(static_cast<int>(std::lround(options.seconds / DT)));
        const std::string level = GameStarter::isAnyLevelLoaded() ? GameStarter::curLevel : std::string();
        const std::string when = "after " + std::to_string(std::lround(options.seconds)) + " s";
        engine::Log::info("menu: " + when + " " +
                          (level.empty() ? std::string("no level is loaded") : "the level " + level + " is loaded"));
        if (!level.empty()) {
            reportLevel(when + ":");
        }
        CharactersReport::print("menu: " + when + ":");
    }
    reportScreen();
    if (options.bDumpUi) {
        std::fputs(engine::CanvasDump::dumpAll().c_str(), stdout);
    }
    return code;
}

} // namespace

int runMenuCommand(const MenuOptions& options)
{
    const int code = run(options);
    engine::Engine::reset();
    return code;
}

std::vector<MenuButton> menuButtons()
{
    std::vector<MenuButton> buttons;
    if (!GameScenes::registerAll()) {
        return buttons;
    }
    engine::SceneManager::loadScene(GameStarter::MENU_SCENE);
    stepFrames(START_FRAMES);
    for (engine::Button* button : engine::GameObject::findObjectsOfType<engine::Button>(true)) {
        const std::string& name = button->gameObject().name();
        const bool bVisible = visibleButton(name) != nullptr;
        auto same =
            std::find_if(buttons.begin(), buttons.end(), [&name](const MenuButton& b) { return b.name == name; });
        if (same == buttons.end()) {
            buttons.push_back({name, bVisible});
        } else {
            same->bVisibleAtStart = same->bVisibleAtStart || bVisible;
        }
    }
    std::sort(buttons.begin(), buttons.end(), [](const MenuButton& a, const MenuButton& b) { return a.name < b.name; });
    engine::Engine::reset();
    return buttons;
}
