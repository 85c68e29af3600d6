/*
 * Runs the float as a state machine that Update drives once a frame: a thrown float ends on the
 * water or against an obstacle, a waiting one counts down to its bite, and a bitten one sinks,
 * then stops. Once the state has moved the float, the line and the scale are refreshed from the
 * new position. ResetFloater begins a cast by drawing the bite time, and onTakeOut ends it, the
 * state at that moment deciding whether there is a fish.
 */
#include "player/FishingFloat.h"

#include "common/Notifications.h"
#include "common/Stats.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/reflect/MadeAtRunTime.h"
#include "engine/render/LineRenderer.h"
#include "items/Inventory.h"
#include "player/PlayerInventory.h"
#include "player/RangedHooks.h"
#include "terrain/WaterManager.h"

namespace {
const engine::StaticReset staticReset{[] { FishingFloat::sr = {}; }};
} // namespace

void FishingFloat::Start()
{
    // Must be read before the first updateLine, which overwrites the local scale this value is
    // taken from.
    startScale = transform().localScale().x;
    targetScale = FAR_SCALE * startScale;
    refreshRopeMaterial();
}

void FishingFloat::Update()
{
    step(engine::Time::deltaTime());
}

engine::LineRenderer& FishingFloat::line()
{
    if (engine::LineRenderer* existing = lr.get()) {
        return *existing;
    }
    auto* made = engine::addComponentBy<FishingFloat, engine::LineRenderer>(gameObject());
    made->setPositionCount(2);
    made->useWorldSpace = true;
    made->startWidth = LINE_WIDTH;
    made->endWidth = LINE_WIDTH;
    lr = made;
    return *made;
}

void FishingFloat::refreshRopeMaterial()
{
    std::shared_ptr<engine::Material> rope;
    if (!RangedHooks::ropeMaterialSafe(rope)) {
        engine::Log::info("FishingFloat::Start: CommonPrefabs.Singleton==null !!!");
        line();
        return;
    }
    line().setSharedMaterial(rope);
}

void FishingFloat::ResetFloater()
{
    refreshRopeMaterial();
    state = FishingFloatState::Thrown;
    // Drawn at the cast but counted down only in Waiting, so time in the air does not shorten the
    // wait.
    timeLeftUntilFish = engine::Random::range(BITE_MIN, BITE_MAX);
}

void FishingFloat::step(float deltaTime)
{
    engine::Transform& t = transform();
    switch (state) {
    case FishingFloatState::Thrown:
        updateThrown(deltaTime);
        break;
    case FishingFloatState::Waiting:
        timeLeftUntilFish -= deltaTime;
        if (timeLeftUntilFish < 0.0f) {
            state = FishingFloatState::CaughtByFish;
            timeGoDown = SINK_TIME;
        }
        break;
    case FishingFloatState::CaughtByFish:
        timeGoDown -= deltaTime;
        t.setPosition(t.position() + engine::Vector3::down() * (SINK_SPEED * deltaTime));
        if (timeGoDown < 0.0f) {
            state = FishingFloatState::CaughtByFishAndStopped;
        }
        break;
    case FishingFloatState::TakenOut_NoFish:
    case FishingFloatState::TakenOut_Fish:
        if (const engine::Transform* tip = ejecter.get()) {
            // Covers a fifth of the remaining gap: 10 m from the tip becomes 8, then 6.4.
            t.setPosition(engine::Vector3::lerp(t.position(), tip->position(), REEL_FRACTION));
        }
        break;
    case FishingFloatState::CaughtByFishAndStopped:
    case FishingFloatState::HitObstacle:
        break;
    }
    updateLine();
}

void FishingFloat::updateThrown(float deltaTime)
{
    engine::Transform& t = transform();
    velocity.y -= GRAVITY * deltaTime;
    const engine::Vector3 move = velocity * deltaTime;
    engine::Vector3 next = t.position() + move;
    sr = engine::Ray(t.position(), velocity);
    engine::RaycastHit h;
    // The ray spans just this frame's path. A hit returns before setPosition, so the float stays
    // at its last free position, and an obstacle wins over water reached in the same step.
    if (move.magnitude() > 0.0f && engine::Physics::raycast(sr, h, move.magnitude(), OBSTACLE_MASK)) {
        const engine::GameObject* blocker = h.gameObject();
        engine::Log::info("Fishing rod floater blocked by " + (blocker != nullptr ? blocker->name() : std::string()));
        Notifications::AddNotification("You can only fish in the water.", Notifications::COLOR_WHITE,
                                       engine::FontStyle::Italic);
        state = FishingFloatState::HitObstacle;
        return;
    }
    const float water = WaterManager::getWaterLevel();
    if (next.y < water) {
        next.y = water;
        state = FishingFloatState::Waiting;
    }
    t.setPosition(next);
}

void FishingFloat::updateLine()
{
    const engine::Transform* tip = ejecter.get();
    if (tip == nullptr) {
        return;
    }
    const engine::Vector3 p = transform().position();
    line().setPositions({p, tip->position()});
    // With a startScale of 1, a float 2 units away gets f = 0.5 and a scale of 2.5; from 4 units
    // on, f stays 1 and the scale 4.
    const float f = engine::Mathf::clamp01(engine::Vector3::distance(p, tip->position()) * SCALE_PER_UNIT);
    const float s = startScale + f * (targetScale - startScale);
    transform().setLocalScale({s, s, s});
}

void FishingFloat::onTakeOut()
{
    // A second call after a catch lands here too, so one bite gives at most one fish, but
    // hasFish() then turns false.
    if (state != FishingFloatState::CaughtByFish && state != FishingFloatState::CaughtByFishAndStopped) {
        state = FishingFloatState::TakenOut_NoFish;
        fishType = ItemType::None;
        return;
    }
    state = FishingFloatState::TakenOut_Fish;
    fishType = ItemType::Fish;
    Stats::onFishCaughtByFishingRod();
    Notifications::AddNotification("You have caught a fish!.", Notifications::COLOR_GREEN, engine::FontStyle::Bold);
    // Without a main inventory the catch is still counted and announced, but no item is added.
    if (Inventory* main = PlayerInventory::mainInventory.get()) {
        main->addItemToInventory(ItemType::Fish, 1, true, false, AutoEquipMode::DontEquip, true);
    }
}
