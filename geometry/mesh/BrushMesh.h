// Brush faces as an engine mesh: one vertex per winding point, normals the outward face normals
// (minus the plane normal, which points into the solid), a triangle fan per face and one submesh
// per run of faces sharing a material after sorting by material name. Lives in vm_geometry_mesh,
// apart from the pure kernel, because it builds the engine's render mesh.
#pragma once

#include "engine/render/Mesh.h"
#include "geometry/kernel/Brush.h"

#include <vector>

class BrushMesh {
public:
    static constexpr const char* MESH_NAME = "BrushMesh";

    /// Sorts sides in place by material name (stable), then builds the mesh. matsFromSides gets one
    /// material per run, in submesh order, plus one more when the last run had no triangle; it is
    /// left untouched for an empty list (the empty mesh is returned). Faces without winding add
    /// nothing; a face without coordinates gets Brush::computeSideTexCoords; missing entries (0, 0).
    static engine::Mesh convertBrushSidesToMesh(BrushSideList& sides, std::vector<MaterialRef>& matsFromSides);
    /// convertBrushSidesToMesh of the brush's own side list, which it reorders.
    static engine::Mesh getMesh(Brush& brush, std::vector<MaterialRef>& matsFromSides);
};
