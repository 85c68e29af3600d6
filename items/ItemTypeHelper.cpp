/*
 * Tests an item kind against fixed lists; a new axe or pick kind counts only once added here.
 */
#include "items/ItemTypeHelper.h"

bool ItemTypeHelper::isAnyAxeType(ItemType it)
{
    return it == ItemType::Axe || it == ItemType::Axe_Primitive || it == ItemType::Axe_Improved ||
           it == ItemType::IceAxe;
}

bool ItemTypeHelper::isAnyPickType(ItemType it)
{
    return it == ItemType::Pick || it == ItemType::Pick_Primitive;
}
