/*
 * Covers the double-precision edge map step by step: welding and storing edges, splitting
 * T-junctions, dropping straight vertices and walking closed loops. Each test builds small graphs
 * by hand and relies on vertices being numbered in the order they were first registered, so
 * indices such as points[1] or getPoly(6) follow from the order of the add calls. LogCapture
 * checks the counts that the clean-up steps report.
 */
#include "houses/SimpleEdgesMap.h"

#include "engine/core/Log.h"
#include "geometry/kernel/dWinding.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using engine::LogCapture;
using Poly = std::vector<dVec3>;

std::size_t edgeCount(const SimpleEdgesMap& m)
{
    return m.edges.size();
}

} // namespace

TEST(SimpleEdgesMapTest, WeldsPointsAndStoresEachEdgeOnce)
{
    SimpleEdgesMap m;
    m.addEdge({0, 0, 0}, {1, 0, 0});
    m.addEdge({1, 0, 0}, {0, 0, 0.9e-4}); // squared distance 8.1e-9 from the origin: welded
    m.addEdge({1, 0, 0.9e-4}, {0, 0, 0}); // the same edge the other way round: not stored again
    ASSERT_EQ(m.points.size(), 2u);
    EXPECT_EQ(edgeCount(m), 1u);
    EXPECT_EQ(m.points[0]->edges.size(), 1u);
    // The squared distance is 2.25e-8, above the limit of 1e-8, so this becomes points[2] with an
    // edge to points[1].
    m.addEdge({0, 0, 1.5e-4}, {1, 0, 0});
    EXPECT_EQ(m.points.size(), 3u) << "farther than the weld distance: a vertex of its own";
    EXPECT_TRUE(SimpleEdgesMap::areConnected(m.points[2].get(), m.points[1].get()));

    // Vertex 1 is the end both edges share, so removing it empties the edge list.
    m.removeVertex(1);
    EXPECT_EQ(m.points.size(), 2u);
    EXPECT_TRUE(m.edges.empty());
    EXPECT_TRUE(m.points[0]->edges.empty() && m.points[1]->edges.empty()) << "edges leave their vertices too";

    EXPECT_EQ(m.getNextColor(), engine::Color::blue());
    for (int i = 0; i < 10; ++i) {
        m.getNextColor();
    }
    EXPECT_EQ(m.curCo, 0) << "wraps after eleven";
}

TEST(SimpleEdgesMapTest, TJunctionsSplitAndStraightVerticesGo)
{
    // A square whose bottom edge is one edge while the neighbouring fragment split it at (1, 0).
    SimpleEdgesMap m;
    const dWinding sq(std::vector<dVec3>{{0, 0, 0}, {2, 0, 0}, {2, 0, 2}, {0, 0, 2}});
    m.addWinding(&sq);
    m.addEdge({1, 0, 0}, {1, 0, -1});
    LogCapture capture;
    EXPECT_EQ(m.removeTJunctions(1000), 1);
    EXPECT_TRUE(capture.contains("SimpleEdgesMap: Fixed 1 tjunctions!"));
    // Five edges before; the bottom one is replaced by its two halves, which makes six.
    EXPECT_EQ(edgeCount(m), 6u);

    // (1, 0, 0) lies straight between its bottom neighbours but has three edges: it stays.
    m.removeNotNeededVertices();
    EXPECT_EQ(m.points.size(), 6u);
    SimpleEdgesMap line;
    line.addEdge({0, 0, 0}, {1, 0, 0});
    line.addEdge({1, 0, 0}, {2, 0, 0});
    line.addEdge({2, 0, 0}, {3, 0, 0});
    line.addEdge({3, 0, 0}, {3, 0, 1});
    line.addEdge({5000, 0, 0}, {0, 0, 0});
    capture.clear();
    // After the far vertex, the pass runs from the back: (2,0,0) goes and joins (1,0,0) to
    // (3,0,0), then (1,0,0) goes and joins the origin to (3,0,0). The corner at (3,0,0) stays, its
    // two directions being at right angles.
    line.removeNotNeededVertices();
    EXPECT_TRUE(capture.contains("Removed 3 vertices, left 3")) << "the far corner and two straight vertices";
    ASSERT_EQ(line.points.size(), 3u);
    EXPECT_TRUE(SimpleEdgesMap::areConnected(line.points[0].get(), line.points[1].get()));
    EXPECT_EQ(line.points[1]->point, dVec3(3, 0, 0));

    SimpleEdgesMap empty;
    capture.clear();
    // Zero asks for the default limit, which is also 0 with no vertices; the log line is still
    // written.
    EXPECT_EQ(empty.removeTJunctions(0), 0);
    EXPECT_TRUE(capture.contains("SimpleEdgesMap: Fixed 0 tjunctions!"));
}

TEST(SimpleEdgesMapTest, PolysAreTheClosedLoopsOnly)
{
    SimpleEdgesMap m;
    const dWinding a(std::vector<dVec3>{{0, 0, 0}, {1, 0, 0}, {1, 0, 1}});
    const dWinding b(std::vector<dVec3>{{5, 0, 0}, {6, 0, 0}, {6, 0, 1}, {5, 0, 1}});
    m.addWinding(&a);
    m.addEdge({10, 0, 0}, {11, 0, 0}); // an open chain gives nothing
    m.addEdge({11, 0, 0}, {12, 0, 0});
    m.addWinding(&b);
    m.registerVertex({20, 0, 0}); // a lone vertex gives nothing
    // Indices are 0 to 2 for the triangle, 3 to 5 for the chain, 6 to 9 for the square and 10 for
    // the lone vertex. The walk from 3 stamps the whole chain before its dead end, so 4 and 5
    // start no walk of their own.
    const std::vector<Poly> polys = m.getPolys();
    ASSERT_EQ(polys.size(), 2u);
    EXPECT_EQ(polys[0], (Poly{{0, 0, 0}, {1, 0, 0}, {1, 0, 1}}));
    EXPECT_EQ(polys[1].size(), 4u);
    EXPECT_EQ(m.getPoly(6).size(), 4u) << "one more search from the square's first vertex";
    EXPECT_TRUE(m.getPoly(3).empty()) << "the chain";
}
