/*
 * A rock as a harvestable object. onAttack rolls the damage for the item in hand, passes it to the
 * inherited applyDmg and turns the number of spawns that comes back into a notice. onDoSpawn puts
 * one stone at the hit point and counts it; without an inventory it just counts.
 */
#include "world/Rock.h"

#include "common/Stats.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/physics/RaycastHit.h"
#include "engine/reflect/Reflect.h"
#include "items/HarvestRatios.h"
#include "items/ItemTypeHelper.h"
#include "player/PlayerInventory.h"

namespace {

const auto rockType = engine::reflectComponent<Rock>("Rock").base<HarvestObjectBase>().field(
    "AddRockComponentsToGameObjectsWithSameName", &Rock::AddRockComponentsToGameObjectsWithSameName);

} // namespace

void Rock::Awake()
{
    gameObject().setTag(ROCK_TAG);
}

void Rock::Start()
{
    initHarvestableBase();
    totalHealth = ROCK_HEALTH;
}

void Rock::onDoSpawn(PlayerInventory* pi, const engine::RaycastHit& h)
{
    if (pi != nullptr) {
        pi->spawnItem(ItemType::Rock, h.point);
    }
    Stats::onStoneMined();
}

std::int32_t Rock::getRockDamageForItemType(const PlayerInventory* pi, ItemType t)
{
    std::int32_t r = HarvestRatios::getHarvestRatioForItem_Rock(t);
    if (t == ItemType::None && pi != nullptr && pi->shouldHaveHandsAttackBoost()) {
        r *= 2;
    }
    // A ratio of 6 rolls 3 to 5; with the bare-hands boost it is doubled to 12 first and rolls 6
    // to 11. A ratio of 1 rolls 0.
    return engine::Random::range(r / 2, r);
}

void Rock::onAttack(PlayerInventory* pi, const engine::RaycastHit& h, ItemType it)
{
    const std::int32_t spawns = applyDmg(getRockDamageForItemType(pi, it), pi, h);
    HarvestNotice notice = HarvestNotice::RockHitRock_NoResult;
    // A hit that yields stones posts the same success notice whatever the item; the item decides
    // between the notices without a result.
    if (spawns > 0) {
        notice = HarvestNotice::HandsHitRock_Success;
    } else if (it == ItemType::Rock) {
        notice = HarvestNotice::RockHitRock_NoResult;
    } else if (it == ItemType::None) {
        notice = HarvestNotice::HandsHitRock;
    } else if (ItemTypeHelper::isAnyAxeType(it)) {
        notice = HarvestNotice::AxeHitRock_NoResult;
    } else if (it == ItemType::Pick || it == ItemType::Pick_Primitive) {
        notice = HarvestNotice::PickHitRock_NoResult;
    }
    HarvestHooks::post(notice, pi, &gameObject(), spawns);
}
