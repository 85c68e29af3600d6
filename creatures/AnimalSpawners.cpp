/*
 * Turns templates into live creatures on a timer, after a death, or as one batch. The two timer
 * classes count frame time down in Update, choose a template, offset the position at random and
 * call place, which clones and activates it. They then hand the clone to passParametricsTo, which
 * recreates on it the set-up components sitting beside the spawner. The zone does all its work in
 * Start and passes no set-up components. The constants at the end register the component types and
 * their settings with reflection.
 */
#include "creatures/AnimalSpawners.h"

#include "creatures/AISetupComponents.h"
#include "creatures/AITargetBase.h"
#include "creatures/AnimalBase.h"
#include "creatures/CreatureHooks.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/reflect/Reflect.h"

namespace {

/// Copies one set-up component of the spawner onto the new object with its passed field.
template <class T, class F>
void passOne(const engine::GameObject& from, engine::GameObject& to, F copyField)
{
    // A component the spawner lacks is skipped, so the clone gets no set-up that was not asked
    // for. The new component starts with its own defaults, and only what copyField assigns differs
    // from them.
    if (const T* src = from.getComponent<T>()) {
        copyField(*src, *to.addComponent<T>());
    }
}

// Takes the template by reference, so callers must rule out null first. The explicit activation
// lets templates be kept inactive in the scene while their clones take part in the game.
engine::GameObject* place(const engine::GameObject& tpl, const engine::Vector3& p, const engine::Quaternion& r)
{
    engine::GameObject* copy = engine::Object::instantiate(&tpl, p, r);
    copy->setActive(true);
    return copy;
}

} // namespace

// Works on a clone that place has already activated. A new kind of set-up component reaches
// spawned creatures only once it has a line here.
void AnimalSpawnerBase::passParametricsTo(engine::GameObject& instance) const
{
    const engine::GameObject& me = gameObject();
    passOne<SetAIWeapon>(me, instance, [](const auto& s, auto& d) { d.chosenType = s.chosenType; });
    passOne<SetAIWeapon_RandomFromList>(me, instance, [](const auto& s, auto& d) { d.chosenTypes = s.chosenTypes; });
    passOne<SetAITeam>(me, instance, [](const auto& s, auto& d) { d.team = s.team; });
    passOne<SetAIBehaviour>(me, instance, [](const auto& s, auto& d) { d.beh = s.beh; });
    // The variation is left behind: a spawner with 40 and a variation of 5 gives its creature 40
    // with a variation of 0.
    passOne<SetAIHealth>(me, instance, [](const auto& s, auto& d) { d.newTotalHealth = s.newTotalHealth; });
    passOne<SetAIStormTarget>(me, instance, [](const auto& s, auto& d) { d.tg = s.tg; });
    // The presence of the component is the whole message here, so the lambda copies nothing.
    passOne<SetAIMyEnemyToPlayer>(me, instance, [](const auto&, auto&) {});
    passOne<SetAIMyEnemyToFirstAliveFromTeam>(me, instance, [](const auto& s, auto& d) { d.team = s.team; });
    passOne<SetAIBodyRemoveTime>(me, instance, [](const auto& s, auto& d) { d.time = s.time; });
    passOne<SetAIHealthDisabled>(me, instance, [](const auto&, auto&) {});
    passOne<SetAIBodyToNotSolidOnDead>(me, instance, [](const auto&, auto&) {});
    passOne<SetAIArrowsMode>(me, instance, [](const auto& s, auto& d) { d.mode = s.mode; });
}

// delNow starts at 0, so the first frame that takes time already spawns. The timer is reset, not
// topped up, so overshoot is lost: a delay of 1 s with frames of 0.3 s spawns every 1.2 s.
void AnimalSpawner_ConstantDelay::Update()
{
    delNow -= engine::Time::deltaTime();
    if (delNow < 0.0f) {
        spawnAnimal(false);
        // Restarted even if spawnAnimal refused, so a missing prefab is reported once per delay.
        delNow = delayBetweenSpawns;
    }
}

void AnimalSpawner_ConstantDelay::spawnAnimal(bool bIgnoreLimits)
{
    const engine::GameObject* tpl = prefab.get();
    if (tpl == nullptr) {
        engine::Log::warning("[" + gameObject().name() + "] has no prefab");
        return;
    }
    // Here 0 blocks timed spawns altogether. spawned counts creations and not survivors, so a
    // death frees no place, and forced spawns use up the limit too: with a limit of 3 and one
    // forced, the timer adds two.
    if (!bIgnoreLimits && maxSpawns >= 0 && spawned >= maxSpawns) {
        return;
    }
    const engine::Transform& t = transform();
    // Both offsets follow the spawner's own axes, so the area is a rectangle that turns with it: 4
    // along forward and 1 along right give 8 m by 2 m.
    const float along = engine::Random::range(-maxVariationAlongForward, maxVariationAlongForward);
    const float side = engine::Random::range(-maxVariationAlongRight, maxVariationAlongRight);
    engine::GameObject* copy = place(*tpl, t.position() + t.forward() * along + t.right() * side, t.rotation());
    passParametricsTo(*copy);
    ++spawned;
}

// A base of 2 with a variation of 0.5 gives 1.5 to 2.5 s. A variation above the base can give a
// negative delay, which spawns on the next Update that finds nothing alive.
void AnimalSpawner_RespawnOnDead::setupExtraDelay()
{
    timeUntilSpawn = extraDelay_Base + engine::Random::range(-extraDelay_Variation, extraDelay_Variation);
}

// The countdown stands still while the creature lives, so the delay is measured from its death. A
// null instance covers both the time before the first spawn and a creature that was destroyed.
void AnimalSpawner_RespawnOnDead::Update()
{
    const AITargetBase* current = instance.get();
    if (current != nullptr && current->isAlive()) {
        return;
    }
    timeUntilSpawn -= engine::Time::deltaTime();
    if (timeUntilSpawn < 0.0f) {
        respawnInstance();
        setupExtraDelay();
    }
}

// A non-empty prefabs list wins outright: a null entry picked from it ends in the error, without a
// fallback to alternativePrefabs. Each early return leaves instance as it was, so Update tries
// again after the next delay.
void AnimalSpawner_RespawnOnDead::respawnInstance()
{
    const engine::GameObject* tpl = nullptr;
    if (!prefabs.empty()) {
        // The upper bound of the integer range is exclusive, so the size itself is never drawn as
        // an index.
        tpl = prefabs[static_cast<std::size_t>(engine::Random::range(0, static_cast<int>(prefabs.size())))].get();
    } else if (!alternativePrefabs.empty()) {
        const CachedPrefabCode code = alternativePrefabs[static_cast<std::size_t>(
            engine::Random::range(0, static_cast<int>(alternativePrefabs.size())))];
        tpl = CreatureHooks::findGOForModelSafe(code);
    } else {
        engine::Log::warning("AnimalSpawner_RespawnOnDead::respawnInstance: nothing to spawn in " +
                             gameObject().name());
        return;
    }
    if (tpl == nullptr) {
        engine::Log::error("AnimalSpawner_RespawnOnDead::respawnInstance: null prefab in " + gameObject().name() + "!");
        return;
    }
    const engine::Transform& t = transform();
    const float side = engine::Random::range(-spawnPosAlongXVariation, spawnPosAlongXVariation);
    const float along = engine::Random::range(-spawnPosAlongZVariation, spawnPosAlongZVariation);
    engine::GameObject* copy = place(*tpl, t.position() + t.right() * side + t.forward() * along, t.rotation());
    // Update watches this reference, so a template needs an AITargetBase on the object itself for
    // its life to hold back the next spawn.
    instance = engine::Ref<AITargetBase>(copy->getComponent<AITargetBase>());
    passParametricsTo(*copy);
}

// Counts attempts, not successes: drawing a null entry uses up a turn. A maxSpawn of 0 or less
// creates nothing.
void MonstersSpawnZone::Start()
{
    for (std::int32_t i = 0; i < maxSpawn; ++i) {
        spawnNext();
    }
}

bool MonstersSpawnZone::spawnNext()
{
    const engine::Vector2 c = engine::Random::insideUnitCircle();
    // The circle's y becomes the world's z. With a radius of 20, the point (0.5, -0.5) gives an
    // offset of (10, 10, -10) from the zone.
    const engine::Vector3 p =
        transform().position() + engine::Vector3::up() * DROP_HEIGHT + engine::Vector3(c.x, 0.0f, c.y) * radius;
    if (animals.empty()) {
        return true;
    }
    const AnimalBase* tpl =
        animals[static_cast<std::size_t>(engine::Random::range(0, static_cast<int>(animals.size())))].get();
    if (tpl == nullptr) {
        return true;
    }
    // The rotation comes from the template, so turning the zone does not turn its monsters.
    engine::GameObject* copy = place(tpl->gameObject(), p, tpl->transform().rotation());
    spawned.emplace_back(copy->getComponent<AnimalBase>());
    return true;
}

namespace {

// Registered during static initialisation. The running state, such as spawned and delNow, is left
// out.
const auto constantDelayType =
    engine::reflectComponent<AnimalSpawner_ConstantDelay>("AnimalSpawner_ConstantDelay")
        .field("prefab", &AnimalSpawner_ConstantDelay::prefab)
        .field("delayBetweenSpawns", &AnimalSpawner_ConstantDelay::delayBetweenSpawns)
        .field("maxSpawns", &AnimalSpawner_ConstantDelay::maxSpawns)
        .field("maxVariationAlongForward", &AnimalSpawner_ConstantDelay::maxVariationAlongForward)
        .field("maxVariationAlongRight", &AnimalSpawner_ConstantDelay::maxVariationAlongRight)
        .method("fSpawnNowIgnoringLimits", &AnimalSpawner_ConstantDelay::fSpawnNowIgnoringLimits);
const auto respawnType = engine::reflectComponent<AnimalSpawner_RespawnOnDead>("AnimalSpawner_RespawnOnDead")
                             .field("prefabs", &AnimalSpawner_RespawnOnDead::prefabs)
                             .field("alternativePrefabs", &AnimalSpawner_RespawnOnDead::alternativePrefabs)
                             .field("spawnPosAlongXVariation", &AnimalSpawner_RespawnOnDead::spawnPosAlongXVariation)
                             .field("spawnPosAlongZVariation", &AnimalSpawner_RespawnOnDead::spawnPosAlongZVariation)
                             .field("extraDelay_Variation", &AnimalSpawner_RespawnOnDead::extraDelay_Variation)
                             .field("extraDelay_Base", &AnimalSpawner_RespawnOnDead::extraDelay_Base);
const auto monstersZoneType = engine::reflectComponent<MonstersSpawnZone>("MonstersSpawnZone")
                                  .field("radius", &MonstersSpawnZone::radius)
                                  .field("animals", &MonstersSpawnZone::animals)
                                  .field("maxSpawn", &MonstersSpawnZone::maxSpawn);

} // namespace
