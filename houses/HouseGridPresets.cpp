/*
 * Builds house grids either from rows of characters or by arithmetic on cell coordinates.
 * houseGridFromRows measures every storey and row before it allocates, then turns each character
 * into a cell type through kindOf. The two-storey preset is a literal handed to that function, so
 * it passes the same shape checks, while the blocks preset fills its grid directly. Each call
 * makes a new grid, and nothing is kept between calls.
 */
#include "houses/HouseGridPresets.h"

#include "engine/core/Log.h"

namespace {

// '#' has no case of its own and reaches Wall through the default, as does a mistyped character,
// so a typo shows up as solid wall and not as an error.
GridCellType kindOf(char c)
{
    switch (c) {
    case '.':
        return GridCellType::Empty;
    case '_':
        return GridCellType::Outside;
    case 'D':
        return GridCellType::Door;
    case 'W':
        return GridCellType::Window;
    case 'S':
        return GridCellType::StairsUp;
    case 'L':
        return GridCellType::LowWall;
    case 'H':
        return GridCellType::HighWall;
    case 'n':
        return GridCellType::EmptyNoCeiling;
    default:
        return GridCellType::Wall;
    }
}

} // namespace

std::shared_ptr<HGridData> houseGridFromRows(const std::vector<std::vector<std::string>>& storeys)
{
    if (storeys.empty() || storeys[0].empty()) {
        engine::Log::error("houseGridFromRows: no storeys or no rows");
        return nullptr;
    }
    // The first row of the first storey sets the size all others must match; the fill loop indexes
    // by h and w without further checks.
    const std::size_t h = storeys[0].size();
    const std::size_t w = storeys[0][0].size();
    for (const std::vector<std::string>& s : storeys) {
        if (s.size() != h) {
            engine::Log::error("houseGridFromRows: storeys of unequal row counts");
            return nullptr;
        }
        for (const std::string& row : s) {
            if (row.size() != w) {
                engine::Log::error("houseGridFromRows: rows of unequal length");
                return nullptr;
            }
        }
    }
    auto g = std::make_shared<HGridData>(static_cast<int>(w), static_cast<int>(h), static_cast<int>(storeys.size()));
    for (std::size_t f = 0; f < storeys.size(); ++f) {
        for (std::size_t y = 0; y < h; ++y) {
            for (std::size_t x = 0; x < w; ++x) {
                g->set(static_cast<int>(x), static_cast<int>(y), static_cast<int>(f), kindOf(storeys[f][y][x]));
            }
        }
    }
    return g;
}

std::shared_ptr<HGridData> houseGridPresetTwoStorey()
{
    // A comma left out between two rows would join them into one 24-character string, which the
    // shape checks reject.
    return houseGridFromRows({{"____________", //
                               "_####WW####_", //
                               "_#........#_", //
                               "_#........W_", //
                               "_#....SSSS#_", //
                               "_#........W_", //
                               "_#........#_", //
                               "_####DD####_", //
                               "____________"},
                              {"____________", //
                               "_##W###WW##_", //
                               "_#...#....#_", //
                               "_W...D....#_", //
                               "_#...#....#_", //
                               "_W...#....W_", //
                               "_#...#....#_", //
                               "_##########_", //
                               "____________"},
                              {"____________", //
                               "_##########_", //
                               "_##########_", //
                               "_##########_", //
                               "_##########_", //
                               "_##########_", //
                               "_##########_", //
                               "_##########_", //
                               "____________"}});
}

std::shared_ptr<HGridData> houseGridPresetBlocks(int w, int h, int floors)
{
    // Walls fall on multiples of ROOM: a width of 19 puts them at x = 0, 9 and 18.
    constexpr int ROOM = 9; // room of 8 cells plus its wall
    auto g = std::make_shared<HGridData>(w, h, floors);
    for (int f = 0; f < floors; ++f) {
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                const bool bBorder = x == 0 || y == 0 || x == w - 1 || y == h - 1;
                const bool bInner = x % ROOM == 0 || y % ROOM == 0;
                GridCellType t = GridCellType::Empty;
                // The border is tested first because x = 0 and y = 0 are multiples of ROOM too and
                // would otherwise get doors. ROOM / 2 is 4, so in a 19 x 19 grid (0, 4) is a
                // window, (9, 4) a door, and (9, 9), where walls cross, stays solid.
                if (bBorder) {
                    t = (x % ROOM == ROOM / 2 || y % ROOM == ROOM / 2) ? GridCellType::Window : GridCellType::Wall;
                } else if (bInner) {
                    t = (x % ROOM == ROOM / 2 || y % ROOM == ROOM / 2) ? GridCellType::Door : GridCellType::Wall;
                }
                g->set(x, y, f, t);
            }
        }
    }
    return g;
}
