// The item database: the list of item rows, loaded once from the resource "ItemDatabase".
// Row order matters: every lookup returns the first match in list order.
#pragma once

#include "items/Item.h"

#include <memory>
#include <string>
#include <string_view>

class ItemDataBaseList {
public:
    ItemList itemList;

    /// A copy of the first row with this itemID; null when none.
    ItemPtr getItemByID(int id) const;
    /// A copy of the first row whose name equals `name` ignoring ASCII letter case; null when none.
    ItemPtr getItemByName(std::string_view name) const;
    /// A copy of the first row of kind t; null when none.
    ItemPtr getFirstItemOfType(ItemType t) const;
    /// A copy of a row drawn uniformly among the rows of kind t; null when none.
    ItemPtr getRandomItemOfType(ItemType t) const;
    /// The row itself, not a copy: from a uniformly drawn start, the first row with a name, stepping
    /// forward and wrapping. Null, with a warning, when the list is empty or no row has a name.
    ItemPtr getRandomItem() const;
    /// The name of the first row of kind `it`; "" when none.
    std::string getItemName(ItemType it) const;
    /// The name of the row at list position `position` (not an itemID); "" outside the list.
    std::string getItemName(int position) const;

    /// ASCII case-insensitive equality, the by-name lookups' comparison.
    static bool equalsIgnoreCase(std::string_view a, std::string_view b);
};
