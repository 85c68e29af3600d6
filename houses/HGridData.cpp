/*
 * Builds, edits and queries the house grids, one of cell kinds and one of flood indices. Both
 * constructors pass their sizes through sanitizeSizes before allocating, and both setters refuse a
 * bad cell with a logged error. Queries go through get, whose fallback value lets them step over
 * the grid's edge without bounds checks of their own. Whole-grid replacements work on the flat
 * data array, since position does not matter to them.
 */
#include "houses/HGridData.h"

#include "engine/core/Log.h"

#include <algorithm>

namespace {

/// Negative sizes are refused as 0 (and logged); a floor count of 0 is the old one-floor grid.
void sanitizeSizes(const char* owner, int& nx, int& ny, int& f)
{
    if (nx < 0 || ny < 0 || f < 0) {
        // Logged before the clamping below, so the message shows the sizes as they were passed.
        engine::Log::error(std::string(owner) + ": negative size " + std::to_string(nx) + " x " + std::to_string(ny) +
                           " x " + std::to_string(f) + " taken as 0");
        nx = std::max(nx, 0);
        ny = std::max(ny, 0);
        f = std::max(f, 0);
    }
    // Comes after the clamping so that a negative floor count ends as one floor too: -2 becomes 0,
    // then 1.
    if (f == 0) {
        f = 1;
    }
}

std::string cellText(int x, int y, int floor)
{
    return "(" + std::to_string(x) + ", " + std::to_string(y) + ", " + std::to_string(floor) + ")";
}

std::string sizeText(int w, int h, int floors)
{
    return std::to_string(w) + " x " + std::to_string(h) + " x " + std::to_string(floors);
}

} // namespace

const std::vector<std::string>& house_enum_names::gridCellType()
{
    // Position equals enum value, so this order must follow GridCellType: Wall is 2 and names[2]
    // is "Wall". A kind inserted in the enum needs its name at the same place.
    static const std::vector<std::string> names = {"Empty",   "Forbidden", "Wall",          "Door",
                                                   "Window",  "Outside",   "StairsUp",      "SpecialNotOutside",
                                                   "LowWall", "HighWall",  "EmptyNoCeiling"};
    return names;
}

// --- HGridData ----------------------------------------------------------------------------------

HGridData::HGridData(int nx, int ny, int f)
{
    // Has to run before the casts below, where a negative int would turn into an enormous size_t.
    sanitizeSizes("HGridData::HGridData", nx, ny, f);
    w = nx;
    h = ny;
    floors = f;
    data.assign(static_cast<std::size_t>(nx) * static_cast<std::size_t>(ny) * static_cast<std::size_t>(f),
                GridCellType::Outside);
}

bool HGridData::set(int x, int y, int floor, GridCellType value)
{
    // data.size() stands for "no such cell", so one test catches both a position off the grid and
    // a data array too short for it. In a 4 x 3 x 2 grid, cell (1, 2, 1) is index 1 + 4 * (2 + 1 *
    // 3) = 21 of 24.
    const std::size_t i = isInGrid(x, y, floor) ? indexOf(x, y, floor) : data.size();
    if (i >= data.size()) {
        engine::Log::error("HGridData::set: cell " + cellText(x, y, floor) + " is outside the grid of " +
                           sizeText(w, h, getFloors()));
        return false;
    }
    data[i] = value;
    return true;
}

int HGridData::GetLength(int i) const
{
    return i == 0 ? w : (i == 1 ? h : getFloors());
}

void HGridData::normalizeFloors()
{
    if (floors == 0) {
        floors = 1;
    }
}

bool HGridData::check(const std::string& owner) const
{
    const std::size_t want = static_cast<std::size_t>(std::max(w, 0)) * static_cast<std::size_t>(std::max(h, 0)) *
                             static_cast<std::size_t>(std::max(getFloors(), 0));
    // The sign tests are needed besides the count: w = -1 with no data wants 0 cells and holds 0,
    // which would otherwise pass. A stored floor count of 0 is counted as 1 and accepted.
    if (w < 0 || h < 0 || floors < 0 || data.size() != want) {
        engine::Log::error(owner + ": the grid of " + sizeText(w, h, floors) + " holds " + std::to_string(data.size()) +
                           " cells");
        return false;
    }
    return true;
}

void HGridData::replace(GridCellType oldValue, GridCellType newValue)
{
    std::replace(data.begin(), data.end(), oldValue, newValue);
}

void HGridData::setEverythingExcept(GridCellType nval, GridCellType excep)
{
    for (GridCellType& c : data) {
        if (c != excep) {
            c = nval;
        }
    }
}

int HGridData::countFloor(GridCellType t, int floor) const
{
    int n = 0;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            // A floor that does not exist reads as Forbidden throughout, so counting Forbidden
            // there gives w * h.
            n += get(x, y, floor) == t ? 1 : 0;
        }
    }
    return n;
}

void HGridData::fill(const NodeGroup& g, GridCellType t)
{
    // Clamping first keeps set from logging an error for each cell off the side: x = -1 with width
    // 3 fills columns 0 and 1. The floor is not clamped, so a wrong one is logged per cell.
    for (int y = std::max(g.y, 0); y < std::min(g.endY(), h); ++y) {
        for (int x = std::max(g.x, 0); x < std::min(g.endX(), w); ++x) {
            set(x, y, g.floor, t);
        }
    }
}

bool HGridData::isConnectedToOutside(const NodeGroup& g) const
{
    for (int x = g.x; x < g.endX(); ++x) {
        // endY is exclusive and so already names the row after the rectangle. For y = 2, h = 1 the
        // rows read are 1 and 3.
        if (get(x, g.y - 1, g.floor) == GridCellType::Outside || get(x, g.endY(), g.floor) == GridCellType::Outside) {
            return true;
        }
    }
    for (int y = g.y; y < g.endY(); ++y) {
        if (get(g.x - 1, y, g.floor) == GridCellType::Outside || get(g.endX(), y, g.floor) == GridCellType::Outside) {
            return true;
        }
    }
    return false;
}

// --- HGridIntegers ------------------------------------------------------------------------------

HGridIntegers::HGridIntegers(int nx, int ny, int f)
{
    sanitizeSizes("HGridIntegers::HGridIntegers", nx, ny, f);
    w = nx;
    h = ny;
    floors = f;
    data.assign(static_cast<std::size_t>(nx) * static_cast<std::size_t>(ny) * static_cast<std::size_t>(f), 0);
}

bool HGridIntegers::set(int x, int y, int floor, std::int32_t value)
{
    // Same combined test as in HGridData::set.
    const std::size_t i = isInGrid(x, y, floor) ? indexOf(x, y, floor) : data.size();
    if (i >= data.size()) {
        engine::Log::error("HGridIntegers::set: cell " + cellText(x, y, floor) + " is outside the grid of " +
                           sizeText(w, h, getFloors()));
        return false;
    }
    data[i] = value;
    return true;
}

int HGridIntegers::GetLength(int i) const
{
    return i == 0 ? w : (i == 1 ? h : getFloors());
}

void HGridIntegers::replaceValue(std::int32_t oldValue, std::int32_t newValue)
{
    // If newValue is already in use, the two floods merge and can no longer be told apart.
    std::replace(data.begin(), data.end(), oldValue, newValue);
}

bool HGridIntegers::isOnAnyBorder(std::int32_t flood) const
{
    // Reads the edges alone, with corners seen twice: 2 * 4 + 2 * 3 = 14 reads at most per floor
    // of a 4 x 3 grid.
    for (int f = 0; f < getFloors(); ++f) {
        for (int x = 0; x < w; ++x) {
            if (get(x, 0, f) == flood || get(x, h - 1, f) == flood) {
                return true;
            }
        }
        for (int y = 0; y < h; ++y) {
            if (get(0, y, f) == flood || get(w - 1, y, f) == flood) {
                return true;
            }
        }
    }
    return false;
}
