/*
 * Loads the base scene if no game starter exists, first storing this map's name in curLevel or,
 * for a menu background, clearing it.
 */
#include "gameflow/DeveloperGameStarter.h"

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "gameflow/GameStarter.h"

void DeveloperGameStarter::Awake()
{
    if (GameStarter::singleton.get() == nullptr) {
        const std::string scene = gameObject().scene().name();
        // Matches at the start only: "Background2" gives 0, while "MyBackground" gives npos and
        // counts as a map.
        if (scene.rfind(BACKGROUND_PREFIX, 0) == 0) {
            // Starting from a menu background leads to the menu.
            GameStarter::curLevel.clear();
            engine::SceneManager::loadScene(GameStarter::BASE_SCENE, engine::LoadSceneMode::Single);
        } else {
            GameStarter::curLevel = scene;
            engine::SceneManager::loadScene(GameStarter::BASE_SCENE, engine::LoadSceneMode::Additive);
        }
    }
    engine::Object::destroy(&gameObject());
}
