// Normal recalculation of Mesh: plain per-index averaging and angle-limited smoothing with splits.
#include "engine/render/Mesh.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <numeric>
#include <string>

namespace engine {
namespace {

// Lets faces that are parallel up to rounding pass an angle test at the exact threshold. [Units: cosine]
constexpr float ANGLE_COS_SLACK = 1e-6f;
constexpr float MAX_SMOOTHING_ANGLE = 180.0f;
constexpr float DEGREES_TO_RADIANS = 3.14159265358979323846f / 180.0f;

struct Vec {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
};

Vec toVec(const Vector3& v)
{
    return {v.x, v.y, v.z};
}
Vec operator-(const Vec& a, const Vec& b)
{
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}
Vec& operator+=(Vec& a, const Vec& b)
{
    a.x += b.x;
    a.y += b.y;
    a.z += b.z;
    return a;
}
float dot(const Vec& a, const Vec& b)
{
    return a.x * b.x + a.y * b.y + a.z * b.z;
}
Vec cross(const Vec& a, const Vec& b)
{
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

Vec normalizedOrZero(const Vec& v)
{
    const float length = std::sqrt(dot(v, v));
    if (!(length > 0.0f) || !std::isfinite(length)) {
        return {};
    }
    return {v.x / length, v.y / length, v.z / length};
}

Vector3 toVector3(const Vec& v)
{
    return Vector3{v.x, v.y, v.z};
}

// Per face: the unnormalised normal (its length is twice the area, so sums are area-weighted) and
// its unit direction (zero for a degenerate face).
struct FaceNormals {
    std::vector<Vec> weighted;
    std::vector<Vec> unit;
};

FaceNormals faceNormals(const std::vector<Vector3>& positions, const std::vector<int>& corners)
{
    FaceNormals faces;
    const std::size_t faceCount = corners.size() / 3;
    faces.weighted.resize(faceCount);
    faces.unit.resize(faceCount);
    for (std::size_t f = 0; f < faceCount; ++f) {
        const Vec a = toVec(positions[static_cast<std::size_t>(corners[f * 3])]);
        const Vec b = toVec(positions[static_cast<std::size_t>(corners[f * 3 + 1])]);
        const Vec c = toVec(positions[static_cast<std::size_t>(corners[f * 3 + 2])]);
        faces.weighted[f] = cross(b - a, c - a);
        faces.unit[f] = normalizedOrZero(faces.weighted[f]);
    }
    return faces;
}

// Adding zero turns -0 into +0, so both signs of zero weld.
bool positionLess(const Vector3& a, const Vector3& b)
{
    const float ax = a.x + 0.0f, bx = b.x + 0.0f;
    if (ax != bx)
        return ax < bx;
    const float ay = a.y + 0.0f, by = b.y + 0.0f;
    if (ay != by)
        return ay < by;
    return a.z + 0.0f < b.z + 0.0f;
}

bool positionEqual(const Vector3& a, const Vector3& b)
{
    return !positionLess(a, b) && !positionLess(b, a);
}

// Group id per vertex: vertices at exactly the same position share one.
std::vector<int> positionGroups(const std::vector<Vector3>& positions, int& groupCount)
{
    std::vector<int> order(positions.size());
    std::iota(order.begin(), order.end(), 0);
    std::sort(order.begin(), order.end(), [&](int a, int b) {
        return positionLess(positions[static_cast<std::size_t>(a)], positions[static_cast<std::size_t>(b)]);
    });
    std::vector<int> group(positions.size(), -1);
    groupCount = 0;
    for (std::size_t i = 0; i < order.size(); ++i) {
        const bool same = i > 0 && positionEqual(positions[static_cast<std::size_t>(order[i])],
                                                 positions[static_cast<std::size_t>(order[i - 1])]);
        if (!same) {
            ++groupCount;
        }
        group[static_cast<std::size_t>(order[i])] = groupCount - 1;
    }
    return group;
}

// positionGroups' partition (numbered in order of first use) through a hash table, when every
// coordinate is a number: equal floats then have equal bits once -0 is made +0.
bool positionGroupsHashed(const std::vector<Vector3>& positions, std::vector<int>& group, int& groupCount)
{
    struct Slot {
        std::uint32_t x = 0;
        std::uint32_t y = 0;
        std::uint32_t z = 0;
        int id = -1;
    };
    std::size_t size = 16;
    while (size < positions.size() * 2) {
        size *= 2;
    }
    std::vector<Slot> slots(size);
    group.assign(positions.size(), -1);
    groupCount = 0;
    for (std::size_t v = 0; v < positions.size(); ++v) {
        const Vector3& p = positions[v];
        if (std::isnan(p.x) || std::isnan(p.y) || std::isnan(p.z)) {
            return false;
        }
        const std::uint32_t x = std::bit_cast<std::uint32_t>(p.x + 0.0f);
        const std::uint32_t y = std::bit_cast<std::uint32_t>(p.y + 0.0f);
        const std::uint32_t z = std::bit_cast<std::uint32_t>(p.z + 0.0f);
        std::uint64_t h = (x * 0x9E3779B97F4A7C15ull) ^ (y * 0xC2B2AE3D27D4EB4Full) ^ (z * 0x165667B19E3779F9ull);
        h ^= h >> 32U;
        for (std::size_t i = h & (size - 1);; i = (i + 1) & (size - 1)) {
            Slot& s = slots[i];
            if (s.id < 0) {
                s = Slot{x, y, z, groupCount++};
                group[v] = s.id;
                break;
            }
            if (s.x == x && s.y == y && s.z == z) {
                group[v] = s.id;
                break;
            }
        }
    }
    return true;
}

// Faces touching each position group, as compressed rows: faces of group g are
// faceList[start[g] .. start[g + 1]).
struct GroupFaces {
    std::vector<int> start;
    std::vector<int> faceList;
};

GroupFaces facesPerGroup(const std::vector<int>& corners, const std::vector<int>& group, int groupCount)
{
    GroupFaces rows;
    rows.start.assign(static_cast<std::size_t>(groupCount) + 1, 0);
    for (int vertex : corners) {
        ++rows.start[static_cast<std::size_t>(group[static_cast<std::size_t>(vertex)]) + 1];
    }
    std::partial_sum(rows.start.begin(), rows.start.end(), rows.start.begin());
    rows.faceList.resize(corners.size());
    std::vector<int> fill(rows.start.begin(), rows.start.end() - 1);
    for (std::size_t c = 0; c < corners.size(); ++c) {
        const int g = group[static_cast<std::size_t>(corners[c])];
        rows.faceList[static_cast<std::size_t>(fill[static_cast<std::size_t>(g)]++)] = static_cast<int>(c / 3);
    }
    return rows;
}

Vec cornerNormal(int face, int g, const GroupFaces& rows, const FaceNormals& faces, float cosLimit)
{
    const Vec& own = faces.unit[static_cast<std::size_t>(face)];
    const bool degenerate = dot(own, own) == 0.0f;
    Vec sum;
    for (int i = rows.start[static_cast<std::size_t>(g)]; i < rows.start[static_cast<std::size_t>(g) + 1]; ++i) {
        const int other = rows.faceList[static_cast<std::size_t>(i)];
        const bool smooth =
            other == face || degenerate || dot(own, faces.unit[static_cast<std::size_t>(other)]) >= cosLimit;
        if (smooth) {
            sum += faces.weighted[static_cast<std::size_t>(other)];
        }
    }
    return normalizedOrZero(sum);
}

// Cosine margin by which a group's faces must pass the angle test before they skip it: far above
// the rounding of float unit normals and their dot products.
constexpr double GROUP_COS_MARGIN = 1e-4;

// The cosine c such that faces all within acos(c) of one direction are pairwise within the
// smoothing angle (with GROUP_COS_MARGIN to spare); above 1 when no such c exists.
double groupConeCos(float cosLimit)
{
    const double limit = static_cast<double>(cosLimit) + GROUP_COS_MARGIN;
    return limit >= 1.0 ? 2.0 : std::cos(std::acos(std::max(-1.0, limit)) / 2.0) + GROUP_COS_MARGIN;
}

// The normal every corner of group g gets when all its faces pass the angle test against each
// other (cornerNormal's sum with every face taken, in the same order), shown by all of them lying
// in a narrow cone about their mean direction. False leaves the corners to cornerNormal.
bool groupSmoothNormal(int g, const GroupFaces& rows, const FaceNormals& faces, double coneCos, Vec& normal)
{
    if (coneCos > 1.0) {
        return false;
    }
    const int begin = rows.start[static_cast<std::size_t>(g)];
    const int end = rows.start[static_cast<std::size_t>(g) + 1];
    double mx = 0.0, my = 0.0, mz = 0.0;
    Vec sum;
    for (int i = begin; i < end; ++i) {
        const auto f = static_cast<std::size_t>(rows.faceList[static_cast<std::size_t>(i)]);
        const Vec& u = faces.unit[f];
        if (dot(u, u) == 0.0f) {
            return false; // a degenerate face smooths with everything, but nothing with it
        }
        mx += u.x;
        my += u.y;
        mz += u.z;
        sum += faces.weighted[f];
    }
    // coneCos is positive: u . m >= coneCos |m| compares as squares.
    const double limitSq = coneCos * coneCos * (mx * mx + my * my + mz * mz);
    if (!(limitSq > 0.0) || !std::isfinite(limitSq)) {
        return false;
    }
    for (int i = begin; i < end; ++i) {
        const Vec& u = faces.unit[static_cast<std::size_t>(rows.faceList[static_cast<std::size_t>(i)])];
        const double d = u.x * mx + u.y * my + u.z * mz;
        if (!(d > 0.0) || d * d < limitSq) {
            return false;
        }
    }
    normal = normalizedOrZero(sum);
    return true;
}

} // namespace

void Mesh::recalculateNormals()
{
    const std::vector<int> corners = triangles();
    const FaceNormals faces = faceNormals(positions, corners);
    std::vector<Vec> sums(positions.size());
    for (std::size_t c = 0; c < corners.size(); ++c) {
        sums[static_cast<std::size_t>(corners[c])] += faces.weighted[c / 3];
    }
    std::vector<Vector3> result =
        normalStream.empty() ? std::vector<Vector3>(positions.size(), Vector3{0.0f, 0.0f, 0.0f}) : normalStream;
    for (std::size_t v = 0; v < positions.size(); ++v) {
        const Vec n = normalizedOrZero(sums[v]);
        if (dot(n, n) > 0.0f) {
            result[v] = toVector3(n);
        }
    }
    normalStream = std::move(result);
}

void Mesh::recalculateNormals(float smoothingAngle)
{
    if (!std::isfinite(smoothingAngle)) {
        Log::error("Mesh::recalculateNormals: smoothing angle is not finite for mesh '" + name + "'");
        return;
    }
    const float angle = std::clamp(smoothingAngle, 0.0f, MAX_SMOOTHING_ANGLE);
    const float cosLimit = std::cos(angle * DEGREES_TO_RADIANS) - ANGLE_COS_SLACK;
    const std::vector<int> corners = triangles();
    const FaceNormals faces = faceNormals(positions, corners);
    int groupCount = 0;
    std::vector<int> group;
    if (!positionGroupsHashed(positions, group, groupCount)) {
        group = positionGroups(positions, groupCount);
    }
    const GroupFaces rows = facesPerGroup(corners, group, groupCount);

    if (normalStream.empty()) {
        normalStream.assign(positions.size(), Vector3{0.0f, 0.0f, 0.0f});
    }
    // Copies made so far of each original vertex, as a linked list through `nextCopy` (the vertex
    // itself first), so no per-vertex containers are allocated.
    const std::size_t originalCount = positions.size();
    std::vector<int> firstCopy(originalCount, -1);
    std::vector<int> nextCopy(originalCount, -1);
    // Per group whose faces all smooth together, the normal of all its corners.
    const double coneCos = groupConeCos(cosLimit);
    std::vector<unsigned char> bShared(static_cast<std::size_t>(groupCount), 0);
    std::vector<Vec> shared(static_cast<std::size_t>(groupCount));
    for (int g = 0; g < groupCount; ++g) {
        bShared[static_cast<std::size_t>(g)] =
            groupSmoothNormal(g, rows, faces, coneCos, shared[static_cast<std::size_t>(g)]) ? 1 : 0;
    }
    std::size_t corner = 0;
    for (auto& list : submeshes) {
        for (int& index : list) {
            const int face = static_cast<int>(corner / 3);
            const int g = group[static_cast<std::size_t>(index)];
            const Vec n = bShared[static_cast<std::size_t>(g)] != 0 ? shared[static_cast<std::size_t>(g)]
                                                                    : cornerNormal(face, g, rows, faces, cosLimit);
            ++corner;
            index = assignCorner(index, toVector3(n), firstCopy, nextCopy);
        }
    }
}

int Mesh::assignCorner(int vertex, const Vector3& n, std::vector<int>& firstCopy, std::vector<int>& nextCopy)
{
    const std::size_t v = static_cast<std::size_t>(vertex);
    if (firstCopy[v] < 0) {
        firstCopy[v] = vertex;
        normalStream[v] = n;
        return vertex;
    }
    const Vector3& kept = normalStream[static_cast<std::size_t>(firstCopy[v])];
    if (kept.x == n.x && kept.y == n.y && kept.z == n.z) {
        return firstCopy[v]; // the common case, and the loop's first match: no dot product
    }
    const Vec wanted{n.x, n.y, n.z};
    const bool bNoDirection = dot(wanted, wanted) == 0.0f;
    int last = -1;
    for (int candidate = firstCopy[v]; candidate >= 0; candidate = nextCopy[static_cast<std::size_t>(candidate)]) {
        if (bNoDirection || dot(toVec(normalStream[static_cast<std::size_t>(candidate)]), wanted) >= NORMAL_SAME_DOT) {
            return candidate;
        }
        last = candidate;
    }
    const int copy = duplicateVertex(vertex);
    normalStream[static_cast<std::size_t>(copy)] = n;
    nextCopy.push_back(-1);
    nextCopy[static_cast<std::size_t>(last)] = copy;
    return copy;
}

} // namespace engine
