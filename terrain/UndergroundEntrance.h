// A way into the caves. Its trigger volume switches the outdoor world (the terrains below
// "MainTerrain" and the ocean) off when the player walks in from the outside and back on when the
// player leaves towards the outside. The state is one flag for all entrances, kept in the save file as
// the underground-state block: byte version (1), byte underground (1 underground, 0 on the surface).
#pragma once

#include "common/Hook.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

#include <cstdint>
#include <vector>

namespace engine {
class BinaryReader;
class BinaryWriter;
class Collider;
class Terrain;
} // namespace engine

class UndergroundTrigger;

class UndergroundEntrance : public engine::Component {
public:
    static constexpr const char* OUTSIDE_WORLD_NAME = "MainTerrain";
    static constexpr const char* TRIGGER_CHILD_NAME = "trigger_inside";
    static constexpr const char* POINT_CHILD_NAME = "point_inner";
    static constexpr std::uint8_t BLOCK_VERSION = 1;
    static constexpr float OUTSIDE_DIR = -0.5f; // calcDir below this: the player is on the outer side

    engine::Ref<UndergroundTrigger> trigger;
    engine::Ref<engine::GameObject> point;
    engine::Ref<engine::GameObject> lastExited; ///< kept for content; nothing reads it

    static inline engine::Ref<engine::GameObject> outsideWorld;
    static inline std::vector<engine::Ref<engine::Terrain>> terrains;
    /// False while the player is underground.
    static inline bool bPlayerIsOnTerrain = true;

    /// Adds the trigger to "trigger_inside", finds "point_inner" and the outside world. Missing
    /// children are a content error (logged); the entrance then never switches.
    void Awake() override;

    static void WriteUndergroundStateTo(engine::BinaryWriter& bw);
    /// Reads the version (any value) and the underground byte, then setTerrainState(byte == 0).
    /// A cut-short block changes nothing.
    static void ReadUndergroundStateFrom(engine::BinaryReader& br);
    /// The flag, the terrains' drawing and the water follow onTerrain.
    static void setTerrainState(bool onTerrain);
    /// Finds "MainTerrain" and its terrains again when the one held is gone.
    static void refreshWorldRefs();

    /// 1 when the collider stands on the inner side of the trigger, -1 on the outer side,
    /// measured horizontally. 0 when either direction has no length.
    float calcDir(const UndergroundTrigger& from, const engine::Collider& other) const;
    void onTriggerEnter(const UndergroundTrigger& from, const engine::Collider& other);
    void onTriggerExit(const UndergroundTrigger& from, const engine::Collider& other);
};

/// The trigger volume of an entrance: passes the player's contacts to its owner.
class UndergroundTrigger : public engine::Component {
public:
    static constexpr const char* TRIGGER_LAYER = "Trigger";

    engine::Ref<UndergroundEntrance> owner;

    /// Whether an object is the player; filled by the player folder. Unfilled: nothing is.
    static inline Hook<bool(const engine::GameObject& object)> isPlayer{"UndergroundTrigger::isPlayer"};

    void Awake() override;
    void OnTriggerEnter(engine::Collider* other) override;
    void OnTriggerExit(engine::Collider* other) override;

private:
    /// The player's collider, with a live owner; else null.
    UndergroundEntrance* ownerFor(const engine::Collider* other) const;
};
