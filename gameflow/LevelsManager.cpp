/*
 * Builds and keeps the list of levels offered for a new game, and passes clicks on list entries to
 * the main menu. The list is made on first use from the maps known to BundlesManager followed by a
 * fixed table, and each row goes through one filter that drops scenes which are neither registered
 * nor available for download. Lookups by scene name search that kept list, so they see the
 * filtered rows and not the raw table. Maps that become known later appear only after
 * refreshLevelsList has run again.
 */
#include "gameflow/LevelsManager.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/reflect/Reflect.h"
#include "gameflow/BundlesManager.h"
#include "gameflow/UIMainMenu.h"

#include <array>

namespace {

// Plain pointers let the table be a compile-time constant. The scene name comes first here, while
// LevelDef starts with the title.
struct BuiltInLevel {
    const char* file;
    const char* name;
    const char* desc;
};

// The size must match the number of rows. A larger size would compile and leave null pointers at
// the end, which can't be turned into std::string. Table order is also the order on screen.
constexpr std::array<BuiltInLevel, 36> BUILT_IN = {{
    {"Map_FirstAdventureIsland", "Beginner Island", "This is a first, very small island. Great for learning survival."},
    {"FlatIslandWeirdShapeScene", "Archipelago Land",
     "Multiple small islands spread around in small area. Some islands are rocky, some have trees. Certain islands "
     "might be infested by spiders, but there are also wolves, rabbits and chickens in the area. Legend says there is "
     "a secret undeground cave on this island."},
    {"IslandWithSmallLakeAndSmallHillScene", "Harrowmere Island",
     "This is a single, big, mysterious island. There are many wolves and some deers in big forests. Island consists "
     "some crashed planes and secret bunkers."},
    {"FirstSnowIslandScene", "Very Big Snow Island", "Big snowy island."},
    {"SmallSnowIsland", "Medium Snow Island", "Medium snowy island."},
    {"Map_TinySnowIsland", "Tiny Snow Island", "Tiny snowy island."},
    {"Test_RoofModels2", "Second RoofModels", "Second RoofModels."},
    {"IslandWithRiverScene", "Island with river", "Island with river"},
    {"TestLevel1", "First Island (first test level)", "Small island with most of the base game items"},
    {"TestLevel_Plane", "Empty Test World", "Empty space with infinite plane floor."},
    {"TestLevel_Water", "Water test area", "Scene for testing water."},
    {"Test_Rain", "Rain test area", "Scene for testing rain."},
    {"Test_Snow", "Snow test area", "Scene for testing snow."},
    {"Test_FX", "FX testing map", "Scene for testing FX."},
    {"Test_Items", "Items testing map", "Scene for testing items."},
    {"TestLevel_Range", "Firing range", "Scene for testing weapons."},
    {"MediumFlatIsland", "my terrain", "Scene for terrain hehe."},
    {"Test_Foliage", "Foliage", "Scene for testing foliage."},
    {"Test_CaveGen", "CaveGen", "Scene for testing cavegen."},
    {"Test_Birds", "Birds", "Scene for testing birds."},
    {"Test_ManyTrees", "ManyTrees", "Scene for testing trees."},
    {"Test_Ladder", "Ladders", "Scene for testing ladders."},
    {"Test_WeatherModules", "WeatherTest", "Scene for testing weather modules."},
    {"Test_RoofModels", "Test RoofModels", "Test RoofModels."},
    {"Test_WoodenFortOnPlane", "Wooden fort on plane", "Wooden fort on plane"},
    {"Test_Human_Tiger", "tiger", "tiger"},
    {"Test_Human_Elephant", "Elephant", "Elephant"},
    {"Test_Human_EnemyBogmaw", "player vs human", "player vs human"},
    {"Test_Human_SpiderVSBogmaw", "spider vs human", "spider vs human"},
    {"Test_Human_BogmawVSBogmaw", "human vs human", "human vs human"},
    {"Test_Human_BogmawFollowsPlayer", "human with player as leader", "human with player as leader"},
    {"Test_Human_SpidersAreAttackingPlayerFort", "spiders attacking player fort", "spiders attacking player fort"},
    {"Test_Human_PlayerAttacksAIArchersFort", "player attacks ai archers fort", "player attacks ai archers fort"},
    {"Test_Animal_EnemyAnimals", "player vs animal", "random enemy aniamsl respawning"},
    {"Test_HouseGenForSurvival", "test house gen", "test proc house gen"},
    {"Map_Grevholt", "Zombie Town", "Abandoned town raided by zombies."},
}};

// Empty means not built yet, which differs from a list that was built and has no rows; only the
// first makes levels() build it.
std::optional<std::vector<LevelDef>> built;

// Drops the list, so the next levels() call builds a new one instead of returning rows from before
// the reset.
const engine::StaticReset staticReset{[] { built.reset(); }};

const auto levelSelectButtonType = engine::reflectComponent<LevelSelectButton>("LevelSelectButton")
                                       .field("value", &LevelSelectButton::value)
                                       .field("label", &LevelSelectButton::label)
                                       .method("OnButtonClicked", &LevelSelectButton::OnButtonClicked);

} // namespace

// Hands out the kept list itself, not a copy. refreshLevelsList replaces the vector's content and
// addLevel can make it grow, so don't hold references to its rows across either call.
std::vector<LevelDef>& LevelsManager::levels()
{
    if (!built) {
        refreshLevelsList();
    }
    return *built;
}

std::vector<LevelDef> LevelsManager::builtInLevels()
{
    std::vector<LevelDef> rows;
    for (const BuiltInLevel& level : BUILT_IN) {
        // Name and file trade places here, because LevelDef is filled in the order of its members.
        rows.push_back(LevelDef{level.name, level.file, level.desc});
    }
    return rows;
}

void LevelsManager::refreshLevelsList()
{
    // Starts from an empty list, so a repeated refresh does not double the rows. It also makes the
    // list count as built before addLevel runs.
    built.emplace();
    // Without a manager the list simply holds the built-in levels whose scenes are registered.
    if (BundlesManager* manager = BundlesManager::existing()) {
        // Going first puts these maps on top, and makes getLevelForSceneName prefer their title
        // and description over a built-in row with the same scene name.
        for (const MapWrapper& m : manager->allAvailableMaps) {
            addLevel(m.sceneName, m.getDisplayNameOrSceneName(), m.description);
        }
    }
    for (const BuiltInLevel& level : BUILT_IN) {
        addLevel(level.file, level.name, level.desc);
    }
}

void LevelsManager::addLevel(const std::string& f, const std::string& n, const std::string& d)
{
    if (!built) {
        built.emplace();
    }
    // A row that fails the check is dropped without a message, which is how table rows whose
    // scenes this build lacks stay out of the list.
    if (isMapKnownOrAvailableToDownload(f)) {
        built->push_back(LevelDef{n, f, d});
    }
}

bool LevelsManager::isMapKnownOrAvailableToDownload(std::string_view s)
{
    // Asked first, so a level that ships with the build is accepted even when there is no
    // BundlesManager.
    if (engine::SceneManager::isSceneRegistered(s)) {
        return true;
    }
    const BundlesManager* manager = BundlesManager::existing();
    return manager != nullptr && manager->hasMapAvailable(s);
}

// Returns a copy, which stays valid after a refresh. The comparison is exact, the first match
// wins, and an unknown scene gives nullopt. The first call may build the list.
std::optional<LevelDef> LevelsManager::getLevelForSceneName(std::string_view f)
{
    for (const LevelDef& level : levels()) {
        if (level.file == f) {
            return level;
        }
    }
    return std::nullopt;
}

void LevelSelectButton::OnButtonClicked()
{
    // Without a main menu the click does nothing. The menu gets the entry's object and not its
    // value, so it can tell which row was pressed.
    if (UIMainMenu* menu = UIMainMenu::singleton.get()) {
        menu->onLevelSelectButtonClicked(&gameObject());
    }
}
