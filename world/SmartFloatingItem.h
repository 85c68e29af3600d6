// A crate drifting on the sea. Only its drift direction is kept so far; the drift itself is the
// floating-items spawner's. A crate the player picks up stops drifting for good.
#pragma once

#include "common/SaveRecords.h"
#include "engine/core/Component.h"
#include "engine/math/Vector3.h"

class StorageInventory;

class SmartFloatingItem : public engine::Component {
public:
    engine::Vector3 curDir;

    /// The player starts to carry the storage: its drifting part, when it has one, leaves the
    /// spawner's crates, is disabled and destroyed; the storage itself stays in the arms.
    static void onStoragePickedUp(StorageInventory& si);

    void WriteTo(engine::BinaryWriter& bw) const { SaveRecords::WriteVec3(bw, curDir); }
    void ReadFrom(engine::BinaryReader& br) { curDir = SaveRecords::ReadVec3(br); }
};
