#include "player/FirstPersonController.h"

#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Transform.h"
#include "engine/io/BinaryReader.h"
#include "engine/io/BinaryWriter.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "gameflow/GameStarter.h"
#include "gameflow/PauseState.h"
#include "gameflow/SaveLoad.h"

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
    PauseState::bPaused = GameStarter::hasBackgroundSceneSafe() ? false : PauseState::bAnyWindowsVisible;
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
    SaveLoad::WriteTransform(bw, transform());
    bw.writeFloat(bar_food);
    bw.writeFloat(bar_water);
    bw.writeFloat(health);
}

void FirstPersonController::ReadFrom(engine::BinaryReader& br)
{
    SaveLoad::ReadTransform(br, transform());
    bar_food = br.readFloat();
    bar_water = br.readFloat();
    health = br.readFloat();
}
