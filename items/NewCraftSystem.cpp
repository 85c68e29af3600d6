/*
 * Drives a crafting window whose three panels are rebuilt from one shared recipe list. Opening it
 * loads that list, finds the lister component and calls refreshAll, which relists the entries,
 * refills the ingredient and tool panels and then recolours the list. Clicking an entry stores it
 * in selected, and the craft button works from that stored entry through a known check and an
 * affordable check. A failed check copies the recipe into a static slot and shows an offer; the
 * grant functions read that slot later. Relisting destroys the entries, so a selection does not
 * survive refreshAll.
 */
#include "items/NewCraftSystem.h"

#include "common/TextStyle.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/reflect/Reflect.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "items/ConsumeItem.h"
#include "items/DragItem.h"
#include "items/Inventory.h"
#include "items/InventoryHooks.h"
#include "items/ItemOnObject.h"
#include "items/ItemWorldHooks.h"
#include "items/ItemsDBAccessor.h"
#include "items/Skills.h"

namespace {

// Name of the recipe database resource.
constexpr const char* CRAFT_DATABASE_RESOURCE = "CraftDataBase";
constexpr engine::Color WHITE{1.0f, 1.0f, 1.0f, 1.0f};
constexpr engine::Color YELLOW{1.0f, 1.0f, 0.0f, 1.0f};

// selectScript, selected and scrollOffset are not registered because the window fills them itself
// at run time.
const auto newCraftSystemType = engine::reflectComponent<NewCraftSystem>("NewCraftSystem")
                                    .field("select", &NewCraftSystem::select)
                                    .field("required", &NewCraftSystem::required)
                                    .field("requiredTools", &NewCraftSystem::requiredTools)
                                    .field("sprite_lock", &NewCraftSystem::sprite_lock)
                                    .method("openCS", &NewCraftSystem::openCS)
                                    .method("closeCS", &NewCraftSystem::closeCS)
                                    .method("clickedCraft", &NewCraftSystem::clickedCraft)
                                    .method("clickedPrev", &NewCraftSystem::clickedPrev)
                                    .method("clickedNext", &NewCraftSystem::clickedNext)
                                    .method("onBonusClicked", &NewCraftSystem::onBonusClicked);
const auto selectWhatToCraftType = engine::reflectComponent<SelectWhatToCraft>("SelectWhatToCraft");

// Looked up again on every call, so callers must handle null: there may be no panel, or a panel
// without an Inventory.
Inventory* playerMainInventory()
{
    const engine::GameObject* panel = InventoryHooks::currentPlayerInventoryPanel();
    return panel != nullptr ? panel->getComponent<Inventory>() : nullptr;
}

// A ConsumeItem that holds an item wins. One that is absent or empty falls through to the
// ItemOnObject, and an entry with neither gives null.
ItemPtr entryItem(const engine::GameObject& entry)
{
    if (const auto* consume = entry.getComponent<ConsumeItem>(); consume != nullptr && consume->item != nullptr) {
        return consume->item;
    }
    const auto* stack = entry.getComponent<ItemOnObject>();
    return stack != nullptr ? stack->item : nullptr;
}

void offer(CraftOffer kind, const char* title, const char* text)
{
    ItemWorldHooks::messageBox(static_cast<int>(kind), title, text);
}

} // namespace

// --- recipe services -------------------------------------------------------------------------

void NewCraftSystem::loadDBIfNotPResent()
{
    // cdb doubles as the "already loaded" mark, so it is set last, after the counts are fixed.
    if (cdb != nullptr) {
        return;
    }
    if (database.recipes.empty()) {
        std::unique_ptr<CraftDataBaseList> loaded = CraftDataBaseList::loadResource(CRAFT_DATABASE_RESOURCE);
        // Leaving cdb null here means the next call tries the resource again.
        if (loaded == nullptr) {
            return;
        }
        database.recipes = std::move(loaded->recipes);
    }
    // Runs for a list filled in advance as well as for a loaded one.
    database.fixNullCounts();
    cdb = &database;
}

const CraftRecipe* NewCraftSystem::findRecipeForItem(int itemID)
{
    loadDBIfNotPResent();
    return cdb == nullptr ? nullptr : cdb->findRecipeForItem(itemID);
}

const CraftRecipe* NewCraftSystem::findRecipeForItem(ItemType type)
{
    loadDBIfNotPResent();
    return cdb == nullptr ? nullptr : cdb->findRecipeForItem(type);
}

// Without a main inventory nothing is affordable, so clickedCraft then takes the free-item offer
// path instead of crafting.
bool NewCraftSystem::canAffordItem(const Item& item)
{
    const CraftRecipe* recipe = findRecipeForItem(item.itemID);
    const Inventory* main = playerMainInventory();
    return recipe != nullptr && main != nullptr && main->canAffordToCraft(recipe);
}

bool NewCraftSystem::isKnown(const CraftRecipe& recipe)
{
    return recipe.bKnownFromStart || Skills::hasLearntSafe(recipe.itemID);
}

bool NewCraftSystem::grantLearnRecipeReward()
{
    if (!lastRecipeWillingToLearnForAd.has_value()) {
        return false;
    }
    // Learning comes before the refresh because showAll asks isKnown again for each entry when it
    // decides on the lock icon.
    Skills::forceLearnRecipe(*lastRecipeWillingToLearnForAd);
    Skills::printLearnNotificationFor(*lastRecipeWillingToLearnForAd, false);
    if (NewCraftSystem* window = Singleton.get()) {
        window->refreshAll();
    }
    return true;
}

bool NewCraftSystem::grantItemFromRecipeReward()
{
    if (!lastRecipeWillingToGetForFreeForAd.has_value()) {
        return false;
    }
    if (Inventory* main = playerMainInventory()) {
        // Adds one result item directly instead of calling craftItem, so this path takes no
        // ingredients.
        main->addItemToInventory(lastRecipeWillingToGetForFreeForAd->itemID, 1, true, true, AutoEquipMode::DontEquip,
                                 true);
    }
    // The new item may itself be an ingredient, so the availability colours are worked out again.
    // The reward does not depend on a window existing.
    if (NewCraftSystem* window = Singleton.get()) {
        window->refreshAll();
    }
    return true;
}

// --- the window ------------------------------------------------------------------------------

void NewCraftSystem::Awake()
{
    // If several windows wake, the last one is the window that the reward functions refresh.
    Singleton = this;
}

void NewCraftSystem::Start()
{
    loadDBIfNotPResent();
    if (Inventory* list = select.get(); list != nullptr && playerMainInventory() != nullptr) {
        list->showItemCraftableIn(*playerMainInventory());
    }
}

void NewCraftSystem::openCS()
{
    gameObject().setActive(true);
    // Must come before refreshAll, which passes cdb on as it stands and does not load it.
    loadDBIfNotPResent();
    if (Inventory* tools = requiredTools.get()) {
        tools->openInventory();
        tools->setAllBackgroundColorsTo(WHITE);
    }
    if (Inventory* list = select.get()) {
        list->openInventory();
        list->setAllBackgroundColorsTo(WHITE);
        // refreshAll lists nothing until this is set, so the lookup has to happen before the call
        // below.
        selectScript = list->gameObject().getComponent<SelectWhatToCraft>();
    }
    if (Inventory* needs = required.get()) {
        needs->openInventory();
        needs->deleteAllItems();
    }
    refreshAll();
    ItemWorldHooks::gameEvent("OnCraftMenuOpen", &gameObject(), nullptr);
}

void NewCraftSystem::closeCS()
{
    // scrollOffset is kept, so opening the window again lists from the same page.
    gameObject().setActive(false);
    if (Inventory* needs = required.get()) {
        needs->deleteAllItems();
    }
    ItemWorldHooks::gameEvent("OnCraftMenuClosed", &gameObject(), nullptr);
}

void NewCraftSystem::refreshAll()
{
    // Listing goes first: it destroys the old entries, which makes selectedItem return null. The
    // required panels then come out empty, and the last step colours the new entries.
    if (SelectWhatToCraft* lister = selectScript.get()) {
        lister->showAll(cdb, scrollOffset);
    }
    updateRequiredColours();
    updateItemToCraftSelectColors();
}

void NewCraftSystem::onIconClicked(DragItem* entry)
{
    Inventory* list = select.get();
    if (entry == nullptr || list == nullptr || !list->hasDragItem(entry)) {
        return;
    }
    // Sent before selected changes, so a listener that reads selected still sees the previous
    // entry.
    ItemWorldHooks::gameEvent("OnCraftRecipeViewed", &gameObject(), &entry->gameObject());
    if (Inventory* needs = required.get()) {
        needs->deleteAllItems();
    }
    // Both updates below read selected, so it has to be assigned first.
    selected = entry;
    updateItemToCraftSelectColors();
    updateRequiredColours();
}

ItemPtr NewCraftSystem::selectedItem() const
{
    const DragItem* entry = selected.get();
    // A listing destroys its entries: a selection made before it is gone with them.
    if (entry == nullptr || entry->gameObject().isDestroyPending()) {
        return nullptr;
    }
    return entryItem(entry->gameObject());
}

// The checks run in a fixed order: recipe exists, recipe known, ingredients affordable. A recipe
// that is both locked and unaffordable therefore gets the learning offer, not the free-item one.
void NewCraftSystem::clickedCraft()
{
    const ItemPtr item = selectedItem();
    if (item == nullptr) {
        return;
    }
    const CraftRecipe* recipe = findRecipeForItem(item->itemID);
    if (recipe == nullptr) {
        engine::Log::warning("NewCraftSystem::clickedCraft: no recipe for " + item->itemName + " (id " +
                             std::to_string(item->itemID) + ")");
        return;
    }
    if (!isKnown(*recipe)) {
        // Stored by value, since a relisting before the reward arrives can move another recipe to
        // this position in the database.
        lastRecipeWillingToLearnForAd = *recipe;
        offer(CraftOffer::LearnRecipeForAd, "Learn recipe!",
              "You don't know this recipe. Do you want to learn it for watching a short video ad?");
        return;
    }
    if (!canAffordSelectedItem()) {
        // Kept apart from the learning slot, so one kind of offer does not overwrite the recipe
        // noted for the other.
        lastRecipeWillingToGetForFreeForAd = *recipe;
        offer(CraftOffer::GetItemFromRecipeForAd, "Can't craft!",
              "You can't craft it, because you don't have enough items. Do you want to get it for free for watching "
              "a short video ad?");
        engine::Log::info("You can't afford t hat.");
        return;
    }
    engine::Log::info("Crafting item " + item->itemName + " (id " + std::to_string(item->itemID) + ")!");
    if (Inventory* main = playerMainInventory()) {
        main->craftItem(recipe);
    }
    // Refreshes the colours without relisting. refreshAll would destroy the selected entry, which
    // the event below still passes on.
    updateRequiredColours();
    updateItemToCraftSelectColors();
    ItemWorldHooks::gameEvent("OnCraftedItem", &gameObject(), &selected->gameObject());
}

void NewCraftSystem::clickedPrev()
{
    if (scrollOffset == 0) {
        return;
    }
    // The clamp covers an offset that is not a whole number of pages: 5 becomes 0, not -15.
    scrollOffset = std::max(0, scrollOffset - ITEMS_PER_PAGE);
    refreshAll();
    clearSelection();
}

void NewCraftSystem::clickedNext()
{
    loadDBIfNotPResent();
    const int count = cdb != nullptr ? static_cast<int>(cdb->recipes.size()) : 0;
    // With 45 recipes the offset goes 0, 20, 40 and stops there, as 60 is past the end. With
    // exactly 20 recipes, 0 + 20 >= 20 keeps the first page, so no empty page is shown.
    if (scrollOffset + ITEMS_PER_PAGE >= count) {
        return;
    }
    scrollOffset += ITEMS_PER_PAGE;
    refreshAll();
    clearSelection();
}

// Empties only the ingredient panel. On a page change the tool panel has already been emptied by
// updateRequiredColours, which found no live selection.
void NewCraftSystem::clearSelection()
{
    selected = {};
    if (Inventory* needs = required.get()) {
        needs->deleteAllItems();
    }
}

bool NewCraftSystem::canAffordSelectedItem() const
{
    const ItemPtr item = selectedItem();
    return item != nullptr && canAffordItem(*item);
}

void NewCraftSystem::updateRequiredColours()
{
    Inventory* needs = required.get();
    Inventory* tools = requiredTools.get();
    // Both panels are emptied before any early return, so the needs of an earlier selection do not
    // stay on show.
    if (needs != nullptr) {
        needs->deleteAllItems();
    }
    if (tools != nullptr) {
        tools->deleteAllItems();
    }
    const ItemPtr item = selectedItem();
    if (item == nullptr || cdb == nullptr) {
        return;
    }
    const CraftRecipe* recipe = cdb->findRecipeForItem(item->itemID);
    Inventory* main = playerMainInventory();
    if (recipe == nullptr) {
        return;
    }
    // Ingredients are listed by item id with their amount, and tools below by type with a count of
    // 1. Either list may be absent from a recipe, and a panel is coloured after it is filled so
    // that the new entries are included.
    if (needs != nullptr && recipe->ingredients) {
        for (const CraftIngredient& ingredient : *recipe->ingredients) {
            needs->addItemToInventory(ingredient.itemID, ingredient.itemValue, false, false, AutoEquipMode::DontEquip,
                                      true);
        }
        if (main != nullptr) {
            needs->showItemAvailabilityIn(*main);
        }
    }
    if (tools != nullptr && recipe->tools) {
        for (ItemType tool : *recipe->tools) {
            tools->addItemToInventory(tool, 1, false, false, AutoEquipMode::DontEquip, true);
        }
        if (main != nullptr) {
            tools->showItemTypeAvailabilityIn(*main);
        }
    }
}

void NewCraftSystem::updateItemToCraftSelectColors()
{
    Inventory* list = select.get();
    Inventory* main = playerMainInventory();
    if (list == nullptr) {
        return;
    }
    // Craftability colours go on first; in the other order they could paint over the yellow of the
    // selected entry.
    if (main != nullptr) {
        list->showItemCraftableIn(*main);
    }
    // The reference alone is not enough, because it can still give an entry that is waiting to be
    // destroyed. selectedItem rules that out.
    if (DragItem* entry = selected.get(); entry != nullptr && selectedItem() != nullptr) {
        entry->setBackgroundColor(YELLOW);
    }
}

engine::GameObject* NewCraftSystem::findCraftMenuEntry(std::string_view txt) const
{
    const Inventory* list = select.get();
    return list != nullptr ? list->findFirstItemWithName(txt) : nullptr;
}

void NewCraftSystem::setBackgroundColor(const engine::Color& c)
{
    for (Inventory* panel : {select.get(), required.get(), requiredTools.get()}) {
        if (panel != nullptr) {
            panel->setBackgroundColor(c);
        }
    }
}

void NewCraftSystem::setCloseCrossColor(const engine::Color& c)
{
    // Looks at direct children only and does not stop at the first match, so each child with this
    // name is tinted.
    for (int i = 0; i < transform().childCount(); ++i) {
        const engine::GameObject& child = transform().getChild(i)->gameObject();
        if (child.name() == "CloseInventory") {
            if (auto* image = child.getComponent<engine::Image>()) {
                image->color = c;
            }
        }
    }
}

void NewCraftSystem::setLabelStyle(const TextStyle& ts)
{
    for (Inventory* panel : {select.get(), required.get(), requiredTools.get()}) {
        if (panel != nullptr) {
            panel->setLabelStyle(ts);
        }
    }
}

// Notes no recipe, unlike the two offers in clickedCraft, and works without a selection.
void NewCraftSystem::onBonusClicked()
{
    offer(CraftOffer::GetBonusBuildingItems, "Free items?",
          "Would you like to get free building items (wood, scrap metal, rope, leaves) for watching a short video "
          "ad?");
}

// --- SelectWhatToCraft -----------------------------------------------------------------------

void SelectWhatToCraft::Start()
{
    if (inv == nullptr) {
        inv = gameObject().getComponent<Inventory>();
    }
}

void SelectWhatToCraft::showAll(CraftDataBaseList* db, int startOffset)
{
    // Repeats the lookup from Start, since openCS can ask for a listing right after activating the
    // window, before Start has run.
    if (inv == nullptr) {
        inv = gameObject().getComponent<Inventory>();
    }
    Inventory* panel = inv.get();
    if (panel == nullptr) {
        return;
    }
    // Done before the database check, so a missing database shows an empty list and not old
    // entries.
    panel->deleteAllItems();
    if (db == nullptr) {
        return;
    }
    // Sorts the shared list in place, so startOffset counts positions in the sorted order, and a
    // recipe pointer obtained earlier may now refer to a different recipe.
    db->sortForListing();
    Inventory* main = playerMainInventory();
    const NewCraftSystem* window = NewCraftSystem::Singleton.get();
    // Negative offsets are raised to 0 before the cast, which would otherwise turn them into huge
    // indexes. The loop runs to the end of the list and not for one page: with 45 recipes and
    // offset 20 it tries indexes 20 to 44.
    for (std::size_t i = static_cast<std::size_t>(std::max(0, startOffset)); i < db->recipes.size(); ++i) {
        const CraftRecipe& recipe = db->recipes[i];
        engine::GameObject* entry = panel->addItemToInventory(recipe.itemID);
        // A recipe that yields no entry is skipped, and the rest are still listed.
        if (entry == nullptr) {
            continue;
        }
        if (auto* stack = entry->getComponent<ItemOnObject>()) {
            stack->useCountFrom = main;
            const bool bLocked = !NewCraftSystem::isKnown(recipe);
            // Known recipes get a null icon, as do locked ones while no window is registered.
            stack->setExtraIcon(bLocked && window != nullptr ? window->sprite_lock : nullptr);
        }
    }
}

namespace {

// The recipes load again on first need.
const engine::StaticReset staticReset{[] {
    // The list and cdb are reset together. With cdb still set, the loader would return early over
    // an empty list; with recipes left in place, it would not read the resource again.
    NewCraftSystem::recipes.clear();
    NewCraftSystem::cdb = nullptr;
    NewCraftSystem::lastRecipeWillingToGetForFreeForAd.reset();
    NewCraftSystem::lastRecipeWillingToLearnForAd.reset();
}};

} // namespace
