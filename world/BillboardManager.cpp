/*
 * Replaces distant trees by flat billboards and keeps those turned with the main camera. Each
 * fixed step, FixedUpdate turns the active billboards if the camera's yaw has changed enough, then
 * either starts a pass over TreeBillboard::treeBillbs or continues the running one by a few trees.
 * Each BillboardsGroup holds the billboards of one tree type in two linked lists, active and
 * unused, so that objects are reused instead of created anew. Start must have run before groups
 * and meshes exist.
 */
#include "world/BillboardManager.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/reflect/MadeAtRunTime.h"
#include "engine/reflect/Reflect.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "world/SeasonalReskinner.h"
#include "world/TreeBillboard.h"

#include <cmath>

using engine::Vector3;

namespace {

// These statics outlive any single manager. Without the reset a new one would take over an old
// camera position and a half-finished pass.
const engine::StaticReset staticReset{[] {
    BillboardManager::Singleton.reset();
    BillboardManager::lastPos = Vector3();
    BillboardManager::updateIndex = BillboardManager::IDLE;
    BillboardManager::lastBillRot = engine::Quaternion::identity();
}};

} // namespace

// Takes a billboard from the unused list, or builds one when that is empty, and puts it at the
// head of the active list. Position and rotation are not set here.
engine::GameObject* BillboardsGroup::setupNext()
{
    if (Billboard* head = unusedList.get()) {
        // head->next serves both lists, so the unused list must move on before the link is
        // overwritten; otherwise the remaining unused billboards would be lost.
        unusedList = head->next;
        head->next = activeList;
        activeList = head;
        return &head->gameObject();
    }
    engine::GameObject* go = engine::GameObject::create("Billboard");
    const BillboardManager* manager = BillboardManager::Singleton.get();
    go->addComponent<engine::MeshFilter>()->setSharedMesh(manager != nullptr ? manager->meshSimplestPlane : nullptr);
    go->addComponent<engine::MeshRenderer>()->setSharedMaterial(mat);
    SeasonalReskinner::reskinSafe(go);
    auto* bb = engine::addComponentBy<BillboardManager, Billboard>(*go);
    // shared_from_this() requires the group to be owned by a shared_ptr, as the ones made in Start
    // are.
    bb->group = shared_from_this();
    bb->next = activeList;
    activeList = bb;
    return go;
}

// Moves a billboard from the active to the unused list. With A, B, C active, removing B links A to
// C and puts B at the head of the unused ones. The object itself is not switched off here.
void BillboardsGroup::deactivate(Billboard* billToRemove)
{
    if (billToRemove == nullptr) {
        return;
    }
    if (activeList == billToRemove) {
        activeList = billToRemove->next;
    } else {
        Billboard* cur = activeList.get();
        while (cur != nullptr && cur->next != billToRemove) {
            cur = cur->next.get();
        }
        // Not on the active list: both lists stay as they are. Pushing it to the unused list
        // anyway could enter it twice and close the chain into a loop.
        if (cur == nullptr) {
            engine::Log::error("BillboardManager::deactive: billboard not found on lists!");
            return;
        }
        cur->next = billToRemove->next;
    }
    billToRemove->next = unusedList;
    unusedList = billToRemove;
}

void BillboardsGroup::setRot(const engine::Quaternion& q)
{
    for (Billboard* b = activeList.get(); b != nullptr; b = b->next.get()) {
        b->transform().setRotation(q);
    }
}

// The billboard must not be on a list already, as its next link is overwritten without a check.
void BillboardsGroup::addToActiveList(Billboard* bb)
{
    if (bb != nullptr) {
        bb->next = activeList;
        activeList = bb;
    }
}

bool BillboardsGroup::isOnList(const engine::Ref<Billboard>& list, const Billboard* searchingFor)
{
    for (const Billboard* b = list.get(); b != nullptr; b = b->next.get()) {
        if (b == searchingFor) {
            return true;
        }
    }
    return false;
}

// Falls back to the first group for a type without one of its own; null only while there are no
// groups.
BillboardsGroup* BillboardManager::findGroupForTree(TreeType tt) const
{
    for (const auto& g : groups) {
        if (g->treeType == tt) {
            return g.get();
        }
    }
    return groups.empty() ? nullptr : groups.front().get();
}

// Builds a quad lying flat in the XZ plane whose texture coordinates cover one cell of an atlas.
// Cell (1, 0) of 2 x 2 gets u from 0.5 to 1 and v from 0 to 0.5. Cell counts below 1 are taken as
// 1, which avoids dividing by zero.
std::shared_ptr<engine::Mesh> BillboardManager::createSimplePlane(int cellX, int cellY, int cellsX, int cellsY)
{
    const float a = 1.0f / static_cast<float>(std::max(cellsX, 1));
    const float b = 1.0f / static_cast<float>(std::max(cellsY, 1));
    const auto cx = static_cast<float>(cellX);
    const auto cy = static_cast<float>(cellY);
    const float s = QUAD_HALF_SIZE;
    auto mesh = std::make_shared<engine::Mesh>("SimplestPlane");
    mesh->setVertices({{-s, 0.0f, -s}, {s, 0.0f, -s}, {s, 0.0f, s}, {-s, 0.0f, s}});
    mesh->setNormals({Vector3::up(), Vector3::up(), Vector3::up(), Vector3::up()});
    mesh->setUv(
        {{cx * a, (cy + 1.0f) * b}, {(cx + 1.0f) * a, (cy + 1.0f) * b}, {(cx + 1.0f) * a, cy * b}, {cx * a, cy * b}});
    // Both triangles share the diagonal 0-2 and are wound the same way, so the quad shows one
    // face, on one side.
    mesh->setTriangles({2, 1, 0, 0, 3, 2});
    mesh->recalculateBounds();
    return mesh;
}

// Drops a running pass and moves the remembered position away, so that FixedUpdate starts again
// from the first tree once it finds the camera far enough from RESET_POSITION.
void BillboardManager::forceReset()
{
    lastPos = RESET_POSITION;
    updateIndex = IDLE;
}

void BillboardManager::startUpdate()
{
    lastPos = camPos;
    updateIndex = 0;
}

// Spreads a pass over several steps, at most TREES_PER_STEP trees in each. The list's size is read
// afresh every time, so trees may be added or removed during a pass; an empty list ends it at
// once.
void BillboardManager::continueUpdate()
{
    for (int n = 0; n < TREES_PER_STEP && updateIndex < static_cast<int>(TreeBillboard::treeBillbs.size()); ++n) {
        updateTree(updateIndex);
        ++updateIndex;
    }
    if (updateIndex >= static_cast<int>(TreeBillboard::treeBillbs.size())) {
        updateIndex = IDLE;
    }
}

void BillboardManager::updateTree(int idx)
{
    if (idx < 0 || idx >= static_cast<int>(TreeBillboard::treeBillbs.size())) {
        return;
    }
    if (TreeBillboard* tb = TreeBillboard::treeBillbs[static_cast<std::size_t>(idx)].get()) {
        // Squared lengths are compared to save the root, so billboardDistSq must hold the square:
        // 2500 for 50 units. A tree at exactly that distance is not yet a billboard.
        tb->setBillboardState((tb->transform().position() - camPos).sqrMagnitude() > billboardDistSq);
    }
}

void BillboardManager::Start()
{
    meshSimplestPlane = createSimplePlane(0, 0, 1, 1);
    meshSimplestPlaneC00Of22 = createSimplePlane(0, 0, 2, 2);
    meshSimplestPlaneC01Of22 = createSimplePlane(0, 1, 2, 2);
    meshSimplestPlaneC10Of22 = createSimplePlane(1, 0, 2, 2);
    Singleton = this;
    groups.push_back(std::make_shared<BillboardsGroup>(TreeType::BaumLD0, mat_billboardBaum0));
    groups.push_back(std::make_shared<BillboardsGroup>(TreeType::BaumLD1, mat_billboardBaum1));
    groups.push_back(std::make_shared<BillboardsGroup>(TreeType::BaumLD2, mat_billboardBaum2));
}

void BillboardManager::FixedUpdate()
{
    const engine::Camera* cam = engine::Camera::main();
    if (cam == nullptr) {
        return;
    }
    camPos = cam->transform().position();
    // The raw angles are compared, so passing 0/360 degrees also counts as a turn.
    const float yaw = cam->transform().eulerAngles().y;
    // prevCamYaw changes only when the limit is passed, so slow turning adds up over many steps
    // until the billboards follow.
    if (std::fabs(yaw - prevCamYaw) > TURN_DEGREES) {
        prevCamYaw = yaw;
        lastBillRot = engine::Quaternion::euler(QUAD_TILT, yaw + QUAD_FACE_TURN, 0.0f);
        for (const auto& g : groups) {
            g->setRot(lastBillRot);
        }
    }
    if (updateIndex == IDLE) {
        // Measured from where the last pass started, not where it ended. Movement during a pass
        // therefore counts towards the next one.
        if ((camPos - lastPos).sqrMagnitude() >= PASS_MOVE_SQ) {
            startUpdate();
        }
    } else {
        continueUpdate();
    }
}

void BillboardManager::OnDestroy()
{
    // Cleared only if it still points here, since another manager's Start may have taken it over.
    if (Singleton == this) {
        Singleton.reset();
    }
}

namespace {

// Namespace-scope constants, so both components are registered during static initialisation,
// before any content is loaded by main.
const auto billboardReflection = engine::reflectComponent<Billboard>("Billboard");
const auto managerReflection = engine::reflectComponent<BillboardManager>("BillboardManager")
                                   .field("mat_billboardBaum0", &BillboardManager::mat_billboardBaum0)
                                   .field("mat_billboardBaum1", &BillboardManager::mat_billboardBaum1)
                                   .field("mat_billboardBaum2", &BillboardManager::mat_billboardBaum2)
                                   .field("mat_atlas", &BillboardManager::mat_atlas)
                                   .field("billboardDistSq", &BillboardManager::billboardDistSq);

} // namespace
