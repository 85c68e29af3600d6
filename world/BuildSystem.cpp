/*
 * Lets the player place and delete building pieces on a whole-number grid and answers grid queries
 * about them. While the hammer is held, Update casts a ray from the middle of the view; in create
 * mode the hit is shifted, snapped to a cell and checked by canPlaceFor before the ghost moves
 * there. user_placeCurrent then makes a real piece at the ghost's cell through spawnInstance and
 * spawnBuildableAt. The placement rules see the pieces listed in build, so an unlisted piece
 * neither blocks nor supports. Start sets instance, through which the static callbacks find the
 * system, and does nothing until the hammer is taken up.
 */
#include "world/BuildSystem.h"

#include "common/Notifications.h"
#include "creatures/AutoPerchTargetGen.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/math/MathText.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/reflect/MadeAtRunTime.h"
#include "engine/reflect/Reflect.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitive.h"
#include "engine/render/Terrain.h"
#include "engine/render/TextMesh.h"
#include "items/Inventory.h"
#include "player/PlayerInventory.h"
#include "world/BuildSystemHooks.h"
#include "world/BuildingButtons.h"

#include <algorithm>
#include <cmath>

namespace {

const auto buildSystemType = engine::reflectComponent<BuildSystem>("BuildSystem")
                                 .field("bHIDE_DEBUG_BUILDINGS", &BuildSystem::bHIDE_DEBUG_BUILDINGS)
                                 .field("worldParent", &BuildSystem::worldParent)
                                 .field("pfb_walls", &BuildSystem::pfb_walls)
                                 .field("pfb_floor", &BuildSystem::pfb_floor)
                                 .field("pfb_pillar", &BuildSystem::pfb_pillar)
                                 .field("pfb_stairs2x1", &BuildSystem::pfb_stairs2x1)
                                 .field("pfb_wallSingleWindow", &BuildSystem::pfb_wallSingleWindow)
                                 .field("pfb_doors", &BuildSystem::pfb_doors)
                                 .field("pfb_fence", &BuildSystem::pfb_fence)
                                 .field("mat_transparentGreen", &BuildSystem::mat_transparentGreen)
                                 .field("mat_transparentRed", &BuildSystem::mat_transparentRed)
                                 .field("editRayLen", &BuildSystem::editRayLen)
                                 .field("dbTxt", &BuildSystem::dbTxt)
                                 .field("color_canBuild", &BuildSystem::color_canBuild)
                                 .field("color_cannotAfford", &BuildSystem::color_cannotAfford)
                                 .method("user_rotate", &BuildSystem::user_rotate)
                                 .method("user_placeCurrent", &BuildSystem::user_placeCurrent)
                                 .method("user_category_next", &BuildSystem::user_category_next)
                                 .method("user_category_prev", &BuildSystem::user_category_prev)
                                 .method("user_skin_next", &BuildSystem::user_skin_next)
                                 .method("user_skin_prev", &BuildSystem::user_skin_prev);
const auto worldParentType = engine::reflectComponent<BuildablesWorldParent>("BuildablesWorldParent");

const engine::StaticReset buildSystemReset{[] { BuildSystem::instance = {}; }};

constexpr int FULL_TURN = 360;
constexpr int QUARTER_TURN = 90;
constexpr int HALF_TURN = 180;

// Covers the object and its children. The ghost and the target sphere have their colliders
// switched off, as the edit ray would otherwise hit them instead of what lies behind.
void setCollidersEnabled(engine::GameObject& go, bool bEnabled)
{
    for (engine::Collider* c : go.getComponentsInChildren<engine::Collider>(true)) {
        c->setEnabled(bEnabled);
    }
}

/// Halves go to the even neighbour.
float roundHalfEven(float v)
{
    // 2.5 first becomes 3, which is odd, and goes back to 2; 3.5 becomes 4 and stays. It works
    // below zero too: -1.5 becomes -1 and then -2.
    const float r = std::floor(v + 0.5f);
    if (r - v == 0.5f && std::fmod(r, 2.0f) != 0.0f) {
        return r - 1.0f;
    }
    return r;
}

} // namespace

// Catalogue, building mode and the ghost.

void BuildSystem::Start()
{
    mask_defaultOrBuildable = engine::LayerMask::getMask("Default", "Buildable");
    findWorldParent();
    instance = engine::Ref<BuildSystem>(this);
    engine::GameObject* s = engine::Primitive::create(engine::PrimitiveType::Sphere);
    setCollidersEnabled(*s, false);
    s->transform().setLocalScale(engine::Vector3{TARGET_SPHERE_SCALE, TARGET_SPHERE_SCALE, TARGET_SPHERE_SCALE});
    // The sphere stays hidden until onCurrentItemChange sees the hammer.
    s->setActive(false);
    sphere = engine::Ref<engine::GameObject>(s);
    buildCatalogue();
}

// A parent that is already set is kept. Otherwise an object with the marker component is used, and
// failing that a new one is made.
void BuildSystem::findWorldParent()
{
    if (worldParent.get() != nullptr) {
        return;
    }
    if (auto* marker = engine::GameObject::findObjectOfType<BuildablesWorldParent>(true)) {
        worldParent = engine::Ref<engine::GameObject>(&marker->gameObject());
        // Pieces that already stand under the marker are entered in build, as the placement rules
        // and grid queries would not see them otherwise.
        for (Buildable* b : marker->gameObject().getComponentsInChildren<Buildable>(true)) {
            build.emplace_back(b);
        }
        return;
    }
    engine::GameObject* parent = engine::GameObject::create("WorldParent");
    engine::addComponentBy<BuildSystem, BuildablesWorldParent>(*parent);
    parent->setStatic(true);
    worldParent = engine::Ref<engine::GameObject>(parent);
}

// The order of the arrays below is the order of the menu: a type gets its group when its first
// template turns up, and later templates of that type join it as skins. A hidden debug template is
// missing from prefabs as well, so findPrefabForType doesn't find it either.
void BuildSystem::buildCatalogue()
{
    prefabs.clear();
    types.clear();
    for (const auto* arr :
         {&pfb_floor, &pfb_walls, &pfb_doors, &pfb_fence, &pfb_stairs2x1, &pfb_wallSingleWindow, &pfb_pillar}) {
        for (const engine::Ref<engine::GameObject>& go : *arr) {
            Buildable* b = go.get() != nullptr ? go->getComponent<Buildable>() : nullptr;
            if (b == nullptr) {
                engine::Log::warning("BuildSystem::buildCatalogue: a template without a Buildable is left out");
                continue;
            }
            if (!bHIDE_DEBUG_BUILDINGS || !BuildableNames::isDebugBuildingType(b->subType)) {
                prefabs.emplace_back(b);
            }
        }
    }
    for (const engine::Ref<Buildable>& p : prefabs) {
        auto group =
            std::find_if(types.begin(), types.end(), [&p](const BuildTypeGroup& g) { return g.type == p->type; });
        if (group == types.end()) {
            types.push_back(BuildTypeGroup{p->type, {}});
            // push_back may move the vector's storage, so the iterator is taken anew before it is
            // used.
            group = types.end() - 1;
        }
        group->skins.push_back(p);
    }
    // Pillars lead the menu; the group in front takes the pillars' old place.
    const auto pillars = std::find_if(types.begin(), types.end(),
                                      [](const BuildTypeGroup& g) { return g.type == BuildableType::Pillar; });
    if (pillars != types.end() && pillars != types.begin()) {
        // This is a swap, not a shift: Floor, Wall, Door, Pillar becomes Pillar, Wall, Door,
        // Floor.
        std::iter_swap(types.begin(), pillars);
    }
}

void BuildSystem::OnDestroy()
{
    // A system that is no longer the current one must not clear the reference to its successor.
    if (instance.get() == this) {
        instance = {};
    }
    engine::Object::destroy(creating.get());
    engine::Object::destroy(sphere.get());
}

void BuildSystem::onCurrentItemChange(ItemType itemType)
{
    BuildSystem* bs = instance.get();
    if (bs == nullptr) {
        return;
    }
    const bool bHammer = itemType == ItemType::Hammer;
    // Acts on a change between hammer and no hammer only. Going from one other item to another, or
    // getting the hammer again, leaves the ghost and the menu as they are.
    if (bHammer == bs->bActive) {
        return;
    }
    bs->bActive = bHammer;
    if (engine::GameObject* s = bs->sphere.get()) {
        s->setActive(bHammer);
    }
    if (BuildingButtons* controls = BuildingButtons::Singleton.get()) {
        controls->gameObject().setActive(bHammer);
    }
    if (bHammer) {
        bs->onSelectedBuildableChanged();
        bs->refreshGUI();
        return;
    }
    // Without the ghost spawnInstance returns false, so nothing can be placed while the hammer is
    // away.
    engine::Object::destroy(bs->creating.get());
    bs->creating = {};
    bs->creatingB = {};
}

// Replaces the ghost with a copy of p and goes to create mode. A null p changes nothing, so the
// mode and the ghost from before stay.
void BuildSystem::setupCreating(engine::GameObject* p)
{
    if (p == nullptr) {
        engine::Log::info("setupCreating: null ref giben");
        return;
    }
    mode = BuildMode::CreateNew;
    if (engine::GameObject* s = sphere.get()) {
        if (auto* r = s->getComponent<engine::MeshRenderer>(); r != nullptr && mat_transparentGreen) {
            r->setSharedMaterial(mat_transparentGreen);
        }
    }
    engine::Object::destroy(creating.get());
    selectedPrefab = engine::Ref<engine::GameObject>(p);
    engine::GameObject* ghost = engine::Object::instantiate(p);
    if (ghost == nullptr) {
        creating = {};
        creatingB = {};
        return;
    }
    // The copy is switched on here because a template may itself be inactive.
    ghost->setActive(true);
    creating = engine::Ref<engine::GameObject>(ghost);
    creatingB = engine::Ref<Buildable>(ghost->getComponent<Buildable>());
    // With its colliders on, the ghost would catch the edit ray and be placed against itself. It
    // is not entered in build either, so it doesn't block its own cell.
    setCollidersEnabled(*ghost, false);
}

// Drops the ghost along with the change of mode, so a call to user_placeCurrent cannot place a
// piece while deleting.
void BuildSystem::setupDeleteMode()
{
    if (engine::GameObject* s = sphere.get()) {
        if (auto* r = s->getComponent<engine::MeshRenderer>(); r != nullptr && mat_transparentRed) {
            r->setSharedMaterial(mat_transparentRed);
        }
    }
    mode = BuildMode::Delete;
    engine::Object::destroy(creating.get());
    creating = {};
    creatingB = {};
}

void BuildSystem::Update()
{
    if (bActive) {
        handleEditRay();
    }
}

void BuildSystem::handleEditRay()
{
    engine::Camera* cam = engine::Camera::main();
    if (cam == nullptr) {
        return;
    }
    const engine::Ray ray = cam->viewportPointToRay(engine::Vector3{0.5f, 0.5f, 0.0f});
    // On a miss the sphere and the ghost stay where the last hit put them.
    if (!engine::Physics::raycast(ray, h, editRayLen, mask_defaultOrBuildable)) {
        return;
    }
    if (engine::GameObject* s = sphere.get()) {
        s->transform().setPosition(h.point);
    }
    engine::GameObject* hitGo = h.gameObject();
    if (mode == BuildMode::Delete) {
        // The piece is looked up through the parents because the collider hit may belong to a
        // child, such as a door's leaf. Deletion happens on the frame the button goes down, so
        // holding it doesn't remove a row of pieces.
        if (hitGo != nullptr && hitGo->getComponentInParent<Buildable>() != nullptr &&
            engine::Input::getMouseButtonDown(0)) {
            engine::Object::destroy(&hitGo->getComponentInParent<Buildable>()->gameObject());
        }
        return;
    }
    if (creating.get() != nullptr && creatingB.get() != nullptr && hitGo != nullptr) {
        handleRayHit_Add(h);
    }
}

// Shifts the hit point according to what was hit and what is being built, snaps it and moves the
// ghost if the rules allow it. The ghost's cell is what spawnInstance later builds at, so it
// changes here only after canPlace has agreed.
void BuildSystem::handleRayHit_Add(const engine::RaycastHit& hit)
{
    engine::GameObject* hitGo = hit.gameObject();
    Buildable* ghost = creatingB.get();
    if (hitGo == nullptr || ghost == nullptr) {
        return;
    }
    // A door's leaf is a child of its piece.
    Buildable* hitPiece = hitGo->getComponentInParent<Buildable>();
    // Ground is terrain, or a static object that belongs to no piece. The result lowers the point
    // in fixHitPoint and lets pillars and stairs stand above storey 0 in canPlaceFor.
    const bool bGroundHit =
        hitGo->getComponent<engine::Terrain>() != nullptr || (hitPiece == nullptr && hitGo->isStatic());
    engine::Vector3 p = hit.point;
    if (hitPiece != nullptr && hitPiece->isStairs() && ghost->isFloor()) {
        // Near a stairs edge the floor goes one cell past it.
        if (auto* r = hitGo->getComponent<engine::MeshRenderer>()) {
            const engine::Bounds b = r->bounds();
            // The four distances are taken before p changes, so a push along one side doesn't
            // affect the test of the other. Near a corner both axes are pushed and the floor goes
            // to the diagonal cell.
            const float dMaxX = std::fabs(b.max().x - p.x);
            const float dMinX = std::fabs(b.min().x - p.x);
            const float dMaxZ = std::fabs(b.max().z - p.z);
            const float dMinZ = std::fabs(b.min().z - p.z);
            engine::Log::info("Dists: maxX " + std::to_string(dMaxX) + " minX " + std::to_string(dMinX) + " maxZ " +
                              std::to_string(dMaxZ) + " minZ " + std::to_string(dMinZ));
            p.x += dMaxX < STAIRS_EDGE_NEAR ? STAIRS_EDGE_PUSH : 0.0f;
            p.x -= dMinX < STAIRS_EDGE_NEAR ? STAIRS_EDGE_PUSH : 0.0f;
            p.z += dMaxZ < STAIRS_EDGE_NEAR ? STAIRS_EDGE_PUSH : 0.0f;
            p.z -= dMinZ < STAIRS_EDGE_NEAR ? STAIRS_EDGE_PUSH : 0.0f;
        }
    } else if (hitPiece != nullptr && hitPiece->isFloor() && (ghost->isFloor() || ghost->type == BuildableType::Wall)) {
        // Only the direction from the floor's centre to the hit counts, not how far out the hit
        // was: the point is put at a fixed distance that way, so pointing at one side of a floor
        // picks the neighbouring cell or edge there. The height becomes that of the floor, which
        // keeps the new piece on its storey.
        const engine::Vector3 floorPos = hitGo->transform().position();
        engine::Vector3 d = p - floorPos;
        d.y = 0.0f;
        d = d.normalized();
        p = floorPos + d * (ghost->isFloor() ? FLOOR_PUSH_FOR_FLOOR : FLOOR_PUSH_FOR_WALL);
    }
    const engine::Vector3 snapped = fixHitPoint(p, ghost->type, creatingRot, bGroundHit);
    if (engine::TextMesh* t = dbTxt.get()) {
        t->text = "Hit: " + hitGo->name() + " at " + engine::toText(hit.point) + "\nFixed: " + engine::toText(snapped) +
                  ", R " + std::to_string(creatingRot);
    }
    // The snapped values are whole numbers already, so the casts cut nothing off.
    const int cx = static_cast<int>(snapped.x);
    const int cy = static_cast<int>(snapped.y);
    const int cz = static_cast<int>(snapped.z);
    // A refused cell leaves the ghost at the last accepted one instead of showing it where it
    // cannot stand.
    if (!canPlace(cx, cy, cz, bGroundHit)) {
        return;
    }
    ghost->x = cx;
    ghost->y = cy;
    ghost->z = cz;
    ghost->rot = creatingRot;
    ghost->updateRealPosition();
}

engine::Vector3 BuildSystem::fixHitPoint(engine::Vector3 p, BuildableType t, int rot, bool bGroundHit)
{
    constexpr float FLOOR_OFFSET_Z = 0.5f;
    constexpr float EDGE_OFFSET = 0.2f;
    constexpr float LADDER_BACK_Z = 0.5f;
    switch (t) {
    case BuildableType::Floor:
    case BuildableType::Stairs2x1:
        p.z -= FLOOR_OFFSET_Z;
        break;
    case BuildableType::Wall:
    case BuildableType::Fence:
    case BuildableType::Ladder:
        p.x -= EDGE_OFFSET;
        p.z -= EDGE_OFFSET;
        break;
    default:
        break;
    }
    // The total shift in z for a ladder turned by 180 is -0.2 + 0.5 = +0.3. The comparison is
    // exact, so rot has to be within one turn, as user_rotate keeps it.
    if (t == BuildableType::Ladder && rot == HALF_TURN) {
        p.z += LADDER_BACK_Z;
    }
    if (bGroundHit) {
        // Lowering the point before the storey is chosen lets ground slightly above a storey's
        // switching height still count for the storey below.
        p.y -= GROUND_HIT_DROP;
    }
    return snapPos(p);
}

engine::Vector3 BuildSystem::snapPos(const engine::Vector3& p)
{
    // The bias moves the point where the next storey begins: with a bias b it is reached when the
    // part of a storey above the last whole one is 1 - b. Using floor keeps this the same below
    // height 0.
    const float storey = std::floor(p.y / static_cast<float>(STOREY_HEIGHT) + STOREY_SNAP_BIAS);
    return {roundHalfEven(p.x), storey * static_cast<float>(STOREY_HEIGHT), roundHalfEven(p.z)};
}

void BuildSystem::user_rotate()
{
    creatingRot += QUARTER_TURN;
    // 270 + 90 gives 360 and becomes 0, so the rotation is one of 0, 90, 180 and 270 when it
    // starts as one of them.
    if (creatingRot >= FULL_TURN) {
        creatingRot = 0;
    }
}

// Placement rules.

bool BuildSystem::canPlace(int x, int y, int z, bool bHitTerrain)
{
    // Without a ghost there is no type to check and the answer is true, so callers have to test
    // for the ghost themselves.
    const Buildable* ghost = creatingB.get();
    return ghost == nullptr || canPlaceFor(ghost->type, creatingRot, x, y, z, bHitTerrain);
}

// The last support test for walls, fences and ladders above the ground storey. The caller works
// out bBelow and bAbove because a ladder also accepts another ladder there, while a wall or fence
// needs a wall.
bool BuildSystem::wallMatchesTail(int x, int y, int z, int r, bool bBelow, bool bAbove)
{
    // At 0 and 180 the piece runs along x, so its neighbours in line are at x ± 1 and the cell
    // across the edge is z - 1. At 90 and 270 it runs along z, with neighbours at z ± 1 and the
    // cell x + 1 across.
    const bool a = normalizeBuildRot(r) % HALF_TURN == 0;
    const bool bSide = a ? (isWallAt(x + 1, y, z, r) || isWallAt(x - 1, y, z, r))
                         : (isWallAt(x, y, z + 1, r) || isWallAt(x, y, z - 1, r));
    if (isFloorAt(x, y, z) || bBelow || bAbove || bSide) {
        return true;
    }
    // The floor on the other side of the edge.
    return a ? isFloorAt(x, y, z - 1) : isFloorAt(x + 1, y, z);
}

// The types with a rule first refuse a cell or edge that is taken, then accept the ground storey,
// then look for support. Types without a case, such as doors, are accepted anywhere; spawnInstance
// still refuses an exact duplicate of them.
bool BuildSystem::canPlaceFor(BuildableType t, int r, int x, int y, int z, bool bHitTerrain)
{
    const int below = y - STOREY_HEIGHT;
    const int above = y + STOREY_HEIGHT;
    const int rr = normalizeBuildRot(r);
    switch (t) {
    case BuildableType::Floor: {
        if (isFloorAt(x, y, z)) {
            return false;
        }
        if (y == 0 || isPillarAt(x, below, z)) {
            return true;
        }
        constexpr int STAIRS_REACH = 2;
        // A flight on the storey below carries the floor two cells away from its own cell, in the
        // direction given by its rotation. Stairs at (0, 0, 2) with rotation 0, for instance,
        // carry the floor above (0, 0, 0).
        if (isStairsAt(x, below, z + STAIRS_REACH, 0) || isStairsAt(x + STAIRS_REACH, below, z, QUARTER_TURN) ||
            isStairsAt(x, below, z - STAIRS_REACH, HALF_TURN) ||
            isStairsAt(x - STAIRS_REACH, below, z, HALF_TURN + QUARTER_TURN)) {
            return true;
        }
        if (isFloorAt(x + 1, y, z) || isFloorAt(x - 1, y, z) || isFloorAt(x, y, z + 1) || isFloorAt(x, y, z - 1)) {
            return true;
        }
        // Walls of the storey below carry the floor from beneath, those of its own storey from the
        // side. The four tests are the four edges of the cell; two of them are stored with the
        // neighbours at z + 1 and x - 1.
        for (const int yy : {below, y}) {
            if (isWallAt(x, yy, z, 0) || isWallAt(x, yy, z + 1, 0) || isWallAt(x, yy, z, QUARTER_TURN) ||
                isWallAt(x - 1, yy, z, QUARTER_TURN)) {
                return true;
            }
        }
        return false;
    }
    case BuildableType::Wall:
    case BuildableType::Fence:
        // Walls and fences share the edge, so either one blocks the other. For support
        // wallMatchesTail and the tests above and below look for walls alone, so a fence holds
        // nothing up.
        if (isWallOrFenceAt(x, y, z, rr)) {
            return false;
        }
        if (y == 0) {
            return true;
        }
        // A wall above is support too, so a gap can be filled from the top down.
        return wallMatchesTail(x, y, z, rr, isWallAt(x, below, z, rr), isWallAt(x, above, z, rr));
    case BuildableType::Ladder: {
        // Only a ladder with the same rotation blocks this one, so two ladders can stand back to
        // back at 0 and 180.
        if (isLadderAt(x, y, z, rr)) {
            return false;
        }
        if (y == 0) {
            return true;
        }
        const bool bBelow = isWallAt(x, below, z, rr) || isLadderAt(x, below, z, rr);
        const bool bAbove = isWallAt(x, above, z, rr) || isLadderAt(x, above, z, rr);
        return wallMatchesTail(x, y, z, rr, bBelow, bAbove);
    }
    case BuildableType::Pillar:
        if (isPillarAt(x, y, z)) {
            return false;
        }
        // Ground hit by the ray counts as support on any storey, which allows pillars on hills
        // where y is not 0. Stairs follow the same rule but cannot stand on a pillar.
        return y == 0 || bHitTerrain || isFloorAt(x, y, z) || isPillarAt(x, below, z);
    case BuildableType::Stairs2x1:
        if (isStairsAt(x, y, z, rr)) {
            return false;
        }
        return y == 0 || bHitTerrain || isFloorAt(x, y, z);
    default:
        return true;
    }
}

// Grid queries.

template <class Pred>
Buildable* BuildSystem::findPiece(const char* who, Pred pred)
{
    // Goes through the list in order and returns the first match. Entries whose piece is gone are
    // removed on the way, so even a plain query can change build; don't call one while holding an
    // iterator or reference into it.
    for (auto it = build.begin(); it != build.end();) {
        Buildable* b = it->get();
        if (b == nullptr) {
            engine::Log::info(std::string(who) + ": fixing null ref...");
            // erase gives the entry after the removed one, so the step at the end of the loop must
            // be skipped or that entry would be missed.
            it = build.erase(it);
            continue;
        }
        if (pred(*b)) {
            return b;
        }
        ++it;
    }
    return nullptr;
}

namespace {

// A wall turned by half a turn fills the same edge: 0 equals 180 and 90 equals 270, but 0 and 90
// differ.
bool sameEdge(int q, int rot)
{
    const int a = normalizeBuildRot(q);
    const int b = normalizeBuildRot(rot);
    return a == b || normalizeBuildRot(a + HALF_TURN) == b;
}

bool atCell(const Buildable& b, int x, int y, int z)
{
    return b.x == x && b.y == y && b.z == z;
}

} // namespace

bool BuildSystem::isFloorAt(int x, int y, int z)
{
    return findPiece("isFloorAt", [&](const Buildable& b) {
               return b.type == BuildableType::Floor && atCell(b, x, y, z);
           }) != nullptr;
}

Buildable* BuildSystem::getFloorAt(int x, int y, int z)
{
    return findPiece("getFloorAt",
                     [&](const Buildable& b) { return b.type == BuildableType::Floor && atCell(b, x, y, z); });
}

bool BuildSystem::isPillarAt(int x, int y, int z)
{
    return findPiece("isPillarAt", [&](const Buildable& b) {
               return b.type == BuildableType::Pillar && atCell(b, x, y, z);
           }) != nullptr;
}

// Either facing of a wall matches, through sameEdge. Ladders and stairs below are compared by
// exact rotation, since for them the side they face matters.
bool BuildSystem::isWallAt(int x, int y, int z, int rot)
{
    return findPiece("isWallAt", [&](const Buildable& b) {
               return b.type == BuildableType::Wall && atCell(b, x, y, z) && sameEdge(b.rot, rot);
           }) != nullptr;
}

bool BuildSystem::isWallOrFenceAt(int x, int y, int z, int rot)
{
    return findPiece("isWallOrFenceAt", [&](const Buildable& b) {
               return (b.type == BuildableType::Wall || b.type == BuildableType::Fence) && atCell(b, x, y, z) &&
                      sameEdge(b.rot, rot);
           }) != nullptr;
}

bool BuildSystem::isLadderAt(int x, int y, int z, int rot)
{
    return findPiece("isLadderAt", [&](const Buildable& b) {
               return b.type == BuildableType::Ladder && atCell(b, x, y, z) &&
                      normalizeBuildRot(b.rot) == normalizeBuildRot(rot);
           }) != nullptr;
}

bool BuildSystem::isStairsAt(int x, int y, int z, int rot)
{
    return findPiece("isStairsAt", [&](const Buildable& b) {
               return b.type == BuildableType::Stairs2x1 && atCell(b, x, y, z) &&
                      normalizeBuildRot(b.rot) == normalizeBuildRot(rot);
           }) != nullptr;
}

// The skin is not compared, so the same type with another look at that cell and rotation counts as
// already there.
bool BuildSystem::isBuildableAt(BuildableType type, int x, int y, int z, int rot)
{
    return findPiece("isBuildableAt", [&](const Buildable& b) {
               return b.type == type && atCell(b, x, y, z) && normalizeBuildRot(b.rot) == normalizeBuildRot(rot);
           }) != nullptr;
}

// Placing.

void BuildSystem::user_placeCurrent()
{
    refreshGUI();
    if (!bCanAffordCurrent) {
        Notifications::AddNotification("You don't have enough resources.", Notifications::COLOR_RED,
                                       engine::FontStyle::Bold);
        return;
    }
    // Each way for spawnInstance to return false comes before the ingredients are taken, so a
    // refused placement costs nothing.
    if (!spawnInstance()) {
        Notifications::AddNotification("You can't build here.", Notifications::COLOR_YELLOW, engine::FontStyle::Normal);
        return;
    }
    if (AutoPerchTargetGen* perches = AutoPerchTargetGen::Singleton.get()) {
        perches->onUserCreatedNextBuildable();
    }
    Notifications::AddNotification("You have built a " + getCurrentBuildableName() + "!", Notifications::COLOR_GREEN,
                                   engine::FontStyle::Bold);
}

// Checks for a duplicate and for range, but not for support: canPlaceFor was applied when
// handleRayHit_Add moved the ghost to its cell.
bool BuildSystem::spawnInstance()
{
    Buildable* ghost = creatingB.get();
    if (ghost == nullptr) {
        return false;
    }
    if (isBuildableAt(ghost->type, ghost->x, ghost->y, ghost->z, ghost->rot)) {
        engine::Log::info("There is already such buildable.");
        return false;
    }
    engine::Camera* cam = engine::Camera::main();
    if (cam == nullptr) {
        return false;
    }
    // Measured to the ghost, not to the ray's hit, so a ghost left behind at an old cell cannot be
    // built once the player has walked away.
    if (engine::Vector3::distance(cam->transform().position(), ghost->transform().position()) >
        editRayLen * PLACE_RANGE_RAYS) {
        return false;
    }
    Buildable* piece = spawnBuildableAt(ghost->x, ghost->y, ghost->z, ghost->rot, selectedPrefab.get());
    if (piece != nullptr) {
        callOnPlayerBuild(&piece->gameObject());
    }
    if (const Buildable* p = selectedTemplate()) {
        if (Inventory* main = PlayerInventory::mainInventory.get()) {
            main->consumeItems(p->ingredients);
        }
    }
    // The ghost would otherwise stand inside the new piece. It stays parked up there until the
    // next accepted hit moves it back.
    ghost->transform().setPosition(engine::Vector3{0.0f, GHOST_PARK_HEIGHT, 0.0f});
    refreshGUI();
    return true;
}

Buildable* BuildSystem::findPrefabForType(BuildableVisuals v) const
{
    for (const engine::Ref<Buildable>& p : prefabs) {
        if (p.get() != nullptr && p->subType == v) {
            return p.get();
        }
    }
    return nullptr;
}

// Takes the piece by its look and adds the spawnAt_ofs offsets to x and z. The overload with a
// template uses the cell as given, so the same numbers can end in different cells when the offsets
// are not 0.
Buildable* BuildSystem::spawnBuildableAt(int x, int y, int z, int rot, BuildableVisuals v)
{
    Buildable* p = findPrefabForType(v);
    if (p == nullptr) {
        engine::Log::info("Failed to find prefab for " + std::string(BuildableNames::nameOf(v)));
        return nullptr;
    }
    return spawnBuildableAt(x + spawnAt_ofs_x, y, z + spawnAt_ofs_z, rot, &p->gameObject());
}

// Makes the piece without asking the placement rules or taking ingredients; that is left to the
// caller. Returns null, with nothing added to build, when there is no template or it has no
// Buildable.
Buildable* BuildSystem::spawnBuildableAt(int x, int y, int z, int rot, engine::GameObject* pfb)
{
    if (pfb == nullptr) {
        engine::Log::warning("BuildSystem::spawnBuildableAt: no template");
        return nullptr;
    }
    engine::Transform* parent = worldParent.get() != nullptr ? &worldParent->transform() : nullptr;
    engine::GameObject* go = engine::Object::instantiate(pfb, parent);
    Buildable* b = go != nullptr ? go->getComponent<Buildable>() : nullptr;
    if (b == nullptr) {
        engine::Log::warning("BuildSystem::spawnBuildableAt: the template " + pfb->name() + " has no Buildable");
        // The copy already exists at this point and would stay in the world as an object no query
        // knows.
        engine::Object::destroy(go);
        return nullptr;
    }
    // A template may be inactive, so the copy is switched on along with its colliders, which the
    // edit ray needs for building on the piece or deleting it.
    go->setActive(true);
    setCollidersEnabled(*go, true);
    b->x = x;
    b->y = y;
    b->z = z;
    b->rot = rot;
    // The cell and rotation have to be set first, as the real position is worked out from them.
    b->updateRealPosition();
    build.emplace_back(b);
    // Marked static only once it stands in its final place; the navigation update follows when the
    // piece is both placed and listed.
    go->setStatic(true);
    updateBuildableNav(b);
    return b;
}

// Despite its name minRange is the greatest distance: with 5 the search starts from 25, and a
// piece at 3 lowers that to 9, so one at 4 (16) no longer counts. A piece at exactly 5 is not
// found. bd_sq holds the squared distance of the result, or minRange squared when the result is
// null.
Buildable* BuildSystem::findNearestWithinRange(const engine::Vector3& position, float minRange, float& bd_sq,
                                               BuildableType reqType, const std::vector<Buildable*>* skips) const
{
    bd_sq = minRange * minRange;
    Buildable* best = nullptr;
    for (const engine::Ref<Buildable>& r : build) {
        Buildable* b = r.get();
        if (b == nullptr || (reqType != BuildableType::AnyType && b->type != reqType)) {
            continue;
        }
        if (skips != nullptr && std::find(skips->begin(), skips->end(), b) != skips->end()) {
            continue;
        }
        const float d = (b->getCenter() - position).sqrMagnitude();
        if (d < bd_sq) {
            bd_sq = d;
            best = b;
        }
    }
    return best;
}

// Removes the piece and drops entries whose piece is already gone. It does nothing when no system
// is current, for example after OnDestroy.
void BuildSystem::onBuildableDestroyed(Buildable* b)
{
    BuildSystem* bs = instance.get();
    if (bs == nullptr) {
        return;
    }
    std::erase_if(bs->build, [b](const engine::Ref<Buildable>& r) { return r.get() == nullptr || r.get() == b; });
}

void BuildSystem::destroyAllBuildables()
{
    std::vector<engine::Ref<Buildable>> pieces;
    // The list is emptied before anything is destroyed, because onBuildableDestroyed erases from
    // build and would upset a loop running over it.
    pieces.swap(build);
    for (const engine::Ref<Buildable>& r : pieces) {
        if (Buildable* b = r.get()) {
            // Switching the piece off first takes it out of the scene at once, even if the
            // destruction itself is carried out later.
            b->gameObject().setActive(false);
            engine::Object::destroy(&b->gameObject());
        }
    }
}

void BuildSystem::onItemPickedUpByPlayer(PickUpItem* it)
{
    (void)it;
    // Picked-up items can change what the player can afford, whichever item it was.
    if (BuildSystem* bs = instance.get()) {
        bs->refreshGUI();
    }
}

void BuildSystem::callOnPlayerBuild(engine::GameObject* go)
{
    // Needs both a script on this system and a runner in the hooks; with either one absent,
    // building goes on without a call.
    if (!svm_onPlayerBuild || BuildSystemHooks::runPlayerBuildScript == nullptr) {
        return;
    }
    BuildSystemHooks::runPlayerBuildScript(*svm_onPlayerBuild, &gameObject(), go);
}
