#include "app/MenuCommand.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasDump.h"
#include "engine/ui/Text.h"
#include "gameflow/GameScenes.h"
#include "gameflow/GameStarter.h"
#include "gameflow/UIMainMenu.h"

#include <algorithm>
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

void stepFrames(int count)
{
    for (int i = 0; i < count && !engine::Engine::isQuitRequested(); ++i) {
        engine::Engine::step(DT);
    }
}

/// The first visible, interactable button of that object name.
engine::Button* visibleButton(std::string_view name)
{
    for (engine::Button* button : engine::GameObject::findObjectsOfType<engine::Button>()) {
        if (button->gameObject().name() == name && button->isInteractable()) {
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
