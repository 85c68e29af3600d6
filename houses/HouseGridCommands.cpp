// The inspector commands that reshape a house grid. Each builds a new grid from the old one, so
// a command never leaves a grid half changed.
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "houses/HouseGrid.h"

#include <algorithm>

namespace {

/// A new grid of the given sizes, every cell Outside, with old cell (x, y, f) copied to
/// (x + dx, y + dy, f) wherever both lie in their grids.
HGridData shifted(const HGridData& old, int w, int h, int floors, int dx, int dy)
{
    HGridData g(w, h, floors);
    // The smaller floor count serves both directions: added floors stay Outside, and removed ones
    // are not copied.
    for (int f = 0; f < std::min(floors, old.getFloors()); ++f) {
        for (int y = 0; y < old.h; ++y) {
            for (int x = 0; x < old.w; ++x) {
                // Cells that land beyond the new size are dropped, which is how shrinking works.
                // From width 10 to 5, columns 5 to 9 fail this test.
                if (g.isInGrid(x + dx, y + dy, f)) {
                    g.set(x + dx, y + dy, f, old.get(x, y, f));
                }
            }
        }
    }
    return g;
}

} // namespace

// make reads the old grid while the member still points to it, and the pointer changes after the
// new grid is complete. The result tells callers whether follow-up steps such as moving the house
// may run; with no grid, a warning is logged and nothing changes.
template <class Make>
bool HouseGrid::replaceGrid(const char* command, Make make)
{
    if (grid == nullptr) {
        engine::Log::warning(std::string("HouseGrid::") + command + ": " + gameObject().name() + " has no grid");
        return false;
    }
    grid = std::make_shared<HGridData>(make(*grid));
    return true;
}

// delta is measured along the world axes; the house's own rotation is not applied to it.
void HouseGrid::moveHouseAlongWorld(const engine::Vector3& delta)
{
    transform().setPosition(transform().position() + delta);
}

// New columns go on at the high end, so the old cells keep their indices and the house need not
// move.
void HouseGrid::extendRight(int n)
{
    replaceGrid("extendRight", [n](const HGridData& g) { return shifted(g, g.w + n, g.h, g.getFloors(), 0, 0); });
}

// The old cells move n columns up to make space at 0, and the house moves back by the same
// distance, so painted cells of an unrotated house stay where they were. With n = 5 and a step of
// 0.2, old column 0 becomes column 5 and the house moves by -1.0 in x.
void HouseGrid::extendLeft(int n)
{
    if (replaceGrid("extendLeft", [n](const HGridData& g) { return shifted(g, g.w + n, g.h, g.getFloors(), n, 0); })) {
        moveHouseAlongWorld({-static_cast<float>(n) * step, 0.0f, 0.0f});
    }
}

void HouseGrid::extendUp(int n)
{
    replaceGrid("extendUp", [n](const HGridData& g) { return shifted(g, g.w, g.h + n, g.getFloors(), 0, 0); });
}

// The counterpart of extendLeft() for rows: grid y runs along world z, so the house moves back in
// z.
void HouseGrid::extendDown(int n)
{
    if (replaceGrid("extendDown", [n](const HGridData& g) { return shifted(g, g.w, g.h + n, g.getFloors(), 0, n); })) {
        moveHouseAlongWorld({0.0f, 0.0f, -static_cast<float>(n) * step});
    }
}

void HouseGrid::addNextFloor(bool bCopyLast)
{
    const bool bAdded = replaceGrid("addNextFloor", [bCopyLast](const HGridData& old) {
        // The old floor count is also the index of the new floor, since floors count from 0.
        const int top = old.getFloors();
        HGridData g = shifted(old, old.w, old.h, top + 1, 0, 0);
        if (bCopyLast) {
            for (int y = 0; y < g.h; ++y) {
                for (int x = 0; x < g.w; ++x) {
                    // Reads from the new grid, which already holds the old floors, so top - 1 is
                    // the former last floor.
                    g.set(x, y, top, g.get(x, y, top - 1));
                }
            }
        }
        return g;
    });
    // The current floor moves up together with the new storey, and not when there was no grid to
    // extend.
    if (bAdded) {
        ++currentFloor;
    }
}

void HouseGrid::removeLastFloor()
{
    // One floor has to remain. A missing grid passes this test and gets its warning from
    // replaceGrid().
    if (grid != nullptr && grid->getFloors() <= 1) {
        engine::Log::info(CANT_REMOVE_LAST_FLOOR);
        return;
    }
    replaceGrid("removeLastFloor", [](const HGridData& g) { return shifted(g, g.w, g.h, g.getFloors() - 1, 0, 0); });
}

void HouseGrid::shrinkRight(int n)
{
    replaceGrid("shrinkRight",
                [n](const HGridData& g) { return shifted(g, std::max(1, g.w - n), g.h, g.getFloors(), 0, 0); });
}

// The commands without arguments log their name and hand a fixed number of cells to the general
// method.
void HouseGrid::Extend_Rightx5()
{
    engine::Log::info("Extend_Rightx5");
    extendRight(5);
}

void HouseGrid::Extend_Rightx10()
{
    engine::Log::info("Extend_Rightx10");
    extendRight(10);
}

void HouseGrid::Extend_Leftx5()
{
    engine::Log::info("Extend_Leftx5");
    extendLeft(5);
}

void HouseGrid::Extend_Leftx10()
{
    engine::Log::info("Extend_Leftx10");
    extendLeft(10);
}

void HouseGrid::Extend_Upx5()
{
    engine::Log::info("Extend_Upx5");
    extendUp(5);
}

void HouseGrid::Extend_Upx10()
{
    engine::Log::info("Extend_Upx10");
    extendUp(10);
}

void HouseGrid::Extend_Downx5()
{
    engine::Log::info("Extend_Downx5");
    extendDown(5);
}

void HouseGrid::Extend_Downx10()
{
    engine::Log::info("Extend_Downx10");
    extendDown(10);
}

void HouseGrid::AddNextFloor_Empty()
{
    engine::Log::info("AddNextFloor_Empty");
    addNextFloor(false);
}

void HouseGrid::AddNextFloor_CopyLast()
{
    engine::Log::info("AddNextFloor_CopyLast");
    addNextFloor(true);
}

void HouseGrid::RemoveLastFloor()
{
    engine::Log::info("RemoveLastFloor");
    removeLastFloor();
}

// Column x takes old column w - 1 - x, so in a grid 10 wide column 0 gets column 9. Writing into a
// second grid matters: in place, the second half would read cells already overwritten.
void HouseGrid::MirrorX()
{
    engine::Log::info("MirrorX");
    replaceGrid("MirrorX", [](const HGridData& old) {
        HGridData g(old.w, old.h, old.getFloors());
        for (int f = 0; f < g.getFloors(); ++f) {
            for (int y = 0; y < g.h; ++y) {
                for (int x = 0; x < g.w; ++x) {
                    g.set(x, y, f, old.get(g.w - 1 - x, y, f));
                }
            }
        }
        return g;
    });
}

void HouseGrid::MirrorY()
{
    engine::Log::info("MirrorY");
    replaceGrid("MirrorY", [](const HGridData& old) {
        HGridData g(old.w, old.h, old.getFloors());
        for (int f = 0; f < g.getFloors(); ++f) {
            for (int y = 0; y < g.h; ++y) {
                for (int x = 0; x < g.w; ++x) {
                    g.set(x, y, f, old.get(x, g.h - 1 - y, f));
                }
            }
        }
        return g;
    });
}

// Width and height change places, so 10 by 6 becomes 6 by 10. The loops run over the old sizes
// because those are the indices being read.
void HouseGrid::SwapXY()
{
    engine::Log::info("SwapXY");
    replaceGrid("SwapXY", [](const HGridData& old) {
        HGridData g(old.h, old.w, old.getFloors());
        for (int f = 0; f < g.getFloors(); ++f) {
            for (int y = 0; y < old.h; ++y) {
                for (int x = 0; x < old.w; ++x) {
                    g.set(y, x, f, old.get(x, y, f));
                }
            }
        }
        return g;
    });
}

void HouseGrid::Shrink_Rightx5()
{
    engine::Log::info("Shrink_Rightx5");
    shrinkRight(5);
}

void HouseGrid::ResetAll()
{
    // Dropping the grid first makes allocGridIfNeeded() start from none, as on a new house. The
    // painted cells of all floors are lost.
    grid.reset();
    allocGridIfNeeded();
}
