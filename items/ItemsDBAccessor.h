// Static lookups in the item database, which is loaded from the resource "ItemDatabase" on first
// use and cached for the life of the process.
#pragma once

#include "items/ItemDataBaseList.h"

#include <memory>
#include <string>
#include <string_view>

namespace engine {
class GameObject;
}

class ItemsDBAccessor {
public:
    static constexpr const char* DATABASE_RESOURCE = "ItemDatabase";

    /// The cached database; null until first use or after forceRefresh.
    static inline std::shared_ptr<ItemDataBaseList> inventoryItemList;

    /// The database, loading "ItemDatabase" when nothing is cached. A resource that is missing or
    /// unreadable is logged once and answered with an empty database (cached until forceRefresh).
    static const ItemDataBaseList& getList();
    /// Replaces the cached database (tools and tests build one in code). Null: same as forceRefresh.
    static void setList(std::shared_ptr<ItemDataBaseList> list);

    static ItemPtr getItemByID(int id);
    /// Case ignored.
    static ItemPtr getFirstItemWithName(std::string_view str);
    /// The kind of the row getFirstItemWithName finds; None when there is none.
    static ItemType getFirstItemTypeWithName(std::string_view str);
    static ItemPtr getFirstItemOfType(ItemType type);
    static ItemPtr getRandomItemOfType(ItemType type);
    /// The row itself; null (warned) when no row has a name.
    static ItemPtr getRandomItem();
    static std::string getItemName(ItemType it);
    /// By list position, not by itemID.
    static std::string getItemName(int id);
    /// A new pick-up of the first row of kind `type` with count `value`; null when no row has that
    /// kind (silently) or the row has no model (logged).
    static engine::GameObject* instantiateForItemType(ItemType type, RigidBodyState rbs, int value);

    /// Drops the cache; the next call loads the database again.
    static void forceRefresh();
    static void setDirty() {}
};
