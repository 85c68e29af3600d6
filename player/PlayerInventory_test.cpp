// The action hub: throwing, the stealth meter, backpacks, spawned items and the main-inventory block.
#include "common/Notifications.h"
#include "engine/core/Log.h"
#include "engine/io/BinaryReader.h"
#include "engine/io/BinaryWriter.h"
#include "player/PlayerTestScene.h"
#include "player/ThrownObject.h"

#include <string>
#include <vector>

namespace {

using playertest::AXE;
using playertest::PACK;
using playertest::ROCK;

// Drives the player's inventory through its public calls and events and checks the slots, the
// loose world objects, the log and the notifications. Each test starts from the scene built by the
// base fixture, fills slots with put, acts, and then reads the grid back through ids. The
// notification sink is replaced for the length of a test so that hints can be counted. A derived
// fixture adds a byte builder for the tests of the saved main-inventory block.
class PlayerInventoryTest : public playertest::PlayerScene {
protected:
    void SetUp() override
    {
        PlayerScene::SetUp();
        Notifications::setSink(
            [](const std::string& s, const engine::Color&, engine::FontStyle, bool) { notified.push_back(s); });
        // The list is static and outlives a test, so it must be emptied before each one.
        notified.clear();
    }
    void TearDown() override
    {
        Notifications::setSink(nullptr);
        PlayerScene::TearDown();
    }
    // One entry per slot in slot order, with -1 for an empty slot, so the positions can be checked
    // as well as the contents.
    static std::vector<int> ids(const Inventory& panel)
    {
        std::vector<int> out;
        for (engine::Transform* slot : panel.slots()) {
            const ItemOnObject* stack = Inventory::stackIn(slot);
            out.push_back(stack != nullptr ? stack->item->itemID : -1);
        }
        return out;
    }
    static int countOf(const std::vector<int>& v, int id)
    {
        return static_cast<int>(std::count(v.begin(), v.end(), id));
    }
    /// The active objects made from the item model: dropped or thrown items.
    static int looseItems()
    {
        // The shared model carries the mesh renderer but stays inactive, so only activated copies
        // of it are counted.
        return static_cast<int>(engine::GameObject::findObjectsOfType<engine::MeshRenderer>().size());
    }
    // Static, so that the sink lambda can write to it without a capture.
    static inline std::vector<std::string> notified;
};

TEST_F(PlayerInventoryTest, SpawningThePlayerShowsTheHotbar)
{
    // Hidden first, so the checks below can only pass if spawning turned it back on.
    hotbar->gameObject().setActive(false);
    holder->onPlayerSpawn();
    EXPECT_TRUE(holder->bHotbarActive);
    EXPECT_TRUE(hotbar->gameObject().activeSelf());
}

TEST_F(PlayerInventoryTest, ThrowForceGrowsWithTheHoldUpToOneSecond)
{
    // Pairs of seconds held and expected force: 100 plus 500 per second, with the hold clamped to
    // 0 to 1. Half a second gives 100 + 250 = 350, and 3 seconds give no more than 1.
    const std::pair<float, float> cases[] = {
        {0.0f, 100.0f}, {0.5f, 350.0f}, {1.0f, 600.0f}, {3.0f, 600.0f}, {-1.0f, 100.0f}};
    for (const auto& [held, force] : cases) {
        EXPECT_FLOAT_EQ(PlayerInventory::throwForce(held), force) << held;
    }
}

TEST_F(PlayerInventoryTest, ThrowingUsesOneUnitAndHintsOnce)
{
    put(*bar, 0, ROCK, 3);
    hotbar->activateHotbarSlot(0);
    holder->onThrowKey(0.5f);
    holder->onThrowKey(1.0f);
    EXPECT_EQ(hotbar->activeItem->itemValue, 1);
    EXPECT_EQ(engine::GameObject::findObjectsOfType<ThrownObject>().size(), 2u);
    EXPECT_EQ(std::count_if(notified.begin(), notified.end(),
                            [](const std::string& s) { return s.starts_with("Hint: You can control the throw"); }),
              1);
}

TEST_F(PlayerInventoryTest, AThrowThatMakesNothingUsesNothing)
{
    put(*bar, 0, ROCK, 3);
    hotbar->activateHotbarSlot(0);
    // Only the active item loses its model, so the throw gets as far as making the pickup and
    // fails there.
    hotbar->activeItem->itemModel = {};
    engine::LogCapture capture;
    holder->onThrowKey(0.0f);
    EXPECT_TRUE(capture.contains(engine::LogLevel::Error, "failed to instantiate pickup for Rock"));
    EXPECT_EQ(hotbar->activeItem->itemValue, 3);
    EXPECT_TRUE(notified.empty());
}

TEST_F(PlayerInventoryTest, StealthFallsFromSixToOneOverFifteenSeconds)
{
    EXPECT_FLOAT_EQ(PlayerStealthMeter::getStealthMult(), 1.0f);
    PlayerStealthMeter::onShoot();
    EXPECT_FLOAT_EQ(PlayerStealthMeter::getStealthMult(), 6.0f);
    PlayerStealthMeter::updateStealth(7.5f);
    // Half of the 15 seconds takes away half of the 5 points above the floor: 6 - 2.5 = 3.5.
    EXPECT_FLOAT_EQ(PlayerStealthMeter::getStealthMult(), 3.5f);
    PlayerStealthMeter::updateStealth(7.5f);
    EXPECT_FLOAT_EQ(PlayerStealthMeter::getStealthMult(), 1.0f);
    PlayerStealthMeter::updateStealth(1.0f);
    EXPECT_FLOAT_EQ(PlayerStealthMeter::getStealthMult(), 1.0f);
}

TEST_F(PlayerInventoryTest, BackpacksResizeTheGridAndDropWhatNoLongerFits)
{
    for (int i = 0; i < playertest::MAIN_SLOTS; ++i) {
        put(*main, i, i % 2 == 0 ? ROCK : AXE, 1);
    }
    // put fills only the slots, while the resize cuts ItemsInInventory, so the list must be
    // rebuilt from the grid first.
    main->updateItemList();
    ItemPtr pack = ItemsDBAccessor::getItemByID(PACK);
    pack->itemAttributes->push_back(ItemAttribute("Slots", 16));
    Inventory::ItemEquip.raise(pack);
    EXPECT_EQ(main->width, 4);
    EXPECT_EQ(main->height, 4);
    EXPECT_EQ(main->slots().size(), 16u);

    // 10 is no grid size: the grid stays, the stacks past the tenth leave it for the world.
    holder->changeInventorySize(10);
    EXPECT_EQ(main->slots().size(), 16u);
    EXPECT_EQ(main->ItemsInInventory.size(), 10u);
    const std::vector<int> kept = ids(*main);
    EXPECT_EQ(countOf(kept, ROCK) + countOf(kept, AXE), 10);
    // 12 stacks less the 10 kept leaves 2 in the world.
    EXPECT_EQ(looseItems(), 2);

    Inventory::UnEquipItem.raise(pack);
    EXPECT_EQ(main->slots().size(), 3u);
    EXPECT_EQ(main->width * main->height, 3);
    // Going from 10 stacks to 3 slots drops 7 more, on top of the 2 already lying there.
    EXPECT_EQ(looseItems(), 9);
}

class MainInventoryBlockTest : public PlayerInventoryTest {
protected:
    // Writes the values as consecutive 32-bit integers, so that a block can be spelled out as a
    // list of numbers.
    static std::vector<std::uint8_t> bytes(const std::vector<std::int32_t>& ints)
    {
        engine::BinaryWriter bw;
        for (std::int32_t v : ints) {
            bw.writeInt32(v);
        }
        return bw.data();
    }
};

TEST_F(MainInventoryBlockTest, FilledSlotsRoundTripInSlotOrder)
{
    put(*main, 1, ROCK, 7);
    put(*main, 4, AXE, 1);
    put(*bar, 0, ROCK, 2); // the hotbar has its own block
    main->updateItemList();
    engine::BinaryWriter bw;
    PlayerInventory::WriteTo(bw);
    // The block is the number of filled slots, then an id and an amount for each. The slot
    // positions are not stored.
    EXPECT_EQ(bw.data(), bytes({2, ROCK, 7, AXE, 1}));

    engine::BinaryReader br(bw.data());
    PlayerInventory::ReadFrom(br);
    EXPECT_FALSE(br.failed());
    const std::vector<int> read = ids(*main);
    // The stacks from slots 1 and 4 come back in slots 0 and 1. Slot 2 is empty, which also shows
    // that reading replaced the old contents instead of adding to them.
    EXPECT_EQ(std::vector<int>(read.begin(), read.begin() + 3), (std::vector<int>{ROCK, AXE, -1}));
}

TEST_F(MainInventoryBlockTest, BadBlocksFailOrDropOnlyWhatIsUnknown)
{
    put(*main, 0, ROCK, 7);
    engine::BinaryReader empty(bytes({0}));
    PlayerInventory::ReadFrom(empty);
    EXPECT_FALSE(empty.failed());
    // A count of zero is a valid block that empties the grid, including the rocks put in above.
    EXPECT_EQ(countOf(ids(*main), -1), playertest::MAIN_SLOTS);

    engine::LogCapture capture;
    engine::BinaryReader unknown(bytes({2, 77, 1, AXE, 1}));
    PlayerInventory::ReadFrom(unknown);
    EXPECT_FALSE(unknown.failed());
    // The unknown entry takes up no slot, so the axe that follows it lands in the first one.
    EXPECT_EQ(ids(*main)[0], AXE);
    EXPECT_TRUE(capture.contains("no item with id 77"));

    // Three ways to fail: a count of 3 with only one pair behind it, a negative count, and no
    // count at all.
    for (const std::vector<std::int32_t>& ints : {std::vector<std::int32_t>{3, ROCK, 1}, {-2}, {}}) {
        engine::BinaryReader br(bytes(ints));
        PlayerInventory::ReadFrom(br);
        EXPECT_TRUE(br.failed()) << ints.size();
    }
    EXPECT_EQ(ids(*main)[0], AXE); // a failed block leaves the grid as it was
}

} // namespace
