// Arena shapes of ProceduralGeneratorLibrary: slabs whose top is the playing surface, with side
// walls, an underside and fences marked into colData. Faces go in a fixed order per kind.
//
// Notation of the comments: ring X[L][i] is point i of level L (0 top, 1 underside); p is i's
// predecessor round the ring. Q{L} is a quad reversed on the underside, Q{!L} one reversed on the
// top, Qr a reversed quad, W a fence mark.
#include "engine/core/Log.h"
#include "geometry/scene/DebugLines.h"
#include "procmesh/ProceduralGeneratorLibrary.h"

#include <cmath>
#include <string>

using engine::Vector3;

namespace {

/// Degrees to radians as the band kinds convert their ring angle.
constexpr float BAND_DEG_TO_RAD = 0.0174532924f;
/// A band profile turns through a quarter circle. [Units: degrees]
constexpr float BAND_PROFILE_DEGREES = 90.0f;
/// The band profile starts straight down.
const Vector3 WORLD_DOWN(0.0f, -1.0f, 0.0f);
// The band kinds lower their floor along this fixed axis and not along the caller's up.
const Vector3 WORLD_UP(0.0f, 1.0f, 0.0f);

/// A ring's two levels: X[0] the top, X[1] the underside.
struct Ring {
    // Both levels are filled in step, so index i names the same corner above and below.
    std::vector<Vector3> level[2];
    // Returns a reference into the ring, valid as long as the ring lives. Neither index is
    // checked: L must be 0 or 1 and i below the point count.
    const Vector3& at(int L, int i) const { return level[L][static_cast<std::size_t>(i)]; }
};

// Closes the ring: with n = 8, point 0 is joined to point 7. Walking i from 0 to n - 1 and pairing
// it with its predecessor thus covers all n sides exactly once.
int pred(int i, int n)
{
    return i == 0 ? n - 1 : i - 1;
}

// Point 0 lies along f and the others follow in equal turns about up, 45 degrees apart for n = 8.
// f should be a unit vector square to up; otherwise the radii come out scaled or the ring leaves
// its plane.
Vector3 ringDir(const Vector3& up, const Vector3& f, int i, int n)
{
    return ProceduralGeneratorLibrary::RotatePointAroundVector(
        up, f, static_cast<float>(i) * (360.0f / static_cast<float>(n)));
}

/// X[L][i] = C + dir(i) r + U h - U t L, with dir(i) turned by `extraDegrees` more.
Ring makeRing(const Vector3& up, const Vector3& f, const Vector3& c, float r, float h, float t, int n,
              float extraDegrees = 0.0f)
{
    Ring ring;
    const float step = 360.0f / static_cast<float>(n);
    for (int i = 0; i < n; ++i) {
        // The extra turn lets a second ring sit between the points of the first, as the notches of
        // the star do.
        const Vector3 dir = extraDegrees == 0.0f ? ringDir(up, f, i, n)
                                                 : ProceduralGeneratorLibrary::RotatePointAroundVector(
                                                       up, f, step * static_cast<float>(i) + extraDegrees);
        for (int L = 0; L < 2; ++L) {
            // The underside is the top shifted along up, not along the slope's normal. A sloped
            // slab is therefore thinner when measured square to its surface: a rise of 20 over a
            // radius of 55 with t = 3 leaves about 2.82.
            ring.level[L].push_back(c + dir * r + up * h - up * t * static_cast<float>(L));
        }
    }
    return ring;
}

/// The world-axis ring of the band kinds: C + (sin θ, 0, cos θ) r.
std::vector<Vector3> worldRing(const Vector3& c, float r, int n)
{
    std::vector<Vector3> out;
    for (int i = 0; i < n; ++i) {
        const float theta = static_cast<float>(i) * (360.0f / static_cast<float>(n)) * BAND_DEG_TO_RAD;
        out.push_back(c + Vector3(std::sin(theta), 0.0f, std::cos(theta)) * r);
    }
    return out;
}

/// Ring kinds take 0 segments as "nothing"; a negative count is refused with a warning.
bool ringCountUsable(int segments, const char* kind)
{
    if (segments < 0) {
        engine::Log::warning(std::string("ProceduralGeneratorLibrary::") + kind + ": negative segments " +
                             std::to_string(segments) + ", nothing added");
        return false;
    }
    return segments > 0;
}

} // namespace

// --- band profile ---------------------------------------------------------------------------------

namespace {

/// Outer (BO) and inner (BI) surfaces of the quarter-pipe band, [i][j].
struct BandProfile {
    // The surface that carries the play, at borderRadius from the rim point. Index j = 0 is the
    // lowest point, where the floor joins.
    std::vector<std::vector<Vector3>> outer;
    // The back of the band, farther from the rim point by the thickness, so in spite of its name
    // it lies beneath outer.
    std::vector<std::vector<Vector3>> inner;
};

// Sweeps a vector around each rim point, starting straight down. The rim points are the centres of
// the arcs and not points on the surface: the band begins borderRadius below them.
BandProfile makeBand(const std::vector<Vector3>& rim, float borderRadius, float thickness, int b)
{
    const int n = static_cast<int>(rim.size());
    BandProfile band;
    band.outer.resize(rim.size());
    band.inner.resize(rim.size());
    for (int i = 0; i < n; ++i) {
        const auto si = static_cast<std::size_t>(i);
        // The axis is the chord to the predecessor. The profile of point i therefore leans square
        // to that side, half a step off the radius line (5.625 degrees for 32 points), by the same
        // amount at each point of the ring.
        const Vector3 tangent = (rim[static_cast<std::size_t>(pred(i, n))] - rim[si]).normalized();
        for (int j = 0; j < b; ++j) {
            // Divides by b and not by b - 1, so the profile stops one step short of the full
            // quarter: with b = 8 the steps are 11.25 degrees and the last point is at 78.75. With
            // borderRadius 10 its edge ends about 1.95 below the rim point.
            const float deg = static_cast<float>(j) * (BAND_PROFILE_DEGREES / static_cast<float>(b));
            const Vector3 v = ProceduralGeneratorLibrary::RotatePointAroundVector(tangent, WORLD_DOWN, deg);
            band.outer[si].push_back(rim[si] + v * borderRadius);
            band.inner[si].push_back(rim[si] + v * (thickness + borderRadius));
        }
        // Draws the playing surface's profiles as debug lines on each call, b - 1 per rim point:
        // 224 lines for 32 points and b = 8.
        for (int j = 0; j + 1 < b; ++j) {
            DebugLines::drawLine(band.outer[si][static_cast<std::size_t>(j)],
                                 band.outer[si][static_cast<std::size_t>(j) + 1], engine::Color::red(),
                                 ProceduralGeneratorLibrary::BAND_DEBUG_LINE_SECONDS);
        }
    }
    return band;
}

} // namespace

// --- round kinds ----------------------------------------------------------------------------------

void ProceduralGeneratorLibrary::generateArena_round(const Vector3& up, const Vector3& f, const Vector3& center,
                                                     float otherRadius, float otherHeightDelta, int segments,
                                                     float thickness)
{
    if (!ringCountUsable(segments, "generateArena_round")) {
        return;
    }
    const int n = segments;
    const Ring O = makeRing(up, f, center, otherRadius, otherHeightDelta, thickness, n);
    // The apexes ignore otherHeightDelta; the slope comes from the raised rim alone.
    const Vector3 apex[2] = {center, center - up * thickness};
    // Floor: T{L}(A_L, O[L][p], O[L][i]).
    for (int L = 0; L < 2; ++L) {
        for (int i = 0; i < n; ++i) {
            addTriangle(L == 1, apex[L], O.at(L, pred(i, n)), O.at(L, i));
        }
    }
    for (int i = 0; i < n; ++i) {
        const int p = pred(i, n);
        // Goes down at p and up at i, which makes the wall face outward. The other kinds reuse
        // this corner order or reverse it with addQuadInv.
        addQuad(O.at(0, p), O.at(1, p), O.at(1, i), O.at(0, i));
    }
    for (int i = 0; i < n; ++i) {
        // An outer fence runs from p to i with family 0. Direction and family both differ for a
        // hole, so the end points must not be swapped.
        markInvisibleWar(O.at(0, pred(i, n)), O.at(0, i), 0);
    }
}

// The same slab as the plain round kind, but its floor is a ring of quads from the hole to the
// rim. Faces and marks go in separate loops, so the outer marks all come before those of the hole.
void ProceduralGeneratorLibrary::generateArena_roundWithHole(const Vector3& up, const Vector3& f, const Vector3& center,
                                                             float innerRadius, float otherRadius,
                                                             float otherHeightDelta, int segments, float thickness)
{
    if (!ringCountUsable(segments, "generateArena_roundWithHole")) {
        return;
    }
    const int n = segments;
    // Height 0 keeps the hole's edge level with center, so the whole rise lies between the two
    // rings.
    const Ring I = makeRing(up, f, center, innerRadius, 0.0f, thickness, n);
    const Ring O = makeRing(up, f, center, otherRadius, otherHeightDelta, thickness, n);
    for (int L = 0; L < 2; ++L) {
        for (int i = 0; i < n; ++i) {
            const int p = pred(i, n);
            // The corner order presumes innerRadius below otherRadius; with the radii exchanged
            // the quads would wind the other way and the top would face down.
            addQuad(L == 1, I.at(L, p), O.at(L, p), O.at(L, i), I.at(L, i));
        }
    }
    for (int i = 0; i < n; ++i) {
        const int p = pred(i, n);
        addQuadInv(I.at(0, p), I.at(1, p), I.at(1, i), I.at(0, i)); // the hole's wall faces the hole
        addQuad(O.at(0, p), O.at(1, p), O.at(1, i), O.at(0, i));
    }
    for (int i = 0; i < n; ++i) {
        markInvisibleWar(O.at(0, pred(i, n)), O.at(0, i), 0);
    }
    for (int i = 0; i < n; ++i) {
        markInvisibleWar(I.at(0, i), I.at(0, pred(i, n)), 1); // runs backwards: faces out of the hole
    }
}

void ProceduralGeneratorLibrary::generateArena_roundWithHoleWithMargin(const Vector3& up, const Vector3& f,
                                                                       const Vector3& center, float innerRadius,
                                                                       float otherRadius, float marginRadius,
                                                                       float otherHeightDelta, int segments,
                                                                       float thickness)
{
    if (!ringCountUsable(segments, "generateArena_roundWithHoleWithMargin")) {
        return;
    }
    const int n = segments;
    const Ring I = makeRing(up, f, center, innerRadius, 0.0f, thickness, n);
    const Ring O = makeRing(up, f, center, otherRadius, otherHeightDelta, thickness, n);
    // Uses the same height as O, which is what makes the outer band level.
    const Ring M = makeRing(up, f, center, marginRadius, otherHeightDelta, thickness, n);
    for (int L = 0; L < 2; ++L) {
        for (int i = 0; i < n; ++i) {
            const int p = pred(i, n);
            addQuad(L == 1, I.at(L, p), O.at(L, p), O.at(L, i), I.at(L, i));
            // The flag is the opposite of the slope's because this quad starts at its outer edge M
            // instead of its inner one. With the same flag the level band would face the wrong way
            // on both levels.
            addQuad(L == 0, M.at(L, p), O.at(L, p), O.at(L, i), M.at(L, i)); // the level band, O to M
        }
    }
    for (int i = 0; i < n; ++i) {
        const int p = pred(i, n);
        addQuadInv(I.at(0, p), I.at(1, p), I.at(1, i), I.at(0, i));
        // The outer wall and the outer fences belong to M; O is an inner crease here and gets
        // neither.
        addQuad(M.at(0, p), M.at(1, p), M.at(1, i), M.at(0, i));
    }
    for (int i = 0; i < n; ++i) {
        markInvisibleWar(M.at(0, pred(i, n)), M.at(0, i), 0);
    }
    for (int i = 0; i < n; ++i) {
        markInvisibleWar(I.at(0, i), I.at(0, pred(i, n)), 1);
    }
}

// A level disc out to innerRadius, then a slope to otherRadius. The two parts share the points of
// I, so they meet without a gap, and as nothing is open in the middle there are no fences of
// family 1.
void ProceduralGeneratorLibrary::generateArena_roundWithFlat(const Vector3& up, const Vector3& f, const Vector3& center,
                                                             float innerRadius, float otherRadius,
                                                             float otherHeightDelta, int segments, float thickness)
{
    if (!ringCountUsable(segments, "generateArena_roundWithFlat")) {
        return;
    }
    const int n = segments;
    const Ring I = makeRing(up, f, center, innerRadius, 0.0f, thickness, n);
    const Ring O = makeRing(up, f, center, otherRadius, otherHeightDelta, thickness, n);
    const Vector3 apex[2] = {center, center - up * thickness};
    for (int L = 0; L < 2; ++L) {
        for (int i = 0; i < n; ++i) {
            const int p = pred(i, n);
            addQuad(L == 1, I.at(L, p), O.at(L, p), O.at(L, i), I.at(L, i));
        }
    }
    for (int L = 0; L < 2; ++L) {
        for (int i = 0; i < n; ++i) {
            addTriangle(L == 1, apex[L], I.at(L, pred(i, n)), I.at(L, i));
        }
    }
    for (int i = 0; i < n; ++i) {
        const int p = pred(i, n);
        addQuad(O.at(0, p), O.at(1, p), O.at(1, i), O.at(0, i));
    }
    for (int i = 0; i < n; ++i) {
        markInvisibleWar(O.at(0, pred(i, n)), O.at(0, i), 0);
    }
}

// A core polygon through the notches with one triangle per tip set on its sides. Tips lie at
// otherHeightDelta and notches at the height of center, so a height other than 0 tilts the tips
// and leaves the core flat.
void ProceduralGeneratorLibrary::generateArena_star(const Vector3& up, const Vector3& f, const Vector3& center,
                                                    float innerRadius, float otherRadius, float otherHeightDelta,
                                                    int segments, float thickness)
{
    if (!ringCountUsable(segments, "generateArena_star")) {
        return;
    }
    const int n = segments;
    const float halfStep = (360.0f / static_cast<float>(n)) / 2.0f;
    const Ring P = makeRing(up, f, center, otherRadius, otherHeightDelta, thickness, n);
    // Half a step puts notch i just after tip i and notch p just before it. For 5 tips, tip 0 is
    // at 0 degrees between notch 4 at 324 and notch 0 at 36.
    const Ring V = makeRing(up, f, center, innerRadius, 0.0f, thickness, n, halfStep);
    const Vector3 apex[2] = {center, center - up * thickness};
    for (int L = 0; L < 2; ++L) {
        for (int i = 0; i < n; ++i) {
            addTriangle(L == 1, apex[L], V.at(L, pred(i, n)), V.at(L, i));
        }
        for (int i = 0; i < n; ++i) {
            // The tip lies across the notch line from the centre, so the same corner order winds
            // the opposite way and the flag is turned round to match.
            addTriangle(L == 0, P.at(L, i), V.at(L, pred(i, n)), V.at(L, i)); // tip i between its notches
        }
    }
    for (int i = 0; i < n; ++i) {
        const int p = pred(i, n);
        addQuad(P.at(0, i), V.at(0, p), V.at(1, p), P.at(1, i));
        // Both walls of a tip are listed from the tip, but one runs back along the outline and the
        // other forward, so one of them has to be reversed for both to face outward.
        addQuadInv(P.at(0, i), V.at(0, i), V.at(1, i), P.at(1, i));
    }
    for (int i = 0; i < n; ++i) {
        // The two marks follow the outline from notch p over the tip to notch i, and so join up
        // with those of the next tip.
        markInvisibleWar(V.at(0, pred(i, n)), P.at(0, i), 0);
        markInvisibleWar(P.at(0, i), V.at(0, i), 0);
    }
}

// A closed hub of all n sides with blades on alternate ones. segments has to be even: with 6,
// blades cover 0-1, 2-3 and 4-5, and the gaps end at 2, 4 and 0, the last one across the seam.
void ProceduralGeneratorLibrary::generateArena_fan(const Vector3& up, const Vector3& f, const Vector3& center,
                                                   float innerRadius, float otherRadius, float otherHeightDelta,
                                                   int segments, float thickness)
{
    if (!ringCountUsable(segments, "generateArena_fan")) {
        return;
    }
    const int n = segments;
    const Ring I = makeRing(up, f, center, innerRadius, 0.0f, thickness, n);
    const Ring O = makeRing(up, f, center, otherRadius, otherHeightDelta, thickness, n);
    const Vector3 apex[2] = {center, center - up * thickness};
    for (int L = 0; L < 2; ++L) {
        for (int i = 0; i < n; ++i) {
            addTriangle(L == 1, apex[L], I.at(L, pred(i, n)), I.at(L, i));
        }
        // Blades span an even index to the next; the odd-to-even spans are the gaps.
        for (int k = 0; k + 1 < n; k += 2) {
            addQuad(L == 1, I.at(L, k), O.at(L, k), O.at(L, k + 1), I.at(L, k + 1));
        }
    }
    for (int i = 0; i < n; ++i) {
        const int p = pred(i, n);
        // The parity test must match the blade loop above: a blade starts at an even index, so the
        // side that ends at an odd one carries the blade's outer wall and fence.
        if (i % 2 == 1) { // the end of a blade
            addQuad(O.at(0, p), O.at(1, p), O.at(1, i), O.at(0, i));
            markInvisibleWar(O.at(0, p), O.at(0, i), 0);
            continue;
        }
        // The end of a gap: the hub's wall in it and the sides of the blades on either side.
        addQuad(I.at(0, p), I.at(1, p), I.at(1, i), I.at(0, i));
        // Point p ends the blade before the gap and point i starts the one after it. Their sides
        // face each other across the gap, hence one plain quad and one reversed.
        addQuad(O.at(0, p), O.at(1, p), I.at(1, p), I.at(0, p));
        addQuadInv(O.at(0, i), O.at(1, i), I.at(1, i), I.at(0, i));
        markInvisibleWar(I.at(0, p), I.at(0, i), 0);
        // With the mark on the hub and the one after this, the fence goes in along one blade,
        // across the hub and out along the next.
        markInvisibleWar(O.at(0, p), I.at(0, p), 0);
        markInvisibleWar(I.at(0, i), O.at(0, i), 0);
    }
}

// A hub whose sides each carry either a straight arm or a bare wall with a fence. Unlike the
// blades of the other fan, an arm keeps the width of its side along its whole length.
void ProceduralGeneratorLibrary::generateArena_fan2(const Vector3& up, const Vector3& f, const Vector3& center,
                                                    float innerRadius, float armLen, float otherHeightDelta,
                                                    int segments, float thickness, int gapInterval)
{
    (void)otherHeightDelta;
    if (!ringCountUsable(segments, "generateArena_fan2")) {
        return;
    }
    const int n = segments;
    const Ring I = makeRing(up, f, center, innerRadius, 0.0f, thickness, n);
    const Vector3 apex[2] = {center, center - up * thickness};
    for (int L = 0; L < 2; ++L) {
        for (int i = 0; i < n; ++i) {
            addTriangle(L == 1, apex[L], I.at(L, pred(i, n)), I.at(L, i));
        }
    }
    for (int i = 0; i < n; ++i) {
        const int p = pred(i, n);
        // Testing for 0 first avoids a modulo by zero and gives an arm on each side. Otherwise
        // side 0 is always a gap: with 8 segments and an interval of 3, sides 0, 3 and 6 stay
        // open, and an interval of 1 leaves no arms.
        if (gapInterval == 0 || i % gapInterval != 0) {
            // The hub's wall is not added here, as the arm covers that side.
            buildThickQuad(armLen, I.at(0, i), I.at(0, p), I.at(1, p), I.at(1, i), 0);
        } else {
            addQuad(I.at(0, p), I.at(1, p), I.at(1, i), I.at(0, i));
            markInvisibleWar(I.at(0, p), I.at(0, i), 0);
        }
    }
}

// Pushes a side face out by len into a box. The corners go round the face, so botA lies below topB
// and botB below topA; passing them as like-named pairs would twist the box.
void ProceduralGeneratorLibrary::buildThickQuad(float len, const Vector3& topA, const Vector3& topB,
                                                const Vector3& botA, const Vector3& botB, int family)
{
    (void)family; // every fence of an arm is an outer one
    // The cross product is not normalised again. It has length 1 because the side's edge and its
    // vertical are square to each other, and that makes len the true length of the arm. Exchanging
    // A and B would send the arm the opposite way.
    const Vector3 normal = Vector3::cross((topA - topB).normalized(), (topA - botB).normalized());
    const Vector3 ofs = normal * len;
    const Vector3 a2 = topA + ofs;
    const Vector3 b2 = topB + ofs;
    const Vector3 c2 = botA + ofs;
    const Vector3 d2 = botB + ofs;
    addQuad(a2, topA, topB, b2);    // top
    addQuad(c2, botA, botB, d2);    // bottom
    addQuad(botB, topA, a2, d2);    // side at A
    addQuadInv(botA, topB, b2, c2); // side at B
    addQuadInv(a2, d2, c2, b2);     // far end; the near face, against the disc, is left out
    // Three marks go round the free sides of the arm. The side against the hub gets none, so the
    // way onto the arm stays open.
    markInvisibleWar(b2, a2, 0);
    markInvisibleWar(a2, topA, 0);
    markInvisibleWar(topB, b2, 0);
}

// Joins neighbouring rings into a stepped slab. The first radius is the edge of a hole and the
// last is the outer rim, so radii should rise; each height is an offset from center.
void ProceduralGeneratorLibrary::generateArena_mutiRings(const Vector3& up, const Vector3& f, const Vector3& center,
                                                         std::span<const float> radiuses,
                                                         std::span<const float> heights, int segments, float thickness)
{
    // Surplus heights are accepted and ignored, while a missing one would be read past the end of
    // the span below.
    if (radiuses.empty() || heights.size() < radiuses.size()) {
        engine::Log::warning("ProceduralGeneratorLibrary::generateArena_mutiRings: " + std::to_string(radiuses.size()) +
                             " radiuses and " + std::to_string(heights.size()) +
                             " heights (at least one radius, a height for each), nothing added");
        return;
    }
    if (!ringCountUsable(segments, "generateArena_mutiRings")) {
        return;
    }
    const int n = segments;
    const int m = static_cast<int>(radiuses.size());
    std::vector<Ring> K;
    for (std::size_t k = 0; k < radiuses.size(); ++k) {
        K.push_back(makeRing(up, f, center, radiuses[k], heights[k], thickness, n));
    }
    for (int L = 0; L < 2; ++L) {
        for (int i = 0; i < n; ++i) {
            const int p = pred(i, n);
            // Covers all bands of one sector before moving to the next. Six radii give five bands,
            // so 6 segments make 60 quads over both levels. A single radius gives none, just the
            // two walls.
            for (std::size_t k = 0; k + 1 < K.size(); ++k) {
                addQuad(L == 1, K[k].at(L, p), K[k + 1].at(L, p), K[k + 1].at(L, i), K[k].at(L, i));
            }
        }
    }
    const Ring& rim = K[static_cast<std::size_t>(m - 1)];
    const Ring& hole = K[0];
    for (int i = 0; i < n; ++i) {
        const int p = pred(i, n);
        addQuad(rim.at(0, p), rim.at(1, p), rim.at(1, i), rim.at(0, i));
        // Here walls and marks share one loop, so outer and hole fences alternate in colData,
        // unlike in the round kinds with a hole, which mark all the outer ones first.
        markInvisibleWar(rim.at(0, p), rim.at(0, i), 0);
        addQuadInv(hole.at(0, p), hole.at(1, p), hole.at(1, i), hole.at(0, i));
        markInvisibleWar(hole.at(0, i), hole.at(0, p), 1);
    }
}

// --- band kinds -----------------------------------------------------------------------------------

namespace {

bool bandCountsUsable(int segments, int borderSegments, const char* kind)
{
    if (!ringCountUsable(segments, kind)) {
        return false;
    }
    // Two points per profile are the least that form a strip between them. This is checked after
    // segments, so 0 segments stays silent whatever borderSegments holds.
    if (borderSegments < 2) {
        engine::Log::warning(std::string("ProceduralGeneratorLibrary::") + kind + ": borderSegments " +
                             std::to_string(borderSegments) + " below 2, nothing added");
        return false;
    }
    return true;
}

/// Steps 3 to 5 of the band: outer and inner surfaces, the edge and its fence.
void addBandSurfaces(ProceduralGeneratorLibrary& lib, const BandProfile& band, int n, int b)
{
    const auto at = [](const std::vector<std::vector<Vector3>>& s, int i, int j) -> const Vector3& {
        return s[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)];
    };
    for (int i = 0; i < n; ++i) {
        const int p = pred(i, n);
        for (int k = 0; k + 1 < b; ++k) {
            // b points give b - 1 strips, so 32 segments with b = 8 make 224 quads here and as
            // many on the back.
            lib.addQuad(at(band.outer, p, k), at(band.outer, p, k + 1), at(band.outer, i, k + 1), at(band.outer, i, k));
        }
    }
    for (int i = 0; i < n; ++i) {
        const int p = pred(i, n);
        for (int k = 0; k + 1 < b; ++k) {
            // The back has the same corner order as the front but must face away from it, hence
            // the reversed quad.
            lib.addQuadInv(at(band.inner, p, k), at(band.inner, p, k + 1), at(band.inner, i, k + 1),
                           at(band.inner, i, k));
        }
    }
    const int last = b - 1;
    for (int i = 0; i < n; ++i) {
        const int p = pred(i, n);
        // Closes the thickness between the two surfaces at their last profile point; without it
        // the slab would be open along the top edge of the band.
        lib.addQuadInv(at(band.inner, p, last), at(band.outer, p, last), at(band.outer, i, last),
                       at(band.inner, i, last));
        lib.markInvisibleWar(at(band.outer, p, last), at(band.outer, i, last), 0);
    }
}

} // namespace

// Builds the band first and hangs the floor on its lowest points. otherRadius is therefore the
// radius of the floor, and center marks the height of the arcs' centres: with center at y = 10 and
// borderRadius 10 the floor lies at y = 0.
void ProceduralGeneratorLibrary::generateArena_roundWithRoundBand(const Vector3& up, const Vector3& f,
                                                                  const Vector3& center, float innerRadius,
                                                                  float otherRadius, float otherHeightDelta,
                                                                  int segments, float thickness, float borderRadius,
                                                                  int borderSegments, float midPointUpOfs)
{
    (void)up;
    (void)f;
    (void)innerRadius;
    (void)otherHeightDelta;
    if (!bandCountsUsable(segments, borderSegments, "generateArena_roundWithRoundBand")) {
        return;
    }
    const int n = segments;
    const BandProfile band = makeBand(worldRing(center, otherRadius, n), borderRadius, thickness, borderSegments);
    addBandSurfaces(*this, band, n, borderSegments);
    // The floor lies borderRadius below the rim ring, where the band starts.
    const Vector3 mid = center - WORLD_UP * borderRadius;
    // Moves just the middle of the floor, since the edge is fixed by the band; any value but 0
    // makes the floor a cone.
    const Vector3 topApex = mid + WORLD_UP * midPointUpOfs;
    for (int i = 0; i < n; ++i) {
        // Uses the band's own points, so floor and band meet exactly.
        addTriangle(topApex, band.outer[static_cast<std::size_t>(pred(i, n))][0],
                    band.outer[static_cast<std::size_t>(i)][0]);
    }
    // Gets the same offset as the top, which keeps the thickness in the middle.
    const Vector3 bottomApex = mid - WORLD_UP * thickness + WORLD_UP * midPointUpOfs;
    for (int i = 0; i < n; ++i) {
        addTriangleInv(bottomApex, band.inner[static_cast<std::size_t>(pred(i, n))][0],
                       band.inner[static_cast<std::size_t>(i)][0]);
    }
}

// Like the closed band kind, but with a flat ring of floor between the hole and the band.
void ProceduralGeneratorLibrary::generateArena_roundWithRoundBandAndHole(
    const Vector3& up, const Vector3& f, const Vector3& center, float innerRadius, float otherRadius,
    float otherHeightDelta, int segments, float thickness, float borderRadius, int borderSegments, float midPointUpOfs)
{
    (void)f;
    (void)otherHeightDelta;
    (void)midPointUpOfs;
    if (!bandCountsUsable(segments, borderSegments, "generateArena_roundWithRoundBandAndHole")) {
        return;
    }
    const int n = segments;
    const Vector3 mid = center - WORLD_UP * borderRadius;
    // Made with the same n and the same start angle as the rim, so hole point i faces band point i
    // and the floor quads run straight outward.
    const std::vector<Vector3> holeTop = worldRing(mid, innerRadius, n);
    std::vector<Vector3> holeBottom;
    holeBottom.reserve(holeTop.size());
    for (const Vector3& h : holeTop) {
        // The depth follows up, while the band's underside is lowered along world Y. The two
        // undersides are level with each other when up is (0, 1, 0).
        holeBottom.push_back(h - up * thickness);
    }
    const BandProfile band = makeBand(worldRing(center, otherRadius, n), borderRadius, thickness, borderSegments);
    addBandSurfaces(*this, band, n, borderSegments);
    for (int i = 0; i < n; ++i) {
        const auto si = static_cast<std::size_t>(i);
        const auto sp = static_cast<std::size_t>(pred(i, n));
        addQuad(holeTop[si], holeTop[sp], band.outer[sp][0], band.outer[si][0]);
    }
    for (int i = 0; i < n; ++i) {
        const auto si = static_cast<std::size_t>(i);
        const auto sp = static_cast<std::size_t>(pred(i, n));
        addQuadInv(holeBottom[si], holeBottom[sp], band.inner[sp][0], band.inner[si][0]);
    }
    for (int i = 0; i < n; ++i) {
        const auto si = static_cast<std::size_t>(i);
        const auto sp = static_cast<std::size_t>(pred(i, n));
        // Starts from the lower ring and runs from i to p, so that the wall faces into the hole.
        addQuad(holeBottom[si], holeBottom[sp], holeTop[sp], holeTop[si]);
        markInvisibleWar(holeBottom[si], holeBottom[sp], 1); // follows the lower hole ring
    }
}

// --- polygon kinds --------------------------------------------------------------------------------

void ProceduralGeneratorLibrary::generateArena_rect(const Vector3& up, const Vector3& f, const Vector3& center,
                                                    float sizeForward, float sizeRight, float thickness)
{
    // Has length 1 just when up and f are unit vectors square to each other; sizeRight is scaled
    // by it otherwise.
    const Vector3 right = Vector3::cross(up, f);
    const Vector3 d = -up * thickness;
    const Vector3 fw = f * (sizeForward / 2.0f);
    const Vector3 rw = right * (sizeRight / 2.0f);
    // The corners go round the outline, which the loops below depend on. With center at the
    // origin, f along +Z, up along +Y, sizeForward 40 and sizeRight 20 they are (10, 0, 20), (10,
    // 0, -20), (-10, 0, -20) and (-10, 0, 20).
    const Vector3 c[4] = {center + fw + rw, center - fw + rw, center - fw - rw, center + fw - rw};
    addQuad(c[0], c[1], c[2], c[3]);
    addQuadInv(c[0] + d, c[1] + d, c[2] + d, c[3] + d);
    for (int k = 0; k < 4; ++k) {
        const Vector3& a = c[k];
        // The remainder joins the last corner back to the first.
        const Vector3& b = c[(k + 1) % 4];
        addQuadInv(a, b, b + d, a + d);
    }
    for (int k = 0; k < 4; ++k) {
        markInvisibleWar(c[k], c[(k + 1) % 4], 0);
    }
}

// size is both the width of the base and the depth along f, so the triangle is not equilateral:
// size 10 gives a base of 10 and two sides of about 11.18. center lies halfway between base and
// tip.
void ProceduralGeneratorLibrary::generateArena_triangle(const Vector3& up, const Vector3& f, const Vector3& center,
                                                        float size, float thickness)
{
    const Vector3 right = Vector3::cross(up, f);
    const Vector3 d = -up * thickness;
    const Vector3 b = center + f * (size / 2.0f) + right * (size / 2.0f);
    const Vector3 cn = center + f * (size / 2.0f) - right * (size / 2.0f);
    // The tip points against f; the base lies on the side that f points to.
    const Vector3 a = center - f * (size / 2.0f);
    addTriangle(a, cn, b);
    addTriangleInv(a + d, cn + d, b + d);
    addQuadInv(a, cn, cn + d, a + d);
    addQuadInv(cn, b, b + d, cn + d);
    addQuadInv(b, a, a + d, b + d);
    // Marks and side walls go round in the same order, from the tip to cn, to b and back.
    markInvisibleWar(a, cn, 0);
    markInvisibleWar(cn, b, 0);
    markInvisibleWar(b, a, 0);
}
