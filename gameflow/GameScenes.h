// The game's scenes: the base scenes "MainMenu", "GameBase" and "BuildSystem", the edition's module
// scenes, the menu background and the maps, all as files under content/scenes/. This also declares
// the component types those files name, so loading a scene can make them.
#pragma once

class GameScenes {
public:
    static constexpr const char* TEST_MAP = "TestMap";
    static constexpr const char* MENU_BACKGROUND = "Background_SnowyIsland";

    /// Registers every scene file with the scene manager (again after Engine::reset). Returns false
    /// (logged) when a scene the game needs has no file.
    static bool registerAll();
};
