// The hotbar: selecting slots, equipping, using up held units, carrying and the hotbar block.
#include "engine/core/Log.h"
#include "engine/io/BinaryReader.h"
#include "engine/io/BinaryWriter.h"
#include "items/StorageInventory.h"
#include "player/HotbarSlotBackground.h"
#include "player/PlayerHooks.h"
#include "player/PlayerTestScene.h"

namespace {

using playertest::AXE;
using playertest::PEG;
using playertest::PLANK;
using playertest::ROCK;

// Replaces the audio clip hook for the length of a test so that played sounds can be counted by
// the name of their reference.
class HotbarTest : public playertest::PlayerScene {
protected:
    void SetUp() override
    {
        PlayerScene::SetUp();
        // The hook is static and outlives the test, so its function is saved before the
        // replacement goes in.
        savedClip = PlayerHooks::audioRefClip.function();
        PlayerHooks::audioRefClip = [](std::string_view ref) { return std::string(ref); };
    }
    void TearDown() override
    {
        // Put back before the base class tears the scene down; otherwise later tests would run
        // with the replacement.
        PlayerHooks::audioRefClip = savedClip;
        PlayerScene::TearDown();
    }
    /// The change sound plays the clip its reference names; here each reference is its own clip.
    int changeSounds() const { return soundsOf(Hotbar::CHANGE_SOUND_REF); }
    // The hook's function from before the test, held between SetUp and TearDown.
    decltype(PlayerHooks::audioRefClip)::Function savedClip;
    /// Each hotbar slot's count, -1 for an empty slot.
    std::vector<int> counts() const
    {
        std::vector<int> out;
        for (engine::Transform* slot : bar->slots()) {
            const ItemOnObject* stack = Inventory::stackIn(slot);
            // -1 keeps an empty slot apart from a stack whose count is 0.
            out.push_back(stack != nullptr ? stack->item->itemValue : -1);
        }
        return out;
    }
};

// The running sound count 0, 1, 1, 2, 3 ties the sound to a change of what is held: an empty slot
// chosen with empty hands and the held slot chosen again both leave it as it was.
TEST_F(HotbarTest, SelectingSlotsEquipsAndPlaysTheChangeSoundOnlyOnAChange)
{
    put(*bar, 0, AXE, 1);
    put(*bar, 1, ROCK, 3);

    hotbar->activateHotbarSlot(2); // empty hands, empty slot: silent
    EXPECT_EQ(changeSounds(), 0);
    hotbar->activateHotbarSlot(0);
    EXPECT_EQ(Hotbar::getActiveItem(), ItemType::Axe);
    EXPECT_NE(arms->inHands.get(), nullptr);
    EXPECT_EQ(arms->visualBone, AttachHandBone::Right);
    EXPECT_EQ(changeSounds(), 1);
    hotbar->activateHotbarSlot(0); // the held slot again: the visual is rebuilt, no sound
    EXPECT_NE(arms->inHands.get(), nullptr);
    EXPECT_EQ(changeSounds(), 1);
    hotbar->activateHotbarSlot(1);
    EXPECT_EQ(Hotbar::getActiveItem(), ItemType::Rock);
    EXPECT_EQ(changeSounds(), 2);
    hotbar->activateHotbarSlot(3); // holding, empty slot: hands empty with a sound
    EXPECT_EQ(Hotbar::getActiveItem(), ItemType::None);
    EXPECT_EQ(arms->inHands.get(), nullptr);
    EXPECT_EQ(changeSounds(), 3);
    // Choosing an empty slot is still recorded as the last activation; the call with 7 below must
    // not overwrite the 3.
    EXPECT_EQ(Hotbar::lastAcivatedSlot, 3);

    hotbar->activateHotbarSlot(7); // outside the bar: ignored
    EXPECT_EQ(Hotbar::lastAcivatedSlot, 3);
}

TEST_F(HotbarTest, PickUpAndDropSoundsPlayTheClipsOfTheirReferences)
{
    FirstPersonController::playPickupSoundSafe(AXE);
    FirstPersonController::playSound2DItemDropped();
    EXPECT_EQ(soundsOf("AudioRef_PickupSound"), 1);
    EXPECT_EQ(soundsOf("AudioRef_ItemDrop"), 1);
    // From here the hook finds no clip, so the drop count must stay at the 1 reached above.
    // TearDown undoes this replacement as well.
    PlayerHooks::audioRefClip = [](std::string_view) { return std::string(); }; // no reference in the scene
    FirstPersonController::playSound2DItemDropped();
    EXPECT_EQ(soundsOf("AudioRef_ItemDrop"), 1) << "nothing plays without its reference";
}

TEST_F(HotbarTest, PressingASlotsBackgroundPutsTheHeldItemAway)
{
    put(*bar, 0, AXE, 1);
    hotbar->activateHotbarSlot(0);
    ASSERT_EQ(Hotbar::getActiveItem(), ItemType::Axe);
    ASSERT_NE(arms->inHands.get(), nullptr);

    // The background sits on slot 1 while the axe comes from slot 0: the press clears the hands
    // whichever slot the held item belongs to.
    auto* background = bar->slots()[1]->gameObject().addComponent<HotbarSlotBackground>();
    engine::PointerEventData press;
    background->OnPointerDown(press);
    // The hotbar's state and the arms' visual are cleared by separate calls in the handler, so
    // both are checked.
    EXPECT_TRUE(hotbar->areHandsEmpty());
    EXPECT_EQ(hotbar->activeItemObject.get(), nullptr);
    EXPECT_EQ(arms->inHands.get(), nullptr);
    EXPECT_EQ(counts()[0], 1); // the axe stays in its slot
}

TEST_F(HotbarTest, AStackOfNoneIsNeverEquipped)
{
    engine::GameObject* empty = put(*bar, 0, ROCK, 0);
    // Goes straight to activateSlotObject, past the choice by index, so the refusal of a 0 count
    // is tested where the object itself is handed over.
    hotbar->activateSlotObject(empty, empty->getComponent<ItemOnObject>()->item.get());
    EXPECT_TRUE(hotbar->areHandsEmpty());
    EXPECT_EQ(changeSounds(), 0);
}

// The peg and the plank share the SmartPlacingMode bone but only the peg turns red, so the colour
// cannot follow from the bone alone; the rock is the case of an ordinary item in the right hand.
TEST_F(HotbarTest, PlacedItemsShowRedExceptPlanks)
{
    struct Case {
        int id;
        AttachHandBone bone;
        bool bRed;
    };
    for (const Case& c :
         {Case{PEG, AttachHandBone::SmartPlacingMode, true}, Case{PLANK, AttachHandBone::SmartPlacingMode, false},
          Case{ROCK, AttachHandBone::Right, false}}) {
        put(*bar, 0, c.id, 2);
        hotbar->activateHotbarSlot(0);
        ASSERT_NE(arms->inHands.get(), nullptr) << c.id;
        EXPECT_EQ(arms->visualBone, c.bone) << c.id;
        const engine::Color color = arms->inHands->getComponent<engine::MeshRenderer>()->material()->color();
        // Red is recognized by green and blue both being exactly 0; the red channel and alpha are
        // not looked at.
        EXPECT_EQ(color.g == 0.0f && color.b == 0.0f, c.bRed) << c.id;
        // Taking the stack out of slot 0 and clearing the hands lets the next case start with a
        // free slot and nothing held.
        bar->slots()[0]->getChild(0)->gameObject().transform().setParent(nullptr);
        hotbar->clearCurrentItem();
    }
}

// Two ends of the same call: the rock goes from 3 to 2 and stays in hand, while the axe goes from
// 1 to none, which empties its slot and the hands. The rock's 2 must survive the switch to the
// axe.
TEST_F(HotbarTest, UsingAUnitLowersTheStackAndTheLastOneEmptiesTheHands)
{
    put(*bar, 0, ROCK, 3);
    put(*bar, 1, AXE, 1);
    hotbar->activateHotbarSlot(0);
    hotbar->useHandItemCharge();
    EXPECT_EQ(counts(), (std::vector<int>{2, 1, -1, -1}));
    EXPECT_EQ(Hotbar::getActiveItem(), ItemType::Rock);
    EXPECT_NE(arms->inHands.get(), nullptr);

    hotbar->activateHotbarSlot(1);
    hotbar->useHandItemCharge();
    EXPECT_EQ(counts(), (std::vector<int>{2, -1, -1, -1}));
    EXPECT_TRUE(hotbar->areHandsEmpty());
    EXPECT_EQ(arms->inHands.get(), nullptr);
}

TEST_F(HotbarTest, AStackWithoutItsConsumeItemIsKeptWhenUsed)
{
    engine::GameObject* stack = put(*bar, 0, ROCK, 3);
    hotbar->activateHotbarSlot(0);
    // Removed after the activation, so the hotbar has already taken the stack up when its
    // component vanishes; the immediate form makes it gone before the next call.
    engine::Object::destroyImmediate(stack->getComponent<ConsumeItem>());
    engine::LogCapture capture;
    hotbar->useHandItemCharge();
    EXPECT_TRUE(capture.contains(engine::LogLevel::Error, "null activeConsumeItem"));
    // The error path spends nothing, so the count stays 3, yet it still empties the hands.
    EXPECT_EQ(counts(), (std::vector<int>{3, -1, -1, -1}));
    EXPECT_TRUE(hotbar->areHandsEmpty());
}

// Carrying outranks the hotbar in getActiveItem and also puts the axe away, so after stopCarrying
// the answer is None and not Axe.
TEST_F(HotbarTest, CarryingReportsACarriedObjectWhateverIsHeld)
{
    put(*bar, 0, AXE, 1);
    hotbar->activateHotbarSlot(0);
    auto* crate = engine::GameObject::create("Crate")->addComponent<StorageInventory>();
    arms->startCarrying(crate);
    EXPECT_EQ(Hotbar::getActiveItem(), ItemType::CarryingObject);
    EXPECT_TRUE(hotbar->areHandsEmpty());
    arms->stopCarrying();
    EXPECT_EQ(Hotbar::getActiveItem(), ItemType::None);
}

// Tests the saved block at the level of its ints: a slot count, then an item id and a stack value
// per slot.
class HotbarBlockTest : public HotbarTest {
protected:
    // Stands for the start of the next block. Reading it back right after ReadFrom shows that
    // exactly the hotbar's own ints were consumed.
    static constexpr std::int32_t AFTER = 0x5A5A;

    static std::vector<std::uint8_t> bytes(const std::vector<std::int32_t>& ints)
    {
        // Goes through the same writer as the game, so expected and actual data agree on byte
        // order.
        engine::BinaryWriter bw;
        for (std::int32_t v : ints) {
            bw.writeInt32(v);
        }
        return bw.data();
    }
    /// The ints followed by the next block's first int.
    static std::vector<std::uint8_t> block(std::vector<std::int32_t> ints)
    {
        // The vector is passed by value, so the caller's case data stays without the extra int.
        ints.push_back(AFTER);
        return bytes(ints);
    }
};

TEST_F(HotbarBlockTest, SlotsRoundTripWithEmptySlotsAsZeroes)
{
    put(*bar, 0, ROCK, 3);
    put(*bar, 2, AXE, 1);
    engine::BinaryWriter bw;
    Hotbar::WriteTo(bw);
    // The leading 4 is the slot count; slots 1 and 3 are the two 0, 0 pairs.
    EXPECT_EQ(bw.data(), bytes({4, ROCK, 3, 0, 0, AXE, 1, 0, 0}));

    for (engine::Transform* slot : bar->slots()) {
        // The loop ends because the immediate form lowers the child count at once. With the slots
        // emptied, the counts checked below can only come from the load.
        while (slot->childCount() > 0) {
            engine::Object::destroyImmediate(&slot->getChild(0)->gameObject());
        }
    }
    engine::BinaryReader br(bw.data());
    Hotbar::ReadFrom(br);
    EXPECT_FALSE(br.failed());
    EXPECT_EQ(counts(), (std::vector<int>{3, -1, 1, -1}));
}

// With 6 records for 4 slots, the first four load, 6 - 4 = 2 are reported as dropped, and the
// reader must still stand at the next block.
TEST_F(HotbarBlockTest, ReadingKeepsTheReaderInStep)
{
    struct Case {
        const char* what;
        std::vector<std::int32_t> ints;
        std::vector<int> counts;
        const char* warning;
    };
    const Case cases[] = {
        {"count 0 changes nothing", {0}, {5, -1, -1, -1}, nullptr},
        {"a count-0 record loads empty", {2, ROCK, 0, AXE, 1}, {-1, 1, -1, -1}, nullptr},
        {"records past the bar are dropped",
         {6, ROCK, 1, ROCK, 2, ROCK, 3, ROCK, 4, AXE, 1, AXE, 1},
         {1, 2, 3, 4},
         "2 records past the last slot dropped"},
    };
    for (const Case& c : cases) {
        for (engine::Transform* slot : bar->slots()) {
            while (slot->childCount() > 0) {
                engine::Object::destroyImmediate(&slot->getChild(0)->gameObject());
            }
        }
        // A rock stack of 5 is there before each load, so an untouched slot (5) differs from one
        // emptied by a record of count 0 (-1) and from one overwritten.
        put(*bar, 0, ROCK, 5);
        engine::LogCapture capture;
        engine::BinaryReader br(block(c.ints));
        Hotbar::ReadFrom(br);
        EXPECT_EQ(br.readInt32(), AFTER) << c.what;
        EXPECT_FALSE(br.failed()) << c.what;
        EXPECT_EQ(counts(), c.counts) << c.what;
        if (c.warning != nullptr) {
            EXPECT_TRUE(capture.contains(engine::LogLevel::Warning, c.warning)) << c.what;
        }
    }
}

TEST_F(HotbarBlockTest, ACountPastTheDataOrNegativeFailsTheReader)
{
    // Three records need 24 bytes but the first list has 8 after its count; the second list has a
    // negative count. Both must fail before a record is read.
    for (const std::vector<std::int32_t>& ints : {std::vector<std::int32_t>{3, ROCK, 1}, {-1}}) {
        engine::LogCapture capture;
        engine::BinaryReader br(bytes(ints));
        Hotbar::ReadFrom(br);
        EXPECT_TRUE(br.failed());
        EXPECT_TRUE(capture.contains(engine::LogLevel::Error, "bad slot count"));
    }
}

} // namespace
