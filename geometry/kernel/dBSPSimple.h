// A face BSP: compiles convex brushes into a tree split by the brushes' own face planes, marks the
// leaves the brushes fill as solid and filters every face down the tree, so that the faces left in
// empty leaves are the visible hull of the union of the brushes (faces between touching brushes go).
//
// The tree refers to the caller's face objects: unsplit faces are stored as they are (their
// ownerNode is set and their windings lose doubled points in place); split pieces are new faces.
// Main thread only: the winding operations share static buffers.
#pragma once

#include "geometry/kernel/Brush.h"
#include "geometry/kernel/BrushSide.h"
#include "geometry/kernel/BspRoom.h"
#include "geometry/kernel/dPlane.h"

#include <array>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

struct dBSPSimpleNode {
    /// Splitting plane of an inner node (normal into that face's brush); zero for a leaf.
    dPlane plane;
    /// The axis on which plane's normal is exactly +-1 (zero on the others), else -1; set with the
    /// plane when the tree is built. The tree's tests read extents against such a plane; with -1
    /// they read the points.
    std::int8_t planeAxis = -1;
    /// Both children of an inner node are set; a leaf has neither. [not owned: the tree owns nodes]
    dBSPSimpleNode* front = nullptr;
    dBSPSimpleNode* back = nullptr;
    /// Faces filtered into this leaf.
    BrushSideList geometry;
    /// Brushes or brush pieces filling this leaf; the leaf is solid when there is any.
    BrushList solidBrushes;

    bool isLeaf() const { return back == nullptr; }
    /// Every face whose winding lies ON pl (within dBSPSimple::PAINT_ON_PLANE_EPSILON) gets material.
    void setGeometryMaterialIfOnPlane(const MaterialRef& material, const dPlane& pl);
    void setGeometryMaterial(const MaterialRef& material);
};

enum class AddSurfaceMode : std::int32_t {
    AddToGeometry = 0,    ///< store the face in the leaves it reaches
    OnlyCopyMaterial = 1, ///< give the face's material to leaf faces lying on its plane
    FilterRoom = 2,       ///< hand the faces of the leaves it reaches to the face's room
};

class dBSPSimple {
public:
    /// The kernel's clipping tolerance, also brush validity. [Units: world units]
    static constexpr double CLIP_EPSILON = 0.01;
    /// Faces are split at 2 × CLIP_EPSILON while building and filtering.
    static constexpr double SPLIT_EPSILON = 2.0 * CLIP_EPSILON;
    /// Classifying a face against a candidate or the chosen splitter.
    static constexpr double SPLITTER_SIDE_EPSILON = 1e-5;
    /// Classifying a face while filtering without splitting.
    static constexpr double FILTER_SIDE_EPSILON = 2.0 * CLIP_EPSILON;
    /// Doubled points: squared distance to the next point below this.
    static constexpr double DOUBLE_POINT_DIST_SQ = 1e-6;
    /// Faces with fewer points (after removing doubles) span no area and are skipped.
    static constexpr std::size_t MIN_FACE_POINTS = 3;
    /// A face plane whose squared normal length is below this is skipped.
    static constexpr double ZERO_PLANE_NORMAL_LEN_SQ = 1e-5;
    /// A leaf face lies on a painting plane when onPlaneSide with this gives ON.
    static constexpr double PAINT_ON_PLANE_EPSILON = 1e-5;
    /// Score of a face lying on a candidate splitter, and penalty of one it crosses.
    static constexpr int SPLITTER_ON_SCORE = 5;
    static constexpr int SPLITTER_CROSS_PENALTY = 5;
    static constexpr int START_BEST_SCORE = -9999999;
    /// A progress line every this many nodes.
    static constexpr int PROGRESS_INTERVAL = 100;

    /// Per axis, the least and greatest coordinate of a set of points (inverted when there is none):
    /// against an axis plane they give the very distance range the points' own tests give.
    struct PointExtents {
        std::array<double, 3> lo;
        std::array<double, 3> hi;
    };

    dBSPSimpleNode* root = nullptr;
    /// Every node in creation order (depth first, front before back); owns the nodes.
    std::vector<std::unique_ptr<dBSPSimpleNode>> nodes;
    bool bAlwaysSplitWinding = false;
    std::int32_t nodesCount = 0;
    std::int32_t leafCount = 0;

    /// Builds the tree, marks solid leaves and filters every face of the brushes (AddToGeometry).
    /// Null brushes are skipped. The brushes' faces are referred to, not copied.
    static std::unique_ptr<dBSPSimple> buildBSP(const BrushList& brushes, bool alwaysSplit);

    /// The geometry of every non-solid node, in node order: the visible faces.
    BrushSideList getAllGeometry() const;
    /// For each room, brush and side in order: side.roomRef = room, then addSurface(FilterRoom).
    void filterRooms(const std::vector<BspRoom*>& hRooms);
    /// The same for a list of the house generator's room records.
    template <std::derived_from<BspRoom> Room>
    requires(!std::same_as<Room, BspRoom>) void filterRooms(const std::vector<Room*>& hRooms)
    {
        filterRooms(std::vector<BspRoom*>(hRooms.begin(), hRooms.end()));
    }
    /// addSurface(OnlyCopyMaterial) for every side of every brush in order.
    void paintMaterialsFrom(const BrushList& list);
    /// The leaf holding p (a point on a plane goes front); null without nodes.
    dBSPSimpleNode* pointInLeaf(const dVec3& p) const;
    bool isInSolid(const dVec3& p) const;
    std::int32_t getNodesCount() const { return nodesCount; }
    std::int32_t getLeafCount() const { return leafCount; }

    /// addSurface for each side, then a log line with the counts.
    void addSurfaces(const BrushSideList& sides, AddSurfaceMode mode);
    /// Filters one face from the root; returns the leaf fragments reached. Removes the face's doubled
    /// points in place (logged); a face of fewer than MIN_FACE_POINTS points then adds nothing.
    std::int32_t addSurface(const BrushSidePtr& s, AddSurfaceMode mode);
    std::int32_t addSurface_r(dBSPSimpleNode* n, const BrushSidePtr& s, AddSurfaceMode mode);
    void markSolidLeaves(const BrushList& brushes);
    /// At a leaf b is appended to solidBrushes; else b's pieces in front of and behind the node
    /// plane go down the children (a valid brush the plane does not reach goes down whole).
    void markSolidLeaves_r(dBSPSimpleNode* n, const BrushPtr& b);
    /// Appends every non-window face of n to the room, whether or not the leaf is solid.
    static void addNodeGeometryToRoom(const dBSPSimpleNode& n, BspRoom& roomRef);

    /// Index of the splitter face: the best score (+SPLITTER_ON_SCORE per other face ON its plane,
    /// -SPLITTER_CROSS_PENALTY per face crossing it), the first on a tie. Axis planes are scored
    /// from sorted face extents, giving exactly the scores of chooseSplitterBruteForce.
    static std::size_t chooseSplitter(const BrushSideList& sides);
    /// The same choice by classifying every face against every candidate (for checks).
    static std::size_t chooseSplitterBruteForce(const BrushSideList& sides);

private:
    class Builder;
    dBSPSimpleNode* buildBSP_r(const BrushSideList& sides);
    /// bRebuildsSame: b is a piece this tree made whose windings are what its planes give, side
    /// for side (none was dropped as empty), so splitBrush rebuilding it from them gives it again.
    void markSolidPiece_r(dBSPSimpleNode* n, const BrushPtr& b, bool bValid, const PointExtents& extents,
                          bool bRebuildsSame);
    /// addSurface_r, knowing whether s is a piece this tree made (and may pass on unchanged), and
    /// the extents of its winding.
    std::int32_t addFragment_r(dBSPSimpleNode* n, const BrushSidePtr& s, AddSurfaceMode mode, bool bOwnPiece,
                               const PointExtents& extents);
    /// Splits s by n's plane into new faces, which go down n's children.
    std::int32_t splitIntoChildren(dBSPSimpleNode* n, const BrushSidePtr& s, AddSurfaceMode mode);
};
