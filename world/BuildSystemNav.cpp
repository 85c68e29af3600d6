// The nav-point graph of the building system: linking each new floor and stairs piece to its
// neighbours on the grid, the A* search over the links, and the debug listing of the groups.
#include "creatures/NavGroup.h"
#include "creatures/NavPoint.h"
#include "engine/core/Log.h"
#include "world/BuildSystem.h"

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <string>

namespace {

constexpr int QUARTER_TURN = 90;
constexpr int HALF_TURN = 180;
constexpr int THREE_QUARTERS = 270;
/// A stairs piece climbs one storey over two cells. [Units: cells]
constexpr int STAIRS_REACH = 2;
// A starting capacity only; the lists may grow beyond it.
constexpr std::size_t SEARCH_LIST_RESERVE = 64;

bool atCell(const Buildable& b, int x, int y, int z)
{
    return b.x == x && b.y == y && b.z == z;
}

bool contains(const std::vector<NavPoint*>& list, const NavPoint* n)
{
    return std::find(list.begin(), list.end(), n) != list.end();
}

} // namespace

// Finds the floor cell at which a flight arrives, one storey up and two cells along the climb.
// Stairs at (10, 0, 10) with rotation 0 climb towards -z, and with a storey height of 2 they
// arrive at (10, 2, 8).
void BuildSystem::getStairsTopTilePos(const Buildable& b, int& topX, int& topY, int& topZ)
{
    topX = b.x;
    topY = b.y + STOREY_HEIGHT;
    topZ = b.z;
    switch (b.getRot360()) {
    case 0:
        topZ -= STAIRS_REACH;
        break;
    case QUARTER_TURN:
        topX -= STAIRS_REACH;
        break;
    case HALF_TURN:
        topZ += STAIRS_REACH;
        break;
    case THREE_QUARTERS:
        topX += STAIRS_REACH;
        break;
    // An angle that is not a quarter turn gets no sideways step, so the top is the cell straight
    // above the stairs.
    default:
        break;
    }
}

// Finds the floor cell from which a flight is entered: one step against the climb, on the same
// storey. Stairs at (10, 0, 10) with rotation 0 are entered from (10, 0, 11).
void BuildSystem::getStairsBotTilePos(const Buildable& b, int& botX, int& botY, int& botZ)
{
    botX = b.x;
    botY = b.y;
    botZ = b.z;
    switch (b.getRot360()) {
    case 0:
        botZ += 1;
        break;
    case QUARTER_TURN:
        botX += 1;
        break;
    case HALF_TURN:
        botZ -= 1;
        break;
    case THREE_QUARTERS:
        botX -= 1;
        break;
    default:
        break;
    }
}

// Accepts null for either piece, so callers can pass the result of a grid lookup straight in.
// Nodes are created on demand before the link is registered.
void BuildSystem::safeLinkFloors(Buildable* a, Buildable* b)
{
    if (a == nullptr || b == nullptr) {
        return;
    }
    a->ensureHasNavPoint();
    b->ensureHasNavPoint();
    if (NavPoint* own = a->navPoint.get()) {
        own->registerLinkTo(b->navPoint.get());
    }
}

void BuildSystem::safeLinkToStairsTop(Buildable* stairs, Buildable* b)
{
    if (stairs == nullptr || b == nullptr) {
        return;
    }
    stairs->ensureHasNavPoint();
    b->ensureHasNavPoint();
    // A flight has two nodes: navPointUpper at the top and navPoint at the foot. The floor has a
    // single node, so only the stairs' side differs from safeLinkToStairsBot.
    if (NavPoint* top = stairs->navPointUpper.get()) {
        top->registerLinkTo(b->navPoint.get());
    }
}

void BuildSystem::safeLinkToStairsBot(Buildable* stairs, Buildable* b)
{
    if (stairs == nullptr || b == nullptr) {
        return;
    }
    stairs->ensureHasNavPoint();
    b->ensureHasNavPoint();
    if (NavPoint* bottom = stairs->navPoint.get()) {
        bottom->registerLinkTo(b->navPoint.get());
    }
}

// Works from either side of a link, so pieces may be built in any order: new stairs look for their
// floors, and a new floor looks for stairs that end at it. Destroyed entries are erased from build
// on the way, so a caller must not be iterating build.
void BuildSystem::updateBuildableNav(Buildable* nb)
{
    if (nb == nullptr || !nb->shouldHaveNavPoint()) {
        return;
    }
    nb->ensureHasNavPoint();
    // Both walks drop destroyed pieces as they meet them and go on with the next one.
    const auto walk = [this](auto&& visit) {
        for (auto it = build.begin(); it != build.end();) {
            Buildable* b = it->get();
            if (b == nullptr) {
                engine::Log::info("getStairsTopAt: fixing null ref...");
                // erase returns the iterator after the removed entry; the old one must not be
                // advanced.
                it = build.erase(it);
                continue;
            }
            ++it;
            visit(*b);
        }
    };
    if (nb->isStairs()) {
        const int rot = nb->getRot360();
        int topX = 0;
        int topY = 0;
        int topZ = 0;
        getStairsTopTilePos(*nb, topX, topY, topZ);
        walk([&](Buildable& s) {
            // Flights link directly only when they face the same way. Flights with different
            // rotations can still be joined through floors.
            if (&s == nb || !s.isStairs() || s.getRot360() != rot) {
                return;
            }
            // The branches below use both of s's nodes, so they have to exist first.
            s.ensureHasNavPoint();
            int sTopX = 0;
            int sTopY = 0;
            int sTopZ = 0;
            getStairsTopTilePos(s, sTopX, sTopY, sTopZ);
            // With rotation 0 and s at (0, 0, 0), the top tile is (0, 2, -2); nb standing there
            // gets its foot linked to the upper node of s.
            if (nb->y == s.y + STOREY_HEIGHT && atCell(*nb, sTopX, sTopY, sTopZ)) {
                nb->navPoint->registerLinkTo(s.navPointUpper.get()); // flights in line, nb above
            } else if (s.y == nb->y + STOREY_HEIGHT && atCell(s, topX, topY, topZ)) {
                s.navPoint->registerLinkTo(nb->navPointUpper.get()); // flights in line, s above
            } else if (s.y == nb->y) {
                // The two flags name the axis on which neighbours lie, not the climb. Rotations 0
                // and 180 climb along z, so a flight beside them differs by 1 in x.
                const bool bAlongX = rot == 0 || rot == HALF_TURN;
                const bool bAlongZ = rot == QUARTER_TURN || rot == THREE_QUARTERS;
                const bool bBeside = (bAlongX && std::abs(s.x - nb->x) == 1 && s.z == nb->z) ||
                                     (bAlongZ && std::abs(s.z - nb->z) == 1 && s.x == nb->x);
                if (bBeside) {
                    // Tops join tops and feet join feet, so two parallel flights act as one wide
                    // staircase.
                    nb->navPointUpper->registerLinkTo(s.navPointUpper.get());
                    nb->navPoint->registerLinkTo(s.navPoint.get());
                }
            }
        });
        int botX = 0;
        int botY = 0;
        int botZ = 0;
        getStairsBotTilePos(*nb, botX, botY, botZ);
        safeLinkToStairsTop(nb, getFloorAt(topX, topY, topZ));
        safeLinkToStairsBot(nb, getFloorAt(botX, botY, botZ));
    }
    if (nb->isFloor()) {
        const int x = nb->x;
        const int y = nb->y;
        const int z = nb->z;
        // The order of these four lookups fixes the order of the links and therefore which group
        // takes in which when the floor joins two of them. Cells without a floor are dropped by
        // safeLinkFloors.
        safeLinkFloors(getFloorAt(x, y, z + 1), nb);
        safeLinkFloors(getFloorAt(x + 1, y, z), nb);
        safeLinkFloors(getFloorAt(x, y, z - 1), nb);
        safeLinkFloors(getFloorAt(x - 1, y, z), nb);
        // The top and the bottom are tested separately, as a floor may lie at either end of a
        // flight.
        walk([nb](Buildable& s) {
            if (!s.isStairs()) {
                return;
            }
            int cx = 0;
            int cy = 0;
            int cz = 0;
            getStairsTopTilePos(s, cx, cy, cz);
            if (atCell(*nb, cx, cy, cz)) {
                safeLinkToStairsTop(&s, nb);
            }
            getStairsBotTilePos(s, cx, cy, cz);
            if (atCell(*nb, cx, cy, cz)) {
                safeLinkToStairsBot(&s, nb);
            }
        });
    }
    nb->determineIsNavmeshTransitionable();
    // Comes after the linking. A floor that still has no links is put into a new group each time
    // this runs.
    nb->linkToGroup();
}

void BuildSystem::relinkAllFloors()
{
    // The floors are gathered first because updateBuildableNav may erase from build, which could
    // invalidate an iterator held here.
    std::vector<Buildable*> floors;
    for (const engine::Ref<Buildable>& r : build) {
        if (Buildable* b = r.get(); b != nullptr && b->isFloor()) {
            floors.push_back(b);
        }
    }
    for (Buildable* f : floors) {
        updateBuildableNav(f);
    }
}

// The search.

float BuildSystem::heuristic_cost_estimate(const NavPoint& a, const NavPoint& b)
{
    // The squared distance avoids a root but overestimates: a goal three cells away in a straight
    // row scores 9, while three hops of one cell cost 3. Searches are therefore pulled strongly
    // towards the goal.
    return (a.getWorldPos() - b.getWorldPos()).sqrMagnitude();
}

float BuildSystem::dist_between(const NavPoint& a, const NavPoint& b)
{
    // Squared as well, per hop: one cell costs 1 and half a cell 0.25.
    return (a.getWorldPos() - b.getWorldPos()).sqrMagnitude();
}

NavPoint* BuildSystem::findLowestF(const std::vector<NavPoint*>& list)
{
    NavPoint* best = nullptr;
    for (NavPoint* n : list) {
        // The strict comparison keeps the earliest entry on a tie. An empty list gives null.
        if (best == nullptr || n->f < best->f) {
            best = n;
        }
    }
    return best;
}

// Follows cameFrom back to the first node without a parent and then reverses the list. A loop of
// parents would never end, so it relies on search having cleared the parent of the start.
NavPath BuildSystem::reconstruct_path(NavPoint* node)
{
    NavPath path;
    if (node == nullptr) {
        return path;
    }
    path.emplace_back(node);
    for (NavPoint* from = node->cameFrom.get(); from != nullptr; from = from->cameFrom.get()) {
        path.emplace_back(from);
    }
    std::reverse(path.begin(), path.end());
    return path;
}

// The scores and parents live in the nodes themselves, so two searches must not overlap. The
// returned path is a list of its own. No path comes back for a null or unlinked end, even if both
// ends are the same node, nor when the iteration limit is reached.
std::optional<NavPath> BuildSystem::search(NavPoint* start, NavPoint* goal)
{
    if (start == nullptr || goal == nullptr || start->links.empty() || goal->links.empty()) {
        return std::nullopt;
    }
    std::vector<NavPoint*> closed;
    std::vector<NavPoint*> open;
    closed.reserve(SEARCH_LIST_RESERVE);
    open.reserve(SEARCH_LIST_RESERVE);
    open.push_back(start);
    constexpr float FAR = std::numeric_limits<float>::max();
    for (const engine::Ref<NavPoint>& r : NavPoint::nodes) {
        if (NavPoint* n = r.get()) {
            // Clears what the previous search left in the registered nodes.
            n->g = FAR;
            n->cameFrom = nullptr;
        }
    }
    for (const engine::Ref<NavPoint>& r : NavPoint::nodes) {
        if (NavPoint* n = r.get()) {
            n->f = FAR;
        }
    }
    start->g = 0.0f;
    start->f = heuristic_cost_estimate(*start, *goal);
    // A node made this frame is not reset above; an older search may have left it a parent.
    start->cameFrom = nullptr;
    for (int iteration = 0; !open.empty(); ++iteration) {
        if (iteration >= MAX_SEARCH_ITERATIONS) {
            return std::nullopt;
        }
        NavPoint* p = findLowestF(open);
        if (p == goal) {
            return reconstruct_path(p);
        }
        std::erase(open, p);
        // Closed nodes are not opened again. Together with the overestimating heuristic this means
        // that the route found is not always the shortest.
        closed.push_back(p);
        for (const std::shared_ptr<NavLink>& link : p->links) {
            NavPoint* other = link->getOther(p);
            // A destroyed piece's node stays linked but counts as absent.
            if (other == nullptr || contains(closed, other)) {
                continue;
            }
            const float t = p->g + dist_between(*p, *other);
            // A node entering the open list takes t without a comparison, so a stale g in a node
            // that was not reset is not read.
            if (!contains(open, other)) {
                open.push_back(other);
            } else if (t >= other->g) {
                continue;
            }
            other->cameFrom = p;
            other->g = t;
            other->f = t + heuristic_cost_estimate(*other, *goal);
        }
    }
    return std::nullopt;
}

void BuildSystem::fPrintNavGroups()
{
    const std::vector<std::shared_ptr<NavGroup>>& groups = NavGroup::navGroups;
    engine::Log::info("There are " + std::to_string(groups.size()) + " nav groups.");
    for (std::size_t i = 0; i < groups.size(); ++i) {
        const std::vector<engine::Ref<NavPoint>>& members = groups[i]->nodes;
        // Groups keep the entries of destroyed pieces, so the plain size would count too many.
        const auto live = std::count_if(members.begin(), members.end(),
                                        [](const engine::Ref<NavPoint>& r) { return r.get() != nullptr; });
        engine::Log::info("Nav group " + std::to_string(i) + " has " + std::to_string(live) + " nodes");
    }
}
