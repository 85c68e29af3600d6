// Which scenes are maps: the scenes a level entry can end in. A map scene holds a
// DeveloperGameStarter, which brings the base scene back when the map loads alone; without one (the
// base scene, the menu, a module) or with a menu background's (which leads back to the menu) the
// level entry would never end. Names that reach the level entry from outside (a save's level, the
// app's --map) are checked here first.
#pragma once

#include <string>
#include <string_view>

class MapScenes {
public:
    /// The component every map scene holds.
    static constexpr const char* MAP_MARKER_TYPE = "DeveloperGameStarter";

    /// True when `name` is a registered scene whose file holds a DeveloperGameStarter and that is
    /// not a menu background, or a scene built in code that was declared a map.
    static bool isMapScene(std::string_view name);
    /// Why `name` is no map scene, as a log line ends ("GameBase is not a map scene: ..."); empty
    /// when it is one. Outside text in it is escaped.
    static std::string whyNotAMap(std::string_view name);
    /// Declares a scene built in code (it has no file to look into) a map, until Engine::reset.
    static void declareMap(std::string name);
};
