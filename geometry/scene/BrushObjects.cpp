/*
 * Builds scene objects from brushes, face lists, windings and planes, and registers two brush
 * components with reflection. Each overload reduces its input to a mesh and a material list, and
 * the first getGameObject is the one place where filter, renderer and collider are added. The
 * order of the material list has to match the order of the submeshes, so both come from the same
 * BrushMesh call. Apart from the registrations no state is kept: each call makes a new object.
 */
#include "geometry/scene/BrushObjects.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/MeshCollider.h"
#include "engine/reflect/MadeAtRunTime.h"
#include "engine/reflect/Reflect.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture2D.h"
#include "geometry/mesh/BrushMesh.h"
#include "geometry/scene/BrushMaterials.h"
#include "geometry/scene/DebugBrushInfo.h"

// Code that uses either component needs these definitions, so linking it also brings in this unit
// and the registrations below.
BrushMaterials::~BrushMaterials() = default;
DebugBrushInfo::~DebugBrushInfo() = default;

namespace {

// The reflection lists members of the component itself, so the inherited set is named through it.
template <class M>
M BrushMaterials::*asComponentMember(M BrushMaterialSet::*member)
{
    // A pointer to an inherited member has the base's type even when named through the derived
    // class. The conversion to the derived class is valid because the base is unambiguous and not
    // virtual.
    return static_cast<M BrushMaterials::*>(member);
}

// Runs during static initialisation, so the type is known by name without a call from elsewhere.
const auto brushMaterialsType = engine::reflectComponent<BrushMaterials>("BrushMaterials")
                                    .field("defaultMaterial", asComponentMember(&BrushMaterialSet::defaultMaterial))
                                    .field("wallsMaterial", asComponentMember(&BrushMaterialSet::wallsMaterial))
                                    .field("topMaterial", asComponentMember(&BrushMaterialSet::topMaterial))
                                    .field("bottomMaterial", asComponentMember(&BrushMaterialSet::bottomMaterial));
// The brush itself is rebuilt from its scene object's source, not stored.
const auto debugBrushInfoType = engine::reflectComponent<DebugBrushInfo>("DebugBrushInfo");

std::shared_ptr<engine::Mesh> toSharedMesh(engine::Mesh mesh)
{
    return std::make_shared<engine::Mesh>(std::move(mesh));
}

} // namespace

engine::GameObject* BrushObjects::getGameObject(std::shared_ptr<engine::Mesh> mesh, std::vector<MaterialRef> mats,
                                                const std::string& name, bool bCollision)
{
    if (!mesh) {
        mesh = std::make_shared<engine::Mesh>(BrushMesh::MESH_NAME);
    }
    engine::GameObject* go = engine::GameObject::create(name);
    // Passed as a copy, not moved, because the collider below has to share this same mesh.
    go->addComponent<engine::MeshFilter>()->setSharedMesh(mesh);
    go->addComponent<engine::MeshRenderer>()->setSharedMaterials(std::move(mats));
    if (bCollision) {
        go->addComponent<engine::MeshCollider>()->setSharedMesh(mesh);
    }
    return go;
}

engine::GameObject* BrushObjects::getGameObject(std::shared_ptr<engine::Mesh> mesh, MaterialRef mat,
                                                const std::string& name)
{
    return getGameObject(std::move(mesh), std::vector<MaterialRef>{std::move(mat)}, name, true);
}

engine::GameObject* BrushObjects::getGameObject(std::shared_ptr<engine::Mesh> mesh, const engine::Color& c,
                                                const std::string& name)
{
    return getGameObject(std::move(mesh), getMatforColor(c), name);
}

engine::GameObject* BrushObjects::getGameObject(const BrushPtr& brush, const MaterialRef& mat,
                                                const std::string& objName, bool bCollision, bool bCenterize)
{
    if (!brush) {
        engine::Log::error("BrushObjects::getGameObject: no brush for \"" + objName + "\"");
        return nullptr;
    }
    std::vector<MaterialRef> mats;
    // Fills mats with one entry per submesh, in submesh order.
    engine::Mesh mesh = BrushMesh::getMesh(*brush, mats);
    if (mat) {
        // Keeps the length and replaces the entries: a box with two materials becomes {mat, mat},
        // so no submesh is left without one.
        mats.assign(mats.size(), mat);
    }
    engine::Vector3 center;
    if (bCenterize) {
        // For bounds (2,2,2) to (4,4,4) the centre is (3,3,3). The corner (2,2,2) becomes
        // (-1,-1,-1), and placing the object at (3,3,3) puts it back where it was.
        center = static_cast<engine::Vector3>(brush->getBounds().getCenter());
        std::vector<engine::Vector3> vertices = mesh.vertices();
        for (engine::Vector3& v : vertices) {
            v = v - center;
        }
        mesh.setVertices(std::move(vertices));
        mesh.recalculateBounds();
    }
    engine::GameObject* go = getGameObject(toSharedMesh(std::move(mesh)), std::move(mats), objName, bCollision);
    if (bCenterize) {
        go->transform().setLocalPosition(center);
    }
    // The brush is shared, not copied, and keeps its own coordinates even when the mesh was
    // centred.
    engine::addComponentBy<"Brush::getGameObject", DebugBrushInfo>(*go)->brush = brush;
    return go;
}

engine::GameObject* BrushObjects::convertBrushSidesToGameObject(BrushSideList& sides, const std::string& newName,
                                                                bool bCollision)
{
    std::vector<MaterialRef> mats;
    engine::Mesh mesh = BrushMesh::convertBrushSidesToMesh(sides, mats);
    return getGameObject(toSharedMesh(std::move(mesh)), std::move(mats), newName, bCollision);
}

MaterialRef BrushObjects::getMatforColor(const engine::Color& c)
{
    // With a single pixel the colour does not depend on texture coordinates, which windingMesh
    // does not set.
    auto texture = std::make_shared<engine::Texture2D>(1, 1);
    texture->setPixel(0, 0, c);
    texture->apply();
    auto mat = std::make_shared<engine::Material>(DEBUG_SHADER_NAME);
    mat->name = DEBUG_COLOR_MATERIAL_NAME;
    mat->setMainTexture(texture);
    return mat;
}

std::shared_ptr<engine::Mesh> BrushObjects::windingMesh(const dWinding& w)
{
    // A local copy, so its arrays can be moved out; the vertices go in before the triangles that
    // index them.
    WindingMesh wm = w.getMesh();
    auto mesh = std::make_shared<engine::Mesh>(wm.name);
    mesh->setVertices(std::move(wm.vertices));
    mesh->setNormals(std::move(wm.normals));
    mesh->setTriangles(std::move(wm.triangles));
    mesh->recalculateBounds();
    return mesh;
}

engine::GameObject* BrushObjects::getGameObject(const dWinding& w, const MaterialRef& mat)
{
    return getGameObject(windingMesh(w), mat, DEBUG_WINDING_NAME);
}

engine::GameObject* BrushObjects::getGameObject(const dWinding& w, const engine::Color& c)
{
    return getGameObject(w, getMatforColor(c));
}

engine::GameObject* BrushObjects::getGameObject(const dPlane& plane, const MaterialRef& m)
{
    // A plane has no edges, so a very large finite polygon lying in it is shown instead.
    return getGameObject(windingMesh(dWinding::baseWindingForPlane(plane)), m, DEBUG_PLANE_NAME);
}

void BrushObjects::tryToApplyMaterialsFrom(Brush& brush, const engine::Component* b)
{
    if (b == nullptr) {
        return;
    }
    // Any component of the object will do as b, since the lookup goes through its game object.
    brush.applyMaterialsFrom(b->gameObject().getComponent<BrushMaterials>());
}
