// The block table as the game links it: every block and marker registered once, in file order.
#include "common/SaveBlocks.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <string_view>
#include <vector>

namespace {

struct Expected {
    std::string_view name;
    LoadingGameError error;
};

using E = LoadingGameError;

// File order: eighteen blocks, four markers, each with the error its failure ends the load with.
const std::vector<Expected> FILE_ORDER = {
    {"player", E::NoError},
    {"learnt-recipes", E::NoError},
    {"statistics", E::NoError},
    {"underground-state", E::NoError},
    {"main-inventory", E::NoError},
    {"pickups", E::PickupsLoadError},
    {"trees", E::Trees},
    {"before buildables", E::BuildablesMagicError},
    {"buildables", E::NoError},
    {"hotbar", E::NoError},
    {"pegs", E::NoError},
    {"ropes", E::NoError},
    {"constructables", E::ConstructablesLoadError},
    {"before planks", E::PlanksMagicError},
    {"planks", E::NoError},
    {"storages", E::Storages},
    {"furniture", E::Furniture},
    {"time-of-day", E::NoError},
    {"before animals", E::MagicAnimalsError},
    {"animals", E::NoError},
    {"before inline models", E::MagicInlineModelsError},
    {"inline-models", E::NoError},
};

} // namespace

TEST(SaveBlocks, EveryBlockAndMarkerIsRegisteredOnceInFileOrder)
{
    EXPECT_EQ(SaveBlocks::refusedCount(), 0);
    EXPECT_TRUE(SaveBlocks::check("SaveBlocksTest"));
    const std::vector<const SaveBlock*> blocks = SaveBlocks::inOrder();
    ASSERT_EQ(blocks.size(), FILE_ORDER.size());
    ASSERT_EQ(SaveBlocks::SLOT_COUNT, FILE_ORDER.size());
    for (std::size_t i = 0; i < blocks.size(); ++i) {
        EXPECT_EQ(static_cast<std::size_t>(blocks[i]->slot), i);
        EXPECT_EQ(blocks[i]->name, FILE_ORDER[i].name) << "slot " << i;
        EXPECT_EQ(blocks[i]->error, FILE_ORDER[i].error) << FILE_ORDER[i].name;
        EXPECT_TRUE(blocks[i]->write && blocks[i]->read) << FILE_ORDER[i].name;
    }
    // Trees number themselves before anything is written; the pickups block names them by index.
    ASSERT_NE(SaveBlocks::find(SaveBlockSlot::Trees), nullptr);
    EXPECT_TRUE(SaveBlocks::find(SaveBlockSlot::Trees)->beforeWrite);
}
