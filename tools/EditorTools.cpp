/*
 * Carries out the authoring commands: three of them walk the hierarchy below their own object and
 * change shaders, materials or physics settings, and the other two work on their own object alone.
 * The constants at the top register the components for editor use while the program starts. The
 * shader swap has two stages that share state: the command clears the counters and looks up the
 * shader, then hands the renderers one by one to a method that adds to those counters. Shader and
 * normal changes go into shared assets, so they reach other objects using them, and nothing here
 * keeps the old values.
 */
#include "tools/EditorTools.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/math/MathText.h"
#include "engine/physics/CharacterJoint.h"
#include "engine/physics/RigidBody.h"
#include "engine/reflect/Reflect.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shader.h"

namespace {

using Swap = SetMaterialShaderIfEdgeLenLargerThan;

// The constant exists for its initialiser, which does the registering. Toggle and command are
// separate entries whose names differ by the leading f. shaderToSet is not registered, as a run
// looks it up afresh.
const auto swapType = engine::reflectComponent<Swap>("SetMaterialShaderIfEdgeLenLargerThan")
                          .usedBy(engine::TypeUse::Editor)
                          .field("minEdgeLen", &Swap::minEdgeLen)
                          .field("shaderName", &Swap::shaderName)
                          .field("stat_skippedByBounds", &Swap::stat_skippedByBounds)
                          .field("stat_passedBounds", &Swap::stat_passedBounds)
                          .field("stat_foundSubmeshes", &Swap::stat_foundSubmeshes)
                          .field("stat_checkedButNotSetSubmeshes", &Swap::stat_checkedButNotSetSubmeshes)
                          .field("setShaderIfEdgeLenLargenThan", &Swap::setShaderIfEdgeLenLargenThan)
                          .method("fsetShaderIfEdgeLenLargenThan", &Swap::fsetShaderIfEdgeLenLargenThan);
const auto setAllType = engine::reflectComponent<Tool_SetAllRenderersMaterial>("Tool_SetAllRenderersMaterial")
                            .usedBy(engine::TypeUse::Editor)
                            .field("mat", &Tool_SetAllRenderersMaterial::mat)
                            .field("bsetAllRenderersMaterial", &Tool_SetAllRenderersMaterial::bsetAllRenderersMaterial)
                            .method("setAllRenderersMaterial", &Tool_SetAllRenderersMaterial::setAllRenderersMaterial);
const auto jointsType = engine::reflectComponent<ToolEnableJointsProjection>("ToolEnableJointsProjection")
                            .usedBy(engine::TypeUse::Editor)
                            .field("enableJointsProjection", &ToolEnableJointsProjection::enableJointsProjection)
                            .method("fenableJointsProjection", &ToolEnableJointsProjection::fenableJointsProjection);
const auto normalsType = engine::reflectComponent<ToolNormalsCalculator>("ToolNormalsCalculator")
                             .usedBy(engine::TypeUse::Editor)
                             .field("smoothAngle", &ToolNormalsCalculator::smoothAngle)
                             .method("myRecalculateNormals", &ToolNormalsCalculator::myRecalculateNormals);
const auto dotType = engine::reflectComponent<CheckDotWithUp>("CheckDotWithUp")
                         .usedBy(engine::TypeUse::Editor)
                         .field("debugVal1", &CheckDotWithUp::debugVal1)
                         .field("bcheckDotWithUp", &CheckDotWithUp::bcheckDotWithUp)
                         .method("checkDotWithUp", &CheckDotWithUp::checkDotWithUp);

/// True when some side of some triangle of submesh s is longer than minEdgeLen, in mesh units.
bool submeshHasLongSide(const engine::Mesh& mesh, int s, float minEdgeLen)
{
    const std::vector<engine::Vector3>& v = mesh.vertices();
    const std::vector<int>& tris = mesh.getTriangles(s);
    // Comparing squares avoids a root per side. The test is strict: with a limit of 2, a side of
    // exactly 2 gives 4 > 4 and does not count.
    const float limitSq = minEdgeLen * minEdgeLen;
    // Takes two vertex indices. The positions are the mesh's own, so the scale of the object has
    // no influence.
    const auto longer = [&](int a, int b) {
        return (v[static_cast<std::size_t>(a)] - v[static_cast<std::size_t>(b)]).sqrMagnitude() > limitSq;
    };
    // Writing t + 2 < size instead of subtracting from the unsigned size keeps an empty list from
    // wrapping round. One or two leftover indices are passed over.
    for (std::size_t t = 0; t + 2 < tris.size(); t += 3) {
        if (longer(tris[t], tris[t + 1]) || longer(tris[t + 1], tris[t + 2]) || longer(tris[t + 2], tris[t])) {
            return true;
        }
    }
    return false;
}

} // namespace

SetMaterialShaderIfEdgeLenLargerThan::~SetMaterialShaderIfEdgeLenLargerThan() = default;
Tool_SetAllRenderersMaterial::~Tool_SetAllRenderersMaterial() = default;
ToolEnableJointsProjection::~ToolEnableJointsProjection() = default;
ToolNormalsCalculator::~ToolNormalsCalculator() = default;
CheckDotWithUp::~CheckDotWithUp() = default;

void SetMaterialShaderIfEdgeLenLargerThan::fsetShaderIfEdgeLenLargenThan()
{
    // Cleared before the lookup, so that a run with an unknown shader shows zeros and not the
    // figures of the run before.
    stat_skippedByBounds = 0;
    stat_passedBounds = 0;
    stat_foundSubmeshes = 0;
    stat_checkedButNotSetSubmeshes = 0;
    shaderToSet = engine::Shader::tryFind(shaderName);
    if (shaderToSet == nullptr) {
        engine::Log::error("Failed to find shader " + shaderName);
        return;
    }
    // Without an argument the search passes over inactive children, unlike the joint command
    // below, which passes true.
    for (engine::MeshRenderer* r : gameObject().getComponentsInChildren<engine::MeshRenderer>()) {
        setMrShaderIfEdgeLenLargenThan(*r);
    }
}

// Expects shaderToSet from the command above. While it is null, a call does the bounds test and
// its counting and stops there. The counters add up over calls until the command resets them.
void SetMaterialShaderIfEdgeLenLargerThan::setMrShaderIfEdgeLenLargenThan(engine::MeshRenderer& r)
{
    // These bounds are in world units and include the object's scale. A mesh with a side of 0.5
    // scaled by 10 passes a limit of 2 here, yet its side fails the later test in mesh units.
    const engine::Vector3 size = r.bounds().size();
    // A renderer is skipped when it is small on all three axes. One axis of at least minEdgeLen is
    // enough to go on to the triangles.
    if (size.x < minEdgeLen && size.y < minEdgeLen && size.z < minEdgeLen) {
        ++stat_skippedByBounds;
        return;
    }
    ++stat_passedBounds;
    const engine::MeshFilter* filter = r.gameObject().getComponent<engine::MeshFilter>();
    // The renderer has already been counted as passed, so without a mesh it shows in that figure
    // while the submesh counters stand still.
    if (filter == nullptr || !filter->sharedMesh() || shaderToSet == nullptr) {
        return;
    }
    const engine::Mesh& mesh = *filter->sharedMesh();
    const auto& materials = r.sharedMaterials();
    for (int s = 0; s < mesh.subMeshCount(); ++s) {
        if (!submeshHasLongSide(mesh, s, minEdgeLen)) {
            ++stat_checkedButNotSetSubmeshes;
            continue;
        }
        // Counted before the material is looked at, so a long-sided submesh without a material is
        // included although no shader is set for it.
        ++stat_foundSubmeshes;
        const auto index = static_cast<std::size_t>(s);
        // A renderer may hold fewer materials than its mesh has submeshes, so the index is checked
        // before the entry is read.
        if (index < materials.size() && materials[index]) {
            materials[index]->setShader(shaderToSet); // the asset itself, for every renderer sharing it
        }
    }
}

void Tool_SetAllRenderersMaterial::setAllRenderersMaterial()
{
    for (engine::MeshRenderer* r : gameObject().getComponentsInChildren<engine::MeshRenderer>()) {
        // The renderers end up sharing one asset, so a later change to mat shows on all of them. A
        // null mat is passed on as it is.
        r->setSharedMaterial(mat);
    }
}

void ToolEnableJointsProjection::fenableJointsProjection()
{
    // The argument true includes inactive objects, so limbs that are switched off while authoring
    // are set up as well.
    for (engine::CharacterJoint* j : gameObject().getComponentsInChildren<engine::CharacterJoint>(true)) {
        j->setEnableProjection(true);
        j->setEnablePreprocessing(false);
    }
    // A separate walk over the bodies, so that a body without a character joint gets the drag too.
    for (engine::RigidBody* body : gameObject().getComponentsInChildren<engine::RigidBody>(true)) {
        body->setDrag(DRAG);
        body->setAngularDrag(DRAG);
    }
}

void ToolNormalsCalculator::myRecalculateNormals()
{
    engine::MeshFilter* filter = gameObject().getComponent<engine::MeshFilter>();
    if (filter == nullptr || !filter->sharedMesh()) {
        return;
    }
    // Works on the shared mesh, so other filters using that mesh show the new normals as well.
    filter->sharedMesh()->recalculateNormals(smoothAngle);
}

void CheckDotWithUp::checkDotWithUp()
{
    const engine::Vector3 up = transform().up();
    // Both vectors have length 1, so the dot is the cosine of the tilt: 1 upright, 0 lying on a
    // side, -1 upside down.
    engine::Log::info("This.up: " + engine::toText(up) + ", dot " +
                      engine::toText(engine::Vector3::dot(up, engine::Vector3::up())));
}
