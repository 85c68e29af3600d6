/*
 * Answers whether a hit triangle is grass from a cached copy of the mesh. The setup methods fill
 * that cache: triangle indices, their grouping by submesh and, if wanted, a grass flag for each
 * vertex. isTriangleGrass reads it and runs the setup itself while no triangles are cached. A
 * filled cache stays until a setup method is called again, so a changed mesh or a newly set
 * bUseMeshColors needs a new setup; bAlwaysIsGrass and grassMatIndex are read at each query.
 */
#include "terrain/GrassableMesh.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/reflect/MadeAtRunTime.h"
#include "engine/reflect/Reflect.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Terrain.h"
#include "engine/render/Texture.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace {

// Registers the settings and the callable methods under string names. The terrain reference and
// the cached mesh data are left out, as setup derives them.
const auto grassableMeshType = engine::reflectComponent<GrassableMesh>("GrassableMesh")
                                   .field("grassMatIndex", &GrassableMesh::grassMatIndex)
                                   .field("bAlwaysIsGrass", &GrassableMesh::bAlwaysIsGrass)
                                   .field("bUseMeshColors", &GrassableMesh::bUseMeshColors)
                                   .field("DebugPrintGrassMeshInfo", &GrassableMesh::DebugPrintGrassMeshInfo)
                                   .field("bautoAddForChildren", &GrassableMesh::bautoAddForChildren)
                                   .method("detectGrassMatOnTargetMesh", &GrassableMesh::detectGrassMatOnTargetMesh)
                                   .method("fDebugPrintGrassMeshInfo", &GrassableMesh::fDebugPrintGrassMeshInfo)
                                   .method("autoAddForChildren", &GrassableMesh::autoAddForChildren);

/// Children in order, each child's subtree before the child, t itself last.
void addDepthFirst(engine::Transform& t)
{
    // For a root with children A (which has a child A1) and B, the order is A1, A, B, root.
    // Objects that already have the component are skipped but still descended through, so a second
    // run adds no duplicates.
    for (int i = 0; i < t.childCount(); ++i) {
        addDepthFirst(*t.getChild(i));
    }
    if (t.gameObject().getComponent<GrassableMesh>() == nullptr) {
        engine::addComponentBy<GrassableMesh, GrassableMesh>(t.gameObject());
    }
}

} // namespace

void GrassableMesh::setupGrassable()
{
    myTerrain = gameObject().getComponent<engine::Terrain>();
    if (myTerrain) {
        // The cached mesh data stay as they were; if none were cached, isTriangleGrass answers
        // false unless bAlwaysIsGrass is set.
        return; // the generator applies its terrain test
    }
    const engine::MeshFilter* filter = gameObject().getComponent<engine::MeshFilter>();
    if (filter == nullptr) {
        engine::Log::warning("GrassableMesh::setupGrassable: no MeshFilter on " + gameObject().name() + "!");
        setupForMesh(nullptr);
        return;
    }
    setupForMesh(filter->sharedMesh());
}

void GrassableMesh::setupForMesh(std::shared_ptr<engine::Mesh> mesh)
{
    m = std::move(mesh);
    // Cleared before the null test, so that a null mesh leaves no triangles of the previous one to
    // answer from.
    meshTris.clear();
    meshSubmeshes.clear();
    isGrasVert.clear();
    if (m == nullptr) {
        return;
    }
    meshTris = m->triangles();
    for (int k = 0; k < m->subMeshCount(); ++k) {
        meshSubmeshes.push_back(m->getTriangles(k));
    }
    // The flags share the mesh's vertex numbering. They stay empty without the setting or without
    // colours, and by colour no triangle is then grass.
    if (bUseMeshColors && !m->colors().empty()) {
        for (const engine::Color& c : m->colors()) {
            isGrasVert.push_back(isGrassColor(c));
        }
    }
}

bool GrassableMesh::isTriangleGrass(int t)
{
    if (bAlwaysIsGrass) {
        return true;
    }
    if (meshTris.empty()) {
        setupGrassable();
    }
    // A triangle the mesh does not have is no grass.
    if (t < 0 || static_cast<std::size_t>(t) * 3 + 2 >= meshTris.size()) {
        // With 12 cached indices, t = 3 needs index 11 and passes, while t = 4 needs index 14 and
        // is refused.
        return false;
    }
    const std::size_t i = static_cast<std::size_t>(t) * 3;
    const int ia = meshTris[i];
    const int ib = meshTris[i + 1];
    const int ic = meshTris[i + 2];
    if (bUseMeshColors) {
        const auto grassVert = [this](int v) {
            return v >= 0 && static_cast<std::size_t>(v) < isGrasVert.size() && isGrasVert[static_cast<std::size_t>(v)];
        };
        // One corner that is not grass is enough to reject the triangle.
        return grassVert(ia) && grassVert(ib) && grassVert(ic);
    }
    // Finds the submesh by comparing the three indices in the same order, scanning all submeshes
    // on every call. Without a match k stays 0, so the triangle counts as submesh 0.
    int k = 0;
    for (std::size_t s = 0; s < meshSubmeshes.size(); ++s) {
        const std::vector<int>& sub = meshSubmeshes[s];
        for (std::size_t j = 0; j + 2 < sub.size(); j += 3) {
            if (sub[j] == ia && sub[j + 1] == ib && sub[j + 2] == ic) {
                k = static_cast<int>(s); // a later match replaces an earlier one
            }
        }
    }
    return k == grassMatIndex;
}

bool GrassableMesh::isGrassColor(const engine::Color& c)
{
    // All comparisons are strict: (0.8, 0.1, 0.1) is grass, while white or a red of exactly 0.5 is
    // not.
    return c.r > COLOR_HIGH && c.g < COLOR_HIGH && c.b < COLOR_HIGH;
}

void GrassableMesh::detectGrassMatOnTargetMesh()
{
    const engine::MeshRenderer* renderer = gameObject().getComponent<engine::MeshRenderer>();
    if (renderer == nullptr) {
        return;
    }
    grassMatIndex = 0;
    const auto& materials = renderer->sharedMaterials();
    for (std::size_t i = 0; i < materials.size(); ++i) {
        const std::shared_ptr<engine::Texture> tex = materials[i] != nullptr ? materials[i]->mainTexture() : nullptr;
        if (tex == nullptr) {
            continue;
        }
        std::string name = tex->name;
        // Lower-casing makes "DryGrass01" match. The unsigned char parameter matters because
        // std::tolower is undefined for negative values other than EOF.
        std::transform(name.begin(), name.end(), name.begin(),
                       [](unsigned char ch) { return static_cast<char>(std::tolower(ch)); });
        if (name.find("grass") != std::string::npos) {
            grassMatIndex = static_cast<std::int32_t>(i);
            return;
        }
    }
}

void GrassableMesh::fDebugPrintGrassMeshInfo() const
{
    engine::Log::info("GrasMatIndex is " + std::to_string(grassMatIndex));
}

void GrassableMesh::autoAddForChildren()
{
    addDepthFirst(transform());
}
