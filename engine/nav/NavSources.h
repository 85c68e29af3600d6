// Gathering the scene's geometry for the navigation mesh. [internal to engine/nav]
#pragma once

#include "engine/nav/NavMeshTypes.h"

#include <span>
#include <vector>

namespace engine {

struct NavGeometry;

/// Every triangle of the active scene that the settings take: non-trigger colliders (boxes,
/// spheres and capsules by their boxes, meshes, terrains) or render meshes and terrains. Left out:
/// character controllers, colliders of moving bodies, and the objects of agents and carving
/// obstacles (those carve instead).
void collectSceneGeometry(const NavMeshBuildSettings& settings, NavGeometry& out);
/// A triangle soup as the builder's geometry; false (logged) when an index is out of range.
bool geometryFromTriangles(std::span<const Vector3> vertices, std::span<const int> indices, NavGeometry& out);

} // namespace engine
