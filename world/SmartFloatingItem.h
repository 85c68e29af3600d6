// A crate drifting on the sea. Only its drift direction is kept so far; the drift itself is the
// floating-items spawner's.
#pragma once

#include "common/SaveRecords.h"
#include "engine/core/Component.h"
#include "engine/math/Vector3.h"

class SmartFloatingItem : public engine::Component {
public:
    engine::Vector3 curDir;

    void WriteTo(engine::BinaryWriter& bw) const { SaveRecords::WriteVec3(bw, curDir); }
    void ReadFrom(engine::BinaryReader& br) { curDir = SaveRecords::ReadVec3(br); }
};
