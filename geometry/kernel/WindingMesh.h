// A triangle mesh as plain lists, the form in which windings hand out their geometry until the
// engine's mesh type takes it.
#pragma once

#include "engine/math/Bounds.h"

#include <string>
#include <vector>

struct WindingMesh {
    std::string name;
    std::vector<engine::Vector3> vertices;
    std::vector<engine::Vector3> normals; // one per vertex
    std::vector<int> triangles;           // three vertex indices per triangle
};
