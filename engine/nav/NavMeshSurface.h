// A scene's navigation mesh as content: the build settings, and a build when the scene starts
// (buildOnStart) or when buildNavMesh is called. The mesh itself is NavMesh's, one per map.
#pragma once

#include "engine/core/Component.h"
#include "engine/nav/NavMeshTypes.h"

namespace engine {

class NavMeshSurface : public Component {
public:
    float agentRadius = 0.5f;
    float agentHeight = 2.0f;
    float agentClimb = 0.4f;
    float agentSlope = 45.0f;
    float cellSize = 0.25f;
    float cellHeight = 0.1f;
    float tileSize = 32.0f;
    float minRegionArea = 2.0f;
    NavMeshCollectGeometry collectGeometry = NavMeshCollectGeometry::PhysicsColliders;
    int layerMask = -1;
    bool buildOnStart = true;

    NavMeshBuildSettings buildSettings() const;
    /// Builds the navigation mesh from the scene now; false (logged) when it cannot.
    bool buildNavMesh();

    void Start() override;
};

} // namespace engine
