/*
 * Connects an outline stored in local space with the scene around it. Questions about a world
 * point bring that point into local space, while results in world space carry the nodes out
 * through the transform. Nothing is cached, so a moved object or an edited node shows up in the
 * next call. Brush conversion, sampling and gizmos build on those world nodes or on local convex
 * pieces, and the editing actions rewrite the nodes, the transform or the child objects.
 */
#include "geometry/scene/Polyline.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/reflect/Reflect.h"
#include "geometry/scene/BrushObjects.h"
#include "geometry/scene/DebugLines.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace {

// The reflection lists members of the component itself, so the inherited points are named through it.
template <class M>
M Polyline::*asComponentMember(M PolylineShape::*member)
{
    // Even &Polyline::nodes would have the type of a PolylineShape member, because the type
    // follows the declaring class. Converting a member pointer from base to derived is well
    // defined.
    return static_cast<M Polyline::*>(member);
}

// Registration happens as a side effect of initialising this constant, which is not read again
// here.
const auto polylineType = engine::reflectComponent<Polyline>("Polyline")
                              .field("bCloseLoop", asComponentMember(&PolylineShape::bCloseLoop))
                              .field("nodes", asComponentMember(&PolylineShape::nodes))
                              .field("setAllYToZero", &Polyline::setAllYToZero)
                              .field("RemoveLastPoint", &Polyline::RemoveLastPoint)
                              .field("RemoveFirstPoint", &Polyline::RemoveFirstPoint)
                              .field("bAddToStart", &Polyline::bAddToStart)
                              .field("bAddToEnd", &Polyline::bAddToEnd)
                              .field("bSetupBoxColliders", &Polyline::bSetupBoxColliders)
                              .field("applyTransforms", &Polyline::applyTransforms)
                              .field("bReverse", &Polyline::bReverse)
                              .method("OnSetAllYToZero", &Polyline::OnSetAllYToZero)
                              .method("OnRemoveLastPoint", &Polyline::OnRemoveLastPoint)
                              .method("OnRemoveFirstPoint", &Polyline::OnRemoveFirstPoint)
                              .method("AddToStart", &Polyline::AddToStart)
                              .method("AddToEnd", &Polyline::AddToEnd)
                              .method("SetupBoxColliders", &Polyline::SetupBoxColliders)
                              .method("OnApplyTransforms", &Polyline::OnApplyTransforms)
                              .method("Reverse", &Polyline::Reverse);

float distanceXZ(const engine::Vector3& a, const engine::Vector3& b)
{
    const float dx = a.x - b.x;
    const float dz = a.z - b.z;
    return std::sqrt(dx * dx + dz * dz);
}

// Runs from the last child to the first: immediate destruction shrinks the list, and a forward
// loop would skip every second child.
void destroyChildrenNow(engine::Transform& t)
{
    for (int i = t.childCount() - 1; i >= 0; --i) {
        engine::Object::destroyImmediate(&t.getChild(i)->gameObject());
    }
}

} // namespace

Polyline::~Polyline() = default;

BrushPtr Brush::fromPathConvex(const Polyline& p, float posHeight, float negHeight)
{
    // The span below only refers to this vector, so it needs a named local that lives until the
    // brush has been built.
    const std::vector<engine::Vector3> world = p.getWorldNodes();
    return fromPathConvex(std::span<const engine::Vector3>(world), posHeight, negHeight);
}

bool Polyline::isInsideXZ(float x, float z) const
{
    // The height is fixed at 0 in world space, before the transform applies. On an object tilted
    // about X or Z, height affects the local x and z, so this overload and the vector one can then
    // disagree.
    return isInsideXZ(engine::Vector3(x, 0.0f, z));
}

bool Polyline::isInsideXZ(const engine::Vector3& v) const
{
    return localContainsPointXZ(transform().inverseTransformPoint(v));
}

// Rejection sampling: draws points in the bounding rectangle until one falls inside the outline.
// If the outline fills half the rectangle, all 50 draws miss with a chance of about 1 in 10^15.
engine::Vector3 Polyline::getRandomLocalPointInsideXZ() const
{
    if (nodes.empty()) {
        engine::Log::error("Polyline::getRandomLocalPointInsideXZ: the outline has no points");
        return engine::Vector3::zero();
    }
    const engine::Bounds bb = getLocalBounds();
    const engine::Vector3 lo = bb.min();
    const engine::Vector3 hi = bb.max();
    // The limit guarantees an end for outlines with little or no area, where a draw may never be
    // accepted.
    for (int i = 0; i < RANDOM_POINT_TRIES; ++i) {
        const float x = engine::Random::range(lo.x, hi.x);
        const float z = engine::Random::range(lo.z, hi.z);
        const engine::Vector3 p(x, 0.0f, z);
        if (localContainsPointXZ(p)) {
            return p;
        }
    }
    // Unlike the drawn points, this fallback is not tested against the outline.
    return calcLocalCenter();
}

engine::Vector3 Polyline::getRandomWorldPointInsideXZ() const
{
    return transform().transformPoint(getRandomLocalPointInsideXZ());
}

float Polyline::findMaxVertexDistXZTo(const engine::Vector3& p) const
{
    float best = 0.0f;
    for (const engine::Vector3& n : nodes) {
        best = std::max(best, distanceXZ(transform().transformPoint(n), p));
    }
    return best;
}

engine::Vector3 Polyline::getWorldPoint(int curIndex) const
{
    // Checked before the cast below, which would turn a negative index into a huge one.
    if (!isValidIndex(curIndex)) {
        engine::Log::error("Polyline::getWorldPoint: no point " + std::to_string(curIndex) + " of " +
                           std::to_string(nodes.size()));
        return engine::Vector3::zero();
    }
    return transform().transformPoint(nodes[static_cast<std::size_t>(curIndex)]);
}

engine::Vector3 Polyline::getStartWorld() const
{
    return getWorldPoint(0);
}

engine::Vector3 Polyline::getEndWorld() const
{
    return getWorldPoint(getLastPointIndex());
}

// Without points the start falls back to zero with a logged error, so the result is then the
// distance to the world origin.
float Polyline::getDistanceToStartWorld(const engine::Vector3& position) const
{
    return engine::Vector3::distance(position, getStartWorld());
}

float Polyline::getDistanceToEndWorld(const engine::Vector3& position) const
{
    return engine::Vector3::distance(position, getEndWorld());
}

PolylineShape::Points Polyline::getWorldNodes() const
{
    Points world;
    world.reserve(nodes.size());
    for (const engine::Vector3& n : nodes) {
        world.push_back(transform().transformPoint(n));
    }
    return world;
}

engine::Vector3 Polyline::calcWorldCenter() const
{
    return transform().transformPoint(calcLocalCenter());
}

engine::Bounds Polyline::getWorldBounds() const
{
    const Points world = getWorldNodes();
    if (world.empty()) {
        return {};
    }
    // Starts as a zero-size box on the first point. A default box at the origin would stretch the
    // result: points from x = 5 to 7 would give 0 to 7.
    engine::Bounds bb(world.front(), engine::Vector3::zero());
    for (const engine::Vector3& p : world) {
        bb.encapsulate(p);
    }
    return bb;
}

// Encloses the transformed local box, not the points themselves, so on a rotated object it can be
// larger than getWorldBounds.
engine::Bounds Polyline::calcWorldBounds() const
{
    const engine::Bounds local = calcLocalBounds();
    const engine::Vector3& e = local.extents;
    const engine::Vector3 ax = transform().transformVector({e.x, 0.0f, 0.0f});
    const engine::Vector3 ay = transform().transformVector({0.0f, e.y, 0.0f});
    const engine::Vector3 az = transform().transformVector({0.0f, 0.0f, e.z});
    engine::Bounds world;
    world.center = transform().transformPoint(local.center);
    // Absolute values keep the axes from cancelling after a turn or a negative scale. Half-sizes x
    // = 2 and z = 1 turned 45 degrees about Y give (2 + 1) * 0.7071 = 2.12 along both x and z.
    world.extents = {std::abs(ax.x) + std::abs(ay.x) + std::abs(az.x), std::abs(ax.y) + std::abs(ay.y) + std::abs(az.y),
                     std::abs(ax.z) + std::abs(ay.z) + std::abs(az.z)};
    return world;
}

Polyline* Polyline::generateInnerLineGameObject(float ofs, const std::string& goName) const
{
    // Created as a sibling under the same parent, so copying the local scale also reproduces the
    // world size.
    engine::GameObject* go = engine::GameObject::create(goName, transform().parent());
    go->transform().setPosition(transform().position());
    go->transform().setRotation(transform().rotation());
    go->transform().setLocalScale(transform().localScale());
    auto* inner = go->addComponent<Polyline>();
    // The inner line is computed on local nodes, so ofs is in local units and grows with the
    // object's scale.
    inner->nodes = generateInnerLine(ofs);
    inner->bCloseLoop = bCloseLoop;
    return inner;
}

PolylineShape::Points Polyline::sampleLine(float step) const
{
    // Written as a negation so that NaN, which fails every comparison, is refused too.
    if (!(step > 0.0f) || !std::isfinite(step)) {
        // A zero step would cut each segment into infinitely many parts.
        engine::Log::error("Polyline::sampleLine: step must be positive and finite, got " + std::to_string(step));
        return {};
    }
    Points world = getWorldNodes();
    if (world.size() <= 1) {
        return world;
    }
    Points out;
    for (std::size_t i = 1; i < world.size(); ++i) {
        const engine::Vector3& a = world[i - 1];
        const engine::Vector3& b = world[i];
        // Rounding up keeps each part no longer than step: a length of 2.5 with step 1 gives 3
        // parts of 0.83. A segment of zero length gives 0 parts, so repeated points add nothing.
        const int n = static_cast<int>(std::ceil(engine::Vector3::distance(a, b) / step));
        // Stops before b, which the next segment adds as its own first point; otherwise each
        // corner would appear twice. The very last point is added after the loops.
        for (int k = 0; k < n; ++k) {
            out.push_back(engine::Vector3::lerp(a, b, static_cast<float>(k) / static_cast<float>(n)));
        }
    }
    out.push_back(world.back());
    return out;
}

std::vector<PolylineShape::Points> Polyline::toConvexPolysWorldSpace() const
{
    std::vector<Points> pieces = toConvexPolysLocalSpace();
    for (Points& piece : pieces) {
        for (engine::Vector3& p : piece) {
            p = transform().transformPoint(p);
        }
    }
    return pieces;
}

// A convex outline becomes a brush directly from world points and must not be transformed again.
// The pieces of a concave one are built in local space, so each needs the matrix step.
BrushList Polyline::convertToBrushes(float posHeight, float negHeight) const
{
    if (isConvex()) {
        BrushPtr b = Brush::fromPathConvex(*this, posHeight, negHeight);
        BrushObjects::tryToApplyMaterialsFrom(*b, this);
        return {b};
    }
    BrushList out;
    for (const Points& piece : toConvexPolysLocalSpace()) {
        BrushPtr b = Brush::fromPathConvex(std::span<const engine::Vector3>(piece), posHeight, negHeight);
        b->transformBrush(transform().localToWorldMatrix());
        BrushObjects::tryToApplyMaterialsFrom(*b, this);
        out.push_back(b);
    }
    return out;
}

void Polyline::OnApplyTransforms()
{
    engine::Log::info("Polyline::OnApplyTransforms: OnApplyTransforms");
    // Must come before the resets, since getWorldNodes reads the transform. A node at (1, 0, 0) on
    // an object at x = 5 with scale 2 becomes (7, 0, 0).
    nodes = getWorldNodes();
    transform().setPosition(engine::Vector3::zero());
    transform().setRotation(engine::Quaternion::identity());
    transform().setLocalScale(engine::Vector3::one());
}

void Polyline::SetupBoxColliders()
{
    engine::Log::info("Polyline::SetupBoxColliders: SetupBoxColliders");
    if (nodes.size() < MIN_NODES_TO_EDIT) {
        engine::Log::warning("Polyline::SetupBoxColliders: Can't SetupBoxColliders, must have at least 2 nodes!");
        return;
    }
    // Removes all children, not just earlier edges. It follows the size check so that a refused
    // call leaves them in place.
    destroyChildrenNow(transform());
    // Four points give Edge1 to Edge3; the closing segment gets no collider even when bCloseLoop
    // is set.
    for (int n = 0; n + 1 < static_cast<int>(nodes.size()); ++n) {
        const engine::Vector3 a = getWorldPoint(n);
        const engine::Vector3 b = getWorldPoint(n + 1);
        engine::GameObject* edge = engine::GameObject::create(EDGE_NAME_PREFIX + std::to_string(n + 1));
        edge->transform().setPosition((a + b) / 2.0f);
        // Points the local z axis along the segment, which is why the segment length is the z size
        // of the box.
        edge->transform().setForward((b - a).normalized());
        edge->addComponent<engine::BoxCollider>()->setSize(
            {EDGE_COLLIDER_WIDTH, EDGE_COLLIDER_HEIGHT, engine::Vector3::distance(a, b)});
        // Attached last: the edge is laid out in world space without a parent, and the true flag
        // keeps that placement.
        edge->transform().setParent(&transform(), true);
    }
}

void Polyline::snapToGrid(float v)
{
    if (v == 0.0f || !std::isfinite(v)) {
        engine::Log::error("Polyline::snapToGrid: grid size must be non-zero and finite, got " + std::to_string(v));
        return;
    }
    transform().setPosition(snapToGrid(transform().position(), v));
    // Nodes snap in local units, so on a rotated or scaled object their world positions need not
    // lie on the grid.
    for (engine::Vector3& p : nodes) {
        p = snapToGrid(p, v);
    }
}

void Polyline::drawGizmos() const
{
    const Points world = getWorldNodes();
    for (std::size_t i = 1; i < world.size(); ++i) {
        DebugLines::drawGizmoLine(world[i - 1], world[i], GIZMO_COLOR);
    }
    // The size check also protects front() and back(), which are undefined on an empty vector.
    if (bCloseLoop && world.size() > 1) {
        DebugLines::drawGizmoLine(world.back(), world.front(), GIZMO_COLOR);
    }
}
