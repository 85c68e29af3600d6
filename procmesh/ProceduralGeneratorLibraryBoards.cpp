// Board arenas: a 20 x 20 board of 12-unit cells around the origin with random holes and, in the
// second form, random jumps (ramps). Row r runs along X, column c along Z. Random draws come from
// engine::Random in a fixed order (row, then column), so a seed gives one board.
#include "engine/core/Random.h"
#include "procmesh/ProceduralGeneratorLibrary.h"

#include <array>

using engine::Vector3;

namespace {

using Lib = ProceduralGeneratorLibrary;
using CellMap = std::array<std::array<int, Lib::BOARD_CELLS>, Lib::BOARD_CELLS>;

constexpr int HOLE = 0;
constexpr int FLOOR = 1;
constexpr int JUMP = 2;
constexpr int LAST = Lib::BOARD_CELLS - 1;
/// The 2 x 2 block of cells left open on every board: rows and columns 2 and 3.
constexpr int OPEN_BLOCK_FIRST = 2;
constexpr int OPEN_BLOCK_LAST = 3;

const Vector3 DEPTH(0.0f, -Lib::BOARD_THICKNESS, 0.0f);
const Vector3 RISE(0.0f, Lib::BOARD_JUMP_RISE, 0.0f);

/// Grid point G[a][b], a and b from 0 to 20.
Vector3 G(int a, int b)
{
    constexpr float half = Lib::BOARD_CELL_SIZE * static_cast<float>(Lib::BOARD_CELLS) / 2.0f;
    return Vector3(Lib::BOARD_CELL_SIZE * static_cast<float>(a) - half, 0.0f,
                   Lib::BOARD_CELL_SIZE * static_cast<float>(b) - half);
}

int& cell(CellMap& m, int r, int c)
{
    return m[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)];
}

int cellAt(const CellMap& m, int r, int c)
{
    return m[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)];
}

CellMap filledMap()
{
    CellMap m{};
    for (auto& row : m) {
        row.fill(FLOOR);
    }
    return m;
}

/// BOARD_RANDOM_DRAWS random cells become holes (repeats allowed).
void drawHoles(CellMap& m)
{
    for (int k = 0; k < Lib::BOARD_RANDOM_DRAWS; ++k) {
        const int r = engine::Random::range(0, Lib::BOARD_CELLS);
        const int c = engine::Random::range(0, Lib::BOARD_CELLS);
        cell(m, r, c) = HOLE;
    }
}

void openFixedBlock(CellMap& m)
{
    for (int r = OPEN_BLOCK_FIRST; r <= OPEN_BLOCK_LAST; ++r) {
        for (int c = OPEN_BLOCK_FIRST; c <= OPEN_BLOCK_LAST; ++c) {
            cell(m, r, c) = HOLE;
        }
    }
}

/// BOARD_RANDOM_DRAWS attempts; one next to a jump before it, beside it or after it in the row
/// direction is dropped, as is one whose next column already holds a jump.
void drawJumps(CellMap& m)
{
    for (int k = 0; k < Lib::BOARD_RANDOM_DRAWS; ++k) {
        const int r = engine::Random::range(0, Lib::BOARD_CELLS);
        const int c = engine::Random::range(0, Lib::BOARD_CELLS);
        const bool bNextToJump = (r >= 1 && cellAt(m, r - 1, c) == JUMP) || (c >= 1 && cellAt(m, r, c - 1) == JUMP) ||
                                 (r <= LAST - 1 && cellAt(m, r + 1, c) == JUMP);
        if (bNextToJump) {
            continue;
        }
        if (c > LAST - 1 || cellAt(m, r, c + 1) != JUMP) {
            cell(m, r, c) = JUMP;
        }
    }
}

} // namespace

void ProceduralGeneratorLibrary::addBoardRims(const CellMap& cells)
{
    const auto filled = [&cells](int r, int c) { return cellAt(cells, r, c) != HOLE; };
    for (int r = 0; r < BOARD_CELLS; ++r) {
        for (int c = 0; c < BOARD_CELLS; ++c) {
            // The first two rims face the lower index, the last two the higher: out of the solid.
            if (c == 0 || (!filled(r, c - 1) && filled(r, c))) {
                addQuad(G(r, c), G(r + 1, c), G(r + 1, c) + DEPTH, G(r, c) + DEPTH);
            }
            if (r == 0 || (!filled(r - 1, c) && filled(r, c))) {
                addQuadInv(G(r, c), G(r, c + 1), G(r, c + 1) + DEPTH, G(r, c) + DEPTH);
            }
            if (c >= 1 && filled(r, c - 1) && !filled(r, c)) {
                addQuadInv(G(r, c), G(r + 1, c), G(r + 1, c) + DEPTH, G(r, c) + DEPTH);
            }
            if (c == LAST) {
                addQuadInv(G(r, BOARD_CELLS), G(r + 1, BOARD_CELLS), G(r + 1, BOARD_CELLS) + DEPTH,
                           G(r, BOARD_CELLS) + DEPTH);
            }
            if (r >= 1 && filled(r - 1, c) && !filled(r, c)) {
                addQuad(G(r, c), G(r, c + 1), G(r, c + 1) + DEPTH, G(r, c) + DEPTH);
            }
            if (r == LAST) {
                addQuad(G(BOARD_CELLS, c), G(BOARD_CELLS, c + 1), G(BOARD_CELLS, c + 1) + DEPTH,
                        G(BOARD_CELLS, c) + DEPTH);
            }
        }
    }
}

void ProceduralGeneratorLibrary::generateArena_quadraholes(const Vector3& up, const Vector3& f, const Vector3& center)
{
    (void)up;
    (void)f;
    (void)center;
    CellMap cells = filledMap();
    drawHoles(cells);
    openFixedBlock(cells);
    for (int a = 1; a <= BOARD_CELLS; ++a) {
        for (int b = 0; b < BOARD_CELLS; ++b) {
            if (cellAt(cells, a - 1, b) == HOLE) {
                continue;
            }
            addQuadInv(G(a - 1, b), G(a, b), G(a, b + 1), G(a - 1, b + 1));
            addQuad(G(a - 1, b) + DEPTH, G(a, b) + DEPTH, G(a, b + 1) + DEPTH, G(a - 1, b + 1) + DEPTH);
        }
    }
    addBoardRims(cells);
}

void ProceduralGeneratorLibrary::generateArena_quadraholesAndJumps(const Vector3& up, const Vector3& f,
                                                                   const Vector3& center)
{
    (void)up;
    (void)f;
    (void)center;
    CellMap cells = filledMap();
    drawHoles(cells);
    drawJumps(cells);
    openFixedBlock(cells);
    for (int a = 1; a <= BOARD_CELLS; ++a) {
        for (int b = 0; b < BOARD_CELLS; ++b) {
            const int v = cellAt(cells, a - 1, b);
            if (v == FLOOR) {
                addQuadInv(G(a - 1, b), G(a, b), G(a, b + 1), G(a - 1, b + 1));
            } else if (v == JUMP) {
                // A ramp rising towards column line b + 1, its upright back there and two sides.
                addQuadInv(G(a - 1, b), G(a, b), G(a, b + 1) + RISE, G(a - 1, b + 1) + RISE);
                addQuad(G(a - 1, b + 1), G(a, b + 1), G(a, b + 1) + RISE, G(a - 1, b + 1) + RISE);
                addTriangleInv(G(a, b), G(a, b + 1), G(a, b + 1) + RISE);
                addTriangle(G(a - 1, b), G(a - 1, b + 1), G(a - 1, b + 1) + RISE);
            }
            if (v != HOLE) {
                addQuad(G(a - 1, b) + DEPTH, G(a, b) + DEPTH, G(a, b + 1) + DEPTH, G(a - 1, b + 1) + DEPTH);
            }
        }
    }
    addBoardRims(cells);
}
