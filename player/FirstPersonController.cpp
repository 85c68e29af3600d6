#include "player/FirstPersonController.h"

#include "common/GameStarterHooks.h"
#include "common/PauseState.h"
#include "common/SaveBlocks.h"
#include "common/SaveRecords.h"
#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Transform.h"
#include "engine/io/BinaryReader.h"
#include "engine/io/BinaryWriter.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "terrain/UndergroundEntrance.h"

void FirstPersonController::Awake()
{
    instance = engine::Ref<FirstPersonController>(this);
}

void FirstPersonController::OnDestroy()
{
    if (instance.get() == this) {
        instance = {};
    }
}

void FirstPersonController::mySpecialUpdate()
{
    PauseState::bAnyWindowsVisible = isAnythingBlockingInput();
    PauseState::bPaused = GameStarterHooks::hasBackgroundSceneSafe() ? false : PauseState::bAnyWindowsVisible;
}

bool FirstPersonController::isPlayerGameObjectActive()
{
    const FirstPersonController* player = instance.get();
    return player != nullptr && player->gameObject().activeInHierarchy();
}

void FirstPersonController::fullHeal()
{
    if (!isAlive()) {
        showArms();
        bar_water = MAX_BAR;
        bar_food = MAX_BAR;
        sickness = 0.0f;
    }
    health = MAX_BAR;
}

void FirstPersonController::teleportTo(const engine::Vector3& p)
{
    transform().setPosition(p);
}

void FirstPersonController::hideArmsIfDead()
{
    if (!isAlive()) {
        bArmsVisible = false;
    }
}

void FirstPersonController::dropToFloor()
{
    engine::RaycastHit hit;
    const int mask = engine::LayerMask::getMask({"Default", "Water"});
    if (engine::Physics::sphereCast(transform().position(), DROP_RADIUS, engine::Vector3(0.0f, -1.0f, 0.0f), hit,
                                    DROP_DISTANCE, mask)) {
        transform().setPosition(hit.point + engine::Vector3(0.0f, DROP_LIFT, 0.0f));
    }
}

void FirstPersonController::WriteTo(engine::BinaryWriter& bw) const
{
    SaveRecords::WriteTransform(bw, transform());
    bw.writeFloat(bar_food);
    bw.writeFloat(bar_water);
    bw.writeFloat(health);
}

void FirstPersonController::ReadFrom(engine::BinaryReader& br)
{
    SaveRecords::ReadTransform(br, transform());
    bar_food = br.readFloat();
    bar_water = br.readFloat();
    health = br.readFloat();
}

namespace {

/// Bytes of the player block: the transform record and three bars.
constexpr std::int64_t PLAYER_BLOCK_SIZE = 40;

/// Without a player the block still stands: at the origin, unturned, with full bars.
void writePlayerBlock(engine::BinaryWriter& bw)
{
    if (const FirstPersonController* player = FirstPersonController::instance.get()) {
        player->WriteTo(bw);
        return;
    }
    SaveRecords::WriteVec3(bw, engine::Vector3());
    SaveRecords::WriteQuat(bw, engine::Quaternion::identity());
    for (int i = 0; i < 3; ++i) {
        bw.writeFloat(FirstPersonController::MAX_BAR);
    }
}

bool readPlayerBlock(engine::BinaryReader& br)
{
    if (FirstPersonController* player = FirstPersonController::instance.get()) {
        player->ReadFrom(br);
    } else {
        br.readBytes(PLAYER_BLOCK_SIZE);
    }
    return false;
}

// Underground entrances react to the player alone.
const bool bPlayerHooked = [] {
    UndergroundTrigger::isPlayer = [](const engine::GameObject& object) {
        return object.getComponent<FirstPersonController>() != nullptr;
    };
    return true;
}();

const SaveBlockRegistration playerBlock{{
    .slot = SaveBlockSlot::Player,
    .name = "player",
    .write = &writePlayerBlock,
    .read = &readPlayerBlock,
}};

} // namespace
