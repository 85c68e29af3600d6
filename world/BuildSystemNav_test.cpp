// The nav-point graph over floors and stairs: links by the grid rules, groups and their merging,
// the queries, and the A* search.
#include "creatures/AITargetBase.h"
#include "creatures/NavGroup.h"
#include "creatures/NavPoint.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "world/BuildNavTestScene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <deque>
#include <map>
#include <string>
#include <vector>

namespace {

using buildnavtest::BuildNavScene;

// Gives the shared scene a suite name of its own for the tests below.
class BuildSystemNavTest : public BuildNavScene {};

// Looks through a's links only, so it says nothing on whether b lists the same link.
bool linked(const NavPoint* a, const NavPoint* b)
{
    return std::any_of(a->links.begin(), a->links.end(), [b](const auto& l) { return l->hasPoint(b); });
}

// Leaves out y, since stairs nodes and floor nodes sit at different heights.
float horizontalDistance(const engine::Vector3& a, const engine::Vector3& b)
{
    return std::hypot(a.x - b.x, a.z - b.z);
}

// Builds four floors that do not touch, then one that closes the gap between the first two, and
// checks links, groups and the debug listing after each stage.
TEST_F(BuildSystemNavTest, AFloorBetweenTwoGroupsMergesThemIntoTheLaterLinkedOneAndCornersStayApart)
{
    Buildable* a = floorAt(0, 0, 0);
    Buildable* b = floorAt(2, 0, 0);
    Buildable* corner = floorAt(3, 0, 1); // touches b at a corner only
    Buildable* above = floorAt(0, 2, 0);  // another storey
    // No floor has a neighbour yet, so each one founded a group.
    ASSERT_EQ(NavGroup::navGroups.size(), 4u);
    const std::shared_ptr<NavGroup> groupOfA = a->navPoint->group;
    // The middle floor meets b first (x + 1 comes before x - 1), then a: a's group absorbs b's.
    Buildable* middle = floorAt(1, 0, 0);
    ASSERT_EQ(middle->navPoint->links.size(), 2u);
    // The first link goes to b because the x + 1 neighbour is looked up before x - 1.
    EXPECT_TRUE(middle->navPoint->links[0]->hasPoint(b->navPoint.get()));
    // The new floor joins b's group, and that one then merges into a's: four groups become three.
    EXPECT_EQ(NavGroup::navGroups.size(), 3u);
    EXPECT_EQ(middle->navPoint->group, groupOfA);
    EXPECT_EQ(b->navPoint->group, groupOfA);
    ASSERT_EQ(groupOfA->nodes.size(), 3u);
    // b in second place shows that absorbed members are added behind those already in the group.
    EXPECT_EQ(groupOfA->nodes[1].get(), b->navPoint.get());
    EXPECT_NE(corner->navPoint->group, groupOfA);
    EXPECT_NE(above->navPoint->group, groupOfA);
    EXPECT_TRUE(corner->navPoint->links.empty());
    EXPECT_TRUE(above->navPoint->links.empty());

    // Linking again adds no link; a linked floor stays in its group, and each lone floor is put
    // into a new group of its own (its earlier one is left behind in the list).
    const std::shared_ptr<NavGroup> groupOfCorner = corner->navPoint->group;
    bs->relinkAllFloors();
    // Registers the link from the other end, which must be recognised as the same link too.
    a->navPoint->registerLinkTo(middle->navPoint.get());
    EXPECT_EQ(a->navPoint->links.size(), 1u);
    EXPECT_EQ(middle->navPoint->links.size(), 2u);
    EXPECT_EQ(a->navPoint->group, groupOfA);
    EXPECT_NE(corner->navPoint->group, groupOfCorner);
    ASSERT_NE(corner->navPoint->group, nullptr);
    ASSERT_EQ(corner->navPoint->group->nodes.size(), 1u);
    EXPECT_EQ(corner->navPoint->group->nodes[0].get(), corner->navPoint.get());
    // The three groups from before plus one new group each for the two lone floors.
    EXPECT_EQ(NavGroup::navGroups.size(), 5u);

    engine::LogCapture log;
    BuildSystem::fPrintNavGroups();
    EXPECT_TRUE(log.contains("There are 5 nav groups."));
    EXPECT_TRUE(log.contains("Nav group 0 has 3 nodes"));
    // An abandoned group still lists its floor, and as that floor is alive it is counted.
    EXPECT_TRUE(log.contains("Nav group 1 has 1 nodes"));
}

// Places one floor at each end of a flight and checks the tile formulas, the links and the shared
// group, once with the stairs built first and once last. That covers both branches of
// updateBuildableNav.
TEST_F(BuildSystemNavTest, StairsJoinTheFloorsOfTheirTopAndBottomTilesInEveryRotationWhicheverComesFirst)
{
    struct Case {
        int rot;
        std::array<int, 3> top;
        std::array<int, 3> bottom;
    };
    // Rotation -90 must give the same tiles as 270. The 45 degree row covers an angle outside the
    // quarter turns, where top and bottom have no sideways step.
    const std::array<Case, 6> cases{{
        {0, {10, 2, 8}, {10, 0, 11}},
        {90, {8, 2, 10}, {11, 0, 10}},
        {180, {10, 2, 12}, {10, 0, 9}},
        {270, {12, 2, 10}, {9, 0, 10}},
        {-90, {12, 2, 10}, {9, 0, 10}},
        {45, {10, 2, 10}, {10, 0, 10}},
    }};
    for (const Case& c : cases) {
        for (const bool bStairsFirst : {true, false}) {
            SCOPED_TRACE("rot " + std::to_string(c.rot) + (bStairsFirst ? ", stairs first" : ", floors first"));
            // Rebuilds the scene by hand for each combination, so that pieces from the last round
            // cannot link to the new ones. The framework's own TearDown then closes the final
            // round.
            TearDown();
            SetUp();
            Buildable* s = bStairsFirst ? stairsAt(10, 0, 10, c.rot) : nullptr;
            Buildable* top = floorAt(c.top[0], c.top[1], c.top[2]);
            Buildable* bottom = floorAt(c.bottom[0], c.bottom[1], c.bottom[2]);
            // At 45 degrees the bottom tile is the stairs' own cell, so that floor already exists
            // as bottom.
            Buildable* own = c.rot == 45 ? nullptr : floorAt(10, 0, 10); // the stairs' own cell
            if (!bStairsFirst) {
                s = stairsAt(10, 0, 10, c.rot);
            }
            int x = 0;
            int y = 0;
            int z = 0;
            BuildSystem::getStairsTopTilePos(*s, x, y, z);
            EXPECT_EQ((std::array<int, 3>{x, y, z}), c.top);
            BuildSystem::getStairsBotTilePos(*s, x, y, z);
            EXPECT_EQ((std::array<int, 3>{x, y, z}), c.bottom);
            NavPoint* upper = s->navPointUpper.get();
            NavPoint* lower = s->navPoint.get();
            ASSERT_NE(upper, nullptr);
            EXPECT_TRUE(linked(upper, top->navPoint.get()));
            EXPECT_TRUE(linked(lower, bottom->navPoint.get()));
            // The two nodes of a flight are linked to each other; without that link the floors at
            // its ends would stay apart.
            EXPECT_TRUE(linked(lower, upper));
            EXPECT_FALSE(linked(lower, top->navPoint.get()));
            // One shared group shows that a flight connects the two storeys.
            EXPECT_EQ(top->navPoint->group, bottom->navPoint->group);
            if (own != nullptr) {
                // The floor under the stairs is not where the flight is entered, so it must not be
                // linked to the foot.
                EXPECT_FALSE(linked(lower, own->navPoint.get()));
                // The nodes sit at the edges of the tiles they join, half a cell from those floors' nodes.
                EXPECT_NEAR(horizontalDistance(upper->getWorldPos(), top->navPoint->getWorldPos()), 0.5f, 1e-4f);
                EXPECT_NEAR(horizontalDistance(lower->getWorldPos(), bottom->navPoint->getWorldPos()), 0.5f, 1e-4f);
                EXPECT_NEAR(upper->getWorldPos().y, 2.1f, 1e-4f);
                EXPECT_NEAR(lower->getWorldPos().y, 0.5f, 1e-4f);
            }
        }
    }
}

// Covers the direct links between flights, with no floors in the scene that could join them some
// other way.
TEST_F(BuildSystemNavTest, FlightsLinkSideBySideAndInLineOnlyWithTheSameRotation)
{
    Buildable* a = stairsAt(0, 0, 0, 0);
    Buildable* beside = stairsAt(1, 0, 0, 0);
    Buildable* inFront = stairsAt(0, 0, 1, 0); // same x and z + 1: not side by side for rotation 0
    Buildable* upper = stairsAt(0, 2, -2, 0);  // stands on a's top tile
    // Lies next to a in x but is turned by 90 degrees, so no direct link may arise.
    Buildable* turned = stairsAt(-1, 0, 0, 90);
    // Rotation 90 climbs along x, so the flight beside it lies one cell along z.
    Buildable* turnedBeside = stairsAt(-1, 0, 1, 90);
    EXPECT_TRUE(linked(a->navPointUpper.get(), beside->navPointUpper.get()));
    EXPECT_TRUE(linked(a->navPoint.get(), beside->navPoint.get()));
    EXPECT_FALSE(linked(a->navPoint.get(), inFront->navPoint.get()));
    EXPECT_FALSE(linked(a->navPointUpper.get(), inFront->navPointUpper.get()));
    // In line, the top of the lower flight meets the foot of the upper one; the next two checks
    // rule out the pairs foot to foot and top to top.
    EXPECT_TRUE(linked(a->navPointUpper.get(), upper->navPoint.get()));
    EXPECT_FALSE(linked(a->navPoint.get(), upper->navPoint.get()));
    EXPECT_FALSE(linked(a->navPointUpper.get(), upper->navPointUpper.get()));
    EXPECT_TRUE(linked(turned->navPoint.get(), turnedBeside->navPoint.get()));
    EXPECT_TRUE(linked(turned->navPointUpper.get(), turnedBeside->navPointUpper.get()));
    // Compares the matching ends of each turned flight with those of each unturned one.
    for (const Buildable* t : {turned, turnedBeside}) {
        for (const Buildable* o : {a, beside, inFront, upper}) {
            EXPECT_FALSE(linked(t->navPoint.get(), o->navPoint.get()));
            EXPECT_FALSE(linked(t->navPointUpper.get(), o->navPointUpper.get()));
        }
    }
    EXPECT_EQ(a->navPoint->group, upper->navPoint->group);
    EXPECT_NE(a->navPoint->group, turned->navPoint->group);
}

// Covers the limits of the search: unlinked ends, null, a path of one node, and nodes that are
// linked but not yet in the registry.
TEST_F(BuildSystemNavTest, SearchEndsAndNewNodesFollowTheRegistryRules)
{
    Buildable* a = floorAt(0, 0, 0);
    Buildable* lone = floorAt(5, 0, 5);
    // Stepping the engine brings the nodes of the first two floors into NavPoint::nodes.
    engine::Engine::step(0.0f);
    // A node made this frame is not yet registered.
    Buildable* fresh = floorAt(1, 0, 0);
    EXPECT_EQ(NavPoint::nodes.size(), 2u);
    // The query starts at the new node's own position, yet finds its neighbour, because it looks
    // through the registry only.
    EXPECT_EQ(NavPoint::findNearestAnyPoint(fresh->navPoint->getWorldPos()), a->navPoint.get());

    // A node without links is refused before the comparison with the goal, so not even a path to
    // itself exists.
    EXPECT_FALSE(BuildSystem::search(lone->navPoint.get(), lone->navPoint.get()).has_value());
    EXPECT_FALSE(BuildSystem::search(nullptr, a->navPoint.get()).has_value());
    EXPECT_FALSE(BuildSystem::search(a->navPoint.get(), lone->navPoint.get()).has_value());
    // The same request succeeds for a, since the new floor gave it a link; the path holds just
    // that node.
    const std::optional<NavPath> one = BuildSystem::search(a->navPoint.get(), a->navPoint.get());
    ASSERT_TRUE(one.has_value());
    ASSERT_EQ(one->size(), 1u);

    // Out to the fresh node and straight back within its first frame: the way back ends.
    const std::optional<NavPath> out = BuildSystem::search(a->navPoint.get(), fresh->navPoint.get());
    // The search out left a as the parent of the new node. Had that parent survived, the way back
    // would have a and the new node as each other's parents, and reconstruct_path would not end.
    const std::optional<NavPath> back = BuildSystem::search(fresh->navPoint.get(), a->navPoint.get());
    ASSERT_TRUE(out.has_value() && back.has_value());
    ASSERT_EQ(back->size(), 2u);
    EXPECT_EQ((*back)[0].get(), fresh->navPoint.get());
    EXPECT_EQ((*back)[1].get(), a->navPoint.get());

    engine::Engine::step(0.0f);
    EXPECT_EQ(NavPoint::nodes.size(), 3u);

    // Equal f: the first one wins.
    a->navPoint->f = 1.0f;
    fresh->navPoint->f = 1.0f;
    // The new node is listed first, so it must win although a was registered earlier.
    EXPECT_EQ(BuildSystem::findLowestF({fresh->navPoint.get(), a->navPoint.get()}), fresh->navPoint.get());
}

// Removes the middle floor from a row of five and checks that the search, the registry, the group
// queries and the listing all treat its node as gone.
TEST_F(BuildSystemNavTest, ADestroyedPieceMidPathIsAbsentFromSearchesAndQueries)
{
    std::vector<Buildable*> row;
    for (int x = 0; x < 5; ++x) {
        row.push_back(floorAt(x, 0, 0));
    }
    engine::Engine::step(0.0f);
    NavPoint* start = row.front()->navPoint.get();
    NavPoint* goal = row.back()->navPoint.get();
    // The intact row is checked first, so that a missing path later can be put down to the removed
    // floor.
    ASSERT_EQ(BuildSystem::search(start, goal).value_or(NavPath{}).size(), 5u);
    const std::shared_ptr<NavGroup> group = start->group;
    // Copied before the destruction, as the node cannot be asked for its position afterwards.
    const engine::Vector3 gone = row[2]->navPoint->getWorldPos();
    engine::Object::destroy(&row[2]->gameObject());
    // The step lets the destruction take effect before the checks.
    engine::Engine::step(0.0f);

    EXPECT_FALSE(BuildSystem::search(start, goal).has_value());
    // The registry drops the node, while the group further down still holds five entries, one of
    // them empty.
    EXPECT_EQ(NavPoint::nodes.size(), 4u);
    EXPECT_EQ(NavPoint::findNearestAnyPoint(gone), row[1]->navPoint.get()); // first of two equals
    EXPECT_EQ(group->findNearestAny(gone), row[1]->navPoint.get());
    EXPECT_EQ(group->nodes.size(), 5u); // groups never split
    // The pick is random, so many draws are needed for a pick of the empty entry to show up.
    for (int i = 0; i < 50; ++i) {
        EXPECT_NE(group->getRandomPoint(), nullptr);
    }
    engine::LogCapture log;
    BuildSystem::fPrintNavGroups();
    EXPECT_TRUE(log.contains("Nav group 0 has 4 nodes"));

    // A way round the gap.
    for (int x = 1; x < 4; ++x) {
        // Three floors at z = 1 lead round the gap: (0,0), (1,0), (1,1), (2,1), (3,1), (3,0),
        // (4,0), seven nodes in all.
        floorAt(x, 0, 1);
    }
    engine::Engine::step(0.0f);
    const std::optional<NavPath> around = BuildSystem::search(start, goal);
    ASSERT_TRUE(around.has_value());
    EXPECT_EQ(around->size(), 7u);
    for (const engine::Ref<NavPoint>& n : *around) {
        ASSERT_NE(n.get(), nullptr);
    }
}

/// A target heading for one node, as a brain would be.
class HeadingFor : public AITargetBase {
public:
    engine::Ref<NavPoint> target;
    // Measures from the target node to np, not from the object's own position. Without a target
    // the answer is false, and a distance equal to the range counts as outside.
    bool isNavNodeCurrentTargetWithinRange(NavPoint* np, float range) override
    {
        return target.get() != nullptr && engine::Vector3::distance(target->getWorldPos(), np->getWorldPos()) < range;
    }
};

// Nodes stand at x = 0, 1 and 2 with a teammate on the first and a foe on the last. The foe must
// not block his node, because only the asker's own team counts.
TEST_F(BuildSystemNavTest, TeammateQueriesPassOverNodesTakenOrStoodOnByTheTeam)
{
    std::vector<Buildable*> row;
    for (int x = 0; x < 3; ++x) {
        row.push_back(floorAt(x, 0, 0));
    }
    engine::Engine::step(0.0f);
    const std::shared_ptr<NavGroup> group = row[0]->navPoint->group;
    auto* asker = engine::GameObject::create("Asker")->addComponent<HeadingFor>();
    asker->team = AIObjectType::TeamBandits;
    // Puts the asker far from the row, so that his own position stays outside the ranges used
    // below.
    asker->transform().setPosition(engine::Vector3(10, 0, 0));
    auto* mate = engine::GameObject::create("Mate")->addComponent<HeadingFor>();
    mate->team = AIObjectType::TeamBandits;
    mate->transform().setPosition(row[0]->navPoint->getWorldPos());
    // The teammate both stands on this node and heads for it.
    mate->target = row[0]->navPoint;
    auto* foe = engine::GameObject::create("Foe")->addComponent<HeadingFor>();
    foe->team = AIObjectType::TeamPlayer;
    foe->transform().setPosition(row[2]->navPoint->getWorldPos());
    foe->target = row[2]->navPoint;

    for (int i = 0; i < 30; ++i) {
        // Within 1.5 of the teammate lie the nodes at distance 0 and 1, which leaves the one at
        // distance 2 as the only choice. Repeated because the pick is random.
        EXPECT_EQ(group->getRandomPointButFarFromTeammates(asker, 1.5f), row[2]->navPoint.get());
    }
    // A range of 5 covers the whole row, so no node is left.
    EXPECT_EQ(group->getRandomPointButFarFromTeammates(asker, 5.0f), nullptr);
    const engine::Vector3 p = row[0]->navPoint->getWorldPos();
    EXPECT_EQ(group->findNearestAnyButFarFromTeammates(p, asker, 1.5f), row[2]->navPoint.get());
    // With 0.5 only the teammate's own node drops out, and the next one, at distance 1, is the
    // nearest.
    EXPECT_EQ(group->findNearestAnyButFarFromTeammates(p, asker, 0.5f), row[1]->navPoint.get());
    // The plain query pays no heed to the team.
    EXPECT_EQ(group->findNearestAny(p), row[0]->navPoint.get());
    // An empty group has nothing to pick from and must answer null.
    EXPECT_EQ(NavGroup().getRandomPointButFarFromTeammates(asker, 1.0f), nullptr);
    EXPECT_EQ(NavGroup().getRandomPoint(), nullptr);
}

/// Hop counts from one cell of a grid of present cells, four neighbours each.
std::map<std::pair<int, int>, int> hopsFrom(const std::vector<std::string>& grid, int sx, int sz)
{
    // Doubles as the set of visited cells. The start is entered with 0 hops, and cells that cannot
    // be reached never appear.
    std::map<std::pair<int, int>, int> hops{{{sx, sz}, 0}};
    std::deque<std::pair<int, int>> open{{sx, sz}};
    while (!open.empty()) {
        // Taking cells from the front visits them in order of distance, so the first count written
        // for a cell is its smallest.
        const auto [x, z] = open.front();
        open.pop_front();
        for (const auto& [dx, dz] : std::array<std::pair<int, int>, 4>{{{1, 0}, {-1, 0}, {0, 1}, {0, -1}}}) {
            const int nx = x + dx;
            const int nz = z + dz;
            // The bounds have to be tested before the cell is read, and nz before nx, because the
            // row is needed for its length.
            if (nz < 0 || nz >= static_cast<int>(grid.size()) || nx < 0 ||
                nx >= static_cast<int>(grid[static_cast<std::size_t>(nz)].size()) ||
                grid[static_cast<std::size_t>(nz)][static_cast<std::size_t>(nx)] != '#' || hops.contains({nx, nz})) {
                continue;
            }
            hops[{nx, nz}] = hops[{x, z}] + 1;
            open.emplace_back(nx, nz);
        }
    }
    return hops;
}

// Compares the search with a breadth-first count for each ordered pair of floors. The first grid
// is open ground; the others have walls, dead ends and floors that are cut off.
TEST_F(BuildSystemNavTest, SearchOnAGridFindsARouteExactlyWhenOneExistsAndTheShortestOnOpenGround)
{
    // '#' a floor, '.' none. Each hop between neighbouring floors costs 1.
    const std::vector<std::vector<std::string>> grids{
        {"######", "######", "######", "######", "######"},
        {"######", "#....#", "#.##.#", "#.#..#", "###.##", "......", "######"},
        {"##.###", "#..#.#", "####.#", "...#.#", "##.###"},
    };
    for (std::size_t g = 0; g < grids.size(); ++g) {
        SCOPED_TRACE("grid " + std::to_string(g));
        // Each grid needs an empty scene, or floors of the last one would add links that the text
        // grid does not show.
        TearDown();
        SetUp();
        const std::vector<std::string>& grid = grids[g];
        std::map<std::pair<int, int>, NavPoint*> at;
        std::map<const NavPoint*, std::pair<int, int>> cellOf;
        for (std::size_t z = 0; z < grid.size(); ++z) {
            for (std::size_t x = 0; x < grid[z].size(); ++x) {
                if (grid[z][x] == '#') {
                    // Only '#' cells get a floor, and each new floor links itself to the
                    // neighbours already standing.
                    NavPoint* n = floorAt(static_cast<int>(x), 0, static_cast<int>(z))->navPoint.get();
                    at[{static_cast<int>(x), static_cast<int>(z)}] = n;
                    cellOf[n] = {static_cast<int>(x), static_cast<int>(z)};
                }
            }
        }
        // Registers the new nodes, so that each search resets them before it begins.
        engine::Engine::step(0.0f);
        int longer = 0;
        for (const auto& [from, start] : at) {
            const std::map<std::pair<int, int>, int> hops = hopsFrom(grid, from.first, from.second);
            for (const auto& [to, goal] : at) {
                const std::optional<NavPath> path = BuildSystem::search(start, goal);
                const auto reach = hops.find(to);
                // The hop count always contains the start itself, but search refuses a start
                // without links, hence the second condition.
                ASSERT_EQ(path.has_value(), reach != hops.end() && !start->links.empty());
                if (!path.has_value()) {
                    continue;
                }
                ASSERT_EQ(path->front().get(), start);
                ASSERT_EQ(path->back().get(), goal);
                for (std::size_t i = 1; i < path->size(); ++i) {
                    // Consecutive nodes must be real neighbours in the graph; the right ends alone
                    // would not prove a walkable route.
                    ASSERT_TRUE(linked((*path)[i - 1].get(), (*path)[i].get()));
                }
                // A path of n nodes has n - 1 hops, so a path from a node to itself costs 0.
                const int cost = static_cast<int>(path->size()) - 1;
                // Nothing can beat the breadth-first count, so a smaller cost would mean a broken
                // path or a link too many.
                ASSERT_GE(cost, reach->second);
                longer += cost > reach->second ? 1 : 0;
                if (g == 0) {
                    // Without walls the route has to be a shortest one.
                    ASSERT_EQ(cost, reach->second);
                }
            }
        }
        // Squared distances overestimate the cost left, so round walls the search may take a longer way.
        if (g != 0) {
            // Notes the number of longer routes in the test report without failing the test.
            RecordProperty("longer_than_shortest_" + std::to_string(g), longer);
        }
    }
}

} // namespace
