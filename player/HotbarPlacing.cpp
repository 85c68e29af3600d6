// The previews of placing held objects (ground, wall, plank), their verdict and tint, and pegs
// joined by ropes.
#include "common/Notifications.h"
#include "common/Stats.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"
#include "engine/reflect/MadeAtRunTime.h"
#include "engine/reflect/Reflect.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "player/CanPlaceNearAI.h"
#include "player/CanvasDynamicIcons.h"
#include "player/FirstPersonArms.h"
#include "player/Hotbar.h"
#include "player/LookAtItemHint2D.h"
#include "player/PlacingHooks.h"
#include "terrain/WaterManager.h"

#include <array>
#include <cmath>

namespace {

const auto canPlaceNearAIType = engine::reflectComponent<CanPlaceNearAI>("CanPlaceNearAI");

constexpr int LAYER_DEFAULT = 0;
constexpr int LAYER_BUILDING = 18;
constexpr float EVEN_RAY_LIFT = 1.0f;   // [Units: m]
constexpr float EVEN_RAY_LENGTH = 2.0f; // [Units: m]
constexpr int EVEN_RAYS = 8;
constexpr float EVEN_RAY_STEP_DEGREES = 45.0f;
constexpr float CENTRE = 0.5f;

// Layer 18 gives 1 << 18 = 262144. The shift is defined for layers 0 to 31, and masks are joined
// with |.
int bit(int layer)
{
    return 1 << layer;
}

int groundMask(bool bConnecting)
{
    return bit(LAYER_DEFAULT) | bit(LAYER_BUILDING) | (bConnecting ? bit(Hotbar::ROPE_LAYER) : 0);
}

// Null when there are no arms or the hands are empty. Callers look it up afresh on each run, since
// placing can empty the hands.
engine::GameObject* handsVisual()
{
    FirstPersonArms* arms = FirstPersonArms::singleton.get();
    return arms != nullptr ? arms->inHands.get() : nullptr;
}

bool centreRay(engine::Ray& r)
{
    const engine::Camera* camera = engine::Camera::main();
    if (camera == nullptr) {
        return false;
    }
    r = camera->viewportPointToRay({CENTRE, CENTRE, 0.0f});
    return true;
}

void notifyRefusal(const std::string& s)
{
    Notifications::AddNotification(s, Notifications::COLOR_YELLOW, engine::FontStyle::Bold);
}

// Where ray i of the evenness test lands; false when it meets nothing.
bool evenRayHit(const engine::Vector3& p, float rad, int i, engine::Vector3& out)
{
    // Ray 0 starts towards +z and each further ray turns 45 degrees, so ray 2 starts at p + (rad,
    // 1, 0) and eight rays close the circle. Starting 1 m up and reaching 2 m, a ray finds ground
    // down to 1 m below p; a deeper drop counts as no ground.
    const float a = static_cast<float>(i) * EVEN_RAY_STEP_DEGREES * engine::Mathf::Deg2Rad;
    const engine::Vector3 origin =
        p + engine::Vector3::up() * EVEN_RAY_LIFT + engine::Vector3{std::sin(a) * rad, 0.0f, std::cos(a) * rad};
    engine::RaycastHit h;
    if (!engine::Physics::raycast(origin, engine::Vector3::down(), h, EVEN_RAY_LENGTH, groundMask(false))) {
        return false;
    }
    out = h.point;
    return true;
}

void setUpAxis(engine::GameObject& go, const engine::Vector3& up)
{
    go.transform().setRotation(engine::Quaternion::fromToRotation(engine::Vector3::up(), up));
}

} // namespace

// Stores the verdict and tints the held visual to match, but only on a change, as the previews
// repeat the same verdict run after run. The plank preview writes placingState directly and so
// leaves the tint alone.
void Hotbar::setPlacingState(PlacingItemState ns)
{
    if (ns == placingState) {
        return;
    }
    placingState = ns;
    if (engine::GameObject* v = handsVisual()) {
        PlacingHooks::colorizeSafe(*v, isAcceptable(ns) ? GOOD_TINT : BAD_TINT);
    }
}

// Level means that all eight rays around p land within EVEN_TOLERANCE of p's height, up or down.
// One miss, such as a ray past a ledge, fails the whole ring.
bool Hotbar::isGroundEven(const engine::Vector3& p, float rad)
{
    for (int i = 0; i < EVEN_RAYS; ++i) {
        engine::Vector3 q;
        if (!evenRayHit(p, rad, i, q) || std::abs(q.y - p.y) > EVEN_TOLERANCE) {
            return false;
        }
    }
    return true;
}

bool Hotbar::isGroundEven_Plane(const engine::Vector3& p, const engine::Vector3& up, float rad)
{
    const engine::Vector3 n = up.normalized();
    for (int i = 0; i < EVEN_RAYS; ++i) {
        engine::Vector3 q;
        if (!evenRayHit(p, rad, i, q) || engine::Vector3::dot(n, q - p) > EVEN_TOLERANCE) {
            return false;
        }
    }
    return true;
}

// A peg needs a surface that stays put, so a RigidBody on the collider's object or a loose item
// refuses it, as does a missing collider.
bool Hotbar::canPlacePegOn(const engine::Collider* co)
{
    if (co == nullptr) {
        return false;
    }
    const engine::GameObject& go = co->gameObject();
    return go.getComponent<engine::RigidBody>() == nullptr && !PlacingHooks::isLooseItemSafe(go);
}

// True means blocked: something on the default layer, triggers aside, lies between a and b. The
// ray is as long as their distance, so what lies beyond b does not count. Equal points give no
// direction to cast in and count as not blocked, as when a grid point of the wall scan falls on p
// itself.
bool Hotbar::myCheck(const engine::Vector3& a, const engine::Vector3& b)
{
    const engine::Vector3 d = b - a;
    const float len = d.magnitude();
    if (len <= 0.0f) {
        return false;
    }
    engine::RaycastHit h;
    return engine::Physics::raycast(a, d, h, len, bit(LAYER_DEFAULT), engine::QueryTriggerInteraction::Ignore);
}

void Hotbar::runPlacingPreview()
{
    // Counted down before the item check, so the pause between warnings also runs out while
    // nothing is held. It can end slightly below zero, which is why the warning tests for <= 0.
    if (timeBeforeNextPlaceWarning > 0.0f) {
        timeBeforeNextPlaceWarning -= engine::Time::deltaTime();
    }
    const Item* it = activeItem.get();
    if (it == nullptr) {
        return;
    }
    switch (it->carryMode) {
    case ItemCarryMode::SmartObjectPlace:
    case ItemCarryMode::PegPlace:
    case ItemCarryMode::PegConnect:
        runGroundPreview(it->carryMode);
        break;
    case ItemCarryMode::PlankPlace:
        runPlankPlace();
        break;
    case ItemCarryMode::PlaceOnWall:
        runPlaceOnWall();
        break;
    // Item types other than these two leave the attack button as it was.
    case ItemCarryMode::HoldInHand:
        // A seed plants where the hint sees ground; a potato also cooks at a campfire.
        if (it->itemType == ItemType::TreeSeed) {
            CanvasDynamicIcons::setAttackButtonActiveSafe(LookAtItemHint2D::hasHitTerrain() &&
                                                          LookAtItemHint2D::bShowHint);
        } else if (it->itemType == ItemType::Potato) {
            CanvasDynamicIcons::setAttackButtonActiveSafe(
                (LookAtItemHint2D::hasHitTerrain() || LookAtItemHint2D::hasHitCampFire()) &&
                LookAtItemHint2D::bShowHint);
        }
        break;
    }
}

// Handles three modes that share the centre ray. Connecting hands its hit to pegConnectHit(), a
// peg needs just a fitting surface, and a smart object passes tests for nearby AI, water level,
// slope and evenness, where the first refusal ends the run.
void Hotbar::runGroundPreview(ItemCarryMode mode)
{
    engine::GameObject* v = handsVisual();
    if (v == nullptr) {
        return;
    }
    const bool bConnecting = mode == ItemCarryMode::PegConnect;
    // Done ahead of the ray, so the line from the marked peg to the hand keeps following even when
    // the ray meets nothing.
    if (bConnecting && pegConnectingLine.get() != nullptr) {
        engine::LineRenderer& line = *pegConnectingLine;
        if (engine::GameObject* first = firstPeg.get()) {
            line.setEnabled(true);
            line.setPosition(0, PlacingHooks::pegConPosSafe(*first));
            line.setPosition(1, v->transform().position());
        } else {
            line.setEnabled(false);
        }
    }
    engine::Ray r;
    if (!centreRay(r)) {
        return;
    }
    engine::RaycastHit h;
    const bool bHit = engine::Physics::raycast(r, h, PLACE_RAY_LENGTH, groundMask(bConnecting));
    if (bConnecting) {
        // A miss is passed on as an empty hit, so that the tint on the peg looked at before is
        // cleared.
        pegConnectHit(bHit ? h : engine::RaycastHit{});
        return;
    }
    if (!bHit) {
        return;
    }
    if (mode == ItemCarryMode::PegPlace) {
        if (canPlacePegOn(h.collider)) {
            v->transform().setPosition(h.point);
            setUpAxis(*v, h.normal);
            setPlacingState(PlacingItemState::AcceptablePlace);
        } else {
            setPlacingState(PlacingItemState::BadPlace);
        }
        return;
    }
    // The visual's lowest point rests on the hit point.
    v->transform().setPosition(h.point + engine::Vector3::up() * -visualBoundsLocal.min().y);
    const engine::Vector3 n = h.normal.normalized();
    // With both vectors of unit length, d is the cosine of the slope: 1 on level ground, 0.5 at 60
    // degrees.
    const float d = engine::Vector3::dot(engine::Vector3::up(), n);
    if (CanPlaceNearAI::isAnyAITooNearPlacingSmartItem(h.point)) {
        // The timer gates the message, not the verdict: the place is refused on each run, while
        // the text waits for PLACE_WARNING_INTERVAL to pass.
        if (timeBeforeNextPlaceWarning <= 0.0f) {
            notifyRefusal("You can't place anything when there is animal/monster/enemy nearby.");
            timeBeforeNextPlaceWarning = PLACE_WARNING_INTERVAL;
        }
        setPlacingState(PlacingItemState::BadPlace);
        return;
    }
    // A hit exactly at the water level passes, but a slope exactly at FLAT_GROUND_DOT is refused.
    if (h.point.y < WaterManager::getWaterLevel() || d <= FLAT_GROUND_DOT) {
        setPlacingState(PlacingItemState::BadPlace);
        return;
    }
    if (isGroundEven(h.point, EVEN_RADIUS)) {
        setPlacingState(PlacingItemState::AcceptablePlace);
        setUpAxis(*v, engine::Vector3::up());
        return;
    }
    // Reached when the ring is not level. Ground that keeps under the hit's own plane still does;
    // the object then leans along the normal, and the separate state tells the two outcomes apart.
    if (isGroundEven_Plane(h.point, h.normal, EVEN_RADIUS)) {
        setPlacingState(PlacingItemState::AcceptablePlace_CustomUpVector);
        setUpAxis(*v, h.normal);
        return;
    }
    setPlacingState(PlacingItemState::BadPlace);
}

// Hangs the visual where the centre ray meets a wall. The verdict needs a steep enough face and
// free space over the item's outline; the pose is set before either test, so a refused spot is
// shown too.
void Hotbar::runPlaceOnWall()
{
    engine::GameObject* v = handsVisual();
    if (v == nullptr) {
        return;
    }
    engine::Ray r;
    engine::RaycastHit hit;
    if (!centreRay(r) || !engine::Physics::raycast(r, hit, WALL_RAY_LENGTH, bit(LAYER_DEFAULT) | bit(LAYER_BUILDING))) {
        setPlacingState(PlacingItemState::BadPlace);
        return;
    }
    const float d = engine::Vector3::dot(engine::Vector3::up(), hit.normal);
    // Just the horizontal part of the normal, so an item on a leaning wall still hangs upright. On
    // a level floor or ceiling it is zero, and the rotation is left alone for want of a direction
    // to face.
    const engine::Vector3 h = engine::Vector3{hit.normal.x, 0.0f, hit.normal.z}.normalized();
    if (h.sqrMagnitude() > 0.0f) {
        v->transform().setRotation(engine::Quaternion::lookRotation(h, engine::Vector3::up()));
    }
    const float k = PlacingHooks::isWallTorchSafe(*v) ? WALL_TORCH_OFFSET : WALL_ITEM_OFFSET;
    // Pushes the item out from the hit along h: with a face at z = 1.5 looking towards -z, an
    // offset of 0.22 puts it at z = 1.28.
    v->transform().setPosition(r.origin + r.direction * hit.distance + h * k);

    // The scan runs on a plane WALL_CLEARANCE_AHEAD further out than the item, spanned by right
    // and down. For h = (0, 0, -1) these come to (1, 0, 0) and (0, -1, 0).
    const engine::Vector3 p = v->transform().position() + h * WALL_CLEARANCE_AHEAD;
    const engine::Vector3 right = engine::Vector3::cross(h, engine::Vector3::up());
    const engine::Vector3 down = engine::Vector3::cross(h, right);
    const engine::Vector3 lo = visualBoundsLocal.min();
    const engine::Vector3 hi = visualBoundsLocal.max();
    // d is the vertical part of the normal: about 0.39 for a face leaning 23 degrees and 0.64 for
    // one leaning 40. A level floor has 1 and a zero h, so it must fail here, or the scan would
    // run without a direction.
    const bool bSteep = std::abs(d) <= WALL_STEEP_DOT;
    if (bSteep && lo.x <= hi.x) {
        // Each column is cast along its full height, then each of its grid points is joined to p,
        // which crosses the gaps between columns. Casting from both ends catches a collider that a
        // ray meets from one side only. The first hit refuses the place.
        for (float x = lo.x; x <= hi.x; x += WALL_CLEARANCE_STEP) {
            const engine::Vector3 a = p + down * lo.y + right * x;
            const engine::Vector3 b = p + down * hi.y + right * x;
            if (myCheck(a, b) || myCheck(b, a)) {
                setPlacingState(PlacingItemState::BadPlace);
                return;
            }
            for (float y = lo.y; y <= hi.y; y += WALL_CLEARANCE_STEP) {
                const engine::Vector3 c = p + down * y + right * x;
                if (myCheck(c, p) || myCheck(p, c)) {
                    setPlacingState(PlacingItemState::BadPlace);
                    return;
                }
            }
        }
    }
    setPlacingState(bSteep ? PlacingItemState::AcceptablePlace : PlacingItemState::BadPlace);
}

// Tries the plank centred, then shifted to either side, and stops at the first attempt that spans
// two ropes, so a centred fit wins over a shifted one.
void Hotbar::runPlankPlace()
{
    // Refused until an attempt succeeds, as a failed attempt leaves placingState alone.
    placingState = PlacingItemState::BadPlace;
    if (handsVisual() == nullptr) {
        return;
    }
    for (float s : {0.0f, -PLANK_SIDE_SHIFT, PLANK_SIDE_SHIFT}) {
        if (runPlankPlaceAttempt(s)) {
            return;
        }
    }
}

// Casts two parallel spheres, PLANK_HALF_SPAN to each side of the shifted centre, and lays the
// plank between the hits if they belong to two different ropes. With a half span of 0.35, a shift
// of -0.25 casts at -0.6 and 0.1. On failure leftRope and rightRope keep their earlier values, so
// they count only with an acceptable verdict.
bool Hotbar::runPlankPlaceAttempt(float localSideOfs)
{
    engine::GameObject* v = handsVisual();
    if (v == nullptr) {
        return false;
    }
    // The plank leaves the hand; it shows again only across two ropes.
    v->setActive(false);
    v->transform().setParent(nullptr);
    const engine::Camera* camera = engine::Camera::main();
    if (camera == nullptr) {
        return false;
    }
    const engine::Vector3 side = camera->transform().right();
    const engine::Ray centre = camera->viewportPointToRay({CENTRE, CENTRE, 0.0f});
    const std::array<float, 2> ofs{localSideOfs - PLANK_HALF_SPAN, localSideOfs + PLANK_HALF_SPAN};
    std::array<engine::RaycastHit, 2> hits;
    std::array<engine::GameObject*, 2> ropes{};
    for (std::size_t i = 0; i < 2; ++i) {
        if (!engine::Physics::sphereCast(centre.origin + side * ofs[i], PLANK_CAST_RADIUS, centre.direction, hits[i],
                                         PLACE_RAY_LENGTH, bit(LAYER_DEFAULT)) ||
            hits[i].collider == nullptr) {
            return false;
        }
        ropes[i] = PlacingHooks::findRopeInParentSafe(*hits[i].collider);
    }
    if (ropes[0] == nullptr || ropes[1] == nullptr || ropes[0] == ropes[1]) {
        return false;
    }
    leftRope = engine::Ref<engine::GameObject>(ropes[0]);
    rightRope = engine::Ref<engine::GameObject>(ropes[1]);
    v->setActive(true);
    v->transform().setPosition((hits[0].point + hits[1].point) * 0.5f);
    v->transform().setRotation(engine::Quaternion::lookRotation((hits[0].point - hits[1].point).normalized(),
                                                                (hits[0].normal + hits[1].normal) * 0.5f));
    placingState = PlacingItemState::AcceptablePlace;
    return true;
}

// Chooses the peg that the next action will use. Anything else, or a peg that can't take a rope
// now, clears the choice, so a later press does not join a peg no longer looked at.
void Hotbar::pegConnectHit(const engine::RaycastHit& h)
{
    engine::GameObject* go = h.collider != nullptr ? &h.collider->gameObject() : nullptr;
    if (go == nullptr || !PlacingHooks::isPegSafe(*go)) {
        clearPegColor();
        return;
    }
    const bool bCan = PlacingHooks::pegCanConnectRopeNowSafe(*go);
    clearPegColor();
    if (!bCan) {
        return;
    }
    // The preview line is made once, at the first peg that can take a rope, and from then on just
    // switched on and off. World space lets its ends be given as plain world positions.
    if (pegConnectingLine.get() == nullptr) {
        auto* line = engine::addComponentBy<"HotbarPlacing", engine::LineRenderer>(gameObject());
        line->setPositionCount(2);
        line->useWorldSpace = true;
        if (auto m = PlacingHooks::ropeMaterialSafe()) {
            line->setSharedMaterial(m);
        }
        line->startWidth = PEG_LINE_WIDTH;
        line->endWidth = PEG_LINE_WIDTH;
        pegConnectingLine = engine::Ref<engine::LineRenderer>(line);
    }
    lastPegConnectHit = engine::Ref<engine::GameObject>(go);
    // The marked first peg keeps its MARK_TINT.
    if (go != firstPeg.get()) {
        PlacingHooks::colorizeSafe(*go, GOOD_TINT);
    }
}

// One press acts on firstPeg and the peg last chosen by pegConnectHit(). Without a mark it marks
// that peg, on the marked peg it removes the mark, and on a second peg it tries to join the two
// and forgets both, even if the rope is refused. With no peg in view an existing mark stays.
void Hotbar::handlePegConnectAction()
{
    engine::GameObject* last = lastPegConnectHit.get();
    if (firstPeg.get() == nullptr) {
        firstPeg = lastPegConnectHit;
    } else if (firstPeg.get() == last) {
        PlacingHooks::decolorizeSafe(*last);
        firstPeg = {};
    } else if (last != nullptr) {
        engine::GameObject* first = firstPeg.get();
        // Counted before the attempt, so a pair that connectPegsInternal() refuses raises the
        // figure as well.
        Stats::onPegsConnectedByRope();
        connectPegs(first, last);
        PlacingHooks::decolorizeSafe(*first);
        PlacingHooks::decolorizeSafe(*last);
        firstPeg = {};
        lastPegConnectHit = {};
    }
    if (engine::GameObject* first = firstPeg.get()) {
        PlacingHooks::colorizeSafe(*first, MARK_TINT);
    }
    // Hidden until runGroundPreview() next runs, which shows it again if a mark remains.
    hidePegConnectingLine();
}

void Hotbar::connectPegs(engine::GameObject* a, engine::GameObject* b)
{
    if (!connectPegsInternal(a, b, true)) {
        hidePegConnectingLine();
    }
}

// The result reads the other way round: true means that no rope was made, false that one was. Null
// pegs are refused silently, the other cases with a message if bShowNotifs is set.
bool Hotbar::connectPegsInternal(engine::GameObject* a, engine::GameObject* b, bool bShowNotifs)
{
    if (a == nullptr || b == nullptr) {
        return true;
    }
    const auto refuse = [bShowNotifs](const char* s) {
        if (bShowNotifs) {
            notifyRefusal(s);
        }
        return true;
    };
    if (PlacingHooks::pegHasRopeToSafe(*a, *b)) {
        return refuse("Those pegs are already connected by rope.");
    }
    if (a == b) {
        return refuse("Cannot connect to self.");
    }
    const engine::Vector3 ca = PlacingHooks::pegConPosSafe(*a);
    const engine::Vector3 cb = PlacingHooks::pegConPosSafe(*b);
    // Just the default layer blocks a rope; objects on other layers do not get in its way.
    if (engine::Physics::linecast(ca, cb, bit(LAYER_DEFAULT))) {
        return refuse("Cannot connect pegs because the rope path is not clear.");
    }
    engine::GameObject* rope = engine::GameObject::create("Rope");
    rope->setLayer(ROPE_LAYER);
    rope->transform().setPosition((a->transform().position() + b->transform().position()) * 0.5f);
    auto* line = engine::addComponentBy<"HotbarPlacing", engine::LineRenderer>(*rope);
    line->useWorldSpace = true;
    // The ends and widths must be set before AddColliderToLine(), which reads both to size its
    // box.
    line->setPositions({ca, cb});
    if (auto m = PlacingHooks::ropeMaterialSafe()) {
        line->setSharedMaterial(m);
    }
    line->startWidth = ROPE_WIDTH;
    line->endWidth = ROPE_WIDTH;
    AddColliderToLine(*line);
    PlacingHooks::setupRopeBetweenSafe(*rope, *a, *b);
    if (bShowNotifs) {
        Notifications::AddNotification("Two pegs connected!", Notifications::COLOR_GREEN, engine::FontStyle::Bold);
    }
    return false;
}

// Gives the line a thin box, so that physics queries can hit the rope. The box is long in its
// local x and is turned to lie along the line: ends 2 m apart with width w give a size of (2, w,
// w), centred at their middle.
void Hotbar::AddColliderToLine(engine::LineRenderer& line)
{
    if (line.positionCount() < 2) {
        return;
    }
    const engine::Vector3 p0 = line.getPosition(0);
    const engine::Vector3 p1 = line.getPosition(1);
    engine::GameObject* c = engine::GameObject::create("LineCollider", &line.gameObject().transform());
    auto* box = c->addComponent<engine::BoxCollider>();
    box->setSize({engine::Vector3::distance(p0, p1), line.endWidth, line.endWidth});
    c->transform().setPosition((p0 + p1) * 0.5f);
    c->transform().setRotation(engine::Quaternion::fromToRotation(engine::Vector3::right(), (p0 - p1).normalized()));
}

// The marked peg keeps its tint, but the reference to the last peg is dropped in either case.
void Hotbar::clearPegColor()
{
    engine::GameObject* last = lastPegConnectHit.get();
    if (last != nullptr && last != firstPeg.get()) {
        PlacingHooks::decolorizeSafe(*last);
    }
    lastPegConnectHit = {};
}

void Hotbar::hidePegConnectingLine()
{
    if (engine::LineRenderer* line = pegConnectingLine.get()) {
        line->setEnabled(false);
    }
}

// Both references are emptied last, since the tints are removed through them. They may name the
// same peg, which is then decolorized twice.
void Hotbar::forgetMarkedPegs()
{
    if (engine::GameObject* first = firstPeg.get()) {
        PlacingHooks::decolorizeSafe(*first);
    }
    if (engine::GameObject* last = lastPegConnectHit.get()) {
        PlacingHooks::decolorizeSafe(*last);
    }
    firstPeg = {};
    lastPegConnectHit = {};
}
