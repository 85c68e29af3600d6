// A track's step recorder: two edge points a fixed distance apart along Z advance in equal steps
// and are recorded once per step; ProceduralGeneratorLibrary::generateTrack turns consecutive
// records into road and wall quads. Heights are absolute (curH replaces the base point's own).
#pragma once

#include "engine/math/Vector3.h"
#include "procmesh/ProceduralGeneratorLibrary.h"

#include <vector>

class ProceduralGeneratorLibrary::SingleTrack {
public:
    engine::Vector3 atA;                       ///< current point of edge A (the -Z edge)
    engine::Vector3 atB;                       ///< current point of edge B (the +Z edge)
    engine::Vector3 stepVec{1.0f, 0.0f, 0.0f}; ///< direction of one step, kept unit by addChangeZ

private:
    float stepSize = 10.0f; ///< [Units: world units]

public:
    std::vector<engine::Vector3> verticesA; ///< one record of edge A per step
    std::vector<engine::Vector3> verticesB; ///< the same count for edge B
    float curH = 0.0f;                      ///< current road height, absolute

    /// A span of 20 about the origin.
    SingleTrack();
    SingleTrack(const engine::Vector3& basePoint, float span);

    float getStepSize() const { return stepSize; }
    /// atA = basePoint - (0, 0, span/2), atB = basePoint + (0, 0, span/2).
    void setupSpan(float span, const engine::Vector3& basePoint);
    /// Both edges take curH as their height, are recorded and advance by one step.
    void saveStep();
    /// 2 + max(0, extraSteps) records at the current height.
    void addStraight(int extraSteps);
    /// A slope one step long rising by deltaH.
    void addUp(float deltaH);
    /// `steps` slopes of stepDeta each.
    void addMultiUp(int steps, float stepDeta);
    /// A bump of height h with a flat top 1 + max(0, midExtraSteps) steps long.
    void addJaw(float h, int midExtraSteps);
    /// Does nothing (kept for the scripts that call it).
    void addJaw(float h, int stepsUp, int stepsMid, int stepsDown);
    /// `steps` rounds of: stepVec.z += delta / steps, normalise, addStraight(0). Nothing for steps <= 0.
    void addChangeZ(float delta, int steps);
    /// The fixed start, then 50 random pieces (engine::Random).
    void createExampleTrack();
    /// addStraight(10), then 100 random runs of four one-unit slopes up or down, or straights.
    void createExampleTrackRandomJaws();
};

/// A container of tracks that nothing fills.
class ProceduralGeneratorLibrary::CMultiTrack {
public:
    std::vector<SingleTrack> tracks;
    CMultiTrack() = default;
};
