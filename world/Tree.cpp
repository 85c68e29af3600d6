#include "world/Tree.h"

#include "common/SaveBlocks.h"
#include "common/SaveRecords.h"
#include "world/PickUpItem.h"

void Tree::WriteAllTreesTo(engine::BinaryWriter& bw)
{
    SaveRecords::writeEmptyBlock(bw);
}

bool Tree::ReadAllTreesFrom(engine::BinaryReader& br)
{
    removeAllTrees();
    return !SaveRecords::readEmptyBlock(br, "Tree::ReadAllTreesFrom");
}

namespace {

/// The trees, then fruit pick-ups linked to their trees and one short update that settles them.
bool readTreesBlock(engine::BinaryReader& br)
{
    const bool bFailed = Tree::ReadAllTreesFrom(br);
    if (bFailed || br.failed()) {
        return bFailed;
    }
    PickUpItem::attachPickupsToTrees();
    Tree::callAllTreeUpdates(Tree::LOAD_SETTLE_STEP);
    return false;
}

const SaveBlockRegistration treesBlock{{
    .slot = SaveBlockSlot::Trees,
    .name = "trees",
    .write = &Tree::WriteAllTreesTo,
    .read = &readTreesBlock,
    .error = LoadingGameError::Trees,
    // Fruit pick-ups name their tree by index in the pickups block, written before the trees.
    .beforeWrite = &Tree::assignTreeIndexes,
}};

} // namespace
