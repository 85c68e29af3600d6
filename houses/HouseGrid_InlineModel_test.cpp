// The inline-models block: breakable house parts keep their pose and health across a save, tied to
// their parts by built position; parts without a record are gone after loading.
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/io/BinaryReader.h"
#include "engine/io/BinaryWriter.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "houses/HouseGrid_InlineModel.h"
#include "world/DestroyableBase.h"
#include "world/UniversalCrack.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace {

using engine::Vector3;
using Part = HouseGrid_InlineModel;

/// Two panes of one window lie this far apart, inside the match radius.
constexpr float PANE_GAP = 0.23f;

// Resetting the engine on both sides of a test keeps parts out of the next one: Part::inlineModels
// is static, and the tests compare its exact size and the bytes written from it.
class InlineModelTest : public ::testing::Test {
protected:
    void SetUp() override { engine::Engine::reset(); }
    void TearDown() override { engine::Engine::reset(); }

    /// A breakable part as a house build leaves it, at pos with its built position recorded.
    static Part* makePart(const std::string& name, const Vector3& pos, PhysicsMatter mat, int health)
    {
        engine::GameObject* go = engine::GameObject::create(name);
        go->transform().setPosition(pos);
        go->addComponent<engine::MeshFilter>()->setSharedMesh(std::make_shared<engine::Mesh>());
        auto* breakable = go->addComponent<DestroyableBase>();
        breakable->mat = mat;
        breakable->setStartHealth(health);
        Part* part = go->addComponent<Part>();
        // Recording comes last because it takes the built position from the transform, which must
        // already be at pos. That position later ties a saved record to this part.
        part->saveInlineModel();
        return part;
    }

    /// A small house front: a door and two panes of one window, built again the same way on each call.
    static void buildFront()
    {
        engine::GameObject::create("Cracks")->addComponent<UniversalCracksMaker>();
        makePart("Door", {0.0f, 0.0f, 0.0f}, PhysicsMatter::Wood, 50);
        makePart("PaneA", {2.0f, 1.0f, 0.0f}, PhysicsMatter::Glass, 25);
        // PaneB is 0.23 from PaneA and from PaneC, a squared distance of 0.0529 and so below the
        // 0.1 limit. PaneA and PaneC are 0.46 apart, squared 0.2116, and out of each other's
        // reach. Only PaneB can be confused with a neighbour on either side.
        makePart("PaneB", {2.0f + PANE_GAP, 1.0f, 0.0f}, PhysicsMatter::Glass, 25);
        makePart("PaneC", {2.0f + 2 * PANE_GAP, 1.0f, 0.0f}, PhysicsMatter::Glass, 25);
    }

    static std::vector<std::uint8_t> writeBlock()
    {
        engine::BinaryWriter bw;
        Part::WriteInlineModelsTo(bw);
        return bw.data();
    }

    static Part* find(const std::string& name)
    {
        engine::GameObject* go = engine::GameObject::find(name);
        return go != nullptr ? go->getComponent<Part>() : nullptr;
    }

    /// Ends the frame, so deferred destroys are done.
    static void endFrame() { engine::Engine::step(0.02f); }
};

TEST_F(InlineModelTest, AHalfOpenDoorAndABrokenPaneRoundTripByteForByte)
{
    buildFront();
    const engine::Quaternion halfOpen = engine::Quaternion::euler(0.0f, 45.0f, 0.0f);
    Part* door = find("Door");
    door->transform().setRotation(halfOpen);
    door->gameObject().getComponent<DestroyableBase>()->applyDamage(nullptr, ItemType::None, 20);
    // The damage equals the pane's full health of 25, so it breaks, while the door keeps 50 - 20 =
    // 30.
    find("PaneB")->gameObject().getComponent<DestroyableBase>()->applyDamage(nullptr, ItemType::None, 25); // broken
    // The broken pane is destroyed at the end of the frame. The step has to come before the block
    // is written, so that three parts are left to save.
    endFrame();
    ASSERT_EQ(Part::inlineModels.size(), 3u);
    const std::vector<std::uint8_t> saved = writeBlock();
    // The block is a 4-byte count followed by fixed-size records: built position (3 floats),
    // health (16 bits), position (3 floats) and rotation (4 floats).
    ASSERT_EQ(saved.size(), 4u + 3u * Part::RECORD_BYTES);
    // Record 0, the door: health 30 at byte 12 of the record, the rotation's y at byte 30.
    EXPECT_EQ(saved[4 + 12], 30);
    // Health is stored low byte first, so 30 gives the bytes 30 and 0.
    EXPECT_EQ(saved[4 + 13], 0);

    // The scene is built afresh with a shut door, full health and PaneB standing. Whatever differs
    // after the read therefore came from the saved bytes.
    engine::Engine::reset();
    buildFront();
    engine::BinaryReader br(saved);
    Part::ReadInlineModelsFrom(br);
    EXPECT_FALSE(br.failed());
    EXPECT_TRUE(br.atEnd());
    endFrame();

    door = find("Door");
    ASSERT_NE(door, nullptr);
    EXPECT_TRUE(door->gameObject().activeSelf());
    // The dot product of two unit quaternions is 1 for the same rotation, so this allows only for
    // rounding.
    EXPECT_TRUE(engine::Quaternion::dot(door->transform().rotation(), halfOpen) > 0.9999f);
    const auto* doorPart = door->gameObject().getComponent<DestroyableBase>();
    EXPECT_EQ(doorPart->health, 30);
    EXPECT_NE(doorPart->crack.get(), nullptr) << "below 99 % the crack overlay shows";
    EXPECT_EQ(find("PaneA")->gameObject().getComponent<DestroyableBase>()->crack.get(), nullptr);
    // PaneB lies within the match radius of the records of both its neighbours, yet neither may
    // keep it alive. A record belongs to one part, not to every part in reach.
    EXPECT_EQ(engine::GameObject::find("PaneB"), nullptr) << "broken before saving";
    // The neighbours of the broken pane keep their own records.
    ASSERT_NE(find("PaneA"), nullptr);
    ASSERT_NE(find("PaneC"), nullptr);
    EXPECT_TRUE(find("PaneC")->gameObject().activeSelf());
    // Equal bytes also require the remaining parts to be written in the same order as before the
    // load.
    EXPECT_EQ(writeBlock(), saved);
}

TEST_F(InlineModelTest, NeighbouringPanesEachKeepTheirRecord)
{
    buildFront();
    // The two panes get different healths so that a mix-up shows. If PaneB's record went to PaneA,
    // which is also in its radius, PaneA would end with 20 and PaneB would be left without a
    // record and destroyed.
    find("PaneA")->gameObject().getComponent<DestroyableBase>()->setCurHealth(10);
    find("PaneB")->gameObject().getComponent<DestroyableBase>()->setCurHealth(20);
    const std::vector<std::uint8_t> saved = writeBlock();

    engine::Engine::reset();
    buildFront();
    engine::BinaryReader br(saved);
    Part::ReadInlineModelsFrom(br);
    endFrame();
    ASSERT_EQ(Part::inlineModels.size(), 4u);
    EXPECT_EQ(find("PaneA")->gameObject().getComponent<DestroyableBase>()->health, 10);
    EXPECT_EQ(find("PaneB")->gameObject().getComponent<DestroyableBase>()->health, 20);
    EXPECT_EQ(find("PaneC")->gameObject().getComponent<DestroyableBase>()->health, 25);
}

TEST_F(InlineModelTest, TwoRecordsOfOnePartBothApplyTheLaterLast)
{
    makePart("Pane", {0.0f, 1.0f, 0.0f}, PhysicsMatter::Glass, 25);
    engine::BinaryWriter bw;
    bw.writeInt32(2);
    for (std::int16_t health : {7, 9}) {
        // The saved built position is 0.1 off the real one. The squared distance is 0.01, below
        // 0.1, so both records still find the pane.
        engine::Vector3 pos(0.0f, 1.0f, 0.1f);
        bw.writeFloat(pos.x);
        bw.writeFloat(pos.y);
        bw.writeFloat(pos.z);
        bw.writeInt16(health);
        // These seven floats are the pose: position (0, 1, 0), then the identity rotation with w
        // last.
        for (float f : {0.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f}) {
            bw.writeFloat(f);
        }
    }
    engine::BinaryReader br(bw.data());
    Part::ReadInlineModelsFrom(br);
    endFrame();
    ASSERT_NE(find("Pane"), nullptr);
    EXPECT_EQ(find("Pane")->gameObject().getComponent<DestroyableBase>()->health, 9);
}

TEST_F(InlineModelTest, AHealthPastWhatAStandingPartHasIsClampedAndAFarPositionFailsTheBlock)
{
    makePart("Pane", {0.0f, 1.0f, 0.0f}, PhysicsMatter::Glass, 25);
    // The built position in the block is fixed at the pane's own, so the record finds its part and
    // only the health and the pose decide the outcome.
    const auto block = [](std::int16_t health, const Vector3& pos) {
        engine::BinaryWriter bw;
        bw.writeInt32(1);
        for (float f : {0.0f, 1.0f, 0.0f}) {
            bw.writeFloat(f);
        }
        bw.writeInt16(health);
        for (float f : {pos.x, pos.y, pos.z, 0.0f, 0.0f, 0.0f, 1.0f}) {
            bw.writeFloat(f);
        }
        return bw.data();
    };
    {
        engine::LogCapture capture;
        // -32768 is the lowest 16-bit value. A standing part has at least 1 health, so the read
        // raises it to 1 and still applies the pose, which moves the pane to z = 0.1. The loop
        // below expects that state to stay.
        engine::BinaryReader br(block(-32768, {0.0f, 1.0f, 0.1f}));
        Part::ReadInlineModelsFrom(br);
        EXPECT_FALSE(br.failed());
        EXPECT_TRUE(capture.contains(engine::LogLevel::Warning, "the saved value -32768 is out of range; read as 1"));
        ASSERT_NE(find("Pane"), nullptr);
        EXPECT_EQ(find("Pane")->gameObject().getComponent<DestroyableBase>()->health, 1);
    }
    // 3e38 is finite as a float, but its square overflows; 200 is an ordinary number that is still
    // too far away. The health of 20 is in range, so only the position can fail the block, and a
    // 20 on the pane would reveal a partial read.
    for (const Vector3& far : {Vector3(3e38f, 0.0f, 0.0f), Vector3(0.0f, 200.0f, 0.0f)}) {
        const engine::LogCapture quiet;
        engine::BinaryReader br(block(20, far));
        Part::ReadInlineModelsFrom(br);
        EXPECT_TRUE(br.failed());
        endFrame();
        ASSERT_NE(find("Pane"), nullptr); // a failed block changes no part
        EXPECT_EQ(find("Pane")->transform().position(), Vector3(0.0f, 1.0f, 0.1f));
        EXPECT_EQ(find("Pane")->gameObject().getComponent<DestroyableBase>()->health, 1);
    }
}

TEST_F(InlineModelTest, AnEmptyBlockDestroysEveryPart)
{
    buildFront();
    engine::BinaryWriter bw;
    bw.writeInt32(0);
    engine::BinaryReader br(bw.data());
    Part::ReadInlineModelsFrom(br);
    EXPECT_FALSE(br.failed());
    // The parts have left the list as soon as the read returns, before the frame ends; their
    // objects are looked up only after the deferred destroys have run.
    EXPECT_TRUE(Part::inlineModels.empty());
    endFrame();
    for (const char* name : {"Door", "PaneA", "PaneB", "PaneC"}) {
        EXPECT_EQ(engine::GameObject::find(name), nullptr) << name;
    }
}

TEST_F(InlineModelTest, ABlockCutAtAnyLengthOrWithABadCountFailsAndChangesNoPart)
{
    buildFront();
    // The block stores 12 while the live door is healed to 50 below. A failed read that had
    // already applied the door's record would show up as 12.
    find("Door")->gameObject().getComponent<DestroyableBase>()->setCurHealth(12);
    const std::vector<std::uint8_t> saved = writeBlock();
    // Healing back above 99 % takes the overlay away and leaves the part.
    find("Door")->gameObject().getComponent<DestroyableBase>()->setCurHealth(50);
    endFrame();
    ASSERT_NE(find("Door"), nullptr);
    EXPECT_EQ(find("Door")->gameObject().getComponent<DestroyableBase>()->crack.get(), nullptr);
    EXPECT_EQ(engine::GameObject::find("Door_crack"), nullptr);

    std::vector<std::vector<std::uint8_t>> bad;
    // The loop stops one byte short of the full size, because the whole block is valid. Length 0
    // lacks even the count.
    for (std::size_t n = 0; n < saved.size(); ++n) {
        bad.emplace_back(saved.begin(), saved.begin() + static_cast<std::ptrdiff_t>(n));
    }
    // The counts are negative, one more than the four records present, and so large that
    // multiplying by the record size overflows 32 bits.
    for (std::int32_t count : {-1, 5, 0x7fffffff}) {
        std::vector<std::uint8_t> b = saved;
        for (int i = 0; i < 4; ++i) {
            // The count is written low byte first. The cast to unsigned makes -1 come out as four
            // 0xff bytes.
            b[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(static_cast<std::uint32_t>(count) >> (8 * i));
        }
        bad.push_back(b);
    }
    for (const std::vector<std::uint8_t>& bytes : bad) {
        engine::BinaryReader br(bytes);
        Part::ReadInlineModelsFrom(br);
        EXPECT_TRUE(br.failed()) << bytes.size() << " bytes";
        // All bad blocks are read into the same scene. Ending the frame carries out a destroy that
        // a failed read might have queued, so the checks below would notice it.
        endFrame();
        ASSERT_EQ(Part::inlineModels.size(), 4u) << bytes.size() << " bytes";
        for (const Part* m : Part::inlineModels) {
            EXPECT_TRUE(m->gameObject().activeSelf());
        }
        EXPECT_EQ(find("Door")->gameObject().getComponent<DestroyableBase>()->health, 50);
    }
}

TEST_F(InlineModelTest, TheMatchRadiusIsASquaredDistanceBelowOneTenth)
{
    // At the origin the offsets below are the distances exactly; sqrt(0.1f) squared is 0.1f.
    Part* part = makePart("Pane", {0.0f, 0.0f, 0.0f}, PhysicsMatter::Glass, 25);
    const float atRadius = std::sqrt(Part::MATCH_SQR_DIST);
    // The boundary checks mean something only if squaring the root gives back exactly the limit,
    // so this is asserted first.
    ASSERT_EQ(atRadius * atRadius, Part::MATCH_SQR_DIST);
    const float inside = std::nextafter(atRadius, 0.0f);
    EXPECT_EQ(Part::findForEditorPos({inside, 0.0f, 0.0f}), part);
    EXPECT_EQ(Part::findForEditorPos({0.0f, 0.0f, -inside}), part);
    // The comparison is strict: a point exactly at the radius, about 0.316 away, has no part,
    // while the next smaller float finds it.
    EXPECT_EQ(Part::findForEditorPos({atRadius, 0.0f, 0.0f}), nullptr);
    EXPECT_EQ(Part::findForEditorPos({0.0f, -atRadius, 0.0f}), nullptr);
}

} // namespace
