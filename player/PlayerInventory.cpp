/*
 * Sets up the hub component, ticks it each frame and saves and loads the main grid. Awake and
 * Start publish the singleton, and Start also looks up the panel components that the key handlers
 * later reach through static refs. Update first runs down the stealth and attack timers, then
 * turns key presses into handler calls. The save registration ties WriteTo and ReadFrom to one
 * block, and both work on the static mainInventory, which is unset until Start has found the
 * panel.
 */
#include "player/PlayerInventory.h"

#include "common/SaveBlocks.h"
#include "common/SaveRecords.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/io/BinaryReader.h"
#include "engine/io/BinaryWriter.h"
#include "items/Inventory.h"
#include "items/NewCraftSystem.h"
#include "player/Hotbar.h"
#include "player/PlayerHooks.h"

#include <algorithm>
#include <string>

namespace {

// These statics belong to no component instance, so nothing in a component's own life puts them
// back. The numbers repeat the initialisers in the class definitions and must change with them.
const engine::StaticReset resetStealth{[] {
    PlayerStealthMeter::shotMult = 5.0f;
    PlayerStealthMeter::shotMultTime = 15.0f;
    PlayerStealthMeter::shotMultTimeLeft = 0.0f;
    PlayerInventory::lastAttackFrac = 0.0f;
    PlayerInventory::newCraftScript = {};
}};

// One saved stack is two int32 values, id and count: 4 + 4 bytes. It must follow any change to
// what WriteTo puts out per stack.
constexpr std::int32_t RECORD_BYTES = 8;

const SaveBlockRegistration mainInventoryBlock{{
    .slot = SaveBlockSlot::MainInventory,
    .name = "main-inventory",
    .write = &PlayerInventory::WriteTo,
    .read =
        [](engine::BinaryReader& br) {
            // A bad block is signalled through br.fail inside ReadFrom; the returned false is the
            // same for good and bad blocks.
            PlayerInventory::ReadFrom(br);
            return false;
        },
}};

void hide(engine::GameObject* object)
{
    if (object != nullptr) {
        object->setActive(false);
    }
}

} // namespace

void PlayerStealthMeter::updateStealth(float deltaTime)
{
    if (shotMultTimeLeft > 0.0f) {
        // Stopping at 0 keeps getStealthMult from dropping below 1.
        shotMultTimeLeft = std::max(0.0f, shotMultTimeLeft - deltaTime);
    }
}

void PlayerInventory::Awake()
{
    singleton = engine::Ref<PlayerInventory>(this);
}

void PlayerInventory::Start()
{
    hide(uiBuilding.get());
    if (engine::GameObject* controls = uiBuildingOld.get()) {
        hide(controls);
        // Hidden before they wake, the controls cannot name themselves the building controls.
        if (PlayerHooks::setBuildingButtons != nullptr) {
            PlayerHooks::setBuildingButtons(*controls);
        }
    }
    if (engine::GameObject* panel = inventory.get()) {
        mainInventory = panel->getComponent<Inventory>();
    }
    if (engine::GameObject* window = newCraftSystem.get()) {
        newCraftScript = window->getComponent<NewCraftSystem>();
        if (NewCraftSystem* craft = newCraftScript.get()) {
            NewCraftSystem::Singleton = craft;
            hide(window);
        }
    }
    singleton = engine::Ref<PlayerInventory>(this);
    for (Inventory* storage : {storageInventory4x1.get(), storageInventory4x2.get(), storageInventory5x4.get()}) {
        hide(storage != nullptr ? &storage->gameObject() : nullptr);
    }
    if (Inventory* main = mainInventory.get()) {
        // Empties the grid, so a load has to come after Start or its stacks are lost here.
        main->deleteAllItems();
    }
}

void PlayerInventory::onPlayerSpawn()
{
    bHotbarActive = true;
    if (Hotbar* bar = Hotbar::singleton.get()) {
        bar->gameObject().setActive(true);
    }
}

void PlayerInventory::OnEnable()
{
    // The handlers capture this, so OnDisable has to remove them through the ids kept here.
    equipHandler = Inventory::ItemEquip.subscribe([this](const ItemPtr& item) { OnBackpack(item); });
    unEquipHandler = Inventory::UnEquipItem.subscribe([this](const ItemPtr& item) { UnEquipBackpack(item); });
}

void PlayerInventory::OnDisable()
{
    Inventory::ItemEquip.unsubscribe(equipHandler);
    Inventory::UnEquipItem.unsubscribe(unEquipHandler);
    equipHandler = -1;
    unEquipHandler = -1;
}

void PlayerInventory::OnDestroy()
{
    // A hub that has already taken over the singleton must not be wiped by the old one going away.
    if (singleton.get() == this) {
        singleton = {};
    }
}

void PlayerInventory::Update()
{
    const float dt = engine::Time::deltaTime();
    PlayerStealthMeter::updateStealth(dt);
    // The timer passes zero once and then rests: 0.01 s left minus a 0.016 s frame gives -0.006.
    // onAttackKey only asks whether it is above 0.
    if (timeUntilNextAttack >= 0.0f) {
        timeUntilNextAttack -= dt;
    }
    if (engine::Input::getKeyDown(engine::KeyCode::V)) {
        onCharacterKey();
    }
    if (engine::Input::getKeyDown(engine::KeyCode::I)) {
        onInventoryKey();
    }
    if (engine::Input::getKeyDown(engine::KeyCode::K)) {
        onCraftKey();
    }
    if (engine::Input::getKeyDown(engine::KeyCode::E)) {
        onUseKey(0.0f);
    }
    if (engine::Input::getKeyDown(engine::KeyCode::P)) {
        onPauseKey();
    }
}

void PlayerInventory::WriteTo(engine::BinaryWriter& bw)
{
    const Inventory* main = mainInventory.get();
    if (main == nullptr) {
        // ReadFrom expects a count first, so an absent grid is saved as an empty one.
        bw.writeInt32(0);
        return;
    }
    const ItemList stacks = main->getItemList();
    engine::Log::info("PlayerInventory::WriteTo: writing " + std::to_string(stacks.size()) + " stacks.");
    bw.writeInt32(static_cast<std::int32_t>(stacks.size()));
    for (const ItemPtr& stack : stacks) {
        bw.writeInt32(stack->itemID);
        bw.writeInt32(stack->itemValue);
    }
}

void PlayerInventory::ReadFrom(engine::BinaryReader& br)
{
    const std::int32_t count = br.readInt32();
    // The order matters: count is capped at 4096 before the multiplication, so the product stays
    // within 32768. A count of 10 needs 80 bytes left in the reader.
    if (br.failed() || count < 0 || count > MAX_SAVED_STACKS || count * RECORD_BYTES > br.remaining()) {
        engine::Log::error("PlayerInventory::ReadFrom: bad item count " + std::to_string(count));
        br.fail("bad inventory item count");
        return;
    }
    ItemList stacks;
    for (std::int32_t i = 0; i < count; ++i) {
        auto stack = std::make_shared<Item>();
        stack->itemID = br.readInt32();
        stack->itemValue = SaveRecords::readCount(br, "main inventory block: stack value");
        stacks.push_back(stack);
    }
    // The grid is replaced in one go after the whole list is read. Without a grid the records have
    // still been consumed from the reader.
    if (Inventory* main = mainInventory.get()) {
        main->setItemList(stacks);
    } else if (count > 0) {
        engine::Log::warning("PlayerInventory::ReadFrom: no main inventory, " + std::to_string(count) +
                             " stacks dropped");
    }
}
