// Far trees as billboards. Each physics step the manager turns the quads to the camera when its
// heading has changed by more than TURN_DEGREES, and, once the camera has moved PASS_MOVE_SQ since
// the last pass began, walks the registered trees TREES_PER_STEP at a time, switching each to its quad
// beyond billboardDistSq. Quads come from one pool per tree type, singly linked through
// Billboard::next, so switching allocates nothing once the pools are warm.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Math.h"
#include "world/TreeType.h"

#include <memory>
#include <vector>

namespace engine {
class GameObject;
class Material;
class Mesh;
} // namespace engine

struct BillboardsGroup;

/// A pooled quad: its group and the next quad of the list it is on.
class Billboard : public engine::Component {
public:
    std::shared_ptr<BillboardsGroup> group;
    engine::Ref<Billboard> next;
};

/// The quad pool of one tree type: quads in use and quads waiting, each quad on at most one list.
struct BillboardsGroup : std::enable_shared_from_this<BillboardsGroup> {
    BillboardsGroup(TreeType nt, std::shared_ptr<engine::Material> nm) : mat(std::move(nm)), treeType(nt) {}

    std::shared_ptr<engine::Material> mat;
    TreeType treeType = TreeType::Default;
    engine::Ref<Billboard> activeList;
    engine::Ref<Billboard> unusedList;

    /// The object of a waiting quad moved to the front of the active list, else of a new quad
    /// (sharing the manager's quad mesh and this group's material, reskinned).
    engine::GameObject* setupNext();
    /// Moves an active quad to the front of the waiting list; a quad not found on the active list
    /// is logged and left on neither list.
    void deactivate(Billboard* billToRemove);
    /// Gives every active quad the world rotation q.
    void setRot(const engine::Quaternion& q);
    void addToActiveList(Billboard* bb);
    /// Walks a list up to its first absent or destroyed entry.
    static bool isOnList(const engine::Ref<Billboard>& list, const Billboard* searchingFor);
    bool isOnActiveList(const Billboard* bb) const { return isOnList(activeList, bb); }
    bool isOnUnusedList(const Billboard* bb) const { return isOnList(unusedList, bb); }
};

class BillboardManager : public engine::Component {
public:
    /// Quads turn once the camera heading differs from the last turn by more than this. [Units: degrees]
    static constexpr float TURN_DEGREES = 30.0f;
    /// A pass starts once the camera is this far (squared) from where the last one started. [Units: m²]
    static constexpr float PASS_MOVE_SQ = 10.0f;
    /// Trees examined per physics step.
    static constexpr int TREES_PER_STEP = 10;
    /// Half the side of the quad mesh. [Units: m]
    static constexpr float QUAD_HALF_SIZE = 5.0f;
    /// The quads' tilt that stands the flat quad upright, and the turn that faces it to the camera. [Units: degrees]
    static constexpr float QUAD_TILT = 90.0f;
    static constexpr float QUAD_FACE_TURN = 180.0f;
    /// Where forceReset puts the last pass's start, so the next step starts a pass. [Units: m]
    static constexpr engine::Vector3 RESET_POSITION{100000.0f, 0.0f, 100000.0f};
    /// updateIndex while no pass is under way.
    static constexpr int IDLE = -1;

    static inline engine::Ref<BillboardManager> Singleton;
    /// Camera position at the start of the last pass.
    static inline engine::Vector3 lastPos;
    /// Next index into TreeBillboard::treeBillbs of the pass under way, IDLE when none.
    static inline int updateIndex = IDLE;
    /// The rotation given to every quad.
    static inline engine::Quaternion lastBillRot = engine::Quaternion::identity();

    /// Quad materials of the three forest tree types; mat_atlas is kept for content only.
    std::shared_ptr<engine::Material> mat_billboardBaum0;
    std::shared_ptr<engine::Material> mat_billboardBaum1;
    std::shared_ptr<engine::Material> mat_billboardBaum2;
    std::shared_ptr<engine::Material> mat_atlas;
    /// The quad in use, and quarter-atlas quads made when the manager starts.
    std::shared_ptr<engine::Mesh> meshSimplestPlane;
    std::shared_ptr<engine::Mesh> meshSimplestPlaneC00Of22;
    std::shared_ptr<engine::Mesh> meshSimplestPlaneC10Of22;
    std::shared_ptr<engine::Mesh> meshSimplestPlaneC01Of22;
    std::vector<std::shared_ptr<BillboardsGroup>> groups;
    /// Trees farther than this (squared) from the camera show their quad. [Units: m²]
    float billboardDistSq = 8000.0f;
    /// Camera heading at the last turn of the quads. [Units: degrees]
    float prevCamYaw = -9999.0f;

    /// The first group of that type; the first group when none has it; null without groups.
    BillboardsGroup* findGroupForTree(TreeType tt) const;
    /// The quad "SimplestPlane" showing atlas cell (cellX, cellY) of cellsX × cellsY. [Limit: cells >= 1]
    static std::shared_ptr<engine::Mesh> createSimplePlane(int cellX, int cellY, int cellsX, int cellsY);
    /// Makes the next ordinary step start a new pass.
    static void forceReset();
    void startUpdate();
    void continueUpdate();
    /// Switches treeBillbs[idx] by its squared distance to the camera.
    void updateTree(int idx);
    /// [Units: m]
    void setBillboardDist(float f) { billboardDistSq = f * f; }

    void Start() override;
    void FixedUpdate() override;
    void OnDestroy() override;

private:
    engine::Vector3 camPos;
};
