// The new-game level list: the maps of the maps list first, then the built-in levels that this
// build has or the maps list knows. Built once per run, on first use.
#pragma once

#include "engine/core/Component.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct LevelDef {
    std::string name; ///< the title shown
    std::string file; ///< the scene name, also the level code
    std::string desc;
};

class LevelsManager {
public:
    /// The list, built on the first call.
    static std::vector<LevelDef>& levels();
    /// Every row of the built-in table, in table order, whether its scene ships or not.
    static std::vector<LevelDef> builtInLevels();
    static void refreshLevelsList();
    static void addLevel(const std::string& f, const std::string& n, const std::string& d);
    static bool isMapKnownOrAvailableToDownload(std::string_view s);
    static std::optional<LevelDef> getLevelForSceneName(std::string_view f);
};

/// One entry of the level-select list: a scene name or a save name.
class LevelSelectButton : public engine::Component {
public:
    std::string value;
    std::string label;

    void OnButtonClicked();
};
