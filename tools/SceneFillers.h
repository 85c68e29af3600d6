// Scene fillers for test scenes: a grid of random template copies and a plane of thin cubes.
#pragma once

#include "engine/core/Component.h"

#include <vector>

namespace engine {
class GameObject;
}

/// When it starts: gX x gZ copies of templates chosen at random from pfbs, gStep apart along X
/// and Z from the component's position, each with its template's rotation and no parent.
class AutoPlaceGrid : public engine::Component {
public:
    std::vector<engine::GameObject*> pfbs; ///< templates; nothing is placed without any
    int gX = 10;
    int gZ = 10;
    float gStep = 2.0f; ///< [Units: world units]

    ~AutoPlaceGrid() override;
    void Start() override;
};

/// When it starts: sizeX x sizeZ static unit cubes scaled to (1, 0.1, 1) under its object, centred
/// about it, then the hierarchy is combined for static batching.
class TestCubesPlane : public engine::Component {
public:
    static constexpr float CUBE_HEIGHT = 0.1f;
    int sizeX = 20;
    int sizeZ = 20;

    ~TestCubesPlane() override;
    void Start() override;
};
