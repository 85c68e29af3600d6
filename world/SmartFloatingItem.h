// A storage drifting on the sea with the current. It looks 100 m ahead along its way and turns
// aside from what it would hit; with an obstacle closer than one step it stops and becomes an
// ordinary physics body. The spawner drives it; a storage the player picks up stops for good.
#pragma once

#include "common/SaveRecords.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/physics/RaycastHit.h"

namespace engine {
class RigidBody;
}

class StorageInventory;

class SmartFloatingItem : public engine::Component {
public:
    /// Share of the side vector mixed into the way ahead for the two turning directions.
    static constexpr float SIDE_MIX = 0.6f;
    /// Largest change of curDir per second while turning. [Units: 1/s]
    static constexpr float TURN_RATE = 0.5f;
    /// Spread of a new direction across the current.
    static constexpr float DIR_SPREAD = 0.25f;
    /// A storage is culled only after this long. [Units: s]
    static constexpr float MIN_LIFETIME = 10.0f;
    /// Extra distance beyond the spawn distance before a storage is culled. [Units: m]
    static constexpr float CULL_MARGIN = 100.0f;

    /// The drift direction (saved).
    engine::Vector3 curDir;
    engine::Ref<engine::RigidBody> rb;
    float speed = 2.0f; ///< [Units: m/s]
    /// Sum of the time steps the spawner has passed. [Units: s]
    float elapsedTime = 0.0f;
    bool bPreferRight = false;
    float lookAhead = 100.0f; ///< [Units: m]

    static inline engine::RaycastHit rh;
    static inline engine::Vector3 pos;

    void Start() override;
    void OnDestroy() override;

    /// Drift one step; true when it destroyed the item (too far away).
    bool updatePhysics(const engine::Vector3& camPos, float dt);
    /// Free distance along dir from the item, lookAhead + 1 when nothing is hit. [Units: m]
    float checkDir(const engine::Vector3& dir);
    /// Moves curDir toward v by at most TURN_RATE * dt, without renormalising.
    void lerpTowardsDir(const engine::Vector3& v, float dt);
    /// Hands the storage to ordinary physics and buoyancy.
    void stopFloatingItem();
    void onStorageOpened(StorageInventory& si) { (void)si; }
    /// A direction read from a save; it holds until the component starts and draws its own.
    void setLoadedDirection(const engine::Vector3& dir);

    /// The player starts to carry the storage: its drifting part, when it has one, leaves the
    /// spawner's list, is disabled and destroyed; the storage itself stays in the arms.
    static void onStoragePickedUp(StorageInventory& si);

    void WriteTo(engine::BinaryWriter& bw) const { SaveRecords::WriteVec3(bw, curDir); }
    void ReadFrom(engine::BinaryReader& br) { setLoadedDirection(SaveRecords::ReadVec3(br)); }
};
