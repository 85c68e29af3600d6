/*
 * Prints the names of one kind of thing, one per line on standard output, and returns an exit
 * status. The word passed in picks the source, and a word that matches none of the tests ends at
 * the menu buttons. The branches for scenes, maps and components reset the engine before
 * returning.
 */
#include "app/ListCommand.h"

#include "app/DemoScene.h"
#include "app/ListCommandComponents.h"
#include "app/LodCommand.h"
#include "app/MenuCommand.h"
#include "app/PlayCommand.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "gameflow/BundlesManager.h"
#include "gameflow/GameScenes.h"

#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr float DT = 0.02f; // [Units: s]

void printLines(const std::vector<std::string>& lines)
{
    for (const std::string& line : lines) {
        std::printf("%s\n", line.c_str());
    }
}

int listMaps()
{
    // When no list arrives, nothing is printed and the status is 1.
    if (!awaitMapsList(DT)) {
        engine::Engine::reset();
        return 1;
    }
    printLines(knownMapNames());
    // Without a host the manager has said so already.
    if (const BundlesManager* manager = BundlesManager::existing();
        manager != nullptr && !manager->listProblem.empty() && !Constants::isPlaceholderHost()) {
        engine::Log::info("list: the maps list was not fetched: " + manager->listProblem +
                          "; its maps are those of the last list kept");
    }
    engine::Engine::reset();
    return 0;
}

} // namespace

int runListCommand(const std::string& what)
{
    if (what == "scenes") {
        // The scenes export takes: the game's and the demo ones.
        registerDemoScenes();
        // The names are printed even if a registration failed; the failure shows in the status
        // alone.
        const bool bOk = GameScenes::registerAll();
        printLines(engine::SceneManager::registeredSceneNames());
        engine::Engine::reset();
        return bOk ? 0 : 1;
    }
    if (what == "maps") {
        return listMaps();
    }
    if (what == "components") {
        const int status = listComponents();
        engine::Engine::reset();
        return status;
    }
    if (what == "meshes") {
        printLines(contentMeshNames());
        return 0;
    }
    const std::vector<MenuButton> buttons = menuButtons();
    for (const MenuButton& b : buttons) {
        std::printf("%s%s\n", b.name.c_str(), b.bVisibleAtStart ? "" : " (not shown at start)");
    }
    // An empty menu counts as a failure.
    return buttons.empty() ? 1 : 0;
}
