// The scripts the game ships (its own and the map packages'): they compile cleanly, and between
// them they call every family of built-ins, so each family runs in the shipped game.
#include "engine/core/Log.h"
#include "engine/io/Files.h"
#include "engine/io/Paths.h"
#include "script/FunctionAccessors.h"
#include "script/ScriptFile.h"
#include "script/ScriptManager.h"
#include "script/ScriptParser.h"

#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace SVM {
namespace {

// One group of related built-ins. The name is used only in failure messages; builtIns holds the
// exact spellings that are looked up in the registered table and among the names scripts call.
struct Family {
    const char* name;
    std::vector<std::string> builtIns;
};

// Kept by hand and tied to the registered table by the first test, so a new built-in must be added
// here, in one family only. A family is also the unit of coverage in the second test: splitting
// one in two means the shipped scripts must call something from each half.
const std::vector<Family> FAMILIES = {
    {"waits",
     {"delay_frames", "delay_ms", "delay_s", "delay_seconds", "waitForGameReady", "waitForKeyDownEvent",
      "waitForMoveDone", "waitForAimDone", "waitForBehaviourDone", "waitForCinematicSkip", "waitForMessageBoxClose"}},
    {"threads", {"startThread", "breakpoint"}},
    {"game hooks",
     {"setOnBulletHit", "setOnDeath", "setOnDamageTaken", "setOnPathDone", "setOnPlayerEnter", "setOnPlayerUse",
      "setOnPlayerUIAction", "setPickUpHandler", "setOnPlayerActiveItemChange", "setOnPlayerBuild"}},
    {"downloads", {"downloadSprite", "downloadTexture", "downloadString"}},
    {"cinematic mode",
     {"activateCinematicCamera", "disableCinematic", "setCinematicText", "setCinematicSkipButtonDelay"}},
    {"hints",
     {"create3DHintFor", "setUIHintArrowVisible", "setUIHintArrowPosition", "setUIHintArrowText", "setUITargetVisible",
      "setUITarget"}},
    {"arrays",
     {"makeArray", "getArrayElement", "setArrayElement", "addToArrayEnd", "addToArrayFront", "insertToArray",
      "removeDeadOrNullGameObjectsFromArray", "chooseRandomly", "randomizeArrayOrder", "shuffleArray"}},
    {"UI building",
     {"createCanvas", "createImageInCanvas", "createTextInCanvas", "createButtonInCanvas", "setRectTransformSize",
      "setRectTransformPivot", "setRectTransformAnchors", "setRectTransformXY", "setRectTransformLeftTopRightBottom",
      "screenPointToLocalPointInRectangle", "setMaterialTiling", "setupButtonImageAndText", "setButtonTextAlign",
      "setButtonTextSize", "addLayoutElement", "addVerticalLayout"}},
    {"downloaded and packaged media", {"findSprite", "findTexture", "findString", "findTextureInAssets"}},
    {"math",
     {"abs", "sqrt", "sin", "cos", "asin", "acos", "atan", "atan2", "deg2rad", "rad2deg", "randomRange",
      "randomRangeInteger", "makeVec3"}},
    {"text and log", {"printf", "strlen", "strContains", "contains", "strContainsIgnoreCase", "containsIgnoreCase"}},
    {"messages",
     {"addNotification", "centerPrint", "centerPrintf", "centerPrintRed", "debugCenterPrint", "showInfoBox",
      "showRestartOrExitDialogBox"}},
    {"input, screen and time",
     {"getKeyHold", "getMouseX", "getMouseY", "getMousePosition", "getScreenWidth", "getScreenHeight", "getScreenW",
      "getScreenH", "getMainCamera", "getDeltaTime"}},
    {"stored preferences, files, application",
     {"setPlayerPrefsString", "getPlayerPrefsString", "fileReadAllText", "closeApplication"}},
    {"creating and finding objects",
     {"createGameObject", "createCube", "createSphere", "createPlane", "createCapsule", "createCylinder", "instantiate",
      "findPrefabByName", "findPrefabByNameAndInstantiate", "destroyGameObject", "findGameObjectByName",
      "findGameObjects", "findGameObjectsWithTag", "findGameObjectsWithComponent", "findFirstWithComponent"}},
    {"hierarchy and activity",
     {"getChildCount", "getChild", "getChildrenOf", "findChild", "findDeepChild", "getSibilingIndex",
      "setAsFirstSibling", "setAsLastSibling", "setGameObjectActive", "isActiveInHierarchy", "isGameObject"}},
    {"components and properties",
     {"addComponent", "getComponent", "getObjectProperty", "setObjectProperty", "getFieldValue", "setFieldValue",
      "sendMessage", "sendMessageUpwards", "setColliderEnabled", "makeSureHasConvexMeshCollider"}},
    {"transforms",
     {"setPosition",
      "setLocalPosition",
      "setEulerAngles",
      "addToEulerAngles",
      "setScale",
      "setTransformIdentity",
      "translate",
      "translateSelf",
      "translateWorld",
      "rotateWorld",
      "rotateSelf",
      "rotateTowardsLocalEulerAngles",
      "lookAt",
      "transformPoint",
      "inverseTransformPoint",
      "transformDirection",
      "inverseTransformDirection",
      "transformVector",
      "inverseTransformVector",
      "distanceBetween"}},
    {"items, inventory, player and game",
     {"getPlayerItemCount", "givePlayerItem", "clearContainer", "addItemToContainer", "getItemType", "getItemLabel",
      "setItemCount", "findCraftMenuItemEntry", "findHotbarItemByName", "findFirstConstructableWithType",
      "getLocalPlayer", "setPlayerUsageLocked", "setGameMode", "setRandomItemsSpawnShowerEnabled", "exitToMainMenu"}},
    {"characters and AI",
     {"spawnCharacterAt",
      "spawnVehicle",
      "setupBehaviourAttackLocalPlayer",
      "setupBehaviourPickupItem",
      "setupBehaviourStayHere",
      "setupBehaviourSitting",
      "aimAt",
      "aimAndFireAt",
      "setWeapon",
      "hasWeapon",
      "setNickName",
      "playLoopAnim",
      "startWalkPath",
      "startDrivePath",
      "setCanTakeOrdersFromPlayer",
      "setTeam",
      "getTeam",
      "setHealth",
      "isAlive",
      "isPlayer",
      "enableAI",
      "disableAI",
      "alertAboutPlayer",
      "alertAllArrayMembersAboutPlayer"}},
};

/// Every shipped script file: the game's scripts folder and each map package's scripts folder.
std::map<std::string, std::string> shippedScripts()
{
    const std::filesystem::path content = engine::Paths::contentPath();
    std::vector<std::filesystem::path> folders = {content / "scripts"};
    // The packages folder must exist, because directory_iterator throws when it cannot open its
    // folder. Each entry is taken as it comes, without checking that it is a folder; the loop
    // below sorts that out.
    for (const auto& package : std::filesystem::directory_iterator(content / "packages"))
        folders.push_back(package.path() / "scripts");
    std::map<std::string, std::string> scripts;
    for (const std::filesystem::path& folder : folders) {
        // A package need not have scripts, and a plain file lying in the packages folder gives a
        // path that is no directory. Without this skip the recursive iterator would throw on
        // either.
        if (!std::filesystem::is_directory(folder))
            continue;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
            if (entry.is_regular_file() && entry.path().extension() == ".svm") {
                // A file that cannot be read stays in the map with empty text instead of being
                // left out, so it is still parsed and checked under its own path.
                const std::optional<std::string> text =
                    engine::Files::readText(entry.path(), ScriptManager::MAX_SCRIPT_BYTES);
                // The key is the path below the content folder with forward slashes, such as
                // packages/a/scripts/main.svm. Files of the same name in two packages therefore
                // keep separate entries, and a failure message says which one is meant.
                scripts[std::filesystem::relative(entry.path(), content).generic_string()] = text.value_or("");
            }
        }
    }
    return scripts;
}

/// The names a script text calls: a name directly before "(", outside comments and quotes.
std::set<std::string> calledNames(const std::string& text)
{
    // Works on the raw text in one pass, without the parser. Keywords count too: if(x) yields
    // "if", which does no harm because the caller only looks up names listed in FAMILIES.
    std::set<std::string> names;
    std::string word;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '/' && i + 1 < text.size() && (text[i + 1] == '/' || text[i + 1] == '*')) {
            const size_t end = text[i + 1] == '/' ? text.find('\n', i) : text.find("*/", i + 2);
            // An unclosed comment reaches to the end of the text: i becomes text.size() and the
            // loop stops.
            i = end == std::string::npos ? text.size() : end;
            word.clear();
        } else if (c == '"') {
            // Jumps from the opening quote to the next one, so printf("sqrt(") records printf but
            // not sqrt, and slashes inside a quoted text do not start a comment.
            const size_t end = text.find('"', i + 1);
            i = end == std::string::npos ? text.size() : end;
            // The cast matters for non-ASCII bytes: where char is signed they are negative, and
            // passing such a value to isalnum is undefined.
            word.clear();
        } else if (std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_') {
            word += c;
        } else {
            // The name is stored before the word is cleared. In setTeam(getTeam(x)) the first
            // parenthesis stores setTeam and empties word, so getTeam is gathered afresh and
            // stored at the second. In 2*(x) the star has already emptied word, so the parenthesis
            // stores nothing.
            if (c == '(' && !word.empty())
                names.insert(word);
            if (c != ' ')
                word.clear();
        }
    }
    return names;
}

// Three checks together show that the list and the registered table hold the same names: each
// listed name is registered, none is listed twice, and the totals agree. A built-in registered but
// not listed shows up only in the last check, as a total one too high on the table's side.
TEST(ShippedScripts, TheFamiliesHoldEveryBuiltInOnce)
{
    std::set<std::string> listed;
    for (const Family& family : FAMILIES) {
        for (const std::string& name : family.builtIns) {
            EXPECT_TRUE(FunctionAccessors::api().hasFunction(name)) << family.name << ": " << name;
            // A repeated name fails here and does not enter the set again, so it cannot make up
            // for a missing one in the total below.
            EXPECT_TRUE(listed.insert(name).second) << name << " twice";
        }
    }
    EXPECT_EQ(static_cast<int>(listed.size()), FunctionAccessors::api().size());
}

TEST(ShippedScripts, CompileWithoutAWarningAndCallEveryFamily)
{
    const std::map<std::string, std::string> scripts = shippedScripts();
    // Stops the test at the real cause. With no scripts the per-file checks would not run at all,
    // and each family would then be reported as uncalled.
    ASSERT_FALSE(scripts.empty());
    std::set<std::string> called;
    for (const auto& [path, text] : scripts) {
        // Created anew for each file and before parsing, so the counts below belong to this file
        // alone.
        engine::LogCapture capture;
        const std::unique_ptr<ScriptFile> file = ScriptParser().parseText(text, path);
        // Catches a file that parses without complaint but yields no functions, which the log
        // check alone would let through.
        EXPECT_FALSE(file->funcs.empty()) << path;
        EXPECT_EQ(capture.count(engine::LogLevel::Warning) + capture.count(engine::LogLevel::Error), 0) << path;
        // Names come from the text and not from running the script, so a call in a branch that is
        // seldom taken counts as well.
        const std::set<std::string> names = calledNames(text);
        called.insert(names.begin(), names.end());
    }
    // One called name covers its family: "threads" passes when some script calls startThread, even
    // if none calls breakpoint. EXPECT lets the loop go on, so one run reports each uncovered
    // family.
    for (const Family& family : FAMILIES) {
        bool bCalled = false;
        for (const std::string& name : family.builtIns)
            bCalled = bCalled || called.contains(name);
        EXPECT_TRUE(bCalled) << "no shipped script calls a built-in of the family " << family.name;
    }
}

} // namespace
} // namespace SVM
