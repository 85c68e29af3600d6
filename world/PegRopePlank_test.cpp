// Rope bridges: pegs, the ropes between them and the planks across, and their save blocks, with
// the empty and cut-short cases of every building block.
#include "common/SaveBlocks.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/io/BinaryReader.h"
#include "engine/io/BinaryWriter.h"
#include "engine/math/MathTesting.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "items/ItemsDBAccessor.h"
#include "player/FirstPersonArms.h"
#include "player/Hotbar.h"
#include "world/Constructable.h"
#include "world/Peg.h"
#include "world/PickUpItem.h"
#include "world/Plank.h"
#include "world/Rope.h"
#include "world/SavedObjectNames.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

constexpr float DT = 0.02f;

// Builds bridges from real item templates and the game's own rope-tying code, then sends them
// through the three save blocks. The helpers step the engine after making a peg or plank, so tests
// see started components.
class PegRopePlankTest : public ::testing::Test {
protected:
    // The registries are static, so without the reset pegs, ropes and planks of one test would
    // show up in the next.
    void TearDown() override { engine::Engine::reset(); }

    /// A placed peg at p, started.
    static Peg* peg(const engine::Vector3& p)
    {
        engine::GameObject* object =
            ItemsDBAccessor::instantiateForItemType(ItemType::Peg, RigidBodyState::NoRigidBody, 1);
        EXPECT_NE(object, nullptr);
        if (object == nullptr) {
            return nullptr;
        }
        SavedObjectNames::removePickUp(*object);
        object->transform().setPosition(p);
        // The step runs Peg::Start, which puts the peg into allPegs; the order of peg() calls is
        // thus the registry order.
        engine::Engine::step(DT);
        return object->getComponent<Peg>();
    }

    /// The rope the placing code ties between a and b; null when it refuses.
    static Rope* tie(Peg& a, Peg& b)
    {
        // Brings moved transforms into physics before the placing code decides whether it refuses
        // the rope.
        engine::Physics::syncTransforms();
        const bool bRefused = Hotbar::connectPegsInternal(&a.gameObject(), &b.gameObject(), false);
        // A true result means refusal; otherwise the new rope is taken to be the last one
        // registered.
        return bRefused ? nullptr : Rope::allRopes.back();
    }

    static Plank* plank(Rope* left, Rope* right)
    {
        auto* p = engine::GameObject::create("Plank")->addComponent<Plank>();
        p->leftRope = left;
        p->rightRope = right;
        engine::Engine::step(DT);
        return p;
    }

    // Pegs come first because rope records name them by place in their block; readBridge must read
    // in the same order.
    static std::vector<std::uint8_t> writeBridge()
    {
        engine::BinaryWriter bw;
        Peg::WriteAllPegsTo(bw);
        Rope::WriteAllRopesTo(bw);
        Plank::WriteAllPlanksTo(bw);
        return bw.data();
    }

    static void readBridge(const std::vector<std::uint8_t>& bytes)
    {
        engine::BinaryReader br(bytes);
        Peg::ReadAllPegsFrom(br);
        Rope::ReadAllRopesFrom(br);
        Plank::ReadAllPlanksFrom(br);
        ASSERT_FALSE(br.failed()) << br.failureReason();
        // A reader that consumes fewer bytes than its writer produced is caught here. A failed
        // ASSERT ends only this helper, and the calling test goes on.
        ASSERT_TRUE(br.atEnd());
        engine::Engine::step(DT);
    }

    // The ends are compared in order, so a rope loaded with its pegs swapped fails too. Zero
    // distance is exact, since positions are stored as floats and not recomputed.
    static void expectBetween(const Rope* r, const engine::Vector3& a, const engine::Vector3& b)
    {
        ASSERT_NE(r, nullptr);
        ASSERT_TRUE(r->pegA && r->pegB);
        EXPECT_EQ(engine::Vector3::distance(r->pegA->transform().position(), a), 0.0f);
        EXPECT_EQ(engine::Vector3::distance(r->pegB->transform().position(), b), 0.0f);
    }
};

// Ropes are written as blocked 0, near 1, far 2 and come back as near 0, far 1. The plank between
// near and far must follow that shift, while the plank on the blocked rope must disappear instead
// of landing on a neighbour.
TEST_F(PegRopePlankTest, ABridgeLoadsOnTheSamePegsPastAHeldPegAndARefusedRope)
{
    // The held peg comes first in the registry and a loose one lies about; neither is saved.
    auto* arms = engine::GameObject::create("Arms")->addComponent<FirstPersonArms>();
    arms->inHands = &peg({9.0f, 0.0f, 9.0f})->gameObject();
    peg({8.0f, 0.0f, 8.0f})->gameObject().addComponent<PickUpItem>();
    const std::vector<engine::Vector3> at = {{0.0f, 0.0f, 5.0f}, {4.0f, 0.0f, 5.0f}, {0.0f, 0.0f, 0.0f},
                                             {4.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 1.0f}, {4.0f, 0.0f, 1.0f}};
    std::vector<Peg*> pegs;
    for (const engine::Vector3& p : at) {
        pegs.push_back(peg(p));
    }
    // The first rope written is refused on loading, so every later rope record shifts.
    Rope* blocked = tie(*pegs[0], *pegs[1]);
    Rope* near = tie(*pegs[2], *pegs[3]);
    Rope* far = tie(*pegs[4], *pegs[5]);
    ASSERT_TRUE(blocked && near && far);
    plank(near, far);
    plank(blocked, near);

    const std::vector<std::uint8_t> bytes = writeBridge();
    // Eight pegs exist at this point; the held one and the loose one are not counted.
    EXPECT_EQ(engine::BinaryReader(bytes).readInt32(), 6);
    // Emptied only after writing, so the held peg was left out of the block; the load then
    // destroys that peg with the others.
    arms->inHands = {};
    // Halfway between the first two pegs and at tie height (CON_HEIGHT is 0.25), so it stands in
    // the way of the rope at z = 5 but off the lines of those at z = 0 and z = 1.
    engine::GameObject::create("Rock")->addComponent<engine::BoxCollider>()->transform().setPosition(
        {2.0f, 0.25f, 5.0f});
    readBridge(bytes);

    // Six also shows that the old pegs, the held and the loose one included, left the registry.
    ASSERT_EQ(Peg::allPegs.size(), at.size());
    for (std::size_t i = 0; i < at.size(); ++i) {
        EXPECT_EQ(Peg::allPegs[i]->transform().position(), at[i]);
        EXPECT_EQ(Peg::allPegs[i]->gameObject().getComponent<PickUpItem>(), nullptr);
    }
    ASSERT_EQ(Rope::allRopes.size(), 2U);
    expectBetween(Rope::allRopes[0], at[2], at[3]);
    expectBetween(Rope::allRopes[1], at[4], at[5]);
    ASSERT_EQ(Plank::allPlanks.size(), 1U);
    expectBetween(Plank::allPlanks[0]->leftRope.get(), at[2], at[3]);
    expectBetween(Plank::allPlanks[0]->rightRope.get(), at[4], at[5]);
}

TEST_F(PegRopePlankTest, AnEmptyWorldWritesOnlyZeroCounts)
{
    for (const SaveBlockSlot slot :
         {SaveBlockSlot::Pegs, SaveBlockSlot::Ropes, SaveBlockSlot::Constructables, SaveBlockSlot::Planks}) {
        engine::BinaryWriter bw;
        SaveBlocks::find(slot)->write(bw);
        // Four zero bytes are one int32 count of 0 with nothing after it.
        EXPECT_EQ(bw.data(), std::vector<std::uint8_t>(4, 0)) << SaveBlocks::find(slot)->name;
    }
}

TEST_F(PegRopePlankTest, ACountPastTheEndFailsTheReaderAndMakesNothing)
{
    const struct {
        SaveBlockSlot slot;
        std::int64_t recordBytes;
    } cases[] = {
        {SaveBlockSlot::Pegs, Peg::RECORD_BYTES},
        {SaveBlockSlot::Ropes, Rope::RECORD_BYTES},
        {SaveBlockSlot::Constructables, Constructable::RECORD_HEAD_BYTES},
        {SaveBlockSlot::Planks, Plank::RECORD_BYTES},
    };
    for (const auto& c : cases) {
        // Only one record's bytes follow the count, so 2 asks for one record too many; -1 covers a
        // negative count.
        for (const std::int32_t count : {2, -1}) {
            const SaveBlock* block = SaveBlocks::find(c.slot);
            SCOPED_TRACE(std::string(block->name) + " " + std::to_string(count));
            engine::BinaryWriter bw;
            bw.writeInt32(count);
            bw.writeBytes(std::vector<std::uint8_t>(static_cast<std::size_t>(c.recordBytes)));
            engine::BinaryReader br(bw.data());
            const std::size_t objects = engine::GameObject::allGameObjects().size();
            block->read(br);
            EXPECT_TRUE(br.failed());
            // An unchanged object count shows that the check came before the first record was
            // turned into an object, not after it.
            EXPECT_EQ(engine::GameObject::allGameObjects().size(), objects);
        }
    }
}

} // namespace
