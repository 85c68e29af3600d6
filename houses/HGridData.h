// The painted grid of a house: one cell kind per (x, y, floor), x along the house's local X, y
// along its local Z, floors upward; cell (x, y, floor) is data[x + w * (y + floor * h)]. Beside it
// the grid of flood indices of the same layout, and the rectangle record of the decomposition.
//
// Reads outside the grid never fail (HGridData gives Forbidden, HGridIntegers -1); a write outside
// is refused with a logged error. A stored floor count of 0 (older grids) is normalised to 1 when
// a grid is made or loaded (normalizeFloors), and read as 1 meanwhile; reads never change it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

/// What the generator makes of a cell. Forbidden is also what reads outside the grid give, and
/// what the decomposition marks taken cells with.
enum class GridCellType : std::int32_t {
    Empty,             ///< room space, 0 to 2.8 m above the storey floor
    Forbidden,         ///< nothing
    Wall,              ///< stays solid wall
    Door,              ///< a door opening 0 to 2.0 m
    Window,            ///< a window opening between the window heights
    Outside,           ///< open air over the whole storey
    StairsUp,          ///< a stairwell through the storey
    SpecialNotOutside, ///< never painted: the house's footprint, for the roof
    LowWall,           ///< open air above the low-wall height
    HighWall,          ///< open air above the high-wall height
    EmptyNoCeiling     ///< room space through the whole storey
};

namespace house_enum_names {
const std::vector<std::string>& gridCellType();
}

/// One axis-aligned rectangle of equal cells on one floor; ends are exclusive.
struct NodeGroup {
    std::int32_t floor = 0;
    std::int32_t flood = 0; ///< flood index of its first cell
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::int32_t w = 0;
    std::int32_t h = 0;
    GridCellType kind = GridCellType::Empty;

    int getArea() const { return w * h; }
    int endX() const { return x + w; }
    int endY() const { return y + h; }
};

class HGridData {
public:
    std::vector<GridCellType> data;
    std::int32_t w = 0;
    std::int32_t h = 0;
    std::int32_t floors = 1;

    /// An empty grid of one floor (what a scene file fills in).
    HGridData() = default;
    /// nx × ny × f cells, every one Outside; f = 0 is made 1.
    /// [Limit: sizes >= 0; a negative size is taken as 0 with a logged error]
    HGridData(int nx, int ny, int f);

    /// The cell; Forbidden outside the grid (or past a stored data array that is too short).
    GridCellType get(int x, int y, int floor) const;
    GridCellType operator()(int x, int y, int floor) const { return get(x, y, floor); }
    /// Writes the cell; outside the grid: a logged error and nothing changes. True when written.
    bool set(int x, int y, int floor, GridCellType value);
    bool isInGrid(int x, int y, int floor) const;

    /// floors, with a stored 0 read as 1.
    int getFloors() const { return floors == 0 ? 1 : floors; }
    /// 0 gives w, 1 gives h, any other value the floor count.
    int GetLength(int i) const;
    /// A stored floor count of 0 becomes 1; once, when a grid is made or loaded.
    void normalizeFloors();
    /// The data array holds w × h × floors cells; false with a logged error (naming `owner`)
    /// when not. Reads stay safe either way.
    bool check(const std::string& owner) const;

    /// Every cell equal to oldValue becomes newValue.
    void replace(GridCellType oldValue, GridCellType newValue);
    /// Every cell not equal to excep becomes nval.
    void setEverythingExcept(GridCellType nval, GridCellType excep);
    /// Cells of kind t on that floor.
    int countFloor(GridCellType t, int floor) const;
    /// Every cell of g's rectangle on g's floor becomes t (cells outside the grid are skipped).
    void fill(const NodeGroup& g, GridCellType t);
    /// Some cell of the one-cell ring around g (rows above and below, columns left and right, no
    /// corners) on g's floor is Outside; cells outside the grid read Forbidden and never count.
    bool isConnectedToOutside(const NodeGroup& g) const;

private:
    std::size_t indexOf(int x, int y, int floor) const;
};

/// Per-cell int32 values (flood indices) in the grid's layout.
class HGridIntegers {
public:
    std::vector<std::int32_t> data;
    std::int32_t w = 0;
    std::int32_t h = 0;
    std::int32_t floors = 1;

    HGridIntegers() = default;
    /// nx × ny × f cells of 0; f = 0 is made 1. [Limit: sizes >= 0, as for HGridData]
    HGridIntegers(int nx, int ny, int f);

    /// The cell; -1 outside the grid or without data.
    std::int32_t get(int x, int y, int floor) const;
    std::int32_t operator()(int x, int y, int floor) const { return get(x, y, floor); }
    /// Writes the cell; outside the grid: a logged error and nothing changes. True when written.
    bool set(int x, int y, int floor, std::int32_t value);
    bool isInGrid(int x, int y, int floor) const;

    int getFloors() const { return floors == 0 ? 1 : floors; }
    int GetLength(int i) const;

    void replaceValue(std::int32_t oldValue, std::int32_t newValue);
    /// The value occurs on some floor in row 0, row h - 1, column 0 or column w - 1.
    bool isOnAnyBorder(std::int32_t flood) const;

private:
    std::size_t indexOf(int x, int y, int floor) const;
};

inline bool HGridData::isInGrid(int x, int y, int floor) const
{
    return x >= 0 && y >= 0 && floor >= 0 && x < w && y < h && floor < getFloors();
}

inline std::size_t HGridData::indexOf(int x, int y, int floor) const
{
    return static_cast<std::size_t>(x) +
           static_cast<std::size_t>(w) * (static_cast<std::size_t>(y) + static_cast<std::size_t>(floor) * h);
}

inline GridCellType HGridData::get(int x, int y, int floor) const
{
    if (!isInGrid(x, y, floor)) {
        return GridCellType::Forbidden;
    }
    const std::size_t i = indexOf(x, y, floor);
    return i < data.size() ? data[i] : GridCellType::Forbidden;
}

inline bool HGridIntegers::isInGrid(int x, int y, int floor) const
{
    return x >= 0 && y >= 0 && floor >= 0 && x < w && y < h && floor < getFloors();
}

inline std::size_t HGridIntegers::indexOf(int x, int y, int floor) const
{
    return static_cast<std::size_t>(x) +
           static_cast<std::size_t>(w) * (static_cast<std::size_t>(y) + static_cast<std::size_t>(floor) * h);
}

inline std::int32_t HGridIntegers::get(int x, int y, int floor) const
{
    if (!isInGrid(x, y, floor)) {
        return -1;
    }
    const std::size_t i = indexOf(x, y, floor);
    return i < data.size() ? data[i] : -1;
}
