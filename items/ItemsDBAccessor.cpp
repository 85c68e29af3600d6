/*
 * Answers item lookups from one process-wide database that getList loads on the first call. The
 * lookups go through getList, so none needs a load beforehand, and setList or forceRefresh changes
 * what the next one sees.
 */
#include "items/ItemsDBAccessor.h"

#include "engine/core/Log.h"
#include "items/ItemDatabaseFile.h"

// The reference does not keep the database alive: setList and forceRefresh give up the cache's
// share of it, so fetch it again after either.
const ItemDataBaseList& ItemsDBAccessor::getList()
{
    if (inventoryItemList == nullptr) {
        std::unique_ptr<ItemDataBaseList> loaded = ItemDatabaseFile::loadResource(DATABASE_RESOURCE);
        if (loaded == nullptr) {
            engine::Log::error(std::string("ItemsDBAccessor::getList: the resource ") + DATABASE_RESOURCE +
                               " could not be loaded; the item database is empty");
            // Caching an empty list stops later lookups from retrying the load and logging the
            // error each time.
            loaded = std::make_unique<ItemDataBaseList>();
        }
        inventoryItemList = std::move(loaded);
    }
    return *inventoryItemList;
}

void ItemsDBAccessor::setList(std::shared_ptr<ItemDataBaseList> list)
{
    inventoryItemList = std::move(list);
}
void ItemsDBAccessor::forceRefresh()
{
    inventoryItemList.reset();
}

ItemPtr ItemsDBAccessor::getItemByID(int id)
{
    return getList().getItemByID(id);
}
ItemPtr ItemsDBAccessor::getFirstItemWithName(std::string_view str)
{
    return getList().getItemByName(str);
}
ItemPtr ItemsDBAccessor::getFirstItemOfType(ItemType type)
{
    return getList().getFirstItemOfType(type);
}
ItemPtr ItemsDBAccessor::getRandomItemOfType(ItemType type)
{
    return getList().getRandomItemOfType(type);
}
ItemPtr ItemsDBAccessor::getRandomItem()
{
    return getList().getRandomItem();
}
std::string ItemsDBAccessor::getItemName(ItemType it)
{
    return getList().getItemName(it);
}
std::string ItemsDBAccessor::getItemName(int id)
{
    return getList().getItemName(id);
}

ItemType ItemsDBAccessor::getFirstItemTypeWithName(std::string_view str)
{
    const ItemPtr item = getFirstItemWithName(str);
    return item != nullptr ? item->itemType : ItemType::None;
}

engine::GameObject* ItemsDBAccessor::instantiateForItemType(ItemType type, RigidBodyState rbs, int value)
{
    // The null here is silent; a row without a model is reported by instantiatePickup.
    const ItemPtr item = getFirstItemOfType(type);
    return item != nullptr ? item->instantiatePickup(value, rbs) : nullptr;
}
