// A convex brush held by a scene object, in the object's local space. The editor actions make it
// (fixed boxes and spheres) and build its mesh object "SidesObject" with the marked child volumes
// subtracted and hidden faces removed; the house generator takes the brushes of marked scene
// brushes as cutters. Materials come from the BrushMaterials on the same object.
//
// The brush is stored with the scene as its side planes, one text record "nx ny nz dist" per side;
// its windings are rebuilt on reading and its materials come from BrushMaterials.
#pragma once

#include "engine/core/Component.h"
#include "engine/math/Math.h"
#include "geometry/kernel/Brush.h"

#include <memory>
#include <string>
#include <vector>

class UBrush : public engine::Component {
public:
    static constexpr const char* MESH_OBJECT_NAME = "SidesObject";
    /// CreateMesh: polyline cutters reach this far both ways across their outline. [Units: world units]
    static constexpr float POLYLINE_CUTTER_HEIGHT = 25.0f;
    /// CreateMesh: how long polyline cutters' edges stay drawn. [Units: s]
    static constexpr float CUTTER_DRAW_SECONDS = 30.0f;
    static constexpr engine::Color CUTTER_COLOR = engine::Color::yellow();
    static constexpr double SPHERE_RADIUS = 1.0;

    /// Finishes each mesh object CreateMesh builds, before it is parented; the mesh tools fill it
    /// (they split the T-junctions where faces of different cutters meet). [opt: null does nothing]
    using MeshFinisher = void (*)(engine::GameObject& meshObject);
    static MeshFinisher meshFinisher;

    BrushPtr br;                   ///< [opt] local space; stored with the scene
    bool bBuildBSP = true;         ///< CreateMesh removes hidden faces through the face BSP
    bool bAutoUpdate = false;      ///< not read
    BrushList debugDrawingCutters; ///< the last CreateMesh's cutters, local space
    // Inspector switches beside the actions of the same names; nothing reads them.
    bool bDeleteMesh = false;
    bool bCreateMesh = false;
    bool bCreateBox111 = false;
    bool bCreateBox121 = false;
    bool bCreateBox141 = false;
    bool bCreateBox444 = false;
    bool bCreateSphereRes3 = false;
    bool bCreateSphereRes4 = false;
    bool bCreateSphereRes5 = false;
    bool bCreateSphereRes6 = false;

    UBrush() = default;
    UBrush(const UBrush& other) = default;
    ~UBrush() override;
    /// A copy owns a copy of br, so rebuilding one scene brush leaves the other alone.
    std::unique_ptr<engine::Component> clone() const override;

    /// br = a box of sizes (1, 1, 1), (1, 2, 1), (1, 4, 1), (4, 4, 4) centred on the origin.
    void CreateBox111();
    void CreateBox121();
    void CreateBox141();
    void CreateBox444();
    /// br = a sphere of radius SPHERE_RADIUS with 3 to 6 sides.
    void CreateSphereRes3();
    void CreateSphereRes4();
    void CreateSphereRes5();
    void CreateSphereRes6();

    /// Replaces the "SidesObject" child by the faces of br minus every cutter below this object
    /// (a CutMeFromParent with a UBrush holding a brush, or else with a Polyline), through the face
    /// BSP when bBuildBSP, with its T-junctions split (its filter's mesh is the "_fixed" one; the
    /// collider keeps the faces as built). Without br: a logged error and nothing changes. br keeps
    /// its planes; its windings are rebuilt and its materials refreshed.
    void CreateMesh();
    void DeleteMesh() { clearMeshes(); }
    /// Destroys at once every direct child without UBrush, CutMeFromParent and Polyline on it or on
    /// any object below it.
    void clearMeshes();
    /// br's materials from this object's BrushMaterials; nothing without br.
    void updateBrushRemap();
    void repaintEditorWindow() {}

    /// br as one "nx ny nz dist" record per side (shortest round-trip decimals); empty without br.
    std::vector<std::string> getBrushRecords() const;
    /// br from such records with its windings built; null for an empty list. A malformed record is
    /// logged and refused (false), br unchanged.
    bool setBrushRecords(const std::vector<std::string>& records);

private:
    BrushList cutByHole(const BrushList& list, const engine::GameObject& holeObject);
};
