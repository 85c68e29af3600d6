// The slot-drop table: first match wins.
#include "items/DragItem.h"

#include <gtest/gtest.h>

namespace {

// One table row; `what` is the label printed when that row fails.
struct Case {
    const char* what;
    SlotDrop drop;
    DropOutcome expected;
};

// Builds a drop of `a` units onto `b` units of the same item in a stacking panel, as two distinct
// records outside equipment. A case then flips the one or two facts it is about.
SlotDrop like(int a, int b, int maxStack)
{
    SlotDrop d;
    d.bOccupied = true;
    d.bStackable = true;
    d.bSameItem = true;
    d.bSameType = true;
    d.countA = a;
    d.countB = b;
    d.maxStackA = maxStack;
    return d;
}

TEST(DragItemDrop, SlotDropTableFirstMatchWins)
{
    // 1 onto 1 of 10 would otherwise fit into one stack, so expecting Back shows that the
    // result-slot rule is tested ahead of the stacking rows.
    SlotDrop resultSlot = like(1, 1, 10);
    resultSlot.bResultSlot = true;
    SlotDrop sameRecord = like(3, 3, 10);
    sameRecord.bSameRecord = true;
    SlotDrop other = like(3, 3, 10);
    other.bSameItem = false;
    other.bSameType = false;
    SlotDrop fromEquipmentLike = like(1, 1, 1);
    fromEquipmentLike.bSameItem = false;
    fromEquipmentLike.bOldIsEquipment = true;
    SlotDrop fromEquipmentOther = fromEquipmentLike;
    fromEquipmentOther.bSameType = false;
    // Same counts as the Fill case; with stacking off the outcome turns into FillReversed.
    SlotDrop notStackable = like(7, 6, 10);
    notStackable.bStackable = false;
    SlotDrop emptySlot;
    emptySlot.bTargetSlotOrIcon = true;
    SlotDrop emptyElsewhere;

    const Case cases[] = {
        {"result slot", resultSlot, DropOutcome::Back},
        {"4 onto 5 of 10 merges", like(4, 5, 10), DropOutcome::Merge},
        {"7 onto 6 of 10 fills", like(7, 6, 10), DropOutcome::Fill},
        {"10 onto 3 of 10 fills reversed", like(10, 3, 10), DropOutcome::FillReversed},
        {"not stackable, rest > 0", notStackable, DropOutcome::FillReversed},
        {"5 onto 5 of 10 onto itself", sameRecord, DropOutcome::Back},
        {"10 onto 10 of 10: rest 0, swap", like(10, 10, 10), DropOutcome::Swap},
        {"another item swaps", other, DropOutcome::Swap},
        {"from equipment onto a like item", fromEquipmentLike, DropOutcome::EquipSwap},
        {"from equipment onto another type", fromEquipmentOther, DropOutcome::Back},
        {"empty slot", emptySlot, DropOutcome::Place},
        {"empty, not a slot", emptyElsewhere, DropOutcome::Back},
    };
    // EXPECT_EQ lets the loop go on after a mismatch, so one run reports each failing row.
    for (const Case& c : cases) {
        EXPECT_EQ(DragItem::slotDropOutcome(c.drop), c.expected) << c.what;
    }
}

} // namespace
