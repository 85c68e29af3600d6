// Plants copies of tree templates on the ground inside the outline of the Polyline on the same
// object: each tree drops a ray from high above a random point of the outline and stands where it
// hits the default layer. Planted trees are this object's children; planting clears them first.
// An editor tool: the game never plants at run time.
#pragma once

#include "engine/core/Component.h"
#include "engine/math/Math.h"

#include <vector>

namespace engine {
class Collider;
class GameObject;
} // namespace engine

class Polyline;

class PolylineForestGen : public engine::Component {
public:
    /// The ground ray starts this high and reaches this far down. [Units: world units]
    static constexpr float RAY_START_HEIGHT = 10000.0f;
    static constexpr float RAY_LENGTH = 20000.0f;
    /// How long each ground ray stays drawn. [Units: s]
    static constexpr float RAY_DRAW_SECONDS = 60.0f;
    static constexpr engine::Color RAY_COLOR = engine::Color::red();
    /// A tree is left out after this many refused candidates.
    static constexpr int MAX_TRIES_PER_TREE = 100;
    /// Candidates per position when useFarFromOthers.
    static constexpr int FAR_FROM_OTHERS_CANDIDATES = 15;
    /// Trees turn about y by a whole number of degrees below this.
    static constexpr int FULL_TURN_DEGREES = 360;
    static constexpr const char* REFUSED_GROUND_NAME = "rock";

    std::vector<engine::GameObject*> prefabs; ///< tree templates [not owned]
    int treesCount = 0;
    PolylineForestGen* usePrefabsFrom = nullptr; ///< [opt] its prefabs replace this one's
    bool useFarFromOthers = false;
    float scaleVariation = 0.0f; ///< largest relative change of a tree's scale
    float scaleBaseMult = 1.0f;
    bool dontPlaceOnObjectsWithRockInName = false;
    // Inspector switches beside the actions; nothing reads them.
    bool bclearChildren = false;
    bool bplantTreesForAllForests = false;
    bool bplantTrees = false;

    PolylineForestGen() = default;
    PolylineForestGen(const PolylineForestGen& other) = default;
    ~PolylineForestGen() override;
    void remapReferences(const engine::CloneMap& map) override;

    /// A uniformly chosen template; null when there is none.
    engine::GameObject* selectRandomPrefab() const;
    /// Destroys every child at once, last first.
    void clearChildren();
    /// clearChildren, then treesCount trees inside the outline. Without a Polyline on this object:
    /// a logged error after clearing.
    void plantTrees();
    /// plantTrees on every active planter of the scene.
    static void plantTreesForAllForests();
    /// Of maxAttempts random world points inside the outline, the one farthest (horizontally) from
    /// the nearest child; zero when none is farther than 0. [Limit: a Polyline on this object]
    engine::Vector3 getRandomPointFarFromOthers(int maxAttempts) const;
    /// Smallest horizontal distance from p to a child; the largest float without children.
    float findDistXZToClosestChild(const engine::Vector3& p) const;
    /// dontPlaceOnObjectsWithRockInName and the collider's object name contains "rock" in any case.
    bool isDisabledOnThisObject(const engine::Collider* col) const;

private:
    const Polyline* outline() const;
    bool plantOne(const Polyline& polyline, engine::GameObject& prefab);
};
