#include "app/MenuCommand.h"

#include "app/CharactersReport.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasDump.h"
#include "engine/ui/Text.h"
#include "gameflow/GameScenes.h"
#include "gameflow/GameStarter.h"
#include "gameflow/MessageBox.h"
#include "gameflow/UIMainMenu.h"
#include "gameflow/UIPanelNotifications.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace {

constexpr float DT = 0.02f; // [Units: s]
/// Start-up frames: the base scene, the menu and the modules load, the black screen goes.
constexpr int START_FRAMES = 15;
/// Frames after each click, for pages that fill themselves when they first show.
constexpr int CLICK_FRAMES = 3;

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
    std::unordered_set<int> printed;
    for (int i = 0; i < count && !engine::Engine::isQuitRequested(); ++i) {
        engine::Engine::step(DT);
        const UIPanelNotifications* panel = UIPanelNotifications::instance.get();
        // The first child is the panel's template line.
        for (int n = 1; panel != nullptr && n < panel->transform().childCount(); ++n) {
            const engine::GameObject& line = panel->transform().getChild(n)->gameObject();
            const engine::Text* text = line.getComponent<engine::Text>();
            if (text != nullptr && printed.insert(line.getInstanceID()).second) {
                engine::Log::info("notification: " + text->text);
            }
        }
        MessageBox* box = MessageBox::Singleton.get();
        if (box != nullptr && MessageBox::isVisible()) {
            const engine::Text* title = box->label.get();
            engine::Log::info("menu: closing the message box " +
                              engine::Log::escape(title != nullptr ? title->text : ""));
            box->onClickedClose();
        }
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
    for (const std::string& name : options.clicks) {
        engine::Button* button = visibleButton(name);
        if (button == nullptr) {
            engine::Log::error("menu: no visible button named " + engine::Log::escape(name));
            code = 1;
            break;
        }
        engine::Log::info("menu: click " + name);
        button->press();
        stepFrames(CLICK_FRAMES);
    }
    if (code == 0 && options.seconds > 0.0f) {
        // Whatever the clicks started (a level entry above all) runs on, as the game would.
        playFrames(static_cast<int>(std::lround(options.seconds / DT)));
        const std::string level = GameStarter::isAnyLevelLoaded() ? GameStarter::curLevel : std::string();
        engine::Log::info("menu: after " + std::to_string(std::lround(options.seconds)) + " s " +
                          (level.empty() ? std::string("no level is loaded") : "the level " + level + " is loaded"));
        CharactersReport::print("menu: after " + std::to_string(std::lround(options.seconds)) + " s:");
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
