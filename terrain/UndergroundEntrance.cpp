/*
 * Switches the outdoor terrains and the water as the player crosses an entrance's trigger volume.
 * The trigger component lets only the player's collider through to its owning entrance, which
 * compares that collider's direction with the inner point and calls setTerrainState when it lies
 * on the outer side. Reading a save block ends in the same static function, so loading and walking
 * change the world alike. The flag and the world references are static, and the references are
 * looked up again once the held world is gone.
 */
#include "terrain/UndergroundEntrance.h"

#include "common/SaveBlocks.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/io/BinaryReader.h"
#include "engine/io/BinaryWriter.h"
#include "engine/physics/Collider.h"
#include "engine/reflect/Reflect.h"
#include "engine/render/Terrain.h"
#include "terrain/WaterManager.h"

#include <string>

namespace {

// Dropping y before normalizing keeps the result horizontal, so a height difference cannot weaken
// the dot product in calcDir.
engine::Vector3 flatDirection(engine::Vector3 v)
{
    v.y = 0.0f;
    return v.normalized();
}

} // namespace

void UndergroundEntrance::Awake()
{
    engine::Transform* inside = transform().find(TRIGGER_CHILD_NAME);
    engine::Transform* inner = transform().find(POINT_CHILD_NAME);
    if (inside == nullptr || inner == nullptr) {
        engine::Log::error("UndergroundEntrance::Awake: " + gameObject().name() + " lacks \"" + TRIGGER_CHILD_NAME +
                           "\" or \"" + POINT_CHILD_NAME + "\"");
    }
    if (inside != nullptr) {
        trigger = inside->gameObject().addComponent<UndergroundTrigger>();
    }
    if (inner != nullptr) {
        point = &inner->gameObject();
    }
    refreshWorldRefs();
    // The owner is set only once the component exists; until then ownerFor returns null and
    // contacts are dropped.
    if (UndergroundTrigger* t = trigger.get()) {
        t->owner = this;
    }
}

void UndergroundEntrance::WriteUndergroundStateTo(engine::BinaryWriter& bw)
{
    bw.writeByte(BLOCK_VERSION);
    bw.writeByte(bPlayerIsOnTerrain ? 0 : 1);
}

void UndergroundEntrance::ReadUndergroundStateFrom(engine::BinaryReader& br)
{
    br.readByte();
    const std::uint8_t underground = br.readByte();
    // Checked before anything is applied, because the byte from a failed read must not be taken as
    // a state.
    if (br.failed()) {
        return;
    }
    setTerrainState(underground == 0);
}

void UndergroundEntrance::setTerrainState(bool onTerrain)
{
    bPlayerIsOnTerrain = onTerrain;
    // Refreshing before the loop lets a newly loaded world take the state even when the flag has
    // not changed.
    refreshWorldRefs();
    for (const engine::Ref<engine::Terrain>& terrain : terrains) {
        if (engine::Terrain* t = terrain.get()) {
            t->setEnabled(onTerrain);
        }
    }
    WaterManager::setWaterEnabled(onTerrain);
    engine::Log::info(std::string("UndergroundEntrance::setTerrainState: ") +
                      (onTerrain ? "on the terrain, the outdoor world and the water on"
                                 : "underground, the outdoor world and the water off"));
}

void UndergroundEntrance::refreshWorldRefs()
{
    if (outsideWorld.get() != nullptr) {
        return;
    }
    // References into the old world are dropped first; if the lookup then fails, the list stays
    // empty and the next call searches again.
    terrains.clear();
    engine::GameObject* world = engine::GameObject::find(OUTSIDE_WORLD_NAME);
    if (world == nullptr) {
        engine::Log::warning("UndergroundEntrance::refreshWorldRefs: MainTerrain not found!");
        return;
    }
    outsideWorld = world;
    for (engine::Terrain* t : world->getComponentsInChildren<engine::Terrain>()) {
        terrains.emplace_back(t);
    }
}

// With the trigger at the origin and the inner point at (0, -3, 10), the inward direction is (0,
// 0, 1). A collider at (0.3, 0, -2) flattens to about (0.15, 0, -0.99), which gives -0.99.
float UndergroundEntrance::calcDir(const UndergroundTrigger& from, const engine::Collider& other) const
{
    const engine::GameObject* inner = point.get();
    if (inner == nullptr) {
        return 0.0f;
    }
    const engine::Vector3 origin = from.transform().position();
    const engine::Vector3 in = flatDirection(inner->transform().position() - origin);
    const engine::Vector3 p = flatDirection(other.transform().position() - origin);
    return engine::Vector3::dot(in, p);
}

void UndergroundEntrance::onTriggerEnter(const UndergroundTrigger& from, const engine::Collider& other)
{
    const float d = calcDir(from, other);
    engine::Log::info("Enter dir: " + std::to_string(d));
    // -0.5 is the cosine of 120 degrees, so the player must be within 60 degrees of straight
    // outward. A sideways contact, or the 0 from a missing point, changes nothing.
    if (d < OUTSIDE_DIR) {
        setTerrainState(false);
    }
}

void UndergroundEntrance::onTriggerExit(const UndergroundTrigger& from, const engine::Collider& other)
{
    const float d = calcDir(from, other);
    engine::Log::info("Exit dir: " + std::to_string(d));
    // Leaving towards the inside gives a positive value, so the player stays underground.
    if (d < OUTSIDE_DIR) {
        setTerrainState(true);
    }
}

void UndergroundTrigger::Awake()
{
    const int layer = engine::LayerMask::nameToLayer(TRIGGER_LAYER);
    if (layer < 0) {
        engine::Log::warning(std::string("UndergroundTrigger::Awake: no layer named ") + TRIGGER_LAYER);
        return;
    }
    gameObject().setLayer(layer);
}

UndergroundEntrance* UndergroundTrigger::ownerFor(const engine::Collider* other) const
{
    // The order matters: the hook may be called only when it is filled and there is a collider to
    // dereference.
    if (other == nullptr || isPlayer == nullptr || !isPlayer(other->gameObject())) {
        return nullptr;
    }
    return owner.get();
}

void UndergroundTrigger::OnTriggerEnter(engine::Collider* other)
{
    if (UndergroundEntrance* entrance = ownerFor(other)) {
        engine::Log::info("UndergroundTrigger::OnTriggerEnter: the player entered " + gameObject().name());
        entrance->onTriggerEnter(*this, *other);
    }
}

void UndergroundTrigger::OnTriggerExit(engine::Collider* other)
{
    if (UndergroundEntrance* entrance = ownerFor(other)) {
        engine::Log::info("UndergroundTrigger::OnTriggerExit: the player left " + gameObject().name());
        entrance->onTriggerExit(*this, *other);
    }
}

namespace {

const SaveBlockRegistration undergroundStateBlock{{
    .slot = SaveBlockSlot::UndergroundState,
    .name = "underground-state",
    .write = &UndergroundEntrance::WriteUndergroundStateTo,
    .read =
        [](engine::BinaryReader& br) {
            UndergroundEntrance::ReadUndergroundStateFrom(br);
            return false;
        },
}};

} // namespace

namespace {

// The player is outside, and the outside world is looked up again.
const engine::StaticReset staticReset{[] {
    // The flag is assigned directly, so a reset neither searches for the world nor touches the
    // water.
    UndergroundEntrance::bPlayerIsOnTerrain = true;
    UndergroundEntrance::outsideWorld = {};
    UndergroundEntrance::terrains.clear();
}};

} // namespace

namespace {

const auto undergroundEntranceType = engine::reflectComponent<UndergroundEntrance>("UndergroundEntrance");

} // namespace
