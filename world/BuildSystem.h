// The player's building system. Its pieces are not kept yet: the buildables block is empty.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class BinaryReader;
class BinaryWriter;
} // namespace engine

class BuildSystem : public engine::Component {
public:
    /// The building system of the loaded scenes, or null.
    static inline engine::Ref<BuildSystem> instance;

    void Awake() override { instance = engine::Ref<BuildSystem>(this); }
    void OnDestroy() override;

    /// Rebuilds the building menu's costs and affordability while a piece is placed (none yet).
    void refreshGUI() {}

    /// The buildables block (the count 0 without a building system).
    static void WriteAllBuildables(engine::BinaryWriter& bw);
    static void ReadAllBuildables(engine::BinaryReader& br);
};
