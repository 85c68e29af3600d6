/*
 * Runs the slot-grid crafting panel from three components. WorkingStation polls the key and the
 * player's distance and opens or closes the panel's Inventory; closing first has CraftSystem
 * return the laid items to the player's main inventory. CraftResultSlot builds one item object at
 * start and points it at the chosen entry of the CraftSystem's possibleItems on every update.
 */
#include "items/CraftSystem.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/io/Resources.h"
#include "engine/reflect/Reflect.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "items/DragItem.h"
#include "items/Inventory.h"
#include "items/InventoryHooks.h"
#include "items/ItemOnObject.h"

namespace {

constexpr const char* PLAYER_TAG = "Player";

// These constants register the component types by name during static initialisation. Only the two
// WorkingStation fields listed here are registered.
const auto craftSystemType = engine::reflectComponent<CraftSystem>("CraftSystem");
const auto craftResultSlotType = engine::reflectComponent<CraftResultSlot>("CraftResultSlot");
const auto workingStationType =
    engine::reflectComponent<WorkingStation>("WorkingStation")
        .field("craftSystem", &WorkingStation::craftSystem)
        .field("distanceToOpenWorkingStation", &WorkingStation::distanceToOpenWorkingStation);

// Null when there is no current inventory panel or the panel carries no Inventory, so callers must
// check.
Inventory* playerMainInventory()
{
    const engine::GameObject* panel = InventoryHooks::currentPlayerInventoryPanel();
    return panel != nullptr ? panel->getComponent<Inventory>() : nullptr;
}

} // namespace

// Both lists are emptied even when there is no tagged player or main inventory to receive the
// records.
void CraftSystem::backToInventory()
{
    Inventory* main = engine::GameObject::findWithTag(PLAYER_TAG) != nullptr ? playerMainInventory() : nullptr;
    for (std::size_t i = 0; i < itemInCraftSystem.size(); ++i) {
        const ItemPtr& record = itemInCraftSystem[i];
        if (main != nullptr && record != nullptr) {
            main->addItemToInventory(record->itemID, record->itemValue, false, false, AutoEquipMode::DontEquip, true);
        }
        // The object list may be shorter than the record list, so its index is checked separately.
        if (i < itemInCraftSystemGameObject.size()) {
            engine::Object::destroy(itemInCraftSystemGameObject[i].get());
        }
    }
    itemInCraftSystem.clear();
    itemInCraftSystemGameObject.clear();
}

// --- CraftResultSlot -------------------------------------------------------------------------

void CraftResultSlot::Start()
{
    // The slot must be a direct child of the object holding the CraftSystem; otherwise craftSystem
    // stays unset and shownItem gives null.
    if (transform().parent() != nullptr) {
        craftSystem = transform().parent()->gameObject().getComponent<CraftSystem>();
    }
    engine::GameObject* shape = engine::Resources::loadTemplate(ITEM_TEMPLATE);
    if (shape == nullptr) {
        return;
    }
    engine::GameObject* object = engine::Object::instantiate(shape, &transform());
    object->transform().setLocalPosition({});
    // With its DragItem disabled, the displayed result is not handled as a draggable stack.
    if (auto* drag = object->getComponent<DragItem>()) {
        drag->setEnabled(false);
    }
    // Hidden until Update finds a result to show.
    object->setActive(false);
    // Child 1 is the count label. It takes its offset from the main inventory's position numbers,
    // and without that inventory it keeps the template's position.
    if (object->transform().childCount() > 1) {
        engine::Transform* count = object->transform().getChild(1);
        if (auto* text = count->gameObject().getComponent<engine::Text>()) {
            text->setEnabled(true);
        }
        if (const Inventory* main = playerMainInventory()) {
            count->setLocalPosition(
                {static_cast<float>(main->positionNumberX), static_cast<float>(main->positionNumberY), 0.0f});
        }
    }
    itemGameObject = object;
}

ItemPtr CraftResultSlot::shownItem() const
{
    const CraftSystem* panel = craftSystem.get();
    if (panel == nullptr || panel->possibleItems.empty()) {
        return nullptr;
    }
    // LeftClick on an empty list leaves temp at -1; a later list shows its first entry then.
    const int count = static_cast<int>(panel->possibleItems.size());
    // The size is cast to int so that temp = -1 compares as negative instead of wrapping to a huge
    // unsigned value. With three results, temp 2 shows entry 2, while -1 and 3 both show entry 0.
    const int index = temp >= 0 && temp < count ? temp : 0;
    return panel->possibleItems[static_cast<std::size_t>(index)];
}

// Polls instead of being notified: a change of temp or of possibleItems shows at the next update.
// If Start found no template, itemGameObject is null and nothing happens.
void CraftResultSlot::Update()
{
    engine::GameObject* object = itemGameObject.get();
    if (object == nullptr) {
        return;
    }
    const ItemPtr shown = shownItem();
    if (shown == nullptr) {
        object->setActive(false);
        return;
    }
    object->setActive(true);
    if (auto* stack = object->getComponent<ItemOnObject>()) {
        stack->item = shown;
    }
}

// --- WorkingStation --------------------------------------------------------------------------

void WorkingStation::Start()
{
    // The panel's components are looked up once. Either may be missing, and the later uses check
    // for that.
    if (engine::GameObject* panel = craftSystem.get()) {
        craftInventory = panel->getComponent<Inventory>();
        cS = panel->getComponent<CraftSystem>();
    }
}

void WorkingStation::closePanel()
{
    // Items go back before the panel's inventory closes.
    if (CraftSystem* panel = cS.get()) {
        panel->backToInventory();
    }
    if (Inventory* panel = craftInventory.get()) {
        panel->closeInventory();
    }
}

void WorkingStation::Update()
{
    const engine::GameObject* player = engine::GameObject::findWithTag(PLAYER_TAG);
    if (player == nullptr) {
        return;
    }
    const float d = (transform().position() - player->transform().position()).magnitude();
    // The limit itself counts as close: with a distance of 3, a player at exactly 3.0 can still
    // open the panel.
    const bool bClose = d <= static_cast<float>(distanceToOpenWorkingStation);
    if (engine::Input::getKeyDown(openInventory) && bClose) {
        showCraftSystem = !showCraftSystem;
        if (showCraftSystem) {
            if (Inventory* panel = craftInventory.get()) {
                panel->openInventory();
            }
        } else {
            closePanel();
        }
    }
    if (showCraftSystem && !bClose) {
        closePanel();
    }
}
