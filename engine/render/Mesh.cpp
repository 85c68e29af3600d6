/*
 * Holds vertices as parallel streams plus one index list per submesh, three indices to a triangle.
 * An optional stream is either empty, meaning unused, or exactly as long as the positions, and
 * each index must name an existing vertex. Setters check this before they store anything, so a
 * refused call logs an error and leaves the mesh as it was. Positions therefore go in first, then
 * the other streams and triangles. Setting vertices or triangles does not refresh the bounding
 * box; recalculateBounds does.
 */
#include "engine/render/Mesh.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <string>

namespace engine {
namespace {

// Lives as long as the program, so getTriangles can return a reference to it for a bad submesh.
const std::vector<int> NO_INDICES;

// Keeps a used stream as long as the positions, filling new entries with T{}; an unused one must
// stay empty or it would start to count as used.
template <typename T>
void resizeIfUsed(std::vector<T>& stream, std::size_t count)
{
    if (!stream.empty()) {
        stream.resize(count, T{});
    }
}

template <typename T>
void copyIfUsed(std::vector<T>& stream, int source)
{
    if (!stream.empty()) {
        // Appending a vector's own element is allowed by the standard, even when the vector has to
        // reallocate.
        stream.push_back(stream[static_cast<std::size_t>(source)]);
    }
}

// The entries of `stream` that `order` names, in that order; an unused stream stays empty.
template <typename T>
void keepInOrder(std::vector<T>& stream, const std::vector<int>& order)
{
    if (stream.empty()) {
        return;
    }
    // Built separately because the order need not ascend: writing in place could overwrite entries
    // still to be read.
    std::vector<T> kept;
    kept.reserve(order.size());
    for (int old : order) {
        kept.push_back(stream[static_cast<std::size_t>(old)]);
    }
    stream = std::move(kept);
}

} // namespace

template <typename T>
bool Mesh::setStream(std::vector<T>& stream, std::vector<T> values, const char* what)
{
    // An empty list passes whatever the vertex count and switches the stream off.
    if (!values.empty() && values.size() != positions.size()) {
        Log::error(std::string("Mesh::") + what + ": mesh '" + name + "' has " + std::to_string(positions.size()) +
                   " vertices but " + std::to_string(values.size()) + " values were given");
        return false;
    }
    stream = std::move(values);
    return true;
}

bool Mesh::setVertices(std::vector<Vector3> values)
{
    // Is -1 without triangles, so any vertex count is then accepted, even 0. With a highest index
    // of 5 at least 6 vertices are needed.
    const int highest = maxIndex();
    if (highest >= static_cast<int>(values.size())) {
        Log::error("Mesh::setVertices: mesh '" + name + "' has triangles referencing vertex " +
                   std::to_string(highest) + " but only " + std::to_string(values.size()) + " vertices were given");
        return false;
    }
    positions = std::move(values);
    const std::size_t count = positions.size();
    resizeIfUsed(normalStream, count);
    resizeIfUsed(tangentStream, count);
    resizeIfUsed(uv0, count);
    resizeIfUsed(uv1, count);
    resizeIfUsed(colorStream, count);
    resizeIfUsed(weights, count);
    return true;
}

bool Mesh::setNormals(std::vector<Vector3> values)
{
    return setStream(normalStream, std::move(values), "setNormals");
}
bool Mesh::setTangents(std::vector<Vector4> values)
{
    return setStream(tangentStream, std::move(values), "setTangents");
}
bool Mesh::setUv(std::vector<Vector2> values)
{
    return setStream(uv0, std::move(values), "setUv");
}
bool Mesh::setUv2(std::vector<Vector2> values)
{
    return setStream(uv1, std::move(values), "setUv2");
}
bool Mesh::setColors(std::vector<Color> values)
{
    return setStream(colorStream, std::move(values), "setColors");
}
bool Mesh::setBoneWeights(std::vector<BoneWeight> values)
{
    return setStream(weights, std::move(values), "setBoneWeights");
}

void Mesh::setSubMeshCount(int count)
{
    if (count < 0) {
        Log::error("Mesh::setSubMeshCount: negative count " + std::to_string(count) + " for mesh '" + name + "'");
        return;
    }
    // Drops lists from the end or adds empty ones; the submeshes that remain keep their triangles.
    submeshes.resize(static_cast<std::size_t>(count));
}

const std::vector<int>& Mesh::getTriangles(int submesh) const
{
    if (submesh < 0 || submesh >= subMeshCount()) {
        Log::error("Mesh::getTriangles: mesh '" + name + "' has no submesh " + std::to_string(submesh));
        return NO_INDICES;
    }
    return submeshes[static_cast<std::size_t>(submesh)];
}

bool Mesh::indicesValid(const std::vector<int>& indices, int vertexLimit, const char* caller) const
{
    // An empty list passes both checks, so it can be used to empty a submesh.
    if (indices.size() % 3 != 0) {
        Log::error(std::string("Mesh::") + caller + ": mesh '" + name + "' got " + std::to_string(indices.size()) +
                   " indices, not a multiple of 3");
        return false;
    }
    for (int index : indices) {
        if (index < 0 || index >= vertexLimit) {
            Log::error(std::string("Mesh::") + caller + ": mesh '" + name + "' index " + std::to_string(index) +
                       " is outside its " + std::to_string(vertexLimit) + " vertices");
            return false;
        }
    }
    return true;
}

bool Mesh::setTriangles(std::vector<int> indices, int submesh)
{
    if (submesh < 0 || submesh >= subMeshCount()) {
        Log::error("Mesh::setTriangles: mesh '" + name + "' has no submesh " + std::to_string(submesh));
        return false;
    }
    if (!indicesValid(indices, vertexCount(), "setTriangles")) {
        return false;
    }
    submeshes[static_cast<std::size_t>(submesh)] = std::move(indices);
    return true;
}

bool Mesh::setTriangles(std::vector<int> indices)
{
    if (!indicesValid(indices, vertexCount(), "setTriangles")) {
        return false;
    }
    // However many submeshes there were, one remains, so this form also works when the count is 0.
    submeshes.clear();
    submeshes.push_back(std::move(indices));
    return true;
}

std::vector<int> Mesh::triangles() const
{
    std::vector<int> all;
    all.reserve(static_cast<std::size_t>(triangleCount()) * 3);
    for (const auto& list : submeshes) {
        all.insert(all.end(), list.begin(), list.end());
    }
    return all;
}

int Mesh::getIndexCount(int submesh) const
{
    if (submesh < 0 || submesh >= subMeshCount()) {
        // Silent, unlike getTriangles: a missing submesh simply has no indices.
        return 0;
    }
    return static_cast<int>(submeshes[static_cast<std::size_t>(submesh)].size());
}

int Mesh::triangleCount() const
{
    std::size_t indices = 0;
    for (const auto& list : submeshes) {
        indices += list.size();
    }
    return static_cast<int>(indices / 3);
}

int Mesh::maxIndex() const
{
    int highest = -1;
    for (const auto& list : submeshes) {
        for (int index : list) {
            highest = std::max(highest, index);
        }
    }
    return highest;
}

void Mesh::recalculateBounds()
{
    if (positions.empty()) {
        box = Bounds(Vector3{0.0f, 0.0f, 0.0f}, Vector3{0.0f, 0.0f, 0.0f});
        return;
    }
    // Starts from a real vertex, not zero, so a mesh away from the origin does not get a box
    // stretched to it. For x from -1 to 3 the centre is 1 and the size 4.
    Vector3 low = positions.front();
    Vector3 high = positions.front();
    for (const Vector3& p : positions) {
        low = Vector3{std::min(low.x, p.x), std::min(low.y, p.y), std::min(low.z, p.z)};
        high = Vector3{std::max(high.x, p.x), std::max(high.y, p.y), std::max(high.z, p.z)};
    }
    const Vector3 center{(low.x + high.x) * 0.5f, (low.y + high.y) * 0.5f, (low.z + high.z) * 0.5f};
    const Vector3 size{high.x - low.x, high.y - low.y, high.z - low.z};
    box = Bounds(center, size);
}

// Appends a copy of the vertex in every used stream and returns its index. The source must be a
// valid index, as it is not checked. No triangle uses the copy until the caller points one at it,
// and the box still fits because the position is the same.
int Mesh::duplicateVertex(int source)
{
    positions.push_back(positions[static_cast<std::size_t>(source)]);
    copyIfUsed(normalStream, source);
    copyIfUsed(tangentStream, source);
    copyIfUsed(uv0, source);
    copyIfUsed(uv1, source);
    copyIfUsed(colorStream, source);
    copyIfUsed(weights, source);
    return static_cast<int>(positions.size()) - 1;
}

// Removes vertices no triangle uses and renumbers the rest in order of first use. With 5 vertices
// and the triangle 4, 2, 0, the order becomes {4, 2, 0}, the triangle 0, 1, 2, and the result is
// 2. A mesh without triangles loses all its vertices.
int Mesh::compactVertices()
{
    std::vector<int> newIndex(positions.size(), -1);
    std::vector<int> order; // old index of each kept vertex
    for (std::vector<int>& list : submeshes) {
        for (int& index : list) {
            int& mapped = newIndex[static_cast<std::size_t>(index)];
            // Negative means not met yet; later uses of the same vertex, in any submesh, get the
            // number given here.
            if (mapped < 0) {
                mapped = static_cast<int>(order.size());
                order.push_back(index);
            }
            index = mapped;
        }
    }
    // Counted before the positions shrink below, while the old vertex count is still there.
    const int dropped = vertexCount() - static_cast<int>(order.size());
    keepInOrder(positions, order);
    keepInOrder(normalStream, order);
    keepInOrder(tangentStream, order);
    keepInOrder(uv0, order);
    keepInOrder(uv1, order);
    keepInOrder(colorStream, order);
    keepInOrder(weights, order);
    // A dropped vertex may have been the one that set the edge of the box.
    recalculateBounds();
    return dropped;
}

void Mesh::clear()
{
    positions.clear();
    normalStream.clear();
    tangentStream.clear();
    uv0.clear();
    uv1.clear();
    colorStream.clear();
    weights.clear();
    bindPoseList.clear();
    // Leaves one empty submesh, not none, so triangles can be set for submesh 0 straight away.
    submeshes.assign(1, {});
    box = Bounds(Vector3{0.0f, 0.0f, 0.0f}, Vector3{0.0f, 0.0f, 0.0f});
}

} // namespace engine
