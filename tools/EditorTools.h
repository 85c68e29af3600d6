// Inspector commands that change the materials, shaders, joints or normals of an object hierarchy,
// run while authoring a scene. Each is paired with an inspector toggle that nothing here reads.
#pragma once

#include "engine/core/Component.h"

#include <memory>
#include <string>

namespace engine {
class Material;
class MeshRenderer;
class Shader;
} // namespace engine

/// Gives the submeshes with a long triangle side their own shader: for far-away scenery whose
/// large triangles need a cheaper look. Changes the shared material assets themselves.
class SetMaterialShaderIfEdgeLenLargerThan : public engine::Component {
public:
    float minEdgeLen = 2.0f; ///< [Units: world units for bounds, mesh units for sides]
    std::string shaderName = "Legacy Shaders/Diffuse";
    int stat_skippedByBounds = 0;           ///< renderers smaller than minEdgeLen on every axis
    int stat_passedBounds = 0;              ///< renderers looked into
    int stat_foundSubmeshes = 0;            ///< submeshes with a side longer than minEdgeLen
    int stat_checkedButNotSetSubmeshes = 0; ///< submeshes without one
    bool setShaderIfEdgeLenLargenThan = false;

    ~SetMaterialShaderIfEdgeLenLargerThan() override;

    /// Resets the statistics and runs the renderers of this object and its active children in the
    /// engine's order; logs "Failed to find shader <name>" and changes nothing for an unknown name.
    void fsetShaderIfEdgeLenLargenThan();
    /// One renderer: the bounds test, then per submesh the side test and the shader swap on the
    /// renderer's shared material at that index (null entries are passed over).
    void setMrShaderIfEdgeLenLargenThan(engine::MeshRenderer& r);

private:
    engine::Shader* shaderToSet = nullptr;
};

/// Gives every mesh renderer of the object and its active children `mat` as its shared material.
class Tool_SetAllRenderersMaterial : public engine::Component {
public:
    std::shared_ptr<engine::Material> mat; ///< [opt]
    bool bsetAllRenderersMaterial = false;

    ~Tool_SetAllRenderersMaterial() override;
    void setAllRenderersMaterial();
};

/// Steadies ragdolls: every character joint below (inactive ones included) gets projection on and
/// preprocessing off, and every rigid body below linear and angular drag DRAG.
class ToolEnableJointsProjection : public engine::Component {
public:
    static constexpr float DRAG = 0.1f;
    bool enableJointsProjection = false;

    ~ToolEnableJointsProjection() override;
    void fenableJointsProjection();
};

/// Recomputes the normals of its mesh filter's shared mesh at smoothAngle; nothing without a filter.
class ToolNormalsCalculator : public engine::Component {
public:
    float smoothAngle = 60.0f; ///< [Units: degrees]

    ~ToolNormalsCalculator() override;
    void myRecalculateNormals();
};

/// Logs "This.up: <up>, dot <up . world up>".
class CheckDotWithUp : public engine::Component {
public:
    float debugVal1 = 0.0f; ///< not read
    bool bcheckDotWithUp = false;

    ~CheckDotWithUp() override;
    void checkDotWithUp();
};
