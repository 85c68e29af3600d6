// The test map's house doors in play: a closed leaf stays shut and at the height its house built
// it, over time and through a save and its load, though the ground is flush with its threshold.
#include "app/PlayCommand.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/io/Paths.h"
#include "engine/io/Preferences.h"
#include "engine/io/ScratchFolder.h"
#include "engine/math/Quaternion.h"
#include "houses/HouseGrid_InlineModel.h"
#include "houses/HouseMarkers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <functional>

namespace {

constexpr float HOLD_SECONDS = 10.0f;
constexpr float HEIGHT_TOLERANCE = 0.002f; // [Units: m]
constexpr float SHUT_DOT = 0.9999f;        // a leaf turned less than about 1.6 degrees

using AfterEntering = std::function<bool(const std::function<void(float)>&)>;

/// Checks every door leaf now and after HOLD_SECONDS more: where the house built it and, as the
/// test map's house stands unturned, not turned.
AfterEntering leavesStayShut(std::size_t& checked)
{
    return [&checked](const std::function<void(float)>& step) {
        auto check = [&checked](const char* when) {
            checked = 0;
            for (engine::GameObject* go : engine::GameObject::allGameObjects()) {
                const auto* part = go->getComponent<HouseGrid_InlineModel>();
                if (go->getComponent<ProcHouseDoor>() == nullptr || part == nullptr) {
                    continue;
                }
                ++checked;
                const engine::Vector3 at = go->transform().position();
                EXPECT_NEAR(at.y, part->editorPos.y, HEIGHT_TOLERANCE) << go->name() << " " << when;
                EXPECT_NEAR(at.x, part->editorPos.x, HEIGHT_TOLERANCE) << go->name() << " " << when;
                EXPECT_NEAR(at.z, part->editorPos.z, HEIGHT_TOLERANCE) << go->name() << " " << when;
                const float dot =
                    std::abs(engine::Quaternion::dot(go->transform().rotation(), engine::Quaternion::identity()));
                EXPECT_GT(dot, SHUT_DOT) << go->name() << " " << when;
            }
        };
        check("after entering");
        step(HOLD_SECONDS);
        check("later");
        return true;
    };
}

} // namespace

TEST(PlayHouseDoors, AClosedLeafStaysShutAtItsBuiltHeightOverTimeAndThroughSaveAndLoad)
{
    engine::ScratchFolder scratch;
    engine::Paths::setPersistentDataPath(scratch.path());
    std::size_t checked = 0;

    PlayOptions first;
    first.seconds = 0.0f;
    first.saveName = "doors";
    first.afterEntering = leavesStayShut(checked);
    EXPECT_EQ(runPlayCommand(first), 0);
    EXPECT_EQ(checked, 2u) << "the test map's house has two door leaves";

    PlayOptions again;
    again.seconds = 0.0f;
    again.loadName = "doors";
    again.afterEntering = leavesStayShut(checked);
    EXPECT_EQ(runPlayCommand(again), 0);
    EXPECT_EQ(checked, 2u);

    engine::Preferences::deleteAll();
    engine::Paths::setPersistentDataPath({});
}
