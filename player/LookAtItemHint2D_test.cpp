// The look-at hint: when its ray is cast (every 0.15 s, only after the camera moved or a refresh),
// the texts of storages, custom hints, water and fish, the fade; the context buttons that follow
// the hint and the held item; the use and throw keys read back from the buttons; the starting gift.
#include "common/Notifications.h"
#include "creatures/FishManager.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/render/Terrain.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "items/StorageInventory.h"
#include "player/ArmsWorldHooks.h"
#include "player/CanvasDynamicIcons.h"
#include "player/CustomHintObject.h"
#include "player/GiveItemToPlayer.h"
#include "player/LookAtHintHooks.h"
#include "player/LookAtItemHint2D.h"
#include "player/OnItemEquippedHint.h"
#include "player/PlayerTestScene.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// Row ids of the kinds this fixture adds to the item database. None is 0, because the case tables
// below use 0 for empty hands.
constexpr int MUG = 10;
constexpr int SEED = 11;
constexpr int BANANA = 12;
constexpr int MEAT = 13;
constexpr int HAMMER = 14;
constexpr int BOOK = 15;
constexpr int POTATO = 16;
// Both layer numbers repeat LookAtItemHint2D::LAYER_WATER and LAYER_FISH and must stay equal to
// them, or the sea and fish boxes are no longer recognised.
constexpr int LAYER_WATER = 4;
constexpr int LAYER_FISH = 12;
// A third of HINT_INTERVAL, so an ordinary frame does not reach the next cast by itself; only a
// forced refresh makes a single frame cast.
constexpr float FRAME = 0.05f;

// Player scene with an item database of seven kinds, a main camera and a hint panel with two
// texts. It also replaces the global event hook by a recorder, so a test can tell whether the hint
// announced anything.
class LookAtHintTest : public playertest::PlayerScene {
protected:
    void SetUp() override
    {
        PlayerScene::SetUp();
        const std::pair<int, ItemType> kinds[] = {
            {MUG, ItemType::EmptyMug},  {SEED, ItemType::TreeSeed}, {BANANA, ItemType::Banana}, {MEAT, ItemType::Meat},
            {HAMMER, ItemType::Hammer}, {BOOK, ItemType::Book},     {POTATO, ItemType::Potato}};
        // The rows are added to a copy of the current list, which keeps the rows already there and
        // leaves the earlier list unchanged.
        auto database = std::make_shared<ItemDataBaseList>(ItemsDBAccessor::getList());
        for (const auto& [id, kind] : kinds) {
            database->itemList.push_back(row(id, std::string(ItemTypeNames::nameOf(kind)).c_str(), kind, 10));
        }
        ItemsDBAccessor::setList(database);
        eye = engine::GameObject::create("Eye");
        eye->setTag(engine::Camera::MAIN_CAMERA_TAG);
        eye->addComponent<engine::Camera>();
        engine::GameObject* panel = engine::GameObject::create("Hint");
        hint = panel->addComponent<LookAtItemHint2D>();
        // The order of the two children matters: at its start the hint takes the first child's
        // text for the name and the second child's for the description.
        name = engine::GameObject::create("Name", &panel->transform())->addComponent<engine::Text>();
        desc = engine::GameObject::create("Desc", &panel->transform())->addComponent<engine::Text>();
        // The list is static and outlives a fixture, so what an earlier test recorded is dropped
        // here.
        events.clear();
        // The hook belongs to the whole program, not to the scene; TearDown puts this function
        // back.
        savedRaise = ArmsWorldHooks::raiseEvent.function();
        ArmsWorldHooks::raiseEvent = [](const char* n, engine::GameObject*, engine::GameObject*) {
            events.emplace_back(n);
        };
    }
    void TearDown() override
    {
        // Restored before the scene is torn down, so an event raised during the teardown reaches
        // the earlier handler and not the recorder.
        ArmsWorldHooks::raiseEvent = savedRaise;
        PlayerScene::TearDown();
    }
    // Equips one item of the given id the way a player would: the first hotbar slot is emptied,
    // filled and then activated. Activating last makes the hotbar see the new item.
    void hold(int id)
    {
        engine::Transform* slot = bar->slots()[0];
        // The loop ends when childCount reaches 0, so each child has to be gone at once; a destroy
        // put off to the end of the frame would keep it running for ever.
        while (slot->childCount() > 0) {
            engine::Object::destroyImmediate(&slot->getChild(0)->gameObject());
        }
        put(*bar, 0, id, 1);
        hotbar->activateHotbarSlot(0);
    }
    /// A 1 m box straight ahead at distance z on the layer.
    static engine::GameObject* box(const char* boxName, float z, int layer = 0)
    {
        // The camera is at the origin and looks along +z, so x and y of 0 put the box on the hint
        // ray. The distance is to the centre: at z = 1.5 the front face is at 1.0 m.
        engine::GameObject* go = engine::GameObject::create(boxName);
        go->setLayer(layer);
        go->transform().setPosition({0.0f, 0.0f, z});
        go->addComponent<engine::BoxCollider>()->setSize({1.0f, 1.0f, 1.0f});
        // Brings the new position into the physics scene now, so that a ray cast in the next frame
        // meets the box where it was put.
        engine::Physics::syncTransforms();
        return go;
    }
    static StorageInventory* crate(const char* storageName, float z)
    {
        auto* storage = box(storageName, z)->addComponent<StorageInventory>();
        storage->storageName = storageName;
        return storage;
    }
    static void run(float seconds)
    {
        // Steps whole frames until the time is reached; run(0.2f) gives at least four, enough to
        // pass the 0.15 s interval. Adding up floats can cost one frame more, so the tests keep
        // clear of exact limits.
        for (float t = 0.0f; t < seconds; t += FRAME) {
            engine::Engine::step(FRAME);
        }
    }
    /// Casts the hint ray in the next frame, whatever the camera did.
    static void refresh()
    {
        // The timer jumps to 100 s and the stored camera hash is cleared, so one frame of 0.05 s
        // is enough for a cast.
        LookAtItemHint2D::forceHintRefresh();
        engine::Engine::step(FRAME);
    }
    std::string texts() const { return name->text + " / " + desc->text; }

    engine::GameObject* eye = nullptr;
    LookAtItemHint2D* hint = nullptr;
    engine::Text* name = nullptr;
    engine::Text* desc = nullptr;
    std::function<void(const char*, engine::GameObject*, engine::GameObject*)> savedRaise;
    // Static, so the recording lambda in SetUp reaches it without a capture.
    static inline std::vector<std::string> events;
};

// Follows one panel through its whole cycle: waiting for the interval, showing a crate, ignoring a
// change in front of a still camera, taking the new object after a turn, and fading out when the
// ray hits nothing.
TEST_F(LookAtHintTest, TheRayIsCastEveryIntervalAndOnlyAfterTheCameraMoved)
{
    crate("Crate", 1.5f);
    engine::Engine::step(0.1f);
    EXPECT_EQ(name->text, ""); // not yet 0.15 s
    // The timer now stands at 0.2 s, past the 0.15 s limit, and no camera hash has been stored
    // yet, so this frame casts.
    engine::Engine::step(0.1f);
    EXPECT_EQ(texts(), "Crate / Press use (hand icon) to open");
    EXPECT_TRUE(LookAtItemHint2D::hasHitStorage());

    // Something comes into view while the camera stands still: the hint keeps the old object.
    crate("Chest", 1.0f);
    // The chest's front face is at 0.5 m and the crate's at 1.0 m, so a cast would find the chest;
    // the interval passes several times here without one. The same second lets the panel reach the
    // full opacity checked further down.
    run(1.0f);
    EXPECT_EQ(name->text, "Crate");
    EXPECT_EQ(LookAtItemHint2D::getHitStorage()->storageName, "Crate");

    // A small turn of the camera is enough.
    eye->transform().setRotation(engine::Quaternion::euler(0.0f, 1.0f, 0.0f));
    // One degree shifts the ray by less than 1 cm at the chest's face, far inside its half width
    // of 0.5 m, so the target can only change because a new cast was made.
    run(0.2f);
    EXPECT_EQ(name->text, "Chest");

    // Looking at the sky: no hit, the panel fades out over a second; the texts stay as they were.
    EXPECT_FLOAT_EQ(name->color.a, 1.0f);
    eye->transform().setRotation(engine::Quaternion::euler(-90.0f, 0.0f, 0.0f));
    run(0.2f);
    EXPECT_FALSE(LookAtItemHint2D::bShowHint);
    EXPECT_FALSE(LookAtItemHint2D::hasHitStorage());
    // Going from opacity 1 to 0 takes a full second; this run comes on top of the frames that
    // followed the cast, so the fade is finished.
    run(1.0f);
    EXPECT_FLOAT_EQ(name->color.a, 0.0f);
    EXPECT_FLOAT_EQ(desc->color.a, 0.0f);
    EXPECT_EQ(name->text, "Chest");
}

// Runs the text rules as a table. Each row builds its object in front of the camera, forces one
// cast, compares flag and texts, and removes the object again.
TEST_F(LookAtHintTest, TextsOfStoragesCustomHintsWaterAndFish)
{
    // The door is given no collider, so the ray cannot hit it; its words can only appear through
    // the leaf that refers to it. It is made outside the table because a row's lambda keeps its
    // pointer.
    engine::GameObject* doorObject = engine::GameObject::create("Door");
    auto* door = doorObject->addComponent<CustomInteractionable>();
    door->setCustomHintLabel("Door");
    door->setCustomHintText("Press use to open/close");
    struct Case {
        const char* what;
        int held;                                  // 0: nothing
        std::function<engine::GameObject*()> make; // the root it made
        std::string expected;                      // empty: no hint shown
    };
    const Case cases[] = {
        {"never opened, full", 0,
         [] {
             // The storage holds an item, yet the expected text has no count: while timesOpened is
             // 0 the player is not told what is inside.
             StorageInventory* s = crate("Crate", 1.5f);
             s->storageItems.push_back(std::make_shared<Item>());
             return &s->gameObject();
         },
         "Crate / Press use (hand icon) to open"},
        {"opened, two stacks", 0,
         [] {
             StorageInventory* s = crate("Crate", 1.5f);
             s->timesOpened = 1;
             // Two entries in the list give "(2 items)", now that the storage has been opened.
             s->storageItems = {std::make_shared<Item>(), std::make_shared<Item>()};
             return &s->gameObject();
         },
         "Crate (2 items) / Press use (hand icon) to open"},
        {"opened, emptied", 0,
         [] {
             StorageInventory* s = crate("Crate", 1.5f);
             s->timesOpened = 2;
             return &s->gameObject();
         },
         "Crate (empty) / Press use (hand icon) to open"},
        {"a collider of the storage's child", 0,
         [] {
             StorageInventory* s = crate("Shelf", 5.0f);
             // The shelf's own box is 5 m away and the board only 1.5 m, so the ray hits the board
             // and the storage has to be found through its parent. The shelf is returned as the
             // root, so destroying it removes the board too.
             box("Board", 1.5f)->transform().setParent(&s->transform());
             return &s->gameObject();
         },
         "Shelf / Press use (hand icon) to open"},
        {"its own hint", 0,
         [] {
             auto* own = box("Sign", 1.5f)->addComponent<CustomHintObject>();
             own->label = "Sign";
             own->desc = "Read it";
             return &own->gameObject();
         },
         "Sign / Read it"},
        {"a lent hint", 0,
         [door] {
             engine::GameObject* leaf = box("Leaf", 1.5f);
             // The leaf carries no words of its own; label and text come from the door it points
             // to.
             leaf->addComponent<CustomHintObjectRef>()->customHint = door;
             return leaf;
         },
         "Door / Press use to open/close"},
        {"a lent hint to nothing", 0,
         [] {
             engine::GameObject* leaf = box("Leaf", 1.5f);
             // customHint stays null here: a reference without a target has to end in no hint, not
             // in a crash.
             leaf->addComponent<CustomHintObjectRef>();
             return leaf;
         },
         ""},
        {"water with an empty mug", MUG, [] { return box("Sea", 1.5f, LAYER_WATER); },
         "Ocean (Salt Water) / Press use (hand icon) to fill the mug"},
        {"water with empty hands", 0, [] { return box("Sea", 1.5f, LAYER_WATER); }, ""},
        {"a living fish", 0,
         [] {
             engine::GameObject* fish = box("Fish", 1.5f, LAYER_FISH);
             // Without speed the fish stays on the ray during the frame that is stepped.
             fish->addComponent<FishAI>()->speed = 0.0f;
             return fish;
         },
         "Fish / Try to catch it"},
        {"a dead fish", 0,
         [] {
             auto* fish = box("Fish", 1.5f, LAYER_FISH)->addComponent<FishAI>();
             fish->speed = 0.0f;
             // Health 0 alone changes the result from a fish to catch into raw fish with an empty
             // description.
             fish->health = 0;
             return &fish->gameObject();
         },
         "Raw Fish / "},
        {"a plain box", 0, [] { return box("Box", 1.5f); }, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.held != 0) {
            hold(c.held);
        } else {
            // The hotbar keeps its item from row to row; without this the mug would still be held
            // in the row about water with empty hands.
            hotbar->clearCurrentItem();
        }
        // Several rows expect the same words, and a panel without a hint keeps its old ones. Blank
        // texts make sure that what is compared was written by this row.
        name->text = "";
        desc->text = "";
        engine::GameObject* made = c.make();
        refresh();
        EXPECT_EQ(LookAtItemHint2D::bShowHint, !c.expected.empty());
        if (!c.expected.empty()) {
            EXPECT_EQ(texts(), c.expected);
        }
        // The old box must be gone from the physics scene before the next row, or the ray could
        // hit it instead of the new one.
        engine::Object::destroyImmediate(made);
        engine::Physics::syncTransforms();
    }
}

// The first checks come before any frame is stepped, since the refresh has to clear the statics at
// once. The next frame then finds the same storage again although the camera never moved.
TEST_F(LookAtHintTest, ARefreshForgetsTheTargetAndTheCamera)
{
    crate("Crate", 1.5f);
    run(0.2f);
    ASSERT_TRUE(LookAtItemHint2D::hasHitStorage());
    LookAtItemHint2D::forceHintRefresh();
    EXPECT_FALSE(LookAtItemHint2D::hasHitStorage());
    EXPECT_EQ(LookAtItemHint2D::savedCamHash, 0);
    EXPECT_FLOAT_EQ(LookAtItemHint2D::timeSinceLastTest, LookAtItemHint2D::REFRESH_SINCE_TEST);
    engine::Engine::step(FRAME);
    EXPECT_TRUE(LookAtItemHint2D::hasHitStorage());
    // No pick-up was looked at before or after: nothing to announce.
    EXPECT_TRUE(events.empty());
}

// Adds a HUD with four buttons and named icons, so that a test can read the state of the buttons
// as plain words such as "attack use carry".
class ContextButtonsTest : public LookAtHintTest {
protected:
    void SetUp() override
    {
        LookAtHintTest::SetUp();
        engine::GameObject* hud = engine::GameObject::create("HUD");
        icons = hud->addComponent<CanvasDynamicIcons>();
        // Each icon named below needs a sprite from this list first; one left out would be a null
        // pointer when its name is set.
        for (auto* icon : {&icons->icon_attack, &icons->icon_plant, &icons->icon_eat, &icons->icon_read,
                           &icons->icon_use, &icons->icon_carry, &icons->icon_throw, &icons->icon_hammer,
                           &icons->icon_fillWaterCup, &icons->icon_cookMeat, &icons->icon_binoculars}) {
            *icon = std::make_shared<engine::Sprite>();
        }
        icons->icon_attack->name = "attack";
        icons->icon_plant->name = "plant";
        icons->icon_eat->name = "eat";
        icons->icon_read->name = "read";
        icons->icon_use->name = "use";
        icons->icon_carry->name = "carry";
        icons->icon_throw->name = "throw";
        icons->icon_hammer->name = "hammer";
        icons->icon_fillWaterCup->name = "fill";
        icons->icon_cookMeat->name = "cook";
        icons->icon_binoculars->name = "binoculars";
        for (auto* bt : {&icons->button_attack, &icons->button_use, &icons->button_throw, &icons->button_rotate}) {
            engine::GameObject* go = engine::GameObject::create("Button", &hud->transform());
            // state() reads the button's Image without a null check, so a button needs one before
            // it is asked.
            go->addComponent<engine::Image>();
            *bt = go;
        }
        // One frame lets the new components start before the test body uses them.
        engine::Engine::step(FRAME);
    }
    /// "icon" when shown, "-" when hidden.
    static std::string state(const engine::Ref<engine::GameObject>& bt)
    {
        const engine::Image* image = bt->getComponent<engine::Image>();
        // A button shown without a sprite reads "?", which keeps it apart from a hidden one.
        return image->isEnabled() ? (image->sprite != nullptr ? image->sprite->name : "?") : "-";
    }
    // Attack, use and throw in this order, as in the expected strings; the rotate button is
    // checked separately.
    std::string buttons() const
    {
        return state(icons->button_attack) + " " + state(icons->button_use) + " " + state(icons->button_throw);
    }
    CanvasDynamicIcons* icons = nullptr;
};

// Sets the hint's statics by hand instead of casting rays, so each row fixes exactly what is held
// and what is in view.
TEST_F(ContextButtonsTest, TheButtonsFollowTheHeldItemAndTheLookedAtThing)
{
    EXPECT_EQ(CanvasDynamicIcons::Singleton.get(), icons);
    // Ground and fire are bare objects: for the buttons it only counts that the pointer is not
    // null.
    engine::GameObject* ground = engine::GameObject::create("Ground");
    engine::GameObject* fire = engine::GameObject::create("Fire");
    auto* storage = engine::GameObject::create("Crate")->addComponent<StorageInventory>();
    struct Case {
        int held; // 0: nothing
        engine::GameObject* terrain;
        engine::GameObject* campFire;
        StorageInventory* storage;
        bool bWater;
        // The spaces carry meaning: the remap check below searches for " plant " with a space on
        // both sides, which only the middle word can match. "plant plant throw" counts because of
        // its second word, not its first.
        const char* expected; // attack, use, throw
    };
    // The rows also settle which rule wins. The potato is cooked at a fire, planted on ground and
    // otherwise leaves the attack icon; the hammer hides use and carry even with ground and a
    // storage in view.
    const Case cases[] = {
        {0, nullptr, nullptr, nullptr, false, "attack - -"},
        {0, nullptr, nullptr, storage, false, "attack use carry"},
        {BANANA, ground, nullptr, nullptr, false, "eat plant throw"},
        {BANANA, nullptr, nullptr, nullptr, false, "eat - throw"},
        {SEED, ground, nullptr, nullptr, false, "plant plant throw"},
        {SEED, nullptr, nullptr, nullptr, false, "attack - throw"},
        {MUG, nullptr, nullptr, nullptr, true, "fill - throw"},
        {MUG, nullptr, nullptr, nullptr, false, "attack - throw"},
        {MEAT, nullptr, fire, nullptr, false, "eat - throw"}, // meat is eaten before it is cooked
        {POTATO, nullptr, fire, nullptr, false, "cook - throw"},
        {POTATO, nullptr, nullptr, nullptr, false, "attack - throw"},
        {POTATO, ground, nullptr, nullptr, false, "plant plant throw"},
        {BOOK, nullptr, nullptr, nullptr, false, "read - throw"},
        {HAMMER, ground, nullptr, storage, false, "hammer - throw"},
    };
    for (const Case& c : cases) {
        if (c.held != 0) {
            hold(c.held);
        } else {
            hotbar->clearCurrentItem();
        }
        // All four are written in each row, so nothing in view is carried over from the row
        // before.
        LookAtItemHint2D::lastHitTerrain = c.terrain;
        LookAtItemHint2D::lastHitCampFire = c.campFire;
        LookAtItemHint2D::lastHitStorage = c.storage;
        LookAtItemHint2D::bLastHitIsWater = c.bWater;
        // From 0 the next frame brings the timer to 0.05 s, below the 0.15 s limit; a cast would
        // overwrite the values just set.
        LookAtItemHint2D::timeSinceLastTest = 0.0f; // no hint ray this frame
        engine::Engine::step(FRAME);
        EXPECT_EQ(buttons(), c.expected) << "held " << c.held;
        EXPECT_EQ(state(icons->button_rotate) != "-", c.held == HAMMER) << "held " << c.held;
        // A hidden use button keeps its plant icon, but the use key is no longer remapped.
        EXPECT_EQ(icons->isUseRemappedToPlant(), std::string(c.expected).find(" plant ") != std::string::npos);
        // Carrying needs a storage in view and is withheld while the hammer is held.
        EXPECT_EQ(icons->isCarryActive(), c.storage != nullptr && c.held != HAMMER);
    }
}

TEST_F(ContextButtonsTest, TheStyleTintsTheButtonsButNotTheRotateButtonAndTheCrosshair)
{
    icons->crosshair = engine::GameObject::create("Crosshair")->addComponent<engine::Image>();
    // Two different colours show which setter reached which image.
    const engine::Color red{1.0f, 0.0f, 0.0f, 1.0f};
    const engine::Color green{0.0f, 1.0f, 0.0f, 1.0f};
    icons->setButtonsColor(red);
    icons->setCrosshairColor(green);
    EXPECT_EQ(icons->buttonsColor, red);
    EXPECT_EQ(icons->button_attack->getComponent<engine::Image>()->color, red);
    EXPECT_EQ(icons->button_use->getComponent<engine::Image>()->color, red);
    EXPECT_NE(icons->button_rotate->getComponent<engine::Image>()->color, red);
    EXPECT_EQ(icons->crosshair->color, green);
}

// Presses the keys through the holder and checks what they cause, first with a lent hint in view
// and then with a storage in front of it.
TEST_F(ContextButtonsTest, UseAndThrowKeysDoWhatTheirButtonsShow)
{
    // The use key on a collider that lends a door's hint opens the door.
    static int used = 0;
    // A local class cannot use the function's ordinary variables, so the counter is static and has
    // to be set back at each run.
    used = 0;
    struct Door : CustomInteractionable {
        bool isUseable() override { return true; }
        // Counts only a call that hands over an inventory, so the check on used also proves that
        // the player was passed along.
        void onPlayerUse(PlayerInventory* pi) override { used += pi != nullptr ? 1 : 0; }
    };
    auto* door = engine::GameObject::create("Door")->addComponent<Door>();
    box("Leaf", 1.5f)->addComponent<CustomHintObjectRef>()->customHint = door;
    refresh();
    EXPECT_TRUE(LookAtItemHint2D::hasExternalUseableObject());
    EXPECT_EQ(state(icons->button_use), "use");
    holder->onUseKey(0.0f);
    EXPECT_EQ(used, 1);

    // A storage in view turns the throw key into carrying it.
    auto* storage = crate("Crate", 1.0f);
    storage->gameObject().addComponent<engine::RigidBody>();
    refresh();
    // A further frame gives the buttons an update that surely follows the new result of the ray.
    engine::Engine::step(FRAME);
    ASSERT_TRUE(icons->isCarryActive());
    holder->onThrowKey(0.0f);
    EXPECT_TRUE(arms->isCarryingObject());
}

TEST_F(LookAtHintTest, TheStartingGiftComesHalfASecondAfterTheStart)
{
    auto* gift = engine::GameObject::create("Gift")->addComponent<GiveItemToPlayer>();
    gift->it = ItemType::Rock;
    gift->cnt = 3;
    engine::Engine::step(FRAME); // it starts
    run(0.4f);
    EXPECT_EQ(main->getItemCount(playertest::ROCK), 0);
    run(0.2f);
    EXPECT_EQ(main->getItemCount(playertest::ROCK), 3);
    EXPECT_EQ(Hotbar::getActiveItem(), ItemType::None); // given, not equipped

    // Without a main inventory nothing is given and nothing breaks.
    PlayerInventory::mainInventory = {};
    engine::GameObject::create("Gift")->addComponent<GiveItemToPlayer>()->cnt = 1;
    engine::Engine::step(0.6f);
    // Only the global reference was emptied; main still points to the scene's inventory, so its
    // count can be read and has to stay at 3.
    EXPECT_EQ(main->getItemCount(playertest::ROCK), 3);
}

// Collects the hint lines of the log while a mug is equipped, then mugs of salt water without and
// with a distiller in the world, and last an axe.
TEST_F(LookAtHintTest, EquippingAMugLogsWhereToTakeItOnce)
{
    struct Line {
        std::string text;
        bool bDoNotRepeat;
    };
    static std::vector<Line> lines;
    lines.clear();
    // Only white italic lines are kept, so other messages logged while equipping do not disturb
    // the counts.
    Notifications::setSink([](const std::string& s, const engine::Color& c, engine::FontStyle style, bool bOnce) {
        if (c == Notifications::COLOR_WHITE && style == engine::FontStyle::Italic) {
            lines.push_back({s, bOnce});
        }
    });
    static bool bDistiller = false;
    // This hook is global as well; the saved function is put back at the end of the test.
    const auto saved = LookAtHintHooks::isThereConstructableOfType.function();
    LookAtHintHooks::isThereConstructableOfType = [](ItemType t) {
        return t == ItemType::CampfireDistiller && bDistiller;
    };

    // The mug takes the full way through the hotbar. The later kinds have no row in this fixture's
    // additions and are passed to onItemEquipped directly.
    hold(MUG);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].text, "[Hint] You have equiped empty mug. Go to ocean and fill it with salt water.");
    EXPECT_TRUE(lines[0].bDoNotRepeat); // the log drops it when it is the last line already
    OnItemEquippedHint::onItemEquipped(ItemType::Mug_SaltWater);
    bDistiller = true;
    OnItemEquippedHint::onItemEquipped(ItemType::Mug_SaltWater);
    // The axe has no hint: one line from the mug and two from the salt water make the three
    // expected below.
    OnItemEquippedHint::onItemEquipped(ItemType::Axe);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[1].text,
              "[Hint] You have mug of salt water, now build and use water distiller to get drinkable water.");
    EXPECT_EQ(lines[2].text, "[Hint] You have mug of salt water, now use water distiller to get drinkable water.");

    LookAtHintHooks::isThereConstructableOfType = saved;
    Notifications::setSink(nullptr);
}

} // namespace
