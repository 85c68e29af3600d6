/*
 * Tests for the character and AI built-ins: the exact message each one logs, the fixed values they
 * give, and the one real effect, switching a creature's brain off and on. The fixture builds a
 * wolf and a plain object, and the inherited script helper runs lines in which w and p stand for
 * them. Results come back through the statics r and s, or straight from call where an argument has
 * to be a missing value. Log checks count what was captured since the last clear, so each table
 * row clears the capture before it runs.
 */
#include "creatures/CreatureTestSupport.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/io/TextAsset.h"
#include "script/FunctionAccessors.h"
#include "script/SVMObjectAccessor.h"
#include "script/ScriptAST.h"
#include "script/ScriptFile.h"
#include "script/ScriptLinesTesting.h"
#include "script/ScriptManager.h"

#include <gtest/gtest.h>

#include <vector>

namespace SVM {
namespace {

// Protected inheritance keeps run, call, var, problems and capture usable in the test bodies,
// which are classes derived from this one.
class CharacterFunctionsTest : public ::testing::Test, protected ScriptLines {
protected:
    // Lines run with w the wolf and p a plain object; r and s are statics the test reads.
    CharacterFunctionsTest()
        : ScriptLines("Characters", "static_var r; static_var s; ",
                      "w = findGameObjectByName(\"Wolf\"); p = findGameObjectByName(\"Post\"); ")
    {}
    void SetUp() override
    {
        // The names Wolf and Post must match the lookups in the constructor's script text, or w
        // and p would find nothing.
        engine::Engine::reset();
        wolf = creatures_test::animal("Wolf", AnimalType::Wolf, {0, 0, 3});
        engine::GameObject::create("Post");
        // A step of zero length runs a frame without letting time pass, so timers do not move
        // before a test begins.
        engine::Engine::step(0.0f);
        // Drops whatever the set-up logged. The brain test relies on it, since it expects no
        // problem at all by its end.
        capture.clear();
    }
    void TearDown() override { engine::Engine::reset(); }

    // Not owned here: nothing in the fixture deletes it, and it must not be used after TearDown
    // has reset the engine.
    AIObject* wolf = nullptr;
};

TEST_F(CharacterFunctionsTest, EveryCallWritesItsMessageExactly)
{
    using engine::LogLevel;
    // The level counts only for rows with a message; for the silent ones it is a filler.
    struct Case {
        const char* line;
        LogLevel level;
        const char* message; // empty: nothing is logged
    };
    // Rows pair a refused call with its full text, and mix in accepted calls that must stay
    // silent. A name is not an object: disableAI("Wolf") is refused although a Wolf exists. The
    // plain object p has no brain to switch, yet it is accepted without a word.
    const Case cases[] = {
        {"enableAI();", LogLevel::Warning, "Function_enableAI: requires NON-null object"},
        {"enableAI(5);", LogLevel::Warning, "Function_enableAI: requires NON-null object"},
        {"disableAI(\"Wolf\");", LogLevel::Warning, "Function_disableAI: requires NON-null object"},
        {"enableAI(p); disableAI(p);", LogLevel::Warning, ""},
        {"spawnCharacterAt();", LogLevel::Warning,
         "Function_spawnCharacterAt: [first argument] requires string, given NULL !"},
        {"spawnCharacterAt(\"x\");", LogLevel::Warning,
         "Function_spawnCharacterAt: [second argument] requires gameobject, given NULL !"},
        {"spawnCharacterAt(\"x\", makeVec3(0, 0, 0)); spawnVehicle(\"x\", p); spawnVehicle();", LogLevel::Warning, ""},
        {"setupBehaviourAttackLocalPlayer();", LogLevel::Warning,
         "Function_setupBehaviourAttackLocalPlayer: requires one argument (gameObject)!"},
        {"setupBehaviourAttackLocalPlayer(5);", LogLevel::Warning,
         "Function_setupBehaviourAttackLocalPlayer: requires gameobject, given Float!"},
        {"setupBehaviourAttackLocalPlayer(w);", LogLevel::Warning, ""},
        {"setupBehaviourPickupItem(w);", LogLevel::Warning,
         "Function_setupBehaviourPickupItem: requires two arguments (gameObject,gameObject)!"},
        {"setupBehaviourPickupItem(\"a\", p);", LogLevel::Warning,
         "Function_setupBehaviourPickupItem: requires gameobject, given String!"},
        {"setupBehaviourPickupItem(w, 3);", LogLevel::Warning,
         "Function_setupBehaviourPickupItem: requires target wpn/item, given Float!"},
        {"setupBehaviourPickupItem(w, p);", LogLevel::Warning, ""},
        {"setupBehaviourStayHere();", LogLevel::Warning,
         "Function_setupBehaviourStayHere: requires one argument (gameObject)!"},
        {"setupBehaviourStayHere(makeVec3(1, 2, 3));", LogLevel::Warning,
         "Function_setupBehaviourStayHere: requires gameobject, given Vector3!"},
        {"setupBehaviourSitting(w);", LogLevel::Warning,
         "Function_setupBehaviourSitting: requires two arguments (gameObject, gameObject)!"},
        {"setupBehaviourSitting(5, p);", LogLevel::Warning,
         "Function_setupBehaviourSitting: requires gameobject, given Float!"},
        {"setupBehaviourSitting(w, 5);", LogLevel::Warning, ""},
        {"aimAt(w);", LogLevel::Warning, "Function_aimAt: requires two arguments!"},
        {"aimAt(5, p);", LogLevel::Warning, "Function_aimAt: NULL object given!"},
        {"aimAndFireAt();", LogLevel::Warning, "Function_aimAndFireAt: requires two arguments!"},
        {"aimAndFireAt(\"w\", p);", LogLevel::Warning, "Function_aimAndFireAt: NULL object given!"},
        {"setWeapon(5, \"Axe\");", LogLevel::Warning, "Function_setWeapon: NULL object given"},
        {"hasWeapon(5);", LogLevel::Warning, "Function_hasWeapon: NULL object given"},
        {"setNickName(w);", LogLevel::Warning, "Function_setNickName: requires two arguments!"},
        {"setNickName(5, \"Rex\");", LogLevel::Warning, "Function_setNickName: NULL object given!"},
        {"playLoopAnim(w);", LogLevel::Warning, "Function_playLoopAnim: requires two arguments!"},
        {"playLoopAnim(5, \"idle\");", LogLevel::Warning, "Function_playLoopAnim: NULL object given!"},
        {"setCanTakeOrdersFromPlayer(5, 1);", LogLevel::Warning,
         "Function_setCanTakeOrdersFromPlayer: NULL object given"},
        {"setHealth(5, 10);", LogLevel::Warning, "Function_setHealth: requires NON-null object"},
        {"isAlive();", LogLevel::Warning, "Function_isAlive: requires one argument"},
        {"isPlayer(5);", LogLevel::Warning, "Function_isPlayer: requires NON-null object"},
        {"alertAboutPlayer();", LogLevel::Error, "Function_alertAboutPlayer: requires one argument"},
        {"alertAboutPlayer(5);", LogLevel::Error, "Function_alertAboutPlayer: first argument should be an go"},
        {"alertAboutPlayer(w);", LogLevel::Error, ""},
        {"alertAllArrayMembersAboutPlayer(w);", LogLevel::Error,
         "Function_alertAllArrayMembersAboutPlayer: first argument should be an array"},
        {"alertAllArrayMembersAboutPlayer(findGameObjects(\"Wolf\"));", LogLevel::Error, ""},
        // Never a word, whatever they are given.
        {"startWalkPath(); startWalkPath(5, 5); startDrivePath(\"x\"); startDrivePath(w, p); setTeam(); "
         "setTeam(5, \"x\"); setTeam(w, 2); getTeam(); getTeam(5);",
         LogLevel::Warning, ""},
    };
    for (const Case& c : cases) {
        // Without this, messages of the previous row would be counted in the next one.
        capture.clear();
        run(c.line);
        const auto logged = problems();
        if (c.message[0] == '\0') {
            // The text after << is evaluated only when the check fails, so front() is not called
            // on an empty list.
            EXPECT_TRUE(logged.empty()) << c.line << ": " << logged.front().text;
            continue;
        }
        // Exactly one message is required, which also shows that a handler stops after its first
        // complaint. ASSERT protects the indexing below, at the price of skipping the remaining
        // rows.
        ASSERT_EQ(logged.size(), 1u) << c.line;
        EXPECT_EQ(logged[0].level, c.level) << c.line;
        EXPECT_EQ(logged[0].text, c.message) << c.line;
    }
}

// Values that came back missing cannot be written in a script; the table's "NULL" cases.
TEST_F(CharacterFunctionsTest, MissingValuesAreNamedAsNull)
{
    // Wrapped by hand because these cases bypass the script, where p would supply the object. It
    // has to be a real object so that a row such as {post, nullptr} gets past the first check and
    // reaches the second.
    const ScriptValuePtr post = ScriptValue::make(
        std::make_shared<SVMObjectAccessor>(ScriptManager::getSVMObject(engine::GameObject::find("Post"))));
    struct Case {
        const char* name;
        std::vector<ScriptValuePtr> args;
        const char* message;
    };
    // The wording differs on purpose of the checks: behaviours that test presence say "given NULL
    // !" with the position, while setupBehaviourAttackLocalPlayer has the kind named and says
    // "given Null!". The empty list stands for an argument left out altogether.
    const Case cases[] = {
        {"setupBehaviourPickupItem",
         {nullptr, post},
         "Function_setupBehaviourPickupItem: [first argument] requires gameobject, given NULL !"},
        {"setupBehaviourPickupItem",
         {post, nullptr},
         "Function_setupBehaviourPickupItem: [second argument] requires gameobject, given NULL !"},
        {"setupBehaviourStayHere",
         {nullptr},
         "Function_setupBehaviourStayHere: [first argument] requires gameobject, given NULL !"},
        {"setupBehaviourSitting",
         {nullptr, post},
         "Function_setupBehaviourSitting: [first argument] requires gameobject, given NULL !"},
        {"setupBehaviourSitting",
         {post, nullptr},
         "Function_setupBehaviourSitting: [second argument] requires gameobject, given NULL !"},
        {"setupBehaviourAttackLocalPlayer",
         {nullptr},
         "Function_setupBehaviourAttackLocalPlayer: requires gameobject, given Null!"},
        {"alertAboutPlayer", {nullptr}, "Function_alertAboutPlayer: first argument is NULL"},
        {"alertAllArrayMembersAboutPlayer", {}, "Function_alertAllArrayMembersAboutPlayer: first argument is NULL"},
        {"spawnCharacterAt",
         {ScriptValue::make("x"), nullptr},
         "Function_spawnCharacterAt: [second argument] requires gameobject, given NULL !"},
    };
    for (const Case& c : cases) {
        capture.clear();
        // Refusals give no value at all, as opposed to a value of type Null. call shows this
        // directly, before a script variable is involved.
        EXPECT_EQ(call(c.name, c.args), nullptr) << c.name;
        const auto logged = problems();
        ASSERT_EQ(logged.size(), 1u) << c.name;
        EXPECT_EQ(logged[0].text, c.message) << c.name;
    }
}

TEST_F(CharacterFunctionsTest, FixedAnswers)
{
    // A real player in the world makes the zeros below telling: isAlive and isPlayer give 0 even
    // for it.
    creatures_test::player({0, 0, 0});
    run(R"(r = isAlive(w); s = isAlive(findGameObjectByName("Player"));)");
    EXPECT_EQ(var("r")->getFloatValue(), 0.0f); // the wolf is alive all the same
    EXPECT_TRUE(wolf->isAlive());
    EXPECT_EQ(var("s")->getFloatValue(), 0.0f);
    run("r = isAlive();");
    // Called without an argument, isAlive warns but still answers, so r holds a Float and not an
    // empty variable.
    EXPECT_EQ(var("r")->type, ValueType::Float);
    EXPECT_EQ(var("r")->getFloatValue(), 0.0f);

    run("r = hasWeapon(w); s = isPlayer(findGameObjectByName(\"Player\"));");
    EXPECT_EQ(var("r")->getFloatValue(), 0.0f);
    EXPECT_EQ(var("s")->getFloatValue(), 0.0f);
    run("r = hasWeapon(5); s = isPlayer(5);");
    // A handler that gives no value leaves the shared NullVariable in the static, which is how a
    // refused hasWeapon differs from its answer 0.
    EXPECT_EQ(var("r"), ScriptAST::NullVariable);
    EXPECT_EQ(var("s"), ScriptAST::NullVariable);

    run(R"(r = getTeam(w); s = spawnCharacterAt("Wolf", makeVec3(0, 0, 0));)");
    EXPECT_EQ(var("r")->type, ValueType::String);
    EXPECT_EQ(var("r")->getStringValue(), "");
    // An accepted spawn gives a value whose type is Null, and a vector is enough for the place.
    EXPECT_EQ(var("s")->type, ValueType::Null);
    // Taken after the player was made, so the comparison below covers the two spawn calls and
    // nothing else.
    const std::size_t objects = engine::GameObject::allGameObjects().size();
    run(R"(r = spawnVehicle("Car", p); s = spawnCharacterAt("Wolf", p);)");
    EXPECT_EQ(var("r")->type, ValueType::Null);
    EXPECT_EQ(var("s")->type, ValueType::Null);
    EXPECT_EQ(engine::GameObject::allGameObjects().size(), objects);
}

TEST_F(CharacterFunctionsTest, DisableFreezesTheWholeBrainAndEnableResumesIt)
{
    // Set by hand so that there is something to count down. Both are longer than the one second
    // stepped below, so neither can run out in that time.
    wolf->timeUntilNextAttack = 2.0f;
    wolf->timeUntilInterestLost = 3.0f;
    run("disableAI(w);");
    EXPECT_TRUE(wolf->bDisabledAI);
    // Ten steps of 0.1 make one second. A running brain would bring the timers to about 1 and 2; a
    // disabled one must leave them exactly as they were.
    for (int i = 0; i < 10; ++i)
        engine::Engine::step(0.1f);
    EXPECT_FLOAT_EQ(wolf->timeUntilNextAttack, 2.0f);
    EXPECT_FLOAT_EQ(wolf->timeUntilInterestLost, 3.0f);

    run("enableAI(w);");
    EXPECT_FALSE(wolf->bDisabledAI);
    for (int i = 0; i < 10; ++i)
        engine::Engine::step(0.1f);
    // Asks only that the timers moved, not by how much, so the test does not depend on what else
    // the brain does with them.
    EXPECT_LT(wolf->timeUntilNextAttack, 2.0f);
    EXPECT_LT(wolf->timeUntilInterestLost, 3.0f);
    // Covers the whole test: neither switching call, nor the frames between them, may log a
    // problem.
    EXPECT_TRUE(problems().empty());
}

} // namespace
} // namespace SVM
