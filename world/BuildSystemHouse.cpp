// The house builder of the building system.
#include "world/BuildSystem.h"

#include <cstdlib>
#include <optional>

namespace {

struct StairsCell {
    int x = 0;
    int z = 0;
};

// Adds an offset of 1 or 2 to a base cell chosen by the mode. With CornerA at cx = cz = 0, an even
// storey gives (2, 1) and an odd one (1, 2), so the flights alternate between two neighbouring
// columns.
StairsCell stairsCellFor(BuildSystem::StairsMode mode, int cx, int cz, int sizeX, int sizeZ, int storey)
{
    StairsCell c;
    switch (mode) {
    case BuildSystem::StairsMode::CornerA:
        c = {cx, cz};
        break;
    case BuildSystem::StairsMode::CornerB:
        c = {cx + sizeX - 2, cz};
        break;
    case BuildSystem::StairsMode::CornerC:
        c = {cx + sizeX - 2, cz + sizeZ - 3};
        break;
    case BuildSystem::StairsMode::CornerD:
        c = {cx, cz + sizeZ - 3};
        break;
    default:
        c = {cx + sizeX / 2 - 1, cz + sizeZ / 2 - 2};
        break;
    }
    // Storeys alternate their stairs' direction, so each flight starts where the last one ended.
    const bool bEven = storey % 2 == 0;
    c.x += bEven ? 2 : 1;
    c.z += bEven ? 1 : 2;
    return c;
}

} // namespace

// cy and h count storeys, not world units. The pass at i == top lays only a floor, which closes
// the house as its roof.
void BuildSystem::spawnHouse1(int cx, int cy, int cz, int h, int sizeX, int sizeZ, StairsMode stairsMode,
                              RoofExitMode roofExit)
{
    using V = BuildableVisuals;
    constexpr int ROT_0 = 0;
    constexpr int ROT_90 = 90;
    constexpr int ROT_180 = 180;
    constexpr int ROT_270 = 270;
    const int top = cy + h;
    std::optional<StairsCell> below;
    for (int i = cy; i <= top; ++i) {
        const int y = STOREY_HEIGHT * i;
        const bool bEven = i % 2 == 0;
        const StairsCell stairs = stairsCellFor(stairsMode, cx, cz, sizeX, sizeZ, i);
        // With RoofExitMode::None the last storey gets no stairs: for cy = 0 and h = 3 they stand
        // on storeys 0 and 1.
        const bool bStairsHere = i < top && !(i == top - 1 && roofExit == RoofExitMode::None);
        if (bStairsHere) {
            spawnBuildableAt(stairs.x, y, stairs.z, bEven ? ROT_180 : ROT_0, V::Stairs2x1_WoodenTrunks);
        }
        if (i < top) {
            for (int j = 0; j < sizeX; ++j) {
                const int x = cx + 1 + j;
                // Windows follow the parity of the grid x, not of j: cx = 0 and sizeX = 6 put them
                // at x = 2 and 4.
                const V skin =
                    j == 0 || j == sizeX - 1 || x % 2 != 0 ? V::Wall_WoodTrunks : V::WindowSingleWide_WoodTrunks;
                // The skin None has no template: the first storey's doorway.
                const bool bDoorway = i == cy && j == sizeX / 2 - 1;
                spawnBuildableAt(x, y, cz, ROT_0, bDoorway ? V::None : skin);
                spawnBuildableAt(x, y, cz + sizeZ, ROT_180, skin);
            }
            for (int z = cz; z < cz + sizeZ; ++z) {
                spawnBuildableAt(cx, y, z, ROT_90, V::Wall_WoodTrunks);
                spawnBuildableAt(cx + sizeX, y, z, ROT_270, V::Wall_WoodTrunks);
            }
        }
        for (int z = cz; z < cz + sizeZ; ++z) {
            for (int x = cx + 1; x <= cx + sizeX; ++x) {
                // The opening spans both stairs columns, three cells deep. For CornerA at the
                // origin, below = (2, 1) and stairs = (1, 2) clear x 1 to 2 and z 0 to 2.
                const bool bWell = below && std::abs(z - below->z) <= 1 && (x == below->x || x == stairs.x);
                if (!bWell) {
                    spawnBuildableAt(x, y, z, ROT_0, V::Floor_WoodTrunks);
                }
            }
        }
        // Updated after the floor is laid, because the hole in a floor belongs to the flight under
        // it; the lowest floor has none and stays whole.
        below = bStairsHere ? std::optional<StairsCell>(stairs) : std::nullopt;
    }
}
