// A piece of furniture. Not kept in a registry yet: the furniture block is empty.
#pragma once

#include "engine/core/Component.h"

namespace engine {
class BinaryReader;
class BinaryWriter;
} // namespace engine

class FurnitureObject : public engine::Component {
public:
    /// Hits taken so far.
    int takenHits = 0;

    int getCurHealth() const { return takenHits; }
    /// Sets the hits taken (the crack look follows once furniture is drawn).
    void setCurHealth(int nh) { takenHits = nh; }

    /// The furniture block: int32 count, then the records.
    static void WriteAllFurnitureTo(engine::BinaryWriter& bw);
    /// True when a template object is missing (reading failed).
    static bool ReadAllFurnitureFrom(engine::BinaryReader& br);
    static void deleteAllFurniture() {}
};
