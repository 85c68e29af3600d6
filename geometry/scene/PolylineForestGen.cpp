/*
 * Scatters random prefabs over the ground inside the Polyline on the same object. plantTrees
 * clears the old children, then hands each chosen prefab to plantOne, which picks a point, casts a
 * ray down and places the tree on what it hits. The trees become children of this object, and the
 * spacing search measures against those children, so each planted tree influences where the next
 * one goes.
 */
#include "geometry/scene/PolylineForestGen.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/reflect/Reflect.h"
#include "engine/reflect/TypeRegistry.h"
#include "geometry/scene/DebugLines.h"
#include "geometry/scene/Polyline.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <limits>
#include <string>

namespace {

// The last method is wrapped in a lambda that ignores its instance, because
// plantTreesForAllForests is static.
const auto forestGenType =
    engine::reflectComponent<PolylineForestGen>("PolylineForestGen")
        .usedBy(engine::TypeUse::Editor)
        .field("prefabs", &PolylineForestGen::prefabs)
        .field("treesCount", &PolylineForestGen::treesCount)
        .field("usePrefabsFrom", &PolylineForestGen::usePrefabsFrom)
        .field("useFarFromOthers", &PolylineForestGen::useFarFromOthers)
        .field("scaleVariation", &PolylineForestGen::scaleVariation)
        .field("scaleBaseMult", &PolylineForestGen::scaleBaseMult)
        .field("dontPlaceOnObjectsWithRockInName", &PolylineForestGen::dontPlaceOnObjectsWithRockInName)
        .field("bclearChildren", &PolylineForestGen::bclearChildren)
        .field("bplantTreesForAllForests", &PolylineForestGen::bplantTreesForAllForests)
        .field("bplantTrees", &PolylineForestGen::bplantTrees)
        .method("clearChildren", &PolylineForestGen::clearChildren)
        .method("plantTrees", &PolylineForestGen::plantTrees)
        .method("plantTreesForAllForests", [](PolylineForestGen&) { PolylineForestGen::plantTreesForAllForests(); });

// Bit n stands for layer n, so this mask lets the ray hit layer 0 alone.
constexpr int DEFAULT_LAYER_MASK = 1 << 0;

// The lambda takes unsigned char because std::tolower is undefined for negative values, which a
// plain char can hold.
std::string lowerCase(std::string s)
{
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

} // namespace

PolylineForestGen::~PolylineForestGen() = default;

void PolylineForestGen::remapReferences(const engine::CloneMap& map)
{
    // Works from the registered type, so a new reference field has to be added to the registration
    // above to be remapped.
    engine::TypeRegistry::remapReferences(*this, map);
}

engine::GameObject* PolylineForestGen::selectRandomPrefab() const
{
    if (prefabs.empty()) {
        return nullptr;
    }
    // The integer range excludes its upper bound, so the index stays at size - 1 or below.
    return prefabs[static_cast<std::size_t>(engine::Random::range(0, static_cast<int>(prefabs.size())))];
}

void PolylineForestGen::clearChildren()
{
    // Goes backwards because each immediate destruction shortens the child list. Being immediate,
    // it also keeps old trees out of the spacing search that follows.
    for (int i = transform().childCount() - 1; i >= 0; --i) {
        engine::Object::destroyImmediate(&transform().getChild(i)->gameObject());
    }
}

const Polyline* PolylineForestGen::outline() const
{
    return gameObject().getComponent<Polyline>();
}

void PolylineForestGen::plantTrees()
{
    const Polyline* polyline = outline();
    // Comes before the checks, so a count of 0 simply empties the forest, and a missing outline
    // also leaves it empty.
    clearChildren();
    if (treesCount <= 0) {
        return;
    }
    if (polyline == nullptr) {
        engine::Log::error("PolylineForestGen::plantTrees: no Polyline on \"" + gameObject().name() + "\"");
        return;
    }
    // Only the prefab list is borrowed; count, scale, outline and parent remain those of this
    // object.
    const PolylineForestGen& source = usePrefabsFrom != nullptr ? *usePrefabsFrom : *this;
    for (int i = 0; i < treesCount; ++i) {
        // A null prefab uses up its turn, so fewer than treesCount trees may appear.
        if (engine::GameObject* prefab = source.selectRandomPrefab()) {
            plantOne(*polyline, *prefab);
        }
    }
}

// Each attempt draws a new point; a ray that misses or hits refused ground costs one attempt. When
// all are used up, no tree is made and the result is false.
bool PolylineForestGen::plantOne(const Polyline& polyline, engine::GameObject& prefab)
{
    for (int attempt = 0; attempt < MAX_TRIES_PER_TREE; ++attempt) {
        const engine::Vector3 c = useFarFromOthers ? getRandomPointFarFromOthers(FAR_FROM_OTHERS_CANDIDATES)
                                                   : polyline.getRandomWorldPointInsideXZ();
        // Only x and z of the chosen point count; the final height comes from the ray hit.
        const engine::Vector3 from(c.x, RAY_START_HEIGHT, c.z);
        DebugLines::drawLine(from, from + engine::Vector3::down() * RAY_LENGTH, RAY_COLOR, RAY_DRAW_SECONDS);
        engine::RaycastHit hit;
        if (!engine::Physics::raycast(from, engine::Vector3::down(), hit, RAY_LENGTH, DEFAULT_LAYER_MASK) ||
            isDisabledOnThisObject(hit.collider)) {
            continue;
        }
        engine::GameObject* tree = engine::Object::instantiate(&prefab, hit.point, engine::Quaternion::identity());
        tree->transform().setParent(&transform(), true);
        const int yaw = engine::Random::range(0, FULL_TURN_DEGREES);
        tree->transform().setEulerAngles({0.0f, static_cast<float>(yaw), 0.0f});
        const float r = engine::Random::range(-scaleVariation, scaleVariation);
        // With scaleBaseMult 1.5 and scaleVariation 0.2 the factor lies between 1.5 * 0.8 = 1.2
        // and 1.5 * 1.2 = 1.8, applied on top of the tree's existing scale.
        tree->transform().setLocalScale(tree->transform().localScale() * (scaleBaseMult * (1.0f + r)));
        return true;
    }
    return false;
}

void PolylineForestGen::plantTreesForAllForests()
{
    for (PolylineForestGen* planter : engine::GameObject::findObjectsOfType<PolylineForestGen>()) {
        planter->plantTrees();
    }
}

// Draws maxAttempts candidates and keeps the one whose nearest child is farthest away. For
// candidates 2, 5 and 3 units from their nearest child, the second wins.
engine::Vector3 PolylineForestGen::getRandomPointFarFromOthers(int maxAttempts) const
{
    const Polyline* polyline = outline();
    if (polyline == nullptr) {
        engine::Log::error("PolylineForestGen::getRandomPointFarFromOthers: no Polyline on \"" + gameObject().name() +
                           "\"");
        return engine::Vector3::zero();
    }
    engine::Vector3 best = engine::Vector3::zero();
    float bestDist = 0.0f;
    for (int i = 0; i < maxAttempts; ++i) {
        const engine::Vector3 p = polyline->getRandomWorldPointInsideXZ();
        const float d = findDistXZToClosestChild(p);
        // With no children yet, every distance is the float maximum, so the first candidate wins
        // and later equal ones do not replace it.
        if (d > bestDist) {
            bestDist = d;
            best = p;
        }
    }
    return best;
}

// Height is ignored, and any child counts, whether or not it was planted here.
float PolylineForestGen::findDistXZToClosestChild(const engine::Vector3& p) const
{
    float best = std::numeric_limits<float>::max();
    for (int i = 0; i < transform().childCount(); ++i) {
        const engine::Vector3 c = transform().getChild(i)->position();
        best = std::min(best, std::hypot(c.x - p.x, c.z - p.z));
    }
    return best;
}

bool PolylineForestGen::isDisabledOnThisObject(const engine::Collider* col) const
{
    // The null test must precede the name lookup. Only the object's name is lowered, so
    // REFUSED_GROUND_NAME has to be lower case to match.
    return dontPlaceOnObjectsWithRockInName && col != nullptr &&
           lowerCase(col->gameObject().name()).find(REFUSED_GROUND_NAME) != std::string::npos;
}
