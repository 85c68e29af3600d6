/*
 * Exercises the function table behind the script built-ins at two levels. Small hand-made lists
 * show how building a table and looking up a name behave, and the process-wide list and table are
 * then compared with a hand-kept set of names and aliases. That set has to change together with
 * the registrations, since a missing name and an unexpected one both fail. The last test runs
 * checkArguments over format strings with live, destroyed, null and absent values.
 */
#include "script/FunctionAccessors.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "script/SVMObjectAccessor.h"
#include "script/ScriptManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <set>
#include <string>
#include <utility>

namespace SVM {
namespace {

using Accessor = FunctionAccessors::FunctionAccessor;

// Returns the argument count as its value, so a test can see both that this handler ran and how
// many arguments reached it.
ScriptValuePtr countArgs(ScriptThread*, std::span<const ScriptValuePtr> args)
{
    return ScriptValue::make(static_cast<float>(args.size()));
}

// Returns null on purpose: only bFound can then tell a successful call from an unknown name.
ScriptValuePtr nothing(ScriptThread*, std::span<const ScriptValuePtr>)
{
    return nullptr;
}

TEST(FunctionAccessors, LookupIsExactAndCaseSensitive)
{
    const std::vector<Accessor> list = {{"centerPrint", countArgs}, {"quiet", nothing, "returns nothing"}};
    const FunctionAccessors::FunctionAccessorManager table(list);
    const std::vector<ScriptValuePtr> args = {ScriptValue::make(1.0f), nullptr};
    bool bFound = false;

    const ScriptValuePtr counted = table.callFunction(nullptr, "centerPrint", args, bFound);
    EXPECT_TRUE(bFound);
    ASSERT_NE(counted, nullptr);
    EXPECT_EQ(counted->getFloatValue(), 2.0f); // a missing argument still holds its position
    // An empty argument list is valid and still yields a value, 0, rather than null.
    EXPECT_EQ(table.callFunction(nullptr, "centerPrint", {}, bFound)->getFloatValue(), 0.0f);

    EXPECT_EQ(table.callFunction(nullptr, "quiet", args, bFound), nullptr);
    EXPECT_TRUE(bFound); // found, with no value

    // Capturing starts after the successful calls, so the check for no lines covers just the
    // failed lookups below.
    engine::LogCapture capture;
    for (const char* name : {"centerprint", "CenterPrint", "centerPrint ", ""}) {
        // Set to true before each call so that the expectation below proves callFunction clears
        // the flag itself, not that it was left false by an earlier round.
        bFound = true;
        EXPECT_EQ(table.callFunction(nullptr, name, args, bFound), nullptr);
        EXPECT_FALSE(bFound) << name;
    }
    EXPECT_TRUE(capture.lines().empty()); // the caller logs a name not found, not the table
}

TEST(FunctionAccessors, DefinitionErrorsKeepTheFirstRecord)
{
    // Must exist before the table is built, or messages logged during construction would be
    // missed.
    engine::LogCapture capture;
    const std::vector<Accessor> list = {{"f", countArgs}, {"f", nothing}, {"g", nullptr}};
    const FunctionAccessors::FunctionAccessorManager table(list);
    // Of three records one survives: the second f is a duplicate and g has no handler, so neither
    // is stored.
    EXPECT_EQ(table.size(), 1);
    bool bFound = false;
    // A non-null result shows that the first f was kept: countArgs returns a value even for no
    // arguments, while the rejected duplicate, nothing, returns null.
    EXPECT_NE(table.callFunction(nullptr, "f", {}, bFound), nullptr);
    EXPECT_TRUE(capture.contains(engine::LogLevel::Error, "duplicate name f"));
    EXPECT_TRUE(capture.contains(engine::LogLevel::Error, "no handler for g"));
}

// Every built-in name scripts may call, by family.
const char* const BUILT_IN_NAMES[] = {
    // waits
    "delay_frames", "delay_ms", "delay_s", "delay_seconds", "waitForGameReady", "waitForKeyDownEvent",
    "waitForMoveDone", "waitForAimDone", "waitForBehaviourDone", "waitForCinematicSkip", "waitForMessageBoxClose",
    // threads
    "startThread", "breakpoint",
    // game hooks
    "setOnBulletHit", "setOnDeath", "setOnDamageTaken", "setOnPathDone", "setOnPlayerEnter", "setOnPlayerUse",
    "setOnPlayerUIAction", "setPickUpHandler", "setOnPlayerActiveItemChange", "setOnPlayerBuild",
    // downloads
    "downloadSprite", "downloadTexture", "downloadString",
    // cinematic mode
    "activateCinematicCamera", "disableCinematic", "setCinematicText", "setCinematicSkipButtonDelay",
    // hints
    "create3DHintFor", "setUIHintArrowVisible", "setUIHintArrowPosition", "setUIHintArrowText", "setUITargetVisible",
    "setUITarget",
    // arrays
    "makeArray", "getArrayElement", "setArrayElement", "addToArrayEnd", "addToArrayFront", "insertToArray",
    "removeDeadOrNullGameObjectsFromArray", "chooseRandomly", "randomizeArrayOrder", "shuffleArray",
    // UI building
    "createCanvas", "createImageInCanvas", "createTextInCanvas", "createButtonInCanvas", "setRectTransformSize",
    "setRectTransformPivot", "setRectTransformAnchors", "setRectTransformXY", "setRectTransformLeftTopRightBottom",
    "screenPointToLocalPointInRectangle", "setMaterialTiling", "setupButtonImageAndText", "setButtonTextAlign",
    "setButtonTextSize", "addLayoutElement", "addVerticalLayout",
    // downloaded and packaged media
    "findSprite", "findTexture", "findString", "findTextureInAssets",
    // math
    "abs", "sqrt", "sin", "cos", "asin", "acos", "atan", "atan2", "deg2rad", "rad2deg", "randomRange",
    "randomRangeInteger", "makeVec3",
    // text and log
    "printf", "strlen", "strContains", "contains", "strContainsIgnoreCase", "containsIgnoreCase",
    // messages
    "addNotification", "centerPrint", "centerPrintf", "centerPrintRed", "debugCenterPrint", "showInfoBox",
    "showRestartOrExitDialogBox",
    // input, screen and time
    "getKeyHold", "getMouseX", "getMouseY", "getMousePosition", "getScreenWidth", "getScreenHeight", "getScreenW",
    "getScreenH", "getMainCamera", "getDeltaTime",
    // stored preferences, files, application
    "setPlayerPrefsString", "getPlayerPrefsString", "fileReadAllText", "closeApplication",
    // creating and finding objects
    "createGameObject", "createCube", "createSphere", "createPlane", "createCapsule", "createCylinder", "instantiate",
    "findPrefabByName", "findPrefabByNameAndInstantiate", "destroyGameObject", "findGameObjectByName",
    "findGameObjects", "findGameObjectsWithTag", "findGameObjectsWithComponent", "findFirstWithComponent",
    // hierarchy and activity
    "getChildCount", "getChild", "getChildrenOf", "findChild", "findDeepChild", "getSibilingIndex", "setAsFirstSibling",
    "setAsLastSibling", "setGameObjectActive", "isActiveInHierarchy", "isGameObject",
    // components and properties
    "addComponent", "getComponent", "getObjectProperty", "setObjectProperty", "getFieldValue", "setFieldValue",
    "sendMessage", "sendMessageUpwards", "setColliderEnabled", "makeSureHasConvexMeshCollider",
    // transforms
    "setPosition", "setLocalPosition", "setEulerAngles", "addToEulerAngles", "setScale", "setTransformIdentity",
    "translate", "translateSelf", "translateWorld", "rotateWorld", "rotateSelf", "rotateTowardsLocalEulerAngles",
    "lookAt", "transformPoint", "inverseTransformPoint", "transformDirection", "inverseTransformDirection",
    "transformVector", "inverseTransformVector", "distanceBetween",
    // items, inventory, player and game
    "getPlayerItemCount", "givePlayerItem", "clearContainer", "addItemToContainer", "getItemType", "getItemLabel",
    "setItemCount", "findCraftMenuItemEntry", "findHotbarItemByName", "findFirstConstructableWithType",
    "getLocalPlayer", "setPlayerUsageLocked", "setGameMode", "setRandomItemsSpawnShowerEnabled", "exitToMainMenu",
    // characters and AI
    "spawnCharacterAt", "spawnVehicle", "setupBehaviourAttackLocalPlayer", "setupBehaviourPickupItem",
    "setupBehaviourStayHere", "setupBehaviourSitting", "aimAt", "aimAndFireAt", "setWeapon", "hasWeapon", "setNickName",
    "playLoopAnim", "startWalkPath", "startDrivePath", "setCanTakeOrdersFromPlayer", "setTeam", "getTeam", "setHealth",
    "isAlive", "isPlayer", "enableAI", "disableAI", "alertAboutPlayer", "alertAllArrayMembersAboutPlayer"};

// Names that share another name's handler: {alias, the name it stands for}.
const std::pair<const char*, const char*> ALIASES[] = {{"delay_seconds", "delay_s"},
                                                       {"contains", "strContains"},
                                                       {"containsIgnoreCase", "strContainsIgnoreCase"},
                                                       {"centerPrintf", "centerPrint"},
                                                       {"getScreenW", "getScreenWidth"},
                                                       {"getScreenH", "getScreenHeight"},
                                                       {"shuffleArray", "randomizeArrayOrder"}};

std::string lowered(std::string s)
{
    // The cast to unsigned char is needed because std::tolower is undefined for negative values
    // other than EOF, which a plain char can hold.
    for (char& c : s)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

TEST(FunctionAccessors, TableHoldsEveryBuiltInOnceWithItsAliases)
{
    const FunctionAccessors::FunctionAccessorManager& table = FunctionAccessors::api();
    // Guards the hand-kept list itself. When a built-in is added or removed, this number, the two
    // 201 checks on the registered side and the 194 for handlers need to be looked at together.
    ASSERT_EQ(std::size(BUILT_IN_NAMES), 201u);

    // Names are gathered into one string and checked after the loop, so a single run reports all
    // missing built-ins at once.
    std::string missing;
    std::set<std::string> expected;
    for (const char* name : BUILT_IN_NAMES) {
        EXPECT_TRUE(expected.insert(lowered(name)).second) << "listed twice, case ignored: " << name;
        // This lookup uses the exact spelling, while the sets hold lowered names. A built-in
        // registered with the wrong case is therefore reported here as missing and does not appear
        // among the extras below.
        if (!table.hasFunction(name))
            missing += std::string(" ") + name;
    }
    EXPECT_EQ(missing, "") << "not registered";

    // Registered once each, nothing beyond the list, and no two names that differ only in case.
    std::set<std::string> registered;
    std::string extra;
    for (const Accessor& record : FunctionAccessors::list()) {
        // insert returns false in second when the key is already present. Lowering first means
        // that a pair such as getTeam and getteam would fail too, although the table itself would
        // tell them apart.
        EXPECT_TRUE(registered.insert(lowered(record.name)).second) << "registered twice: " << record.name;
        if (!expected.contains(lowered(record.name)))
            extra += " " + record.name;
    }
    EXPECT_EQ(extra, "") << "registered but not a built-in";
    // The list and the table are counted separately, because the table drops duplicates and
    // records without a handler, so its size alone could hide a faulty registration.
    EXPECT_EQ(FunctionAccessors::list().size(), 201u);
    EXPECT_EQ(table.size(), 201);

    // 194 handlers: the aliases share their partner's, every other name has its own.
    std::map<Accessor::DelegateFunction, std::string> owners;
    for (const char* name : BUILT_IN_NAMES) {
        const Accessor* record = table.find(name);
        // Already reported as missing above; skipping it here avoids a null dereference and lets
        // the remaining names be checked.
        if (record == nullptr)
            continue;
        // One side is turned into a std::string so that the text is compared; comparing two const
        // char pointers would compare addresses.
        const bool bAlias = std::any_of(std::begin(ALIASES), std::end(ALIASES),
                                        [&](const auto& pair) { return std::string(pair.first) == name; });
        if (bAlias)
            continue;
        // Maps each handler to the first name seen with it. If the handler is already there,
        // emplace leaves the entry alone and returns it with bNew false, so the message can name
        // both functions.
        const auto [at, bNew] = owners.emplace(record->Func, name);
        EXPECT_TRUE(bNew) << name << " shares the handler of " << at->second;
    }
    // 201 names less the 7 aliases leaves 194. A new alias adds to the names but not to this
    // number; a new built-in with its own handler adds to both.
    EXPECT_EQ(owners.size(), 194u);
    for (const auto& [alias, name] : ALIASES) {
        const Accessor* a = table.find(alias);
        const Accessor* b = table.find(name);
        // Has to be an assert, not an expectation, since both pointers are dereferenced next.
        ASSERT_TRUE(a && b) << alias;
        EXPECT_EQ(a->Func, b->Func) << alias << " / " << name;
    }
}

TEST(FunctionAccessors, ProcessTableHoldsEveryRecordOnce)
{
    // Equal sizes mean that no record was dropped while the table was built, as a duplicate or a
    // null handler would be.
    EXPECT_EQ(FunctionAccessors::api().size(), static_cast<int>(FunctionAccessors::list().size()));
    // Comparing addresses shows that repeated calls return the same table instead of building a
    // new one.
    EXPECT_EQ(&FunctionAccessors::api(), &FunctionAccessors::api());
}

TEST(FunctionAccessors, CheckArguments)
{
    engine::Engine::reset();
    engine::GameObject* live = engine::GameObject::create("Live");
    engine::GameObject* doomed = engine::GameObject::create("Doomed");
    const ScriptValuePtr liveObject =
        ScriptValue::make(std::make_shared<SVMObjectAccessor>(ScriptManager::getSVMObject(live)));
    const ScriptValuePtr deadObject =
        ScriptValue::make(std::make_shared<SVMObjectAccessor>(ScriptManager::getSVMObject(doomed)));
    // Destroyed only after its accessor was made, so deadObject is a value that still holds an
    // accessor while the object behind it is gone.
    engine::Object::destroyImmediate(doomed);
    const ScriptValuePtr number = ScriptValue::make(1.0f);
    const ScriptValuePtr null = ScriptValue::make();
    // Holds an accessor that wraps an array instead of a game object, to show that having an
    // accessor is not enough for the letter g.
    const ScriptValuePtr array = ScriptValue::make(std::make_shared<SVMObjectAccessor>(std::vector<ScriptValuePtr>{}));

    // Each format letter stands for one argument position. Too few arguments fail, as xs with a
    // single one does, but surplus ones are accepted. The letter s takes a number or a Null value
    // but not a missing one, while g wants a live game object and refuses a number, a destroyed
    // object, an array and an empty accessor.
    const struct {
        const char* format;
        std::vector<ScriptValuePtr> args;
        bool bExpected;
    } cases[] = {
        {"", {}, true},
        {"", {number}, true},
        {"s", {}, false},
        {"sg", {number}, false},
        {"sg", {number, number}, false},
        {"sg", {number, liveObject}, true},
        {"sg", {null, liveObject}, true},     // a Null value is present
        {"sg", {nullptr, liveObject}, false}, // a missing one is not
        {"g", {deadObject}, false},
        {"g", {array}, false},
        {"g", {ScriptValue::make(std::shared_ptr<SVMObjectAccessor>())}, false},
        {"xx", {nullptr, nullptr}, true}, // other letters need only the position
        {"xs", {nullptr}, false},
    };
    // The message adds the format and the argument count, since a failure inside the loop would
    // otherwise not show which case it came from.
    for (const auto& c : cases)
        EXPECT_EQ(FunctionAccessors::checkArguments(c.format, c.args), c.bExpected) << c.format << "/" << c.args.size();
    engine::Engine::reset();
}

} // namespace
} // namespace SVM
