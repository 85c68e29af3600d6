// Built-ins for characters and AI. Only enableAI and disableAI act on the game: they switch a
// creature's brain through its damageable target. The rest check their arguments, write their
// messages and otherwise create, move or change nothing; what they give is fixed.
#include "creatures/AITargetBase.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "script/FunctionAccessors.h"
#include "script/ObjectArguments.h"

#include <string>

namespace SVM {

namespace {

using namespace objectargs;

// The kind of an argument as a message names it; a missing value reads as Null.
std::string kindOf(Args args, std::size_t i)
{
    // The size is tested before the element is read, so a short list is not indexed past its end.
    // For a plain number the name is Float.
    return valueTypeName(i < args.size() && args[i] ? args[i]->type : ValueType::Null);
}

// True for a position past the end and for an empty pointer. A value whose type is Null is
// present, so it does not count as missing.
bool missing(Args args, std::size_t i)
{
    return i >= args.size() || !args[i];
}

// Present is not enough here: a number, a text or a vector fails as well.
bool isObject(Args args, std::size_t i)
{
    return gameObject(args, i) != nullptr;
}

// Warns with `message` and gives false when position i holds no live object.
bool objectOrWarn(Args args, std::size_t i, const char* message)
{
    if (isObject(args, i))
        return true;
    engine::Log::warning(message);
    return false;
}

// Shared body of enableAI and disableAI. The caller passes the message, so the log names the
// function the script called.
ScriptValuePtr setDisabled(Args args, bool disabled, const char* message)
{
    // Has to come first: it establishes that position 0 holds an object, which the line below
    // follows without another test.
    if (!objectOrWarn(args, 0, message))
        return nullptr;
    // An object without a target, such as a plain post, is left alone without a message.
    if (AITargetBase* target = gameObject(args, 0)->getComponent<AITargetBase>())
        target->bDisabledAI = disabled;
    return nullptr;
}

ScriptValuePtr Function_enableAI(ScriptThread*, Args args)
{
    return setDisabled(args, false, "Function_enableAI: requires NON-null object");
}

ScriptValuePtr Function_disableAI(ScriptThread*, Args args)
{
    return setDisabled(args, true, "Function_disableAI: requires NON-null object");
}

// Tests presence, not kind: spawnCharacterAt("x", makeVec3(0, 0, 0)) passes although the second
// message speaks of a gameobject. Each check returns, so one call writes at most one warning.
ScriptValuePtr Function_spawnCharacterAt(ScriptThread*, Args args)
{
    if (missing(args, 0)) {
        engine::Log::warning("Function_spawnCharacterAt: [first argument] requires string, given NULL !");
        return nullptr;
    }
    if (missing(args, 1)) {
        engine::Log::warning("Function_spawnCharacterAt: [second argument] requires gameobject, given NULL !");
        return nullptr;
    }
    // A present value of type Null, unlike the nullptr of the refusals above, which means no value
    // at all.
    return ScriptValue::make();
}

ScriptValuePtr Function_spawnVehicle(ScriptThread*, Args)
{
    // The arguments are not looked at, so even spawnVehicle() gives the Null value without a
    // message.
    return ScriptValue::make();
}

// "requires gameobject, given <kind>!" for a value at i that is no live object.
bool objectOfKind(Args args, std::size_t i, const std::string& handler, const char* what = "gameobject")
{
    // The handler name goes in front and `what` takes the place of the usual word: with 3 as an
    // item the text reads "requires target wpn/item, given Float!". The result lets a caller chain
    // further checks.
    if (isObject(args, i))
        return true;
    engine::Log::warning(handler + ": requires " + what + ", given " + kindOf(args, i) + "!");
    return false;
}

// Reports a position that holds nothing, with the place given as a word. Whether the value is an
// object is left to objectOfKind, so callers ask this one first.
bool presentAt(Args args, std::size_t i, const std::string& handler, const char* position)
{
    if (!missing(args, i))
        return true;
    engine::Log::warning(handler + ": [" + position + " argument] requires gameobject, given NULL !");
    return false;
}

ScriptValuePtr Function_setupBehaviourAttackLocalPlayer(ScriptThread*, Args args)
{
    const std::string handler = "Function_setupBehaviourAttackLocalPlayer";
    if (args.empty()) {
        engine::Log::warning(handler + ": requires one argument (gameObject)!");
        return nullptr;
    }
    // No presentAt comes before it, so a missing value is reported here as "given Null!" and not
    // with the [first argument] wording of the other behaviours.
    objectOfKind(args, 0, handler);
    return nullptr;
}

ScriptValuePtr Function_setupBehaviourPickupItem(ScriptThread*, Args args)
{
    const std::string handler = "Function_setupBehaviourPickupItem";
    // Counts positions, not values: a list of two with an empty entry gets past this and is caught
    // by presentAt.
    if (args.size() < 2) {
        engine::Log::warning(handler + ": requires two arguments (gameObject,gameObject)!");
        return nullptr;
    }
    // The chain stops at the first check that fails, so one call writes at most one warning. The
    // second argument is not examined until the first has proved to be an object.
    if (presentAt(args, 0, handler, "first") && objectOfKind(args, 0, handler) && presentAt(args, 1, handler, "second"))
        objectOfKind(args, 1, handler, "target wpn/item");
    return nullptr;
}

ScriptValuePtr Function_setupBehaviourStayHere(ScriptThread*, Args args)
{
    const std::string handler = "Function_setupBehaviourStayHere";
    if (args.empty()) {
        engine::Log::warning(handler + ": requires one argument (gameObject)!");
        return nullptr;
    }
    // Presence is asked first, so a missing value gets the [first argument] text, and a vector
    // gets "given Vector3!".
    if (presentAt(args, 0, handler, "first"))
        objectOfKind(args, 0, handler);
    return nullptr;
}

// A place that is present but no object passes without a message.
ScriptValuePtr Function_setupBehaviourSitting(ScriptThread*, Args args)
{
    const std::string handler = "Function_setupBehaviourSitting";
    if (args.size() < 2) {
        engine::Log::warning(handler + ": requires two arguments (gameObject, gameObject)!");
        return nullptr;
    }
    // The second position is tested for presence alone, so (w, 5) is silent while an empty second
    // value warns.
    if (presentAt(args, 0, handler, "first") && objectOfKind(args, 0, handler))
        presentAt(args, 1, handler, "second");
    return nullptr;
}

// Common check of four functions that take an object and one thing more. The count goes first, so
// aimAt(5) is told about the count and not about the object. The second argument is not examined.
ScriptValuePtr twoArgumentsAndObject(Args args, const std::string& handler)
{
    if (args.size() < 2) {
        engine::Log::warning(handler + ": requires two arguments!");
        return nullptr;
    }
    if (!isObject(args, 0))
        engine::Log::warning(handler + ": NULL object given!");
    return nullptr;
}

ScriptValuePtr Function_aimAt(ScriptThread*, Args args)
{
    return twoArgumentsAndObject(args, "Function_aimAt");
}

ScriptValuePtr Function_aimAndFireAt(ScriptThread*, Args args)
{
    return twoArgumentsAndObject(args, "Function_aimAndFireAt");
}

ScriptValuePtr Function_setNickName(ScriptThread*, Args args)
{
    return twoArgumentsAndObject(args, "Function_setNickName");
}

ScriptValuePtr Function_playLoopAnim(ScriptThread*, Args args)
{
    return twoArgumentsAndObject(args, "Function_playLoopAnim");
}

ScriptValuePtr Function_setWeapon(ScriptThread*, Args args)
{
    // There is no test of the count: setWeapon() and setWeapon(5, "Axe") give the same message,
    // and a weapon left out goes unnoticed.
    objectOrWarn(args, 0, "Function_setWeapon: NULL object given");
    return nullptr;
}

ScriptValuePtr Function_hasWeapon(ScriptThread*, Args args)
{
    // A script can tell the two answers apart: no value for something that is not an object, and 0
    // for an object.
    if (!objectOrWarn(args, 0, "Function_hasWeapon: NULL object given"))
        return nullptr;
    return ScriptValue::make(0.0f);
}

// Paths and teams are not built for characters: each call is its own silent handler.
ScriptValuePtr Function_startWalkPath(ScriptThread*, Args)
{
    return nullptr;
}

ScriptValuePtr Function_startDrivePath(ScriptThread*, Args)
{
    return nullptr;
}

ScriptValuePtr Function_setTeam(ScriptThread*, Args)
{
    return nullptr;
}

ScriptValuePtr Function_setCanTakeOrdersFromPlayer(ScriptThread*, Args args)
{
    objectOrWarn(args, 0, "Function_setCanTakeOrdersFromPlayer: NULL object given");
    return nullptr;
}

ScriptValuePtr Function_getTeam(ScriptThread*, Args)
{
    // An empty text and not a missing value, so the result has type String whatever the argument.
    return ScriptValue::make(std::string());
}

ScriptValuePtr Function_setHealth(ScriptThread*, Args args)
{
    // The health value is neither read nor checked; the object is all that is tested.
    objectOrWarn(args, 0, "Function_setHealth: requires NON-null object");
    return nullptr;
}

// Answers false for every object, the living included; callers that need the truth ask the
// damageable target.
ScriptValuePtr Function_isAlive(ScriptThread*, Args args)
{
    // The warning does not end the call: isAlive() still gives 0. A number in place of the object
    // passes without a message.
    if (args.empty())
        engine::Log::warning("Function_isAlive: requires one argument");
    return ScriptValue::make(0.0f);
}

ScriptValuePtr Function_isPlayer(ScriptThread*, Args args)
{
    // Stricter than isAlive: without an object it gives no value instead of 0.
    if (!objectOrWarn(args, 0, "Function_isPlayer: requires NON-null object"))
        return nullptr;
    return ScriptValue::make(0.0f);
}

ScriptValuePtr Function_alertAboutPlayer(ScriptThread*, Args args)
{
    // The order matters: the empty list is ruled out before args[0] is read. These are errors
    // where most functions here warn, and the else chain writes at most one.
    if (args.empty())
        engine::Log::error("Function_alertAboutPlayer: requires one argument");
    else if (!args[0])
        engine::Log::error("Function_alertAboutPlayer: first argument is NULL");
    else if (!isObject(args, 0))
        engine::Log::error("Function_alertAboutPlayer: first argument should be an go");
    return nullptr;
}

ScriptValuePtr Function_alertAllArrayMembersAboutPlayer(ScriptThread*, Args args)
{
    // Covers both an empty list and an empty entry with one message, and keeps the next test from
    // following a null pointer. The members of the array are not looked at.
    if (missing(args, 0))
        engine::Log::error("Function_alertAllArrayMembersAboutPlayer: first argument is NULL");
    else if (!args[0]->isArray())
        engine::Log::error("Function_alertAllArrayMembersAboutPlayer: first argument should be an array");
    return nullptr;
}

} // namespace

// Adds to the end of the list and leaves what it already holds. The first text is the name scripts
// call, so changing it breaks them. The last one shows the arguments but does not enforce them:
// enableAI() still reaches its handler, which is why each handler that reads its arguments checks
// them itself.
void FunctionAccessors::appendCharacterFunctions(std::vector<FunctionAccessor>& out)
{
    out.emplace_back("enableAI", Function_enableAI, "(obj)");
    out.emplace_back("disableAI", Function_disableAI, "(obj)");
    out.emplace_back("spawnCharacterAt", Function_spawnCharacterAt, "(kind, place)");
    out.emplace_back("spawnVehicle", Function_spawnVehicle, "(kind, place)");
    out.emplace_back("setupBehaviourAttackLocalPlayer", Function_setupBehaviourAttackLocalPlayer, "(obj)");
    out.emplace_back("setupBehaviourPickupItem", Function_setupBehaviourPickupItem, "(obj, item)");
    out.emplace_back("setupBehaviourStayHere", Function_setupBehaviourStayHere, "(obj)");
    out.emplace_back("setupBehaviourSitting", Function_setupBehaviourSitting, "(obj, place)");
    out.emplace_back("aimAt", Function_aimAt, "(obj, target)");
    out.emplace_back("aimAndFireAt", Function_aimAndFireAt, "(obj, target)");
    out.emplace_back("setWeapon", Function_setWeapon, "(obj, weapon)");
    out.emplace_back("hasWeapon", Function_hasWeapon, "(obj)");
    out.emplace_back("setNickName", Function_setNickName, "(obj, name)");
    out.emplace_back("playLoopAnim", Function_playLoopAnim, "(obj, animation)");
    out.emplace_back("startWalkPath", Function_startWalkPath, "(obj, path)");
    out.emplace_back("startDrivePath", Function_startDrivePath, "(obj, path)");
    out.emplace_back("setCanTakeOrdersFromPlayer", Function_setCanTakeOrdersFromPlayer, "(obj, flag)");
    out.emplace_back("setTeam", Function_setTeam, "(obj, team)");
    out.emplace_back("getTeam", Function_getTeam, "(obj)");
    out.emplace_back("setHealth", Function_setHealth, "(obj, health)");
    out.emplace_back("isAlive", Function_isAlive, "(obj)");
    out.emplace_back("isPlayer", Function_isPlayer, "(obj)");
    out.emplace_back("alertAboutPlayer", Function_alertAboutPlayer, "(obj)");
    out.emplace_back("alertAllArrayMembersAboutPlayer", Function_alertAllArrayMembersAboutPlayer, "(array)");
}

} // namespace SVM
