/*
 * Turns a hit on the scrap heap into damage, scrap and a notice. onAttack rolls damage for the
 * held item, passes it to the inherited applyDmg and picks the notice from the spawn count that
 * comes back. onDoSpawn decides what drops, and Start has to run before any hit because it sets
 * the health.
 */
#include "world/ScrapHarvestingSource.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/physics/RaycastHit.h"
#include "engine/reflect/Reflect.h"
#include "items/ItemTypeHelper.h"
#include "player/PlayerInventory.h"
#include "world/Rock.h"

namespace {

const auto scrapType =
    engine::reflectComponent<ScrapHarvestingSource>("ScrapHarvestingSource").base<HarvestObjectBase>();

} // namespace

void ScrapHarvestingSource::Start()
{
    initHarvestableBase();
    // Assigned after the base setup, so this value stands when Start returns.
    totalHealth = Rock::ROCK_HEALTH;
}

void ScrapHarvestingSource::onDoSpawn(PlayerInventory* pi, const engine::RaycastHit& h)
{
    // The item is created through pi, so without an inventory nothing spawns.
    if (pi != nullptr) {
        pi->spawnItem(ItemType::MetalScrap, h.point);
    }
}

std::int32_t ScrapHarvestingSource::getRockDamageForItemType(const PlayerInventory* pi, ItemType t)
{
    switch (t) {
    case ItemType::None: {
        const std::int32_t dmg = engine::Random::range(1, 15);
        // The boost doubles the finished roll, so a 9 becomes 18; a null pi counts as unboosted.
        return pi != nullptr && pi->shouldHaveHandsAttackBoost() ? dmg * 2 : dmg;
    }
    case ItemType::Rock:
        return engine::Random::range(20, 40);
    case ItemType::Axe:
        return engine::Random::range(20, 30);
    case ItemType::Pick:
        return engine::Random::range(70, 120);
    case ItemType::Axe_Primitive:
        return engine::Random::range(10, 20);
    case ItemType::Pick_Primitive:
        return engine::Random::range(40, 70);
    case ItemType::Axe_Improved:
        return engine::Random::range(30, 60);
    default:
        return 0;
    }
}

void ScrapHarvestingSource::onAttack(PlayerInventory* pi, const engine::RaycastHit& h, ItemType it)
{
    const std::int32_t spawns = applyDmg(getRockDamageForItemType(pi, it), pi, h);
    HarvestNotice notice = HarvestNotice::RockHitMetal_NoResult;
    // Success is tested before the item, so a hit that yields scrap posts this one notice whatever
    // the tool.
    if (spawns > 0) {
        notice = HarvestNotice::HandsHitMetal_Success;
    } else if (it == ItemType::Rock) {
        notice = HarvestNotice::RockHitMetal_NoResult;
    } else if (it == ItemType::None) {
        notice = HarvestNotice::HandsHitMetal;
    } else if (ItemTypeHelper::isAnyAxeType(it)) {
        notice = HarvestNotice::AxeHitMetal_NoResult;
    } else if (it == ItemType::Pick || it == ItemType::Pick_Primitive) {
        notice = HarvestNotice::PickHitMetal_NoResult;
    }
    HarvestHooks::post(notice, pi, &gameObject(), spawns);
}
