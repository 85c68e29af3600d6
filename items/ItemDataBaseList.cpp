/*
 * Answers lookups by walking the rows from front to back, with no index, so each costs time in
 * proportion to the list. Null rows are skipped. The lookups by id, name and kind pass their match
 * through copyOf, so a caller may change the result freely; getRandomItem hands out the database's
 * own record, and a change to that would show in later lookups.
 */
#include "items/ItemDataBaseList.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"

#include <cctype>

namespace {

ItemPtr copyOf(const ItemPtr& row)
{
    return row != nullptr ? row->getCopy() : nullptr;
}

} // namespace

bool ItemDataBaseList::equalsIgnoreCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        // std::tolower is undefined for negative values, which a plain char can hold for bytes
        // above 127, hence unsigned char.
        const auto ca = static_cast<unsigned char>(a[i]);
        const auto cb = static_cast<unsigned char>(b[i]);
        if (std::tolower(ca) != std::tolower(cb)) {
            return false;
        }
    }
    return true;
}

ItemPtr ItemDataBaseList::getItemByID(int id) const
{
    for (const ItemPtr& row : itemList) {
        if (row != nullptr && row->itemID == id) {
            return copyOf(row);
        }
    }
    return nullptr;
}

ItemPtr ItemDataBaseList::getItemByName(std::string_view name) const
{
    for (const ItemPtr& row : itemList) {
        if (row != nullptr && equalsIgnoreCase(row->itemName, name)) {
            return copyOf(row);
        }
    }
    return nullptr;
}

ItemPtr ItemDataBaseList::getFirstItemOfType(ItemType t) const
{
    for (const ItemPtr& row : itemList) {
        if (row != nullptr && row->itemType == t) {
            return copyOf(row);
        }
    }
    return nullptr;
}

ItemPtr ItemDataBaseList::getRandomItemOfType(ItemType t) const
{
    // Holds shared pointers to the rows, not copies; only the drawn row is copied.
    ItemList ofType;
    for (const ItemPtr& row : itemList) {
        if (row != nullptr && row->itemType == t) {
            ofType.push_back(row);
        }
    }
    if (ofType.empty()) {
        return nullptr;
    }
    // The list is not empty here, and the draw has to stay below its size to be a valid index.
    const int index = engine::Random::range(0, static_cast<int>(ofType.size()));
    return copyOf(ofType[static_cast<std::size_t>(index)]);
}

ItemPtr ItemDataBaseList::getRandomItem() const
{
    const int count = static_cast<int>(itemList.size());
    if (count == 0) {
        engine::Log::warning("ItemDataBaseList::getRandomItem: the item database is empty");
        return nullptr;
    }
    // One full lap at most: a list without a named row would otherwise never end.
    int index = engine::Random::range(0, count);
    // With 4 rows and a start at 3 the order is 3, 0, 1, 2. A named row also collects the draws of
    // unnamed rows before it: if only row 2 is unnamed, row 3 comes up for starts 2 and 3, twice
    // as often as the others.
    for (int step = 0; step < count; ++step) {
        const ItemPtr& row = itemList[static_cast<std::size_t>(index)];
        if (row != nullptr && !row->itemName.empty()) {
            return row;
        }
        index = (index + 1) % count;
    }
    engine::Log::warning("ItemDataBaseList::getRandomItem: no item of the database has a name");
    return nullptr;
}

std::string ItemDataBaseList::getItemName(ItemType it) const
{
    for (const ItemPtr& row : itemList) {
        if (row != nullptr && row->itemType == it) {
            return row->itemName;
        }
    }
    return "";
}

std::string ItemDataBaseList::getItemName(int position) const
{
    if (position < 0 || position >= static_cast<int>(itemList.size())) {
        return "";
    }
    const ItemPtr& row = itemList[static_cast<std::size_t>(position)];
    // A null row inside the list also answers "".
    return row != nullptr ? row->itemName : "";
}
