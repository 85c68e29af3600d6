/*
 * Checks the script manager from outside: tests register a script, fire a hook or call a run
 * function, and then look at what the script left behind. Firing only adds a thread to the
 * manager's list; nothing in the script has run until a pass over the threads, made by the
 * fixture's step() or by a whole engine frame. The script records its effects in statics, which
 * belong to the compiled file and so add up over a test for as long as its manager lives. Refusals
 * show as a null result, mostly paired with a captured log line.
 */
#include "script/ScriptManager.h"

#include "common/GameStarterHooks.h"
#include "creatures/AIObject.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/io/AssetBundle.h"
#include "engine/io/Paths.h"
#include "engine/io/ScratchFolder.h"
#include "engine/io/TextAsset.h"
#include "engine/io/ZipTestWriter.h"
#include "engine/physics/BoxCollider.h"
#include "engine/ui/Button.h"
#include "player/FirstPersonController.h"
#include "player/Hotbar.h"
#include "player/PlayerHooks.h"
#include "script/SVMCallbacksGroup.h"
#include "script/SVMObject.h"
#include "script/SVMObjectAccessor.h"
#include "script/ScriptFile.h"
#include "script/ScriptHooks.h"
#include "world/BuildSystemHooks.h"
#include "world/PickUpItem.h"

#include <gtest/gtest.h>

#include <fstream>

namespace SVM {
namespace {

// The scripts used here never wait, so a thread finishes in the first pass that steps it, whatever
// the step's length.
constexpr float DT = 0.1f;

// The weights tell the functions apart in one number: the expected ones add 1 to runs and other
// adds 100. Two firings of one give 2, while a stale registration of other firing beside them
// would give 202. The function start counts apart and leaves who alone, and one leaves second
// untouched.
const char* const HOOKS_SCRIPT =
    R"(static_var starts = 0; static_var runs = 0; static_var first; static_var second; static_var who;
void start() { starts = starts + 1; }
void none() { runs = runs + 1; who = self; }
void one(object a) { runs = runs + 1; first = a; who = self; }
void two(object a, object b) { runs = runs + 1; first = a; second = b; who = self; }
void other() { runs = runs + 100; }
)";

// Offers the same script text by two routes, a file at maps/hooks.svm and an asset named MapHooks.
// The two compile to separate cached files with separate statics, so a test must read the statics
// of the file it ran.
class ScriptManagerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Tests count cached files and threads from zero, so no manager may carry over from the
        // test before.
        engine::Engine::reset();
        engine::Paths::setContentPath(scratch.path());
        // An ofstream does not create missing folders; without this the write below would fail
        // without a word.
        std::filesystem::create_directories(scratch / "scripts" / "maps");
        // The temporary stream is closed at the end of the statement, so the text is on disk
        // before a test asks for it.
        std::ofstream(scratch / "scripts" / "maps" / "hooks.svm") << HOOKS_SCRIPT;
        // The asset's name becomes the cached file's name, which is what the "MapHooks::" prefix
        // in the tests refers to. No file of that name is in the script folder, so the asset has
        // to be registered before a call by name can find it.
        asset->name = "MapHooks";
        asset->text = HOOKS_SCRIPT;
    }
    void TearDown() override
    {
        engine::Engine::reset();
        // The content path is process-wide while the scratch folder belongs to this fixture, so
        // the path must not outlast it.
        engine::Paths::setContentPath({});
    }

    ScriptManager& manager() { return ScriptManager::Singleton(); }
    // Compiles on the first call and returns the cached file afterwards. Tests call it up front
    // for that side effect, and on a new manager it compiles again with fresh statics.
    ScriptFile* hooks() { return manager().registerFile(asset); }
    // Reads through the asset's file and dereferences the value unchecked, so it suits starts and
    // runs, which begin at 0. The other statics can hold no value at all; staticValue hands that
    // back as null.
    float staticNumber(const char* name) { return hooks()->staticVars.getVariableInternal(name)->getFloatValue(); }
    ScriptValuePtr staticValue(const char* name) { return hooks()->staticVars.getVariableInternal(name); }
    void step() { manager().updateThreads(DT); }

    engine::ScratchFolder scratch;
    std::shared_ptr<engine::TextAsset> asset = std::make_shared<engine::TextAsset>();
    // Collects lines over the whole test, so a match does not tell which call logged it.
    engine::LogCapture capture;
};

TEST_F(ScriptManagerTest, TwoObjectsOnOneAssetCompileOnceAndShareStatics)
{
    // Inactive while the fields are set: the component runs when its object wakes.
    for (const char* name : {"A", "B"}) {
        engine::GameObject* object = engine::GameObject::create(name);
        object->setActive(false);
        auto* run = object->addComponent<RunScriptOnAwake>();
        run->fileAsset = asset;
        run->fileFunction = "start";
        object->setActive(true);
    }
    // The second wake reuses the file compiled at the first, yet each wake gets its own thread.
    EXPECT_EQ(manager().cachedFiles.size(), 1u);
    EXPECT_EQ(manager().threads.size(), 2u);
    step();
    // Both threads add 1 to the same static. Had the asset been compiled once per object, each
    // copy would stand at 1.
    EXPECT_EQ(staticNumber("starts"), 2.0f);
    // A name request finds the file compiled from the asset.
    EXPECT_EQ(manager().registerFile(std::string("MapHooks")), hooks());
    EXPECT_TRUE(capture.contains(engine::LogLevel::Info, "RunScriptOnAwake: Loading script MapHooks from start"));
}

TEST_F(ScriptManagerTest, AnEditorOnlyScriptRemovesItsObjectAndStartsNothing)
{
    engine::GameObject* object = engine::GameObject::create("EditorOnly");
    object->setActive(false);
    auto* run = object->addComponent<RunScriptOnAwake>();
    run->bRemoveOutsideEditor = true;
    run->fileName = "maps/hooks.svm";
    run->fileFunction = "start";
    // Taken before the object wakes, because waking is what makes it remove itself; the Ref turns
    // empty once the object is gone, which a raw pointer could not show.
    const engine::Ref<engine::GameObject> held(object);
    object->setActive(true);
    // A whole engine frame is needed here, as step() only passes over the script threads.
    engine::Engine::step(DT);
    EXPECT_FALSE(held);
    EXPECT_TRUE(manager().threads.empty());
    EXPECT_TRUE(capture.contains("RunScriptOnAwake: Ignoring editor script maps/hooks.svm from start"));
}

TEST_F(ScriptManagerTest, FilesByNameAreReadOnceFromTheScriptFolder)
{
    ScriptFile* file = manager().registerFile(std::string("maps/hooks.svm"));
    ASSERT_NE(file, nullptr);
    // The same pointer means the second request came from the cache, with the statics kept.
    EXPECT_EQ(manager().registerFile(std::string("maps/hooks.svm")), file);
    ASSERT_TRUE(manager().runScriptFileOn(nullptr, "maps/hooks.svm::start"));
    step();
    // Read from this file directly: staticNumber would go through the asset's separate file, where
    // starts is still 0, and registering that file would also upset the count of cached files
    // below.
    EXPECT_EQ(file->staticVars.getVariableInternal("starts")->getFloatValue(), 1.0f);

    EXPECT_FALSE(manager().runScriptFileOn(nullptr, "maps/missing.svm", "start"));
    EXPECT_TRUE(capture.contains(engine::LogLevel::Warning, "cannot read script maps/missing.svm"));
    // A name that cannot be read leaves no entry behind, so a later request would try the folders
    // again.
    EXPECT_EQ(manager().cachedFiles.size(), 1u);
}

TEST_F(ScriptManagerTest, MapPackagesServeTheirOwnScriptsFolderOnly)
{
    // Puts one script under the package's scripts/ folder and an equally valid one outside it, so
    // only the folder decides which can be found.
    const std::shared_ptr<engine::AssetBundle> bundle =
        engine::AssetBundle::loadFromMemory(engine::makeZip({{"manifest.json", R"({"name": "Pack", "scenes": []})"},
                                                             {"scripts/pack/intro.svm", HOOKS_SCRIPT},
                                                             {"notes/decoy.svm", HOOKS_SCRIPT}}),
                                            "Pack.bundle");
    ASSERT_NE(bundle, nullptr);
    // Names are relative to the scripts/ folder, so pack/intro.svm is served by the entry
    // scripts/pack/intro.svm.
    ScriptFile* intro = manager().registerFile(std::string("pack/intro.svm"));
    ASSERT_NE(intro, nullptr);
    EXPECT_NE(intro->findFunction("start"), nullptr);
    EXPECT_EQ(manager().registerFile(std::string("decoy.svm")), nullptr); // same stem, other folder
    // A file is its whole name: another extension, or none, is another file.
    for (const char* other : {"pack/intro.txt", "pack/intro.json", "pack/intro"}) {
        // The compiled pack/intro.svm is already cached at this point, so this also shows that the
        // cache compares whole names.
        EXPECT_EQ(manager().registerFile(std::string(other)), nullptr) << other;
    }
    // Loaded packages are searched for scripts, so this one is withdrawn before other tests look
    // up names.
    bundle->unload();
}

TEST_F(ScriptManagerTest, AMapPackageScriptCannotEndTheGameWhileItsLevelIsEntered)
{
    const char* quit = "void start() { closeApplication(); }";
    std::ofstream(scratch / "scripts" / "maps" / "quit.svm") << quit;
    const std::shared_ptr<engine::AssetBundle> bundle = engine::AssetBundle::loadFromMemory(
        engine::makeZip({{"manifest.json", R"({"name": "Pack", "scenes": []})"}, {"scripts/pack/quit.svm", quit}}),
        "Pack.bundle");
    ASSERT_NE(bundle, nullptr);
    bool bEntering = true;
    // The hook is shared by the whole process, so its function is kept and put back at the end.
    const auto saved = GameStarterHooks::isEnteringLevel.function();
    // Captured by reference, so changing bEntering later changes the answer without setting the
    // hook again. The local must outlive the hook's use of it.
    GameStarterHooks::isEnteringLevel = [&bEntering] { return bEntering; };
    ASSERT_TRUE(manager().runScriptFileOn(nullptr, "pack/quit.svm::start"));
    step();
    EXPECT_FALSE(engine::Engine::isQuitRequested());
    EXPECT_TRUE(capture.contains(engine::LogLevel::Error,
                                 "closeApplication: refused for the map package script pack/quit.svm while the level "
                                 "is being entered"));
    // Once the level runs, the package's script may end the game as the game's own scripts may.
    bEntering = false;
    // The file is still the cached one from the first run, so the refusal is decided when the call
    // executes, not when the script is compiled.
    ASSERT_TRUE(manager().runScriptFileOn(nullptr, "pack/quit.svm::start"));
    step();
    EXPECT_TRUE(engine::Engine::isQuitRequested());
    GameStarterHooks::isEnteringLevel = saved;
    bundle->unload();
}

TEST_F(ScriptManagerTest, PathsOutsideTheScriptFoldersAreRefused)
{
    // A real, compilable script just above the script folder. Both "../outside.svm" and
    // "maps/../../outside.svm" lead to it, so their null results come from the name rule and not
    // from a missing file.
    std::ofstream(scratch / "outside.svm") << HOOKS_SCRIPT;
    for (const std::string name : {"/etc/passwd", "../outside.svm", "maps/../../outside.svm", "maps\\hooks.svm",
                                   "maps//hooks.svm", "./maps/hooks.svm", "C:/x.svm", "maps/", ""}) {
        SCOPED_TRACE(name);
        // A fresh capture for each name, so the line logged for one name cannot satisfy the check
        // for another.
        engine::LogCapture refused;
        EXPECT_EQ(manager().registerFile(name), nullptr);
        // The cut at the first "::" gives back the same name, so the run path meets the same
        // refusal as the direct request.
        EXPECT_FALSE(manager().runScriptFileOn(nullptr, name + "::start", nullptr, nullptr));
        if (!name.empty()) {
            EXPECT_TRUE(
                refused.contains(engine::LogLevel::Error, "ScriptManager::registerFile: refused script path " + name));
        }
    }
    EXPECT_TRUE(manager().cachedFiles.empty());
    EXPECT_TRUE(manager().threads.empty());
    EXPECT_TRUE(ScriptManager::isSafeScriptPath("maps/hooks.svm"));
}

TEST_F(ScriptManagerTest, CallNamesAndArguments)
{
    hooks();
    const ScriptValuePtr a = ScriptValue::make("A");
    const ScriptValuePtr b = ScriptValue::make("B");
    ASSERT_TRUE(manager().runScriptFileOn(nullptr, "MapHooks::one", a, b));
    step();
    EXPECT_EQ(staticValue("first")->getStringValue(), "A"); // the surplus argument is dropped
    ASSERT_TRUE(manager().runScriptFileOn(nullptr, "MapHooks::none", a, b));
    // Kept and inspected before the pass, while its first frame with the bound arguments is still
    // in place.
    const std::shared_ptr<ScriptThread> two = manager().runScriptFileOn(nullptr, "MapHooks::two", a, nullptr);
    ASSERT_TRUE(two);
    EXPECT_FALSE(two->getTopCall()->vars.getVariableInternal("b")); // bound with no value
    // Looking up the value gives null both for an unknown name and for a parameter without a
    // value; this check tells the two apart.
    EXPECT_TRUE(two->getTopCall()->vars.hasVariableNamed("b"));
    step();
    // One run from the first pass, then none and two in the second. The two arguments given to
    // none, which declares no parameters, do not stop it.
    EXPECT_EQ(staticNumber("runs"), 3.0f);

    // Only the first "::" splits the path, so the file is MapHooks and the function looked for is
    // "one::x", as the warning shows.
    EXPECT_FALSE(manager().runScriptFileOn(nullptr, "MapHooks::one::x", a, b));
    EXPECT_TRUE(capture.contains(engine::LogLevel::Warning, "No function 'one::x' in file MapHooks"));
    EXPECT_FALSE(manager().runScriptFileOn(nullptr, "one", a, b));
    EXPECT_TRUE(capture.contains(engine::LogLevel::Error, "Malformed name of call - one"));
    EXPECT_TRUE(capture.contains(engine::LogLevel::Warning, "runScriptFileOn: failed to run one"));
    // An empty path gives null too, but unlike "one" it does not count as malformed.
    EXPECT_FALSE(manager().runScriptFileOn(nullptr, "", a, b));
}

TEST_F(ScriptManagerTest, HooksRunTheLastRegistrationOnceForEachFiring)
{
    hooks();
    engine::GameObject* parent = engine::GameObject::create("Target");
    engine::GameObject* child = engine::GameObject::create("Limb", &parent->transform());
    engine::GameObject* arrow = engine::GameObject::create("Arrow");

    auto* bullet = parent->addComponent<OnBulletHitListener>();
    bullet->setOnBulletHit("MapHooks::other");
    bullet->setOnBulletHit("MapHooks::one"); // replaces the first
    // The search starts at the limb and climbs to the parent, where the listener sits.
    OnBulletHitListener* found = OnBulletHitListener::findOnSelfOrAncestors(child);
    ASSERT_EQ(found, bullet);
    found->callOnBulletHitCallbacks(arrow);
    found->callOnBulletHitCallbacks(arrow);
    EXPECT_EQ(manager().threads.size(), 2u); // the firing code never waits
    step();
    // Two firings of one. Had the first registration stayed as well, each firing would add another
    // 100 and the sum would be 202.
    EXPECT_EQ(staticNumber("runs"), 2.0f);
    EXPECT_EQ(staticValue("first")->getGameObject(), arrow);
    // The script's self is the object carrying the listener, not the limb the search began from.
    EXPECT_EQ(staticValue("who")->getGameObject(), parent);
}

TEST_F(ScriptManagerTest, DeathHookPassesTheInflictorOrNull)
{
    hooks();
    engine::GameObject* wolf = engine::GameObject::create("Wolf");
    engine::GameObject* player = engine::GameObject::create("Player");
    OnDeathListener::callForIfRequired(wolf, player); // no listener: nothing
    EXPECT_TRUE(manager().threads.empty());
    wolf->addComponent<OnDeathListener>()->setOnDeath("MapHooks::one");

    OnDeathListener::callForIfRequired(wolf, player);
    step();
    EXPECT_EQ(staticValue("first")->getGameObject(), player);
    EXPECT_EQ(staticValue("who")->getGameObject(), wolf);
    OnDeathListener::callForIfRequired(wolf, nullptr);
    step();
    // Tells a value of type Null from no value at all, and keeps the next line from dereferencing
    // null.
    ASSERT_TRUE(staticValue("first"));
    EXPECT_EQ(staticValue("first")->type, ValueType::Null);

    // A creature killed by the game reaches the same hook.
    engine::GameObject* deer = engine::GameObject::create("Deer");
    deer->addComponent<OnDeathListener>()->setOnDeath("MapHooks::one");
    auto* target = deer->addComponent<AIObject>();
    // One point above the starting health, so a single blow is meant to kill; the null inflictor
    // should reach the script as a Null value.
    target->applyDamage(DamageType::Melee, AIObject::START_HEALTH + 1.0f, nullptr);
    ASSERT_FALSE(target->isAlive());
    step();
    EXPECT_EQ(staticValue("who")->getGameObject(), deer);
    EXPECT_EQ(staticValue("first")->type, ValueType::Null);
}

TEST_F(ScriptManagerTest, BuildHookPassesTheBuiltObjectOrNull)
{
    hooks();
    engine::GameObject* builder = engine::GameObject::create("BuildSystem");
    engine::GameObject* wall = engine::GameObject::create("Wall");
    BuildSystemHooks::runPlayerBuildScript("MapHooks::one", builder, wall);
    step();
    EXPECT_EQ(staticValue("first")->getGameObject(), wall);
    EXPECT_EQ(staticValue("who")->getGameObject(), builder);
    BuildSystemHooks::runPlayerBuildScript("MapHooks::one", builder, nullptr);
    step();
    EXPECT_EQ(staticNumber("runs"), 2.0f);
    ASSERT_TRUE(staticValue("first")) << "no object is a Null value, not a missing argument";
    EXPECT_EQ(staticValue("first")->type, ValueType::Null);

    // A player trigger goes through the list's own conversion: no object gives no argument.
    auto* trigger = builder->addComponent<TriggerPlayerSimple>();
    trigger->setOnTriggerEnterSingle("MapHooks::one");
    trigger->callOnTriggerEnter(nullptr);
    step();
    // The hook still ran without its argument: two build calls and one trigger make 3.
    EXPECT_EQ(staticNumber("runs"), 3.0f);
    const ScriptValuePtr first = staticValue("first");
    EXPECT_TRUE(!first || first->type != ValueType::Null) << "none, not a Null value";
}

TEST_F(ScriptManagerTest, PlayerTriggerAndButtonClicks)
{
    hooks();
    engine::GameObject* volume = engine::GameObject::create("Volume");
    engine::GameObject* player = engine::GameObject::create("Player");
    auto* trigger = volume->addComponent<TriggerPlayerSimple>();
    trigger->callOnTriggerEnter(player); // nothing registered
    trigger->setOnTriggerEnterSingle("MapHooks::one");
    trigger->callOnTriggerEnter(player);
    step();
    EXPECT_EQ(staticValue("first")->getGameObject(), player);
    EXPECT_EQ(staticValue("who")->getGameObject(), volume);

    engine::GameObject* buttonObject = engine::GameObject::create("Button");
    auto* button = buttonObject->addComponent<engine::Button>();
    SVMObject* script = ScriptManager::getSVMObject(buttonObject);
    // Registers and attaches twice on purpose, to show that a repeated attach does not stack
    // handlers on the button.
    for (const char* name : {"MapHooks::other", "MapHooks::none"}) {
        script->setOnClick(name);
        script->attachClickHandler(*button);
    }
    button->press();
    button->press();
    step();
    // The trigger gave 1 and the two clicks of none give 2. Two stacked handlers running none
    // would have made 5, and one still bound to other would have added 100 per click.
    EXPECT_EQ(staticNumber("runs"), 3.0f); // one per click, the last registration
    EXPECT_TRUE(capture.contains(engine::LogLevel::Info, "buttonClickHandler called!"));
}

TEST_F(ScriptManagerTest, ThePlayerEnteringAScriptedTriggerRunsItsHookButALadderDoesNot)
{
    hooks();
    engine::GameObject* playerObject = engine::GameObject::create("Player");
    auto* player = playerObject->addComponent<FirstPersonController>();
    // Builds a trigger collider on a new object; a null fqfn leaves the trigger component off,
    // which gives a volume without any script hook.
    auto volume = [](const char* name, const char* fqfn) {
        engine::GameObject* go = engine::GameObject::create(name);
        auto* collider = go->addComponent<engine::BoxCollider>();
        collider->setIsTrigger(true);
        if (fqfn != nullptr)
            go->addComponent<TriggerPlayerSimple>()->setOnTriggerEnterSingle(fqfn);
        return collider;
    };
    engine::BoxCollider* gate = volume("Gate", "MapHooks::one");
    engine::BoxCollider* ladder = volume("Ladder", "MapHooks::other");
    // The tag is what sets this volume apart from the gate: both are trigger colliders with a
    // registered hook.
    ladder->gameObject().setTag("Ladder");
    engine::BoxCollider* plain = volume("Plain", nullptr);

    player->OnTriggerEnter(gate);
    player->OnTriggerEnter(ladder);
    player->OnTriggerEnter(plain);
    step();
    // Only the gate's hook counts; the ladder's would have brought the sum to 101.
    EXPECT_EQ(staticNumber("runs"), 1.0f); // the ladder's hook did not run
    EXPECT_EQ(staticValue("who")->getGameObject(), &gate->gameObject());
    EXPECT_EQ(staticValue("first")->getGameObject(), playerObject);
    // The ladder volume is still noticed by the player, which keeps it in its own list instead of
    // running the script.
    ASSERT_EQ(player->ladders.size(), 1u);
    EXPECT_EQ(player->ladders[0].get(), &ladder->gameObject());
    EXPECT_TRUE(capture.contains(engine::LogLevel::Info, "PLAYER - TriggerEnter Plain"));
}

// A trigger volume placed from a template is a copy: it keeps its trigger component, without the
// original's callback, and answers what a script registers on it.
TEST_F(ScriptManagerTest, ACopiedTriggerVolumeStartsWithoutACallbackAndTakesOne)
{
    hooks();
    engine::GameObject* original = engine::GameObject::create("Volume");
    original->addComponent<TriggerPlayerSimple>()->setOnTriggerEnterSingle("MapHooks::other");
    engine::GameObject* copy = engine::Object::instantiate(original);
    auto* trigger = copy->getComponent<TriggerPlayerSimple>();
    ASSERT_NE(trigger, nullptr);
    // Checked before anything is registered on the copy, since the registration below would hide a
    // callback carried over from the original.
    EXPECT_EQ(trigger->svm_onTriggerEnter, nullptr);
    EXPECT_FALSE(capture.contains(engine::LogLevel::Warning, "cannot be copied"));
    trigger->setOnTriggerEnterSingle("MapHooks::one");
    // The original stands in as the entering object, so finding the copy in who shows that self
    // comes from the trigger's own object.
    trigger->callOnTriggerEnter(original);
    step();
    EXPECT_EQ(staticNumber("runs"), 1.0f);
    EXPECT_EQ(staticValue("who")->getGameObject(), copy);
}

TEST_F(ScriptManagerTest, HeldItemChangesAndPickupsRunTheirScriptHooksByName)
{
    hooks();
    engine::GameObject* playerObject = engine::GameObject::create("Player");
    auto* player = playerObject->addComponent<FirstPersonController>();
    auto* hotbar = engine::GameObject::create("Hotbar")->addComponent<Hotbar>();
    engine::GameObject* axe = engine::GameObject::create("AxeInSlot");

    PlayerHooks::activeItemChange(axe); // nothing registered
    EXPECT_TRUE(manager().threads.empty());
    player->setOnActiveItemChange("MapHooks::other");
    player->setOnActiveItemChange("MapHooks::one"); // replaces the first
    PlayerHooks::activeItemChange(axe);
    step();
    // A sum of 1 rather than 101 shows that the second registration replaced the first.
    EXPECT_EQ(staticNumber("runs"), 1.0f);
    EXPECT_EQ(staticValue("who")->getGameObject(), playerObject);
    EXPECT_EQ(staticValue("first")->getGameObject(), axe);
    // Goes through the hotbar instead of calling the hook directly, so it also covers the path
    // from the hotbar to the player's script.
    hotbar->clearCurrentItem(); // empty hands: a Null value
    step();
    EXPECT_EQ(staticNumber("runs"), 2.0f);
    ASSERT_TRUE(staticValue("first"));
    EXPECT_EQ(staticValue("first")->type, ValueType::Null);

    // A pick-up runs its handler on itself with the player's object.
    engine::GameObject* stone = engine::GameObject::create("Stone");
    auto* pickup = stone->addComponent<PickUpItem>();
    pickup->callOnPickupCallbacks(*playerObject); // no handler
    pickup->setOnPlayerPickup("MapHooks::one");
    pickup->callOnPickupCallbacks(*playerObject);
    step();
    EXPECT_EQ(staticNumber("runs"), 3.0f);
    EXPECT_EQ(staticValue("who")->getGameObject(), stone);
    EXPECT_EQ(staticValue("first")->getGameObject(), playerObject);
}

TEST_F(ScriptManagerTest, PhysicsRelaysPassAHandleOnTheContactOrTheOtherCollider)
{
    hooks();
    engine::GameObject* door = engine::GameObject::create("Door");
    engine::GameObject* rock = engine::GameObject::create("Rock");
    auto* rockCollider = rock->addComponent<engine::BoxCollider>();
    SVMObject* script = ScriptManager::getSVMObject(door);
    script->setOnTriggerEnter("MapHooks::other");
    script->setOnTriggerEnter("MapHooks::one");
    script->setOnCollisionExit("MapHooks::two");
    EXPECT_EQ(door->getComponents<SVMObject_OnTriggerEnter>().size(), 1u); // one relay per kind
    EXPECT_EQ(door->getComponent<SVMObject_OnCollisionEnter>(), nullptr);  // only kinds asked for

    // Calls the relay's handler directly, so the test needs no physics step to produce a contact.
    script->onTriggerEnterCallbackObject->OnTriggerEnter(rockCollider);
    step();
    EXPECT_EQ(staticNumber("runs"), 1.0f);
    // The script receives a handle that wraps the collider, not the rock's game object.
    EXPECT_EQ(staticValue("first")->valueGo->collider.get(), rockCollider);
    EXPECT_EQ(staticValue("who")->getGameObject(), door);

    engine::Collision contact;
    contact.collider = rockCollider;
    contact.relativeVelocity = {0.0f, -2.0f, 0.0f};
    script->onCollisionExitCallbackObject->OnCollisionExit(contact);
    step();
    // The function two stores its first argument in first as well, so that static now holds the
    // contact's handle, and the script side reads the velocity as a named property.
    EXPECT_EQ(staticValue("first")->valueGo->getPropertyValue("relativeVelocity")->getVec3(), contact.relativeVelocity);
}

TEST_F(ScriptManagerTest, NamedEventsStartOneThreadPerRaise)
{
    hooks();
    SVMCallbacksGroup group;
    engine::GameObject* tree = engine::GameObject::create("Tree");
    group.executeAll("OnTreeTotallyCutDown", tree, ScriptValuePtr()); // nothing registered
    group.setSingle("OnTreeTotallyCutDown", "MapHooks::one");
    group.executeAll("OnTreeTotallyCutDown", tree, ScriptValuePtr());
    group.executeAll("OnTreeTotallyCutDown", tree, ScriptValuePtr());
    group.setSingle("PlayerScrollBuildableType", "MapHooks::two");
    // Uses the form with optional strings: "Walls" becomes the first argument, and the nullopt
    // binds the second with no value.
    group.executeAll("PlayerScrollBuildableType", nullptr, std::optional<std::string>("Walls"), std::nullopt);
    // The list is in creation order, so the last thread is the one just started. This has to be
    // read before the pass, which drops finished threads.
    EXPECT_FALSE(manager().threads.back()->getTopCall()->vars.getVariableInternal("b"));
    EXPECT_EQ(manager().threads.size(), 3u);
    step();
    EXPECT_EQ(staticNumber("runs"), 3.0f);
    EXPECT_EQ(staticValue("first")->getStringValue(), "Walls");
    // The value itself exists and is dereferenced here; only the object inside it is missing.
    EXPECT_EQ(staticValue("who")->getGameObject(), nullptr); // an empty handle
}

TEST_F(ScriptManagerTest, ThreadsBeyondTheCapAreRefused)
{
    ScriptFunction* start = hooks()->findFunction("start");
    // No pass runs inside the loop, so not one of these threads can finish and the list fills
    // exactly to the cap.
    for (size_t i = 0; i < ScriptManager::MAX_THREADS; ++i)
        ASSERT_TRUE(manager().createThread(nullptr, start));
    EXPECT_FALSE(manager().createThread(nullptr, start));
    EXPECT_TRUE(capture.contains(engine::LogLevel::Error, "4096 threads running, not starting MapHooks::start"));
    step();
    // The cap counts threads in the list, not threads ever started; the pass above finished and
    // removed all of them.
    EXPECT_TRUE(manager().createThread(nullptr, start)); // finished threads free their places
}

TEST_F(ScriptManagerTest, ASceneChangeMakesAFreshManager)
{
    hooks();
    // Left unstepped, so the manager is destroyed with a thread still pending.
    manager().runScriptFileOn(nullptr, "MapHooks::start");
    const engine::Ref<ScriptManager> first(&manager());
    // Destroying the manager's object at once stands in for the scene change, without waiting for
    // a frame.
    engine::Object::destroyImmediate(&manager().gameObject());
    EXPECT_FALSE(first);
    // Must come before the next manager() call, which would create a new one; existing() only
    // looks.
    EXPECT_EQ(ScriptManager::existing(), nullptr);
    EXPECT_EQ(manager().gameObject().name(), "ScriptManager");
    // Read without calling hooks(), which would compile the asset into the new manager and make
    // the list non-empty.
    EXPECT_TRUE(manager().cachedFiles.empty());
    EXPECT_TRUE(manager().threads.empty());
}

} // namespace
} // namespace SVM
