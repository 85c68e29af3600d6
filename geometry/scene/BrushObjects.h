// Scene objects made from brush faces and windings: a mesh filter with the face mesh, a mesh
// renderer with one material per submesh and, where asked, a mesh collider on the same mesh.
// The debug objects of windings and planes go through the same builder.
#pragma once

#include "engine/math/Math.h"
#include "geometry/kernel/Brush.h"
#include "geometry/kernel/dPlane.h"
#include "geometry/kernel/dWinding.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {
class Component;
class GameObject;
class Mesh;
} // namespace engine

class BrushObjects {
public:
    static constexpr const char* DEBUG_WINDING_NAME = "DebugWinding";
    static constexpr const char* DEBUG_PLANE_NAME = "DebugPlane";
    static constexpr const char* DEBUG_COLOR_MATERIAL_NAME = "DebugColor";
    static constexpr const char* DEBUG_SHADER_NAME = "Standard";

    /// A new root object `name`: filter (shared mesh), renderer with mats, a mesh collider when
    /// bCollision. [mesh: opt; null gives an empty mesh]
    static engine::GameObject* getGameObject(std::shared_ptr<engine::Mesh> mesh, std::vector<MaterialRef> mats,
                                             const std::string& name, bool bCollision);
    /// One material, always with a collider.
    static engine::GameObject* getGameObject(std::shared_ptr<engine::Mesh> mesh, MaterialRef mat,
                                             const std::string& name);
    /// The same with a new material of that colour (getMatforColor).
    static engine::GameObject* getGameObject(std::shared_ptr<engine::Mesh> mesh, const engine::Color& c,
                                             const std::string& name);
    /// The brush's face mesh (which reorders its sides by material name); every submesh gets mat
    /// when mat is set. bCenterize moves the vertices by minus the centre of the brush bounds and
    /// places the object there. A DebugBrushInfo keeps the brush. [brush: null gives null, logged]
    static engine::GameObject* getGameObject(const BrushPtr& brush, const MaterialRef& mat, const std::string& objName,
                                             bool bCollision, bool bCenterize);
    /// The faces' mesh (the list is sorted in place) and materials as an object named newName.
    static engine::GameObject* convertBrushSidesToGameObject(BrushSideList& sides, const std::string& newName,
                                                             bool bCollision);

    /// A new "Standard" material whose main texture is a new 1 by 1 texture of colour c.
    static MaterialRef getMatforColor(const engine::Color& c);
    /// The winding's two-faced fan mesh as an engine mesh.
    static std::shared_ptr<engine::Mesh> windingMesh(const dWinding& w);
    /// A "DebugWinding" object of the winding with material mat, or of a colour.
    static engine::GameObject* getGameObject(const dWinding& w, const MaterialRef& mat);
    static engine::GameObject* getGameObject(const dWinding& w, const engine::Color& c);
    /// A "DebugPlane" object showing the plane's base winding with material m.
    static engine::GameObject* getGameObject(const dPlane& plane, const MaterialRef& m);

    /// applyMaterialsFrom the BrushMaterials on b's object (possibly none); nothing for a null b.
    static void tryToApplyMaterialsFrom(Brush& brush, const engine::Component* b);
};
