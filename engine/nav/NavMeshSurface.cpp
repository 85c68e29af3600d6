/*
 * Gathers the component's fields into build settings and passes them to NavMesh::build, on Start
 * or on request.
 */
#include "engine/nav/NavMeshSurface.h"

#include "engine/nav/NavMesh.h"

namespace engine {

// A field added to NavMeshBuildSettings keeps its default until it is copied here.
NavMeshBuildSettings NavMeshSurface::buildSettings() const
{
    NavMeshBuildSettings s;
    s.agentRadius = agentRadius;
    s.agentHeight = agentHeight;
    s.agentClimb = agentClimb;
    s.agentSlope = agentSlope;
    s.cellSize = cellSize;
    s.cellHeight = cellHeight;
    s.tileSize = tileSize;
    s.minRegionArea = minRegionArea;
    s.collectGeometry = collectGeometry;
    s.layerMask = layerMask;
    return s;
}

bool NavMeshSurface::buildNavMesh()
{
    return NavMesh::build(buildSettings());
}

void NavMeshSurface::Start()
{
    if (buildOnStart) {
        buildNavMesh();
    }
}

} // namespace engine
