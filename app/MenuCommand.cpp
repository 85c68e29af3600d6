#include "app/MenuCommand.h"

#include "app/EnvironmentReport.h"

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
#include "player/FirstPersonController.h"

#include <algorithm>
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

/// Closes a shown dialog: headless, nobody answers it, and it would hold game time.
void closeMessageBox()
{
    MessageBox* box = MessageBox::Singleton.get();
    if (box == nullptr || !MessageBox::isVisible()) {
        return;
    }
    const engine::Text* title = box->label.get();
    engine::Log::info("menu: closing the message box " + engine::Log::escape(title != nullptr ? title->text : ""));
    box->onClickedClose();
}

void stepFrames(int count, bool bCloseDialogs = false)
{
    for (int i = 0; i < count && !engine::Engine::isQuitRequested(); ++i) {
        engine::Engine::step(DT);
        if (bCloseDialogs) {
            closeMessageBox();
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
        // Whatever the clicks started (a level entry above all) runs on, as the game would; a
        // dialog it opens (the starter kit offer of a new game) is closed, as the play command does.
        stepFrames(static_cast<int>(std::lround(options.seconds / DT)), true);
        const std::string level = GameStarter::isAnyLevelLoaded() ? GameStarter::curLevel : std::string();
        const std::string when = "after " + std::to_string(std::lround(options.seconds)) + " s";
        engine::Log::info("menu: " + when + " " +
                          (level.empty() ? std::string("no level is loaded") : "the level " + level + " is loaded"));
        if (!level.empty()) {
            reportLevel(when + ":");
        }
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
