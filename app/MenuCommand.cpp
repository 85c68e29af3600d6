#include "app/MenuCommand.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/io/Paths.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasDump.h"
#include "engine/ui/Text.h"
#include "gameflow/GameScenes.h"
#include "gameflow/GameStarter.h"
#include "gameflow/UIMainMenu.h"

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr int EXIT_USAGE = 2;
constexpr float DT = 0.02f; // [Units: s]
/// Start-up frames: the base scene, the menu and the modules load, the black screen goes.
constexpr int START_FRAMES = 15;
/// Frames after each click, for pages that fill themselves when they first show.
constexpr int CLICK_FRAMES = 3;

struct MenuOptions {
    std::vector<std::string> clicks;
    bool bDumpUi = false;
    std::string dataDir;
};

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

int runMenuCommand(int argc, char** argv)
{
    MenuOptions options;
    for (int i = 1; i < argc; ++i) {
        const std::string option = argv[i];
        const bool bHasValue = i + 1 < argc;
        if (option == "--click" && bHasValue) {
            options.clicks.emplace_back(argv[++i]);
        } else if (option == "--data" && bHasValue) {
            options.dataDir = argv[++i];
        } else if (option == "--dump-ui") {
            options.bDumpUi = true;
        } else {
            std::fprintf(stderr,
                         "vellamoor menu: unknown or incomplete option %s\n"
                         "usage: vellamoor menu [--click NAME]... [--dump-ui] [--data DIR]\n",
                         option.c_str());
            return EXIT_USAGE;
        }
    }
    if (!options.dataDir.empty()) {
        engine::Paths::setPersistentDataPath(options.dataDir);
    }
    const int code = run(options);
    engine::Engine::reset();
    return code;
}
