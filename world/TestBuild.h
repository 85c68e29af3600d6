// Developer builders that put test structures into a map through the building system, once, as
// soon as the building system and the game starter exist. No placement rule or cost applies; a
// skin missing from the catalogue is skipped with its log line.
#pragma once

#include "engine/core/Component.h"

#include "engine/core/Ref.h"

#include <cstdint>
#include <vector>

class BuildSystem;
class Buildable;

class TestBuildableSpawn_Base : public engine::Component {
public:
    void Start() override { tryBuild(); }
    void Update() override { tryBuild(); }
    /// Builds once, as soon as the building system and the game starter exist.
    void tryBuild();
    /// The structure; the base builds nothing.
    virtual void doTestBuild() {}

    bool bDone = false;
};

/// Floors and stairs rising storey by storey.
class TestBuild_SimpleStairsToHeaven : public TestBuildableSpawn_Base {
public:
    std::int32_t posX = 0;
    std::int32_t posZ = 0;
    std::int32_t width = 3;
    std::int32_t interfloor_size = 1;
    std::int32_t maxLevel = 4;

    void doTestBuild() override;
};

/// A short wall with a fence, a walk and stairs.
class TestBuild_WoodenFortWall : public TestBuildableSpawn_Base {
public:
    void doTestBuild() override;
};

/// A walled square with a gate and a wall walk reached by stairs.
class TestBuild_WoodenFortWallSquare : public TestBuildableSpawn_Base {
public:
    std::int32_t posX = 0;
    std::int32_t posZ = 0;
    std::int32_t sizeW = 12;
    std::int32_t sizeH = 18;
    bool bOnlyWalls = false;

    void doTestBuild() override;
    /// Where a side of length `limit` gets stairs up to the walk.
    static bool isStairsPosition(int i, int limit) { return i % 3 == 2 && 4 < i && i + 3 < limit; }
};

/// An editor tool: re-creates the active placed pieces of the loaded scenes from the listed templates.
class WorldBuildablesFixer : public engine::Component {
public:
    std::vector<engine::Ref<Buildable>> pfbs;
    bool bFixThemNow = false;

    /// Each piece with a template of its skin in pfbs is replaced by a copy of it under this
    /// object, in the same cell and rotation; pieces without one stay.
    void FixThemNow();
};
