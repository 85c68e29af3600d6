// The test map's house across a save and a load: its breakable doors and panes come back with
// their saved pose and health, a pane broken before saving stays broken and its neighbours stand.
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/io/BinaryWriter.h"
#include "engine/io/Files.h"
#include "engine/math/Quaternion.h"
#include "gameflow/GameFlowTesting.h"
#include "gameflow/GameStarter.h"
#include "gameflow/SaveLoad.h"
#include "houses/HouseGrid_InlineModel.h"
#include "world/DestroyableBase.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

using gameflow_testing::GameFlowTest;

namespace {

using Part = HouseGrid_InlineModel;

// A snapshot by value, so it stays usable after a load has replaced the parts it was taken from.
struct Standing {
    engine::Vector3 editorPos;
    int health = 0;
    engine::Quaternion rotation;
    PhysicsMatter mat = PhysicsMatter::Glass;
};

/// Every breakable part still standing, in list order.
std::vector<Standing> standing()
{
    std::vector<Standing> out;
    for (const Part* m : Part::inlineModels) {
        const auto* b = m->gameObject().getComponent<DestroyableBase>();
        // A broken part can still be in the list, so its object must also be active and not
        // destroyed to count as standing.
        if (b != nullptr && m->gameObject().activeSelf() && !m->gameObject().isDestroyed()) {
            out.push_back({m->editorPos, b->health, m->transform().rotation(), b->mat});
        }
    }
    return out;
}

/// A pane with another pane inside the match radius of its built position; null when none.
DestroyableBase* paneWithANeighbour()
{
    // Compares each part with the others. Only the first of the pair is checked for glass.
    for (const Part* a : Part::inlineModels) {
        for (const Part* b : Part::inlineModels) {
            const auto* ba = a->gameObject().getComponent<DestroyableBase>();
            if (a != b && ba->mat == PhysicsMatter::Glass &&
                (a->editorPos - b->editorPos).sqrMagnitude() < Part::MATCH_SQR_DIST) {
                // Parts this close are the hard case for a match by position: a broken pane's
                // record must not end up on its neighbour.
                return a->gameObject().getComponent<DestroyableBase>();
            }
        }
    }
    return nullptr;
}

class HouseSaveTest : public GameFlowTest {
protected:
    void SetUp() override
    {
        GameFlowTest::SetUp();
        engine::SceneManager::loadScene(GameStarter::BASE_SCENE);
        steps(10);
        GameStarter::changeLevel(GameScenes::TEST_MAP);
        ASSERT_TRUE(runLevelEntry());
        // A new game opens with an offer box, which would otherwise stay up during the test.
        closeMessageBox();
    }

    // Returns the error of the entry instead of checking it, so that a test can also expect a load
    // to fail. The entry itself must finish either way.
    LoadingGameError load(const std::vector<std::uint8_t>& bytes)
    {
        EXPECT_TRUE(engine::Files::writeAtomically(scratch / "house.map", bytes));
        EXPECT_TRUE(SaveLoad::loadGame("house.map"));
        EXPECT_TRUE(runLevelEntry());
        steps(1);
        return GameStarter::lastEntryError;
    }
};

} // namespace

TEST_F(HouseSaveTest, ABrokenPaneAndAHalfOpenDoorSurviveASaveAndALoad)
{
    const std::vector<Standing> built = standing();
    const auto doors = std::ranges::count_if(built, [](const Standing& s) { return s.mat == PhysicsMatter::Wood; });
    // The wooden parts are the doors; the test relies on this when it picks one below.
    EXPECT_EQ(doors, 2);
    ASSERT_GT(built.size(), 4u);

    DestroyableBase* pane = paneWithANeighbour();
    ASSERT_NE(pane, nullptr) << "the map's windows have neighbouring panes";
    // Damage equal to the whole health is just enough to break the pane.
    pane->applyDamage(nullptr, ItemType::None, pane->health);
    Part* door = nullptr;
    for (Part* m : Part::inlineModels) {
        if (m->gameObject().getComponent<DestroyableBase>()->mat == PhysicsMatter::Wood) {
            // There is no break, so the last wooden part in the list is taken.
            door = m;
        }
    }
    ASSERT_NE(door, nullptr);
    // Multiplied on the right, the turn of 40 degrees is about the door's own upright axis,
    // whichever way the house faces.
    door->transform().setRotation(door->transform().rotation() * engine::Quaternion::euler(0.0f, 40.0f, 0.0f));
    door->gameObject().getComponent<DestroyableBase>()->applyDamage(nullptr, ItemType::None, 15);
    steps(1);
    const std::vector<Standing> before = standing();
    // Exactly one part fewer: the pane is gone, and the door has survived its 15 points of damage.
    ASSERT_EQ(before.size(), built.size() - 1);

    engine::BinaryWriter bw;
    ASSERT_TRUE(SaveLoad::saveGame(bw));
    ASSERT_EQ(load(bw.data()), LoadingGameError::NoError);

    const std::vector<Standing> after = standing();
    ASSERT_EQ(after.size(), before.size());
    // Compares by index, so the parts must come back in the same list order after the load.
    for (std::size_t i = 0; i < after.size(); ++i) {
        EXPECT_EQ(after[i].editorPos, before[i].editorPos) << i;
        EXPECT_EQ(after[i].health, before[i].health) << i;
        // A quaternion and its negative are the same rotation, hence the absolute value. The limit
        // allows about 1.6 degrees; a door back in its built pose would be 40 degrees off and give
        // about 0.94.
        EXPECT_GT(std::abs(engine::Quaternion::dot(after[i].rotation, before[i].rotation)), 0.9999f) << i;
    }
}

TEST_F(HouseSaveTest, AWrongMarkerBeforeTheBlockEndsTheLoadWithItsErrorAndLeavesTheHouseBuilt)
{
    engine::BinaryWriter bw;
    ASSERT_TRUE(SaveLoad::saveGame(bw));
    std::vector<std::uint8_t> bytes = bw.data();
    // The block is the file's last: its count and records follow the marker.
    const std::size_t marker = bytes.size() - 4 - Part::inlineModels.size() * Part::RECORD_BYTES - 2;
    // Checks the arithmetic above before anything is changed. Counted from the end there are the
    // records, 4 bytes of count and 2 bytes of marker, so with 10 parts the marker begins 10 x
    // RECORD_BYTES + 6 bytes before the end. A block added after this one would move it.
    ASSERT_EQ(bytes[marker], 0xFF);
    ASSERT_EQ(bytes[marker + 1], 0xFF);
    // One wrong byte of the two is enough for the marker to be refused.
    bytes[marker] = 0x00;
    const std::size_t built = standing().size();
    EXPECT_EQ(load(bytes), LoadingGameError::MagicInlineModelsError);
    // The count and records after the bad marker must not have been applied, so as many parts
    // stand as before.
    EXPECT_EQ(standing().size(), built);
}
