/*
 * Builds ready-made structures from single pieces for trying out the build system, and swaps
 * placed pieces for fresh copies of their templates. The test builds share tryBuild, which waits
 * for the build system and the game starter and then runs the structure's own doTestBuild once.
 * Stairs and the square fort shift the build system's shared spawn offset, relink the floors when
 * all pieces stand, and set the offset back to zero. WorldBuildablesFixer works separately, on the
 * pieces already in the scene.
 */
#include "world/TestBuild.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/reflect/Reflect.h"
#include "world/BuildSystem.h"
#include "world/BuildSystemHooks.h"

#include <algorithm>

namespace {

const auto stairsType = engine::reflectComponent<TestBuild_SimpleStairsToHeaven>("TestBuild_SimpleStairsToHeaven")
                            .field("posX", &TestBuild_SimpleStairsToHeaven::posX)
                            .field("posZ", &TestBuild_SimpleStairsToHeaven::posZ)
                            .field("width", &TestBuild_SimpleStairsToHeaven::width)
                            .field("interfloor_size", &TestBuild_SimpleStairsToHeaven::interfloor_size)
                            .field("maxLevel", &TestBuild_SimpleStairsToHeaven::maxLevel);
const auto wallType = engine::reflectComponent<TestBuild_WoodenFortWall>("TestBuild_WoodenFortWall");
const auto squareType = engine::reflectComponent<TestBuild_WoodenFortWallSquare>("TestBuild_WoodenFortWallSquare")
                            .field("posX", &TestBuild_WoodenFortWallSquare::posX)
                            .field("posZ", &TestBuild_WoodenFortWallSquare::posZ)
                            .field("sizeW", &TestBuild_WoodenFortWallSquare::sizeW)
                            .field("sizeH", &TestBuild_WoodenFortWallSquare::sizeH)
                            .field("bOnlyWalls", &TestBuild_WoodenFortWallSquare::bOnlyWalls);

const auto fixerType = engine::reflectComponent<WorldBuildablesFixer>("WorldBuildablesFixer")
                           .field("pfbs", &WorldBuildablesFixer::pfbs)
                           .field("bFixThemNow", &WorldBuildablesFixer::bFixThemNow)
                           .method("FixThemNow", &WorldBuildablesFixer::FixThemNow)
                           .usedBy(engine::TypeUse::Editor);

using V = BuildableVisuals;
constexpr int ROT_0 = 0;
constexpr int ROT_90 = 90;
constexpr int ROT_180 = 180;
constexpr int ROT_MINUS_90 = -90;
constexpr int WALK = 2; // the storey of fences and the wall walk [Units: m]

} // namespace

void TestBuildableSpawn_Base::tryBuild()
{
    // Returning without setting bDone leaves the build pending, so a later call can try again once
    // both are ready.
    if (bDone || BuildSystem::instance.get() == nullptr || !BuildSystemHooks::gameStarterReady()) {
        return;
    }
    // Set before building, so a call arriving during or after the build does not lay the pieces
    // twice.
    bDone = true;
    doTestBuild();
}

void TestBuild_SimpleStairsToHeaven::doTestBuild()
{
    BuildSystem& bs = *BuildSystem::instance;
    // The offset belongs to the build system and applies to later spawns too, which is why it goes
    // back to 0, 0 at the end.
    bs.setSpawnBuildableAtOfs(posX, posZ);
    int s = 0;
    for (int level = 0; level < maxLevel; ++level) {
        const int y = level * BuildSystem::STOREY_HEIGHT;
        for (int j = 0; j < interfloor_size; ++j) {
            for (int c = 0; c < width; ++c) {
                // The landing runs backwards from the foot of this level's stairs. With
                // interfloor_size 2, level 0 has its stairs at 0 and floors at -1 and -2; level 1
                // has its stairs at 4 and floors at 3 and 2.
                bs.spawnBuildableAt(c, y, s - 1 - j, ROT_180, V::Floor_Wooden);
            }
        }
        for (int c = 0; c < width; ++c) {
            bs.spawnBuildableAt(c, y, s, ROT_180, V::Stairs2x1_WoodenTrunks);
        }
        // The stairs take two cells and the next landing interfloor_size more, so the next flight
        // starts right behind that landing.
        s += interfloor_size + 2;
    }
    bs.relinkAllFloors();
    bs.setSpawnBuildableAtOfs(0, 0);
}

void TestBuild_WoodenFortWall::doTestBuild()
{
    constexpr int LENGTH = 5;
    BuildSystem& bs = *BuildSystem::instance;
    // Each of the five columns gets a wall, a fence and a walk on top of it, and stairs behind.
    // The spawn offset is left as it is, so the wall stands wherever the current offset puts it.
    for (int i = 0; i < LENGTH; ++i) {
        bs.spawnBuildableAt(i, 0, 0, ROT_0, V::Wall_WoodTrunks);
        bs.spawnBuildableAt(i, WALK, 0, ROT_0, V::Fence_Wooden);
        bs.spawnBuildableAt(i, WALK, 0, ROT_0, V::Floor_WoodTrunks);
        bs.spawnBuildableAt(i, 0, 2, ROT_0, V::Stairs2x1_WoodenTrunks);
    }
}

void TestBuild_WoodenFortWallSquare::doTestBuild()
{
    BuildSystem& bs = *BuildSystem::instance;
    const int w = sizeW;
    const int hh = sizeH;
    bs.setSpawnBuildableAtOfs(posX, posZ);
    // Back side with the gate.
    for (int i = 0; i < w; ++i) {
        // The gate takes two neighbouring columns: for a width of 10 these are 5 and 6. They get a
        // door in place of the wall and no stairs, but keep the fence above.
        const bool bGate = (i == w / 2 || i == w / 2 + 1) && !bOnlyWalls;
        if (bGate) {
            bs.spawnBuildableAt(i, 0, hh, ROT_180, V::Door_Wide_WoodTrunks_MoverUpDown);
            bs.spawnBuildableAt(i, WALK, hh, ROT_180, V::Fence_Wooden);
        } else {
            bs.spawnBuildableAt(i, 0, hh, ROT_180, V::Wall_WoodTrunks);
            bs.spawnBuildableAt(i, WALK, hh, ROT_180, V::Fence_Wooden);
            if (isStairsPosition(i, w)) {
                bs.spawnBuildableAt(i, 0, hh - 3, ROT_180, V::Stairs2x1_WoodenTrunks);
            }
        }
        // The corner columns are left out because the side loops lay the walk at x 0 and w - 1
        // over the full depth; a floor here would double theirs.
        if (0 < i && i < w - 1) {
            bs.spawnBuildableAt(i, WALK, hh - 1, ROT_180, V::Floor_WoodTrunks);
        }
    }
    // Front side.
    for (int i = 0; i < w; ++i) {
        bs.spawnBuildableAt(i, 0, 0, ROT_0, V::Wall_WoodTrunks);
        bs.spawnBuildableAt(i, WALK, 0, ROT_0, V::Fence_Wooden);
        if (isStairsPosition(i, w)) {
            bs.spawnBuildableAt(i, 0, 2, ROT_0, V::Stairs2x1_WoodenTrunks);
        }
        if (0 < i && i < w - 1) {
            bs.spawnBuildableAt(i, WALK, 0, ROT_0, V::Floor_WoodTrunks);
        }
    }
    // Left and right sides.
    for (int d = 0; d < hh; ++d) {
        // The left wall stands one cell outside its walk, the right one in the same cell as its
        // walk. For a width of 10 the walls are at -1 and 9 and the walks at 0 and 9.
        bs.spawnBuildableAt(-1, 0, d, ROT_90, V::Wall_WoodTrunks);
        bs.spawnBuildableAt(-1, WALK, d, ROT_90, V::Fence_Wooden);
        if (isStairsPosition(d, hh)) {
            bs.spawnBuildableAt(2, 0, d - 2, ROT_90, V::Stairs2x1_WoodenTrunks);
        }
        bs.spawnBuildableAt(0, WALK, d, ROT_90, V::Floor_WoodTrunks);
    }
    for (int d = 0; d < hh; ++d) {
        bs.spawnBuildableAt(w - 1, 0, d, ROT_90, V::Wall_WoodTrunks);
        bs.spawnBuildableAt(w - 1, WALK, d, ROT_90, V::Fence_Wooden);
        if (isStairsPosition(d, hh)) {
            // Mirrors the left stairs: two cells inward from the walk at w - 1, turned the
            // opposite way.
            bs.spawnBuildableAt(w - 3, 0, d - 2, ROT_MINUS_90, V::Stairs2x1_WoodenTrunks);
        }
        bs.spawnBuildableAt(w - 1, WALK, d, ROT_90, V::Floor_WoodTrunks);
    }
    bs.relinkAllFloors();
    bs.setSpawnBuildableAtOfs(0, 0);
    // The number of pieces is the build system's total, so it includes whatever stood before the
    // fort.
    engine::Log::info("TestBuild_WoodenFortWallSquare: a " + std::to_string(w) + " x " + std::to_string(hh) +
                      " fort at " + std::to_string(posX) + ", " + std::to_string(posZ) + "; " +
                      std::to_string(bs.build.size()) + " pieces built");
}

void WorldBuildablesFixer::FixThemNow()
{
    for (Buildable* old : engine::GameObject::findObjectsOfType<Buildable>(false)) {
        const auto match = std::find_if(pfbs.begin(), pfbs.end(), [old](const engine::Ref<Buildable>& p) {
            // Unset templates are passed over, and a piece that is itself listed as a template is
            // never matched with itself. Otherwise it would be copied and then destroyed.
            return p.get() != nullptr && p.get() != old && p->subType == old->subType;
        });
        if (match == pfbs.end()) {
            continue;
        }
        engine::GameObject* copy = engine::Object::instantiate(&(*match)->gameObject(), &transform());
        auto* b = copy != nullptr ? copy->getComponent<Buildable>() : nullptr;
        // The old piece is destroyed only at the end, so it stays in place when no usable copy
        // could be made.
        if (b == nullptr) {
            continue;
        }
        b->x = old->x;
        b->y = old->y;
        b->z = old->z;
        b->rot = old->rot;
        // The world position follows from the grid cell and rotation, so this comes after all four
        // have been copied.
        b->updateRealPosition();
        engine::Object::destroyImmediate(&old->gameObject());
    }
}
