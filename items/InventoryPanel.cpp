// The panel side of Inventory: opening and closing, colours and labels, the slot grid.
#include "items/Inventory.h"
#include "items/InventoryHooks.h"

#include "common/TextStyle.h"

#include "common/TextStyle.h"
#include "common/TransformDeepChildExtension.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/io/Resources.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "items/CraftSystem.h"
#include "items/DragItem.h"
#include "items/EquipmentSystem.h"
#include "items/ItemOnObject.h"
#include "items/NewCraftSystem.h"
#include "items/StorageInventory.h"

#include <array>
#include <string_view>

namespace {

constexpr engine::Color WHITE{1.0f, 1.0f, 1.0f, 1.0f};
constexpr engine::Color GREEN{0.0f, 1.0f, 0.0f, 1.0f};
constexpr engine::Color RED{1.0f, 0.0f, 0.0f, 1.0f};
constexpr const char* CANVAS_TAG = "Canvas";
// updateSlotAmount counts only container children with this tag, so the slot template has to carry
// it. Copies without it would go uncounted, and each call would add a whole grid again.
constexpr const char* SLOT_TAG = "Slot";
// getPrefabs names the same resource in its own table, so a new path has to go into both places.
constexpr const char* SLOT_TEMPLATE = "Prefabs/Slot - Inventory";
// An active direct child of the canvas with one of these tags counts as an open window in
// checkIfAllInventoryClosed. setAsMain writes "MainInventory" as a tag, so the two spellings have
// to match.
constexpr std::array<std::string_view, 4> WINDOW_TAGS = {"EquipmentSystem", "Panel", "MainInventory", "CraftSystem"};

/// Colours each slot: empty ones white, occupied ones by `colourOf(stack)` through their drag handler.
template <class ColourOf>
void colourSlots(const std::vector<engine::Transform*>& slotList, ColourOf colourOf)
{
    for (engine::Transform* slot : slotList) {
        ItemOnObject* stack = Inventory::stackIn(slot);
        if (stack == nullptr) {
            if (auto* image = slot->gameObject().getComponent<engine::Image>()) {
                image->color = WHITE;
            }
            continue;
        }
        // Called even when the stack has no drag handler, because two of the callers also set
        // mimicFrom inside colourOf.
        const engine::Color colour = colourOf(*stack);
        if (auto* drag = stack->gameObject().getComponent<DragItem>()) {
            drag->setBackgroundColor(colour);
        }
    }
}

} // namespace

// --- opening and closing ---------------------------------------------------------------------

void Inventory::openInventory()
{
    // The panel becomes active before the handlers run, so a handler that looks at it finds it
    // open.
    gameObject().setActive(true);
    InventoryOpen.raise();
}

void Inventory::closeInventory()
{
    // The storage hears of the closing while the panel is still active. The link is then cleared,
    // so closing the panel again does not report to that storage a second time.
    if (StorageInventory* storage = ownedByStorage.get()) {
        storage->onInventoryClose(*this);
        ownedByStorage = {};
    }
    engine::Log::info("closeInventory - for " + gameObject().name());
    // Has to come before the check below, which would otherwise still see this panel as an open
    // window when it carries one of the window tags.
    gameObject().setActive(false);
    checkIfAllInventoryClosed();
}

// Decides afresh from the canvas's direct children on each call and keeps no count of open panels.
// Closing a panel that is already closed can therefore raise AllInventoriesClosed again.
void Inventory::checkIfAllInventoryClosed()
{
    engine::GameObject* canvas = engine::GameObject::findWithTag(CANVAS_TAG);
    if (canvas == nullptr) {
        engine::Log::warning("checkIfAllInventoryClosed: Canvas is null!");
        return;
    }
    const engine::Transform& root = canvas->transform();
    for (int i = 0; i < root.childCount(); ++i) {
        const engine::GameObject& child = root.getChild(i)->gameObject();
        if (!child.activeSelf()) {
            continue;
        }
        for (std::string_view tag : WINDOW_TAGS) {
            if (child.compareTag(tag)) {
                return;
            }
        }
    }
    // The loop found no open window. A canvas without children raises nothing.
    if (root.childCount() > 0) {
        AllInventoriesClosed.raise();
    }
}

// --- look of the panel -----------------------------------------------------------------------

void Inventory::setBackgroundColor(const engine::Color& c)
{
    if (auto* image = gameObject().getComponent<engine::Image>()) {
        image->color = c;
    }
}

// Looks at direct children only, and colours each one of that name rather than stopping at the
// first.
void Inventory::setCloseCrossColor(const engine::Color& c)
{
    for (int i = 0; i < transform().childCount(); ++i) {
        const engine::GameObject& child = transform().getChild(i)->gameObject();
        if (child.name() == "CloseInventory") {
            if (auto* image = child.getComponent<engine::Image>()) {
                image->color = c;
            }
        }
    }
}

// The label is found by position, as child 0, so reordering the panel's children changes which
// text is styled.
void Inventory::setLabelStyle(const TextStyle& ts)
{
    if (transform().childCount() == 0) {
        return;
    }
    ts.applyTo(transform().getChild(0)->gameObject().getComponent<engine::Text>());
}

// Paints the slot's own image, occupied or not. colourSlots differs: it paints an occupied slot
// through the stack's DragItem and leaves the slot image alone.
void Inventory::setAllBackgroundColorsTo(const engine::Color& c)
{
    for (engine::Transform* slot : slots()) {
        if (auto* image = slot->gameObject().getComponent<engine::Image>()) {
            image->color = c;
        }
    }
}

// Searches the whole subtree for the named title first. Only when that finds nothing does it fall
// back to child 0, and without a Text component there the call changes nothing.
void Inventory::setStorageInventoryText(const std::string& s)
{
    engine::Transform* title = TransformDeepChildExtension::FindDeepChild(&transform(), "TitleOfInventoryNew");
    if (title == nullptr && transform().childCount() > 0) {
        title = transform().getChild(0);
    }
    if (title == nullptr) {
        return;
    }
    if (auto* label = title->gameObject().getComponent<engine::Text>()) {
        label->text = s;
    }
}

// Copies the look onto the image of the first child's first child, not onto the panel's own image.
// Both levels are tested first, in this order, because the second test already reaches through
// child 0.
void Inventory::changeInventoryPanelDesign(const engine::Image& image)
{
    if (transform().childCount() == 0 || transform().getChild(0)->childCount() == 0) {
        return;
    }
    auto* target = transform().getChild(0)->getChild(0)->gameObject().getComponent<engine::Image>();
    if (target == nullptr) {
        return;
    }
    target->setSprite(image.sprite);
    target->color = image.color;
    target->materialName = image.materialName;
    target->type = image.type;
    target->fillCenter = image.fillCenter;
}

void Inventory::setAsMain()
{
    gameObject().setTag(mainInventory ? "Untagged" : "MainInventory");
}

void Inventory::showItemCraftableIn(const Inventory& mi)
{
    colourSlots(slots(), [&mi](ItemOnObject& stack) {
        // mimicFrom takes a non-const inventory, hence the cast. The stack keeps this link after
        // the call returns, while the colour is only a snapshot and needs another call when mi
        // changes.
        stack.mimicFrom = const_cast<Inventory*>(&mi);
        return mi.canAffordToCraft(NewCraftSystem::findRecipeForItem(stack.item->itemID)) ? GREEN : RED;
    });
}

void Inventory::showItemAvailabilityIn(const Inventory& mi)
{
    colourSlots(slots(), [&mi](ItemOnObject& stack) {
        stack.mimicFrom = const_cast<Inventory*>(&mi);
        // Asks for the stack's whole count: a stack of 3 is compared against 3 items of that id in
        // mi, not against 1.
        return mi.hasItemCount(stack.item->itemID, stack.item->itemValue) ? GREEN : RED;
    });
}

void Inventory::showItemTypeAvailabilityIn(const Inventory& mi)
{
    // Matches by kind instead of id, and one item is enough whatever the stack's count. Unlike the
    // two methods above, it leaves mimicFrom as it was.
    colourSlots(slots(), [&mi](ItemOnObject& stack) { return mi.hasItemCount(stack.item->itemType, 1) ? GREEN : RED; });
}

bool Inventory::hasDragItem(const DragItem* di) const
{
    for (engine::Transform* slot : slots()) {
        if (ItemOnObject* stack = stackIn(slot);
            stack != nullptr && stack->gameObject().getComponent<DragItem>() == di) {
            return true;
        }
    }
    return false;
}

// --- slot grid -------------------------------------------------------------------------------

void Inventory::updateSlotAmount()
{
    updateSlotAmount(width, height);
}

// Brings the grid to newWidth * newHeight slots, adding or removing only the difference. The
// arguments are not stored in width and height, so a later call without arguments goes back to the
// stored size.
void Inventory::updateSlotAmount(int newWidth, int newHeight)
{
    const int target = newWidth * newHeight;
    if (prefabSlot == nullptr) {
        prefabSlot = engine::Resources::loadTemplate(SLOT_TEMPLATE);
    }
    // Resolved only while unset: child 1 of the panel if there is one, else a new container from
    // its template. With neither, the call ends before any slot is touched.
    if (SlotContainer == nullptr) {
        if (transform().childCount() >= 2) {
            SlotContainer = &transform().getChild(1)->gameObject();
        } else if (prefabSlotContainer != nullptr) {
            SlotContainer = engine::Object::instantiate(prefabSlotContainer.get(), &transform());
        } else {
            engine::Log::error("Inventory::updateSlotAmount: " + gameObject().name() + " has no slot container");
            return;
        }
        SlotContainerRectTransform = SlotContainer->getComponent<engine::RectTransform>();
        SlotGridRectTransform = SlotContainerRectTransform;
        SlotGridLayout = SlotContainer->getComponent<engine::GridLayoutGroup>();
    }
    engine::Transform& container = SlotContainer->transform();
    container.setLocalPosition(engine::Vector3{});

    std::vector<engine::Transform*> collected;
    for (int i = 0; i < container.childCount(); ++i) {
        if (container.getChild(i)->gameObject().compareTag(SLOT_TAG)) {
            collected.push_back(container.getChild(i));
        }
    }
    // Records taken from slots that are about to go; they are offered a place again once the grid
    // has its new size.
    ItemList removed;
    // Slots go from the end, so the earliest ones keep their stacks. Shrinking 5 x 5 to 3 x 3
    // removes slots 25 down to 10 and collects their records in that order.
    while (static_cast<int>(collected.size()) > target) {
        engine::Transform* last = collected.back();
        if (ItemOnObject* stack = stackIn(last)) {
            removed.push_back(stack->item);
            std::erase(ItemsInInventory, stack->item);
        }
        collected.pop_back();
        // Destroyed at once rather than at the end of the frame, so the slot is no longer in the
        // container when the removed items are put back.
        engine::Object::destroyImmediate(&last->gameObject());
    }
    while (static_cast<int>(collected.size()) < target) {
        if (prefabSlot == nullptr) {
            engine::Log::error("Inventory::updateSlotAmount: " + gameObject().name() + " has no slot template");
            break;
        }
        engine::GameObject* slot = engine::Object::instantiate(prefabSlot.get(), &container);
        // Names count from 1: with 9 slots present, the next one is named "10".
        slot->setName(std::to_string(collected.size() + 1));
        slot->setActive(true);
        collected.push_back(&slot->transform());
    }
    // The removed records have already left ItemsInInventory, so its size stands for what stayed
    // in the grid.
    if (static_cast<int>(ItemsInInventory.size()) < target) {
        // Put back by id: each returns as a fresh database copy.
        for (const ItemPtr& record : removed) {
            addItemToInventory(record->itemID);
        }
    }
    setImportantVariables();
}

void Inventory::updateSlotSize()
{
    updateSlotSize(slotSize);
}

// Changes the cells of the layout only and leaves slotSize as it is, so the overload without
// arguments restores the stored size.
void Inventory::updateSlotSize(int size)
{
    if (engine::GridLayoutGroup* grid = SlotGridLayout.get()) {
        grid->cellSize = engine::Vector2{static_cast<float>(size), static_cast<float>(size)};
    }
}

void Inventory::updatePadding()
{
    engine::GridLayoutGroup* grid = SlotGridLayout.get();
    if (grid == nullptr) {
        return;
    }
    grid->spacing = engine::Vector2{static_cast<float>(paddingBetweenX), static_cast<float>(paddingBetweenY)};
    grid->padding.bottom = static_cast<float>(paddingBottom);
    grid->padding.right = static_cast<float>(paddingRight);
    grid->padding.left = static_cast<float>(paddingLeft);
    grid->padding.top = static_cast<float>(paddingTop);
}

void Inventory::updatePadding(int spacingBetweenX, int spacingBetweenY)
{
    (void)spacingBetweenX;
    (void)spacingBetweenY;
    updatePadding();
}

// Looks the panel's parts up by position: child 1 is the slot container. With fewer than two
// children the slot fields keep their earlier values.
void Inventory::setImportantVariables()
{
    PanelRectTransform = gameObject().getComponent<engine::RectTransform>();
    if (transform().childCount() < 2) {
        return;
    }
    SlotContainer = &transform().getChild(1)->gameObject();
    SlotGridLayout = SlotContainer->getComponent<engine::GridLayoutGroup>();
    SlotGridRectTransform = SlotContainer->getComponent<engine::RectTransform>();
}

// Overwrites the layout fields with the preset of the panel's kind. The first matching component
// decides, in the order hotbar, craft system, equipment system; any other panel keeps the 5 x 5
// preset.
void Inventory::setDefaultSettings()
{
    struct Defaults {
        int width, height, slotSize, spacingX, spacingY, left, right, bottom, top;
    };
    Defaults d{5, 5, 50, 5, 5, 10, 10, 10, 35};
    if (gameObject().getComponent<InventoryHotbar>() != nullptr) {
        d = {9, 1, 50, 5, 5, 10, 10, 10, 10};
    } else if (gameObject().getComponent<CraftSystem>() != nullptr) {
        d = {3, 3, 55, 5, 5, 25, 25, 95, 35};
    } else if (gameObject().getComponent<EquipmentSystem>() != nullptr) {
        // Two columns by four rows, so 8 slots, with a wide horizontal gap of 100 between the
        // columns.
        d = {2, 4, 50, 100, 20, 10, 10, 10, 35};
    }
    width = d.width;
    height = d.height;
    slotSize = d.slotSize;
    iconSize = 45;
    paddingBetweenX = d.spacingX;
    paddingBetweenY = d.spacingY;
    paddingLeft = d.left;
    paddingRight = d.right;
    paddingBottom = d.bottom;
    paddingTop = d.top;
}

// Sets a panel up from nothing, and the order matters: the defaults give the width and height that
// the grid is built from, and building the grid may be what first finds the layout that the size
// and padding calls write to.
void Inventory::getPrefabs()
{
    const std::pair<engine::Ref<engine::GameObject>*, const char*> templates[] = {
        {&prefabCanvasWithPanel, "Prefabs/Canvas - Inventory"}, {&prefabSlot, "Prefabs/Slot - Inventory"},
        {&prefabSlotContainer, "Prefabs/Slots - Inventory"},    {&prefabItem, "Prefabs/Item"},
        {&prefabDraggingItemContainer, "Prefabs/DraggingItem"}, {&prefabPanel, "Prefabs/Panel - Inventory"},
    };
    for (const auto& [field, resource] : templates) {
        // Loads only what is still unset, so a template assigned beforehand is kept.
        if (*field == nullptr) {
            *field = engine::Resources::loadTemplate(resource);
        }
    }
    setImportantVariables();
    setDefaultSettings();
    updateSlotAmount(width, height);
    updateSlotSize();
    updatePadding();
}

// Makes an item fill its slot again: centred, unscaled, with zero offsets that put its corners on
// its anchors.
void Inventory::resetItemTransform(engine::RectTransform* itemTr)
{
    if (itemTr == nullptr) {
        return;
    }
    itemTr->transform().setLocalPosition(engine::Vector3{});
    itemTr->transform().setLocalScale(engine::Vector3::one());
    itemTr->setOffsetMin(engine::Vector2{});
    itemTr->setOffsetMax(engine::Vector2{});
}

// Gives each record the first slot without a child, in list order. When the slots run out, the
// remaining records stay in the list without a stack on the panel.
void Inventory::addAllItemsToInventory()
{
    for (const ItemPtr& record : ItemsInInventory) {
        for (engine::Transform* slot : slots()) {
            if (slot->childCount() == 0) {
                createStackIn(*slot, record);
                break;
            }
        }
    }
    stackableSettings();
}
