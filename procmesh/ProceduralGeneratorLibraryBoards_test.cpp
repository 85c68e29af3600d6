/*
 * Tests the board arenas by rebuilding a cell map from the finished quads, without access to the
 * builder's own map. readBoard sorts quads into floor tops, ramps, undersides and rims by their
 * extents, and expectBoardRules then checks that reading against the rules both boards share: the
 * open block, the number of holes, and a rim on each border line and each line between a filled
 * cell and a hole. The tests seed engine::Random before each build, because the layout depends
 * entirely on its draws.
 */
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "procmesh/ProceduralGeneratorLibrary.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <set>

namespace {

using engine::Vector3;
using Lib = ProceduralGeneratorLibrary;

constexpr int N = Lib::BOARD_CELLS;
constexpr float CELL = Lib::BOARD_CELL_SIZE;
// Half the board's width: 12 * 20 / 2 = 120, so grid lines run from -120 to 120.
constexpr float HALF = CELL * N / 2.0f;

/// What a board's quads say about it: the cells with a top, the jump cells, the rims.
struct BoardReading {
    std::set<std::pair<int, int>> tops;  ///< level floor tops
    std::set<std::pair<int, int>> jumps; ///< ramps
    // A plain count, while tops and jumps are sets that swallow duplicates; comparing the two
    // exposes a doubled or missing underside.
    int undersides = 0;
    struct Rim {
        Vector3 mid;
        Vector3 normal;
    };
    std::vector<Rim> rims;
    bool filled(int r, int c) const { return tops.count({r, c}) != 0 || jumps.count({r, c}) != 0; }
};

int cellIndex(float coordinate)
{
    // Takes a grid line, not a point inside a cell, so it rounds to the nearest: -96 gives (-96 +
    // 120) / 12 = 2.
    return static_cast<int>(std::lround((coordinate + HALF) / CELL));
}

/// Reads the quads of a board; the ramps' side triangles are passed over. A quad is the pair of
/// triangles (n, n+1, n+2), (n+2, n+3, n).
BoardReading readBoard(const Lib& lib)
{
    BoardReading out;
    const std::vector<int>& ids = lib.ids;
    std::size_t t = 0;
    while (t + 3 <= ids.size()) {
        // Ids 4, 5, 6, 6, 7, 4 form a quad. The length test comes first, so a triangle at the end
        // of the list does not read past it.
        const bool bQuad =
            t + 6 <= ids.size() && ids[t + 3] == ids[t + 2] && ids[t + 4] == ids[t + 2] + 1 && ids[t + 5] == ids[t];
        if (!bQuad) {
            t += 3;
            continue;
        }
        // Relies on a quad's four corners being stored one after another, starting at its first
        // index.
        const Vector3* q = &lib.points[static_cast<std::size_t>(ids[t])];
        t += 6;
        float minX = 1e9f, minY = 1e9f, maxY = -1e9f, minZ = 1e9f, maxX = -1e9f, maxZ = -1e9f;
        for (int k = 0; k < 4; ++k) {
            minX = std::min(minX, q[k].x);
            maxX = std::max(maxX, q[k].x);
            minY = std::min(minY, q[k].y);
            maxY = std::max(maxY, q[k].y);
            minZ = std::min(minZ, q[k].z);
            maxZ = std::max(maxZ, q[k].z);
        }
        const Vector3 n = Vector3::cross(q[1] - q[0], q[2] - q[0]);
        const std::pair<int, int> cell{cellIndex(minX), cellIndex(minZ)};
        // The order matters: undersides also have minY at the board's depth and must be taken
        // before the rims. A ramp's upright back has no extent along Z and starts at height 0, so
        // it matches no branch and is passed over.
        if (maxY == 0 && minY == 0) {
            out.tops.insert(cell);
            EXPECT_GT(n.y, 0.0f) << "tops face up";
        } else if (maxY == -Lib::BOARD_THICKNESS && minY == maxY) {
            ++out.undersides;
            EXPECT_LT(n.y, 0.0f) << "undersides face down";
        } else if (maxY > 0 && maxX - minX > 0 && maxZ - minZ > 0) {
            out.jumps.insert(cell);
            EXPECT_GT(n.y, 0.0f) << "ramps face up";
        } else if (minY == -Lib::BOARD_THICKNESS) {
            out.rims.push_back({(q[0] + q[1] + q[2] + q[3]) * 0.25f, n.normalized()});
        }
    }
    return out;
}

class BoardTest : public ::testing::Test {
protected:
    void SetUp() override { engine::Engine::reset(); }
    void TearDown() override { engine::Engine::reset(); }
};

void expectBoardRules(const Lib& lib, const BoardReading& b)
{
    for (int r = 2; r <= 3; ++r) {
        for (int c = 2; c <= 3; ++c) {
            EXPECT_FALSE(b.filled(r, c)) << "the open block at " << r << ", " << c;
        }
    }
    int filled = 0;
    int interiorLines = 0;
    for (int r = 0; r < N; ++r) {
        for (int c = 0; c < N; ++c) {
            filled += b.filled(r, c) ? 1 : 0;
            // Looks only at the next column and the next row, so a line between two cells is
            // counted once.
            interiorLines += (c + 1 < N && b.filled(r, c) != b.filled(r, c + 1)) ? 1 : 0;
            interiorLines += (r + 1 < N && b.filled(r, c) != b.filled(r + 1, c)) ? 1 : 0;
        }
    }
    const int holes = N * N - filled;
    // The open block alone gives 4 holes; the random draws add at most 20 more, fewer when they
    // repeat, hit the block or are later covered by a jump.
    EXPECT_GE(holes, 4);
    EXPECT_LE(holes, 24);
    EXPECT_EQ(b.undersides, filled);
    // Border rims are built even beside a hole, hence the fixed 4 * 20 = 80. A board with just the
    // open block would add its 8 surrounding lines, 88 in all.
    EXPECT_EQ(static_cast<int>(b.rims.size()), 4 * N + interiorLines) << "borders and every filled-hole line";
    for (const BoardReading::Rim& rim : b.rims) {
        // Half a cell past the rim, on the side it faces, lies a hole or the outside.
        const Vector3 beyond = rim.mid + rim.normal * (CELL / 2.0f);
        // floor and not a bare cast: past the first border, x = -126 gives -0.5, which a cast
        // would turn into row 0 instead of -1.
        const int r = static_cast<int>(std::floor((beyond.x + HALF) / CELL));
        const int c = static_cast<int>(std::floor((beyond.z + HALF) / CELL));
        const bool bOutside = r < 0 || r >= N || c < 0 || c >= N;
        EXPECT_TRUE(bOutside || !b.filled(r, c)) << "a rim at " << rim.mid.x << ", " << rim.mid.z;
        const bool bOnBorder =
            std::abs(std::abs(rim.mid.x) - HALF) < 1e-4f || std::abs(std::abs(rim.mid.z) - HALF) < 1e-4f;
        if (bOutside) {
            EXPECT_TRUE(bOnBorder) << "border rims lie on the first and last grid lines";
        }
    }
    EXPECT_LT(lib.points.size(), static_cast<std::size_t>(MeshData::MAX_VERTICES));
}

} // namespace

TEST_F(BoardTest, HolesBoardKeepsTheOpenBlockAndRimsEveryEdge)
{
    for (int seed : {1, 2, 3, 42}) {
        SCOPED_TRACE(seed);
        engine::Random::initState(seed);
        Lib lib;
        lib.generateArena_quadraholes(Vector3(0, 1, 0), Vector3(0, 0, 1), Vector3(50, 50, 50));
        const BoardReading b = readBoard(lib);
        EXPECT_TRUE(b.jumps.empty());
        expectBoardRules(lib, b);
        EXPECT_TRUE(lib.colData.points.empty()) << "no fences";
        // Border rims exist for any seed, so the extremes are reached even if corner cells are
        // holes.
        const auto [minIt, maxIt] = std::minmax_element(lib.points.begin(), lib.points.end(),
                                                        [](const Vector3& a, const Vector3& c) { return a.x < c.x; });
        EXPECT_EQ(minIt->x, -HALF) << "world axes about the origin, whatever centre is passed";
        EXPECT_EQ(maxIt->x, HALF);
    }
}

TEST_F(BoardTest, JumpsAreNeverSideBySide)
{
    int jumpsSeen = 0;
    for (int seed = 1; seed <= 12; ++seed) {
        SCOPED_TRACE(seed);
        engine::Random::initState(seed);
        Lib lib;
        lib.generateArena_quadraholesAndJumps(Vector3(0, 1, 0), Vector3(0, 0, 1), Vector3(0, 0, 0));
        const BoardReading b = readBoard(lib);
        expectBoardRules(lib, b);
        for (const auto& [r, c] : b.jumps) {
            ++jumpsSeen;
            // Checking the next row and next column is enough, since the earlier neighbour of a
            // pair is visited too.
            EXPECT_EQ(b.jumps.count({r + 1, c}) + b.jumps.count({r, c + 1}), 0u) << r << ", " << c;
        }
    }
    // Guards against a loop that passes because there were hardly any jumps: 12 boards must
    // average more than 10.
    EXPECT_GT(jumpsSeen, 12 * 10) << "most of the attempts land";
}

TEST_F(BoardTest, TheSameSeedGivesTheSameBoard)
{
    // Seeds inside the lambda, so the result does not depend on which call of a comparison runs
    // first. The zero vectors do no harm, as the boards ignore their axes and centre.
    const auto board = [](int seed, bool bJumps) {
        engine::Random::initState(seed);
        Lib lib;
        if (bJumps) {
            lib.generateArena_quadraholesAndJumps(Vector3(), Vector3(), Vector3());
        } else {
            lib.generateArena_quadraholes(Vector3(), Vector3(), Vector3());
        }
        return lib.points;
    };
    EXPECT_EQ(board(7, false), board(7, false));
    EXPECT_EQ(board(7, true), board(7, true));
    EXPECT_NE(board(7, false), board(8, false));
}
