// The dressing of the house's holes: wooden frames and sills, bars with glass panes, hinged door
// leaves and the steps in front of outside doors.
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/RigidBody.h"
#include "engine/reflect/MadeAtRunTime.h"
#include "geometry/scene/BrushObjects.h"
#include "houses/HouseGrid.h"
#include "houses/HouseGrid_Plugin.h"
#include "houses/HouseMarkers.h"
#include "procmesh/ProceduralGeneratorLibrary.h"

#include <array>
#include <cmath>
#include <string>

namespace {

using Rect = std::array<dVec3, 4>;

// The enum value is the index into the names. A value past the end gives its number as text, so
// with five names a value of 7 becomes "7".
std::string windowTypeName(WindowType t)
{
    const std::vector<std::string>& names = house_enum_names::windowType();
    const auto i = static_cast<std::size_t>(t);
    return i < names.size() ? names[i] : std::to_string(static_cast<int>(t));
}

// Falls back to the number in the same way as windowTypeName().
std::string fillTypeName(WindowFillType t)
{
    const std::vector<std::string>& names = house_enum_names::windowFillType();
    const auto i = static_cast<std::size_t>(t);
    return i < names.size() ? names[i] : std::to_string(static_cast<int>(t));
}

// Only these two types get a leaf and, on the ground floor, steps.
bool isDoor(WindowType t)
{
    return t == WindowType::FrameExceptDown_Door || t == WindowType::FrameExceptDown_Large_Door;
}

// Axis 0 gives (1, 0, 0) and axis 2 gives (0, 0, 1). This counts on a new dVec3 being zero in the
// other components.
dVec3 unitAxis(int axis)
{
    dVec3 v;
    v.set(axis, 1.0);
    return v;
}

// Works on its own copy, so the caller's vector keeps its length.
dVec3 normalized(dVec3 v)
{
    v.normalize();
    return v;
}

} // namespace

// Returns a copy, so a caller can alter it without touching the house's settings. A settings
// component that lacks the wanted style is treated like a missing component.
HouseGridHoleSettings HouseGrid::holeStyle(bool bDoors) const
{
    // Because of the nullptr branch the conditional yields a temporary shared_ptr; binding it to a
    // const reference keeps it alive to the end of the function.
    const HouseGridSettings* hs = gameObject().getComponent<HouseGridSettings>();
    const std::shared_ptr<HouseGridHoleSettings>& style =
        hs == nullptr ? nullptr : (bDoors ? hs->defaultStyleDoors : hs->defaultStyleWindows);
    if (style) {
        return *style;
    }
    HouseGridHoleSettings def;
    if (bDoors) {
        def.initDefaultDoorSettings();
    }
    engine::Log::warning("[" + gameObject().name() + "]: no HouseGridSettings " + (bDoors ? "door" : "window") +
                         " style, using the default (" + windowTypeName(def.baseType) + ")" +
                         (bDoors ? ": doors get no leaf" : ""));
    return def;
}

void HouseGrid::createWindowFrames(const BrushList& windows, const HouseGridHoleSettings& set)
{
    createWindowFrames(windows, set.baseType, set.fillType, set.bAddGlass, set.extendFrameAfterWall,
                       set.outsideDoorPostStairDistance);
}

// One type and fill for the whole list. Null brushes may be in it, as createWindowFrame() skips
// them.
void HouseGrid::createWindowFrames(const BrushList& brs, WindowType wType, WindowFillType fillType, bool bAddGlass,
                                   double extendFrameAfterWall, double outsideDoorPostStairDistance)
{
    for (const BrushPtr& br : brs) {
        createWindowFrame(br, wType, fillType, bAddGlass, extendFrameAfterWall, outsideDoorPostStairDistance);
    }
}

// The order decides overlaps: an outside or stairs brush wins over a wall, and a wall wins over a
// room. A point in no brush at all counts as outside.
bool HouseGrid::isOutside_includeRoomEmptinesss(const dVec3& p, double margin) const
{
    if (Brush::isInsideAnyOf(outsides, p, margin) || Brush::isInsideAnyOf(stairsUps, p, margin)) {
        return true;
    }
    if (Brush::isInsideAnyOf(walls, p, margin)) {
        return false;
    }
    return !Brush::isInsideAnyOf(rooms, p, margin);
}

// In Brush mode, turns the points added since firstVert into one box brush. Callers therefore note
// pg.points.size() before each piece; a stale index would merge two pieces into one box. The
// slanted ends of a frame bar are squared off by the box, so neighbouring bars overlap at the
// corners.
void HouseGrid::helperGenWindowBrush(int firstVert, const MeshData& pg, const MaterialRef& mat)
{
    if (windowGenMode != WindowGenMode::Brush || firstVert >= static_cast<int>(pg.points.size())) {
        return;
    }
    dBounds box;
    for (std::size_t i = static_cast<std::size_t>(firstVert); i < pg.points.size(); ++i) {
        box.addPoint(pg.points[i]);
    }
    const BrushPtr br = Brush::brushFromBounds(box);
    br->setAllSidesMaterial(mat);
    br->bNeverCopyMaterialFromCutter = true;
    br->setWindowFlag();
    windowBrushes.push_back(br);
}

// Builds everything that belongs to one hole from the bounds of its brush: steps, door leaf,
// frame, sill and filling. The frame lies in the middle plane of the wall, and its inner rectangle
// is what the leaf or the bars are fitted into.
void HouseGrid::createWindowFrame(const BrushPtr& br, WindowType wType, WindowFillType fillType, bool bAddGlass,
                                  double extendFrameAfterWall, double outsideDoorPostStairDistance)
{
    if (!br) {
        return;
    }
    const dBounds bb = br->getBounds();
    if (Brush::listContainsAnyBBCorner(&roofCutters, bb)) {
        return;
    }
    const dVec3 size = bb.getSizes();
    // The wider horizontal side runs along the wall: a size of (1.2, 1.4, 0.3) gives long axis x
    // and normal +z. The normal follows the axis, not the outside, so both sides are tested one
    // step away from the centre.
    const int longAxis = std::abs(size.x) > std::abs(size.z) ? 0 : 2;
    const int otherAxis = longAxis == 0 ? 2 : 0;
    const dVec3 normal = unitAxis(otherAxis);
    const dVec3 centre = bb.getCenter();
    const bool sideA = isOutside_includeRoomEmptinesss(centre + normal * step, 0);
    const bool sideB = isOutside_includeRoomEmptinesss(centre - normal * step, 0);
    if (isDoor(wType)) {
        if (sideA) {
            createDoorstep(normal, longAxis, otherAxis, bb, *br, outsideDoorPostStairDistance);
        }
        if (sideB) {
            createDoorstep(-normal, longAxis, otherAxis, bb, *br, outsideDoorPostStairDistance);
        }
    }

    // The other types have no bottom bar, so their side posts reach a little below the hole.
    const double bottom = bb.mins.y - (wType == WindowType::SimplestFrame ? 0.0 : FRAME_BOTTOM_DROP);
    auto wallPoint = [&](double along, double y) {
        dVec3 p(0, y, 0);
        p.set(longAxis, along);
        p.set(otherAxis, centre[otherAxis]);
        return p;
    };
    const double lo = bb.mins[longAxis];
    const double hi = bb.maxs[longAxis];
    // Runs top, hi side, bottom, lo side. Later steps rely on this order: edge 2 is the bottom
    // bar, edge 1 goes down and edge 3 goes up.
    const Rect outer = {wallPoint(lo, bb.maxs.y), wallPoint(hi, bb.maxs.y), wallPoint(hi, bottom),
                        wallPoint(lo, bottom)};
    const dVec3 along = unitAxis(longAxis) * FRAME_WIDTH;
    // `down` points downwards, so subtracting it lifts the two lower corners. With a width of 0.1,
    // the inner rectangle is 0.2 narrower and 0.2 lower in height than the outer one.
    const dVec3 down = dVec3::up * -FRAME_WIDTH;
    const Rect inner = {outer[0] + along + down, outer[1] - along + down, outer[2] - along - down,
                        outer[3] + along - down};
    // The large door's frame lines the full thickness of the wall plus the extension; the others
    // are as deep as they are wide.
    const double depth =
        wType == WindowType::FrameExceptDown_Large_Door ? size[otherAxis] + extendFrameAfterWall : FRAME_WIDTH;

    if (isDoor(wType)) {
        generateDoors(*br, inner, normal, wType, longAxis == 0);
    }

    // The same corner order turns the other way on the two axes, since x cross y is +z but z cross
    // y is -x. The flag for addQuad therefore depends on the axis, and opposite faces take
    // opposite flags.
    const bool longZ = longAxis == 2;
    const bool longX = longAxis == 0;
    const MaterialRef wood = tryToFindWoodMat();
    ProceduralGeneratorLibrary pg;
    const dVec3 h = normal * (depth / 2);
    for (std::size_t j = 0; j < 4; ++j) {
        // Edge 2 is the bottom, which only the simplest frame closes.
        if (j == 2 && wType != WindowType::SimplestFrame) {
            continue;
        }
        const std::size_t k = (j + 1) % 4;
        const int first = static_cast<int>(pg.points.size());
        // Front, back and inner face of the bar; the face towards the wall is left out.
        pg.addQuad(longZ, inner[j] + h, inner[k] + h, outer[k] + h, outer[j] + h);
        pg.addQuad(longX, inner[j] - h, inner[k] - h, outer[k] - h, outer[j] - h);
        pg.addQuad(longZ, inner[j] - h, inner[k] - h, inner[k] + h, inner[j] + h);
        helperGenWindowBrush(first, pg, wood);
    }
    // A closed box across the full width of the hole, rising from its bottom edge and standing out
    // equally on both sides of the middle plane.
    if (wType == WindowType::FrameExceptDownAndWindowsil) {
        const int first = static_cast<int>(pg.points.size());
        const dVec3 across = normal * SILL_HALF_DEPTH;
        const double top = bb.mins.y + SILL_HEIGHT;
        // Corners: t = top, b = bottom; 0/1 = long min/max; f/k = front (+normal) / back.
        const dVec3 t0f = wallPoint(lo, top) + across;
        const dVec3 t1f = wallPoint(hi, top) + across;
        const dVec3 t1k = wallPoint(hi, top) - across;
        const dVec3 t0k = wallPoint(lo, top) - across;
        const dVec3 b0f = wallPoint(lo, bb.mins.y) + across;
        const dVec3 b1f = wallPoint(hi, bb.mins.y) + across;
        const dVec3 b1k = wallPoint(hi, bb.mins.y) - across;
        const dVec3 b0k = wallPoint(lo, bb.mins.y) - across;
        pg.addQuad(longZ, t0f, t1f, t1k, t0k);
        pg.addQuad(longX, b0f, b1f, b1k, b0k);
        pg.addQuad(longZ, b0f, b1f, t1f, t0f);
        pg.addQuad(longZ, t1f, t1k, b1k, b1f);
        pg.addQuad(longZ, t1k, t0k, b0k, b1k);
        pg.addQuad(longZ, t0k, t0f, b0f, b0k);
        helperGenWindowBrush(first, pg, wood);
    }
    // All pieces share one mesh object here, whereas Brush mode has already made a brush of each.
    if (windowGenMode == WindowGenMode::Mesh) {
        meshObject(pg, windowTypeName(wType), wood, &transform());
    }
    if (fillType != WindowFillType::None) {
        createWindowFillType(inner, normal, fillType, bAddGlass);
    }
}

// Spans a box from the door's outer face outwards and down to the foot of the foundation, which
// generateStairs() fills. The normal has to point away from the house, as its sign picks the face.
void HouseGrid::createDoorstep(const dVec3& normal, int longAxis, int otherAxis, const dBounds& bb, const Brush& br,
                               double outsideDoorPostStairDistance)
{
    const double face = normal[otherAxis] < 0 ? bb.mins[otherAxis] : bb.maxs[otherAxis];
    std::array<dVec3, 2> sill;
    for (std::size_t i = 0; i < 2; ++i) {
        sill[i].y = bb.mins.y;
        sill[i].set(otherAxis, face);
        sill[i].set(longAxis,
                    i == 0 ? bb.maxs[longAxis] + DOORSTEP_SIDE_EXTRA : bb.mins[longAxis] - DOORSTEP_SIDE_EXTRA);
    }
    // The steps reach out as far as they drop, plus the landing: a foundation of 0.5, an extra
    // drop of 0.1 and a distance of 1 give a drop of 0.6 and a reach of 1.6.
    const double r = foundationHeight + DOORSTEP_EXTRA_DROP;
    const dVec3 out = normal * (r + outsideDoorPostStairDistance);
    // Outside doors on other floors get no steps.
    if (br.floorIndex != 0) {
        return;
    }
    dBounds box(sill[0], sill[1], sill[0] + out);
    box.addPoint(sill[1] + out);
    box.addPoint(sill[0] - dVec3::up * r);
    generateStairs(box, normal, otherAxis, StairStyle::SimpleStairs, 0.0, outsideDoorPostStairDistance,
                   DOORSTEP_STEP_HEIGHT);
}

// Makes the leaf as an object of its own, with its origin on the hinge line so that turning the
// object swings the door. The inner corners must go round the opening in order, as edges are taken
// from neighbouring corners.
void HouseGrid::generateDoors(const Brush& br, std::span<const dVec3, 4> inner, const dVec3& normal, WindowType wType,
                              bool bAlongX)
{
    Rect front;
    Rect back;
    for (std::size_t i = 0; i < 4; ++i) {
        front[i] = inner[i] + normal * DOOR_HALF_THICKNESS;
        back[i] = inner[i] - normal * DOOR_HALF_THICKNESS;
    }
    ProceduralGeneratorLibrary pg;
    for (std::size_t i = 0; i < 4; ++i) {
        const std::size_t k = (i + 1) % 4;
        pg.addQuad(!bAlongX, front[i], front[k], back[k], back[i]);
    }
    // Looks for the edge that runs downwards. With the corners from createWindowFrame() that is
    // edge 1, at the hi end of the wall, so e0 is its top and e1 its foot.
    std::size_t hinge = 0;
    for (std::size_t i = 0; i < 4; ++i) {
        if (normalized(inner[i] - inner[(i + 1) % 4]).dotProduct(dVec3::up) > DOOR_HINGE_DOT) {
            hinge = i;
            break;
        }
    }
    const dVec3& e0 = inner[hinge];
    const dVec3& e1 = inner[(hinge + 1) % 4];
    const dVec3 pivot = (e0 + e1) * 0.5;
    const double height = std::abs(e0.y - e1.y);
    const double width = e1.distance(inner[(hinge + 2) % 4]);
    const dVec3 top = e0.y > e1.y ? e0 : e1;
    // `side` is +x for a wall along x and -z for one along z. Measured from the hinge, u is then 0
    // to -1 along x, which 1 - u makes 1 to 2, and 0 to 1 along z. Both grow towards the free
    // edge; v runs from 0 at the top to -1 at the foot.
    const dVec3 side = dVec3::up.crossProduct(normal);
    std::array<engine::Vector2, 4> uv;
    for (std::size_t k = 0; k < 4; ++k) {
        double u = side.dotProduct(inner[k] - top) / width;
        if (bAlongX) {
            u = 1 - u;
        }
        const double v = dVec3::up.dotProduct(inner[k] - top) / height;
        uv[k] = {static_cast<float>(u), static_cast<float>(v)};
    }
    for (const Rect* set : {&front, &back}) {
        const Rect& c = *set;
        // The back takes the opposite flag so that it faces away from the front. The uv list is
        // rotated just like the corners and must stay in step with them.
        pg.addQuad(bAlongX != (set == &back), c[3], c[0], c[1], c[2], uv[3], uv[0], uv[1], uv[2]);
    }
    // Must come before the box is measured, because the collider is set in the leaf's own space.
    // Placing the object at pivot below puts the leaf back into its opening.
    pg.translate(-pivot);
    engine::Bounds meshBox;
    bool firstPoint = true;
    for (const engine::Vector3& p : pg.points) {
        // Starting from the first point keeps a default box from counting towards the size.
        if (firstPoint) {
            meshBox = boundsFromMinMax(p, p);
            firstPoint = false;
        } else {
            meshBox.encapsulate(p);
        }
    }
    const std::string name = DOOR_NAME_PREFIX + windowTypeName(wType);
    engine::GameObject* go = pg.GenerateObject(name, name, tryToFindDoorMat(), false);
    if (go == nullptr) {
        return;
    }
    // setVisible() finds the leaves by this component.
    Door* door = engine::addComponentBy<HouseGrid, Door>(*go);
    door->floodIndex = br.floodIndex;
    engine::Log::info("Door flood index: " + std::to_string(br.floodIndex));
    go->transform().setParent(lod0Parent(), false);
    go->transform().setLocalPosition(pivot);
    auto* box = go->addComponent<engine::BoxCollider>();
    box->setCenter(meshBox.center);
    box->setSize(meshBox.size());
    go->addComponent<engine::RigidBody>();
    auto* hj = engine::addComponentBy<HouseGrid, engine::HingeJoint>(*go);
    // The origin already lies on the hinge edge, so a zero anchor and the up axis give the hinge
    // line.
    hj->setAnchor(engine::Vector3::zero());
    hj->setAxis(engine::Vector3::up());
    // Only stiffness and damping are changed; the other spring values stay as the joint had them.
    engine::JointSpring spring = hj->spring();
    spring.spring = DOOR_SPRING;
    spring.damper = DOOR_DAMPER;
    hj->setSpring(spring);
    hj->setUseSpring(true);
    const float limit = wType == WindowType::FrameExceptDown_Large_Door ? LARGE_DOOR_SWING_LIMIT : DOOR_SWING_LIMIT;
    // The same limit both ways, so the leaf opens to either side.
    hj->setLimits({-limit, limit});
    hj->setUseLimits(true);
    // Comes last, so the plugin receives a leaf with body, collider and joint in place.
    if (plugin) {
        plugin->onDoorCreated(*this, *go, *door);
    }
}

// Fits bars, and on request four panes, into the inner rectangle of a frame. The two bar lines are
// always computed, even if only one is built, because the raise is measured on the vertical one.
void HouseGrid::createWindowFillType(std::span<const dVec3, 4> inner, const dVec3& normal, WindowFillType fillType,
                                     bool bAddGlass)
{
    if (fillType == WindowFillType::None) {
        return;
    }
    // Finds the edge that runs upwards, edge 3 for corners from createWindowFrame(). at(0) and
    // at(1) are then the lower and upper corner at the lo end, at(2) and at(3) the upper and lower
    // one at the hi end.
    std::size_t post = 0;
    for (std::size_t i = 0; i < 4; ++i) {
        if (normalized(inner[(i + 1) % 4] - inner[i]).dotProduct(dVec3::up) > BAR_POST_DOT) {
            post = i;
            break;
        }
    }
    auto at = [&](std::size_t k) { return inner[(post + k) % 4]; };
    // Each bar joins the middles of two opposite edges.
    std::array<dVec3, 2> hBar = {(at(0) + at(1)) * 0.5, (at(2) + at(3)) * 0.5};
    std::array<dVec3, 2> vBar = {(at(1) + at(2)) * 0.5, (at(3) + at(0)) * 0.5};
    for (std::array<dVec3, 2>* bar : {&hBar, &vBar}) {
        // Both ends are pushed outwards so that the bars run into the frame instead of just
        // touching it.
        const dVec3 d = normalized((*bar)[1] - (*bar)[0]) * BAR_LENGTHEN;
        (*bar)[0] = (*bar)[0] - d;
        (*bar)[1] = (*bar)[1] + d;
    }
    const MaterialRef wood = tryToFindWoodMat();
    ProceduralGeneratorLibrary pg;
    const bool horizontalOnly =
        fillType == WindowFillType::OnlyHorizontalLine_Upper || fillType == WindowFillType::OnlyHorizontalLine;
    if (!horizontalOnly) {
        const int first = static_cast<int>(pg.points.size());
        pg.addFourQuadTube(vBar[0], vBar[1], BAR_VERTICAL_SIDE);
        helperGenWindowBrush(first, pg, wood);
    }
    if (fillType == WindowFillType::OnlyHorizontalLine_Upper) {
        // A share of the vertical line's length: with a raise of 0.2 and a length of 1.5, the bar
        // moves up by 0.3. The glass below follows, as its centre is taken from the moved bar.
        const double raise = BAR_UPPER_RAISE * std::abs(vBar[0].y - vBar[1].y);
        hBar[0].y += raise;
        hBar[1].y += raise;
    }
    const int first = static_cast<int>(pg.points.size());
    pg.addFourQuadTube(hBar[0], hBar[1], BAR_HORIZONTAL_SIDE);
    helperGenWindowBrush(first, pg, wood);
    if (windowGenMode == WindowGenMode::Mesh) {
        meshObject(pg, fillTypeName(fillType), wood, &transform());
    }
    if (bAddGlass) {
        const dVec3 c = (hBar[0] + hBar[1]) * 0.5;
        // Each pane spans from the centre to one corner. In an opening 2 wide and 1 high with the
        // centre at (1, 0.5), the pane for corner (2, 1) is 1 by 0.5. A raised bar makes the upper
        // panes shorter and the lower ones taller.
        for (std::size_t k = 0; k < 4; ++k) {
            setupGlassBrush(c + normal * GLASS_HALF_THICKNESS, c - normal * GLASS_HALF_THICKNESS, inner[k]);
        }
    }
}

// a and b set the thickness of the pane and c its far corner; c lies in the plane midway between
// them, so it adds no depth. Glass becomes an object of its own in every windowGenMode.
void HouseGrid::setupGlassBrush(const dVec3& a, const dVec3& b, const dVec3& c)
{
    const dBounds box(a, b, c);
    // A pane with a corner inside a cutter brush is left out altogether, not trimmed.
    if (Brush::listContainsAnyBBCorner(&cutterBrushes, box)) {
        return;
    }
    const BrushPtr br = Brush::brushFromBounds(box);
    engine::GameObject* go = BrushObjects::getGameObject(br, tryToFindGlassMat(), GLASS_OBJECT_NAME, true, true);
    if (go == nullptr) {
        return;
    }
    go->transform().setParent(lod0Parent(), false);
    if (plugin) {
        plugin->onGlassBrushCreated(*this, *go, br);
    }
}
