/*
 * Keeps a brush on a scene object and turns it into a child mesh with the marked cutters below it
 * subtracted. CreateMesh is the main path: it clears earlier generated children, gathers the
 * CutMeFromParent objects, passes the list of pieces through cutByHole once per cutter and makes a
 * mesh from the faces that remain. Cutting happens in this object's local space, so cutters are
 * brought over from world space first. The presets and setBrushRecords only replace br; a mesh
 * already shown stays until CreateMesh runs again.
 */
#include "geometry/scene/UBrush.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/reflect/Reflect.h"
#include "geometry/kernel/Test_CSGRoomSimple.h"
#include "geometry/kernel/Test_SimpleCSG.h"
#include "geometry/kernel/dBSPSimple.h"
#include "geometry/scene/BrushObjects.h"
#include "geometry/scene/CutMeFromParent.h"
#include "geometry/scene/GeometryDebugDraw.h"
#include "geometry/scene/Polyline.h"

#include <array>
#include <charconv>
#include <sstream>

// Defined and registered here beside UBrush, whose CreateMesh looks for this component.
CutMeFromParent::~CutMeFromParent() = default;

// constinit guarantees the null is set before any dynamic initialization, so a finisher installed
// by another file's static initializer is not overwritten later.
constinit UBrush::MeshFinisher UBrush::meshFinisher = nullptr;

namespace {

const auto cutMeFromParentType = engine::reflectComponent<CutMeFromParent>("CutMeFromParent");

// br is registered as a property, so it passes through the text records of its planes and not as a
// plain field.
const auto uBrushType = engine::reflectComponent<UBrush>("UBrush")
                            .property("br", &UBrush::getBrushRecords, &UBrush::setBrushRecords)
                            .field("bBuildBSP", &UBrush::bBuildBSP)
                            .field("bAutoUpdate", &UBrush::bAutoUpdate)
                            .field("bDeleteMesh", &UBrush::bDeleteMesh)
                            .field("bCreateMesh", &UBrush::bCreateMesh)
                            .field("bCreateBox111", &UBrush::bCreateBox111)
                            .field("bCreateBox121", &UBrush::bCreateBox121)
                            .field("bCreateBox141", &UBrush::bCreateBox141)
                            .field("bCreateBox444", &UBrush::bCreateBox444)
                            .field("bCreateSphereRes3", &UBrush::bCreateSphereRes3)
                            .field("bCreateSphereRes4", &UBrush::bCreateSphereRes4)
                            .field("bCreateSphereRes5", &UBrush::bCreateSphereRes5)
                            .field("bCreateSphereRes6", &UBrush::bCreateSphereRes6)
                            .method("CreateBox111", &UBrush::CreateBox111)
                            .method("CreateBox121", &UBrush::CreateBox121)
                            .method("CreateBox141", &UBrush::CreateBox141)
                            .method("CreateBox444", &UBrush::CreateBox444)
                            .method("CreateSphereRes3", &UBrush::CreateSphereRes3)
                            .method("CreateSphereRes4", &UBrush::CreateSphereRes4)
                            .method("CreateSphereRes5", &UBrush::CreateSphereRes5)
                            .method("CreateSphereRes6", &UBrush::CreateSphereRes6)
                            .method("CreateMesh", &UBrush::CreateMesh)
                            .method("DeleteMesh", &UBrush::DeleteMesh);

// One of these three components marks an object as placed by hand. An object generated by
// CreateMesh must carry none of them, or clearMeshes would keep it.
bool isAuthored(const engine::GameObject& g)
{
    return g.getComponent<UBrush>() != nullptr || g.getComponent<CutMeFromParent>() != nullptr ||
           g.getComponent<Polyline>() != nullptr;
}

// A child is generated unless it or something below it was placed by hand: a group holding
// cutters deeper down must survive, or CreateMesh would destroy the cutters it is about to use.
bool isGeneratedChild(const engine::GameObject& g)
{
    for (const engine::GameObject* h : g.hierarchy(true)) {
        if (isAuthored(*h)) {
            return false;
        }
    }
    return true;
}

// Without a precision to_chars writes the shortest text that reads back as the same double,
// whatever the locale. That takes at most 24 characters, so 32 are enough.
std::string formatDouble(double d)
{
    std::array<char, 32> buf{};
    const auto result = std::to_chars(buf.data(), buf.data() + buf.size(), d);
    return std::string(buf.data(), result.ptr);
}

/// "nx ny nz dist" with nothing else but blanks; false for anything else.
bool parsePlaneRecord(const std::string& record, std::array<double, 4>& out)
{
    const char* p = record.data();
    const char* end = p + record.size();
    for (double& value : out) {
        // from_chars does not skip leading blanks itself, so without this loop the second number
        // would already fail.
        while (p < end && *p == ' ') {
            ++p;
        }
        // Running out of text is an error here too: "0 1 0" fails at the fourth number. out may
        // then be partly filled.
        const auto result = std::from_chars(p, end, value);
        if (result.ec != std::errc()) {
            return false;
        }
        p = result.ptr;
    }
    while (p < end && *p == ' ') {
        ++p;
    }
    // Text left over fails the record: "0 1 0 0.5 " passes, "0 1 0 0.5 x" does not.
    return p == end;
}

} // namespace

UBrush::~UBrush() = default;

std::unique_ptr<engine::Component> UBrush::clone() const
{
    // The copy constructor copies only the shared pointer, so br is cloned as well; otherwise a
    // change made in place to one object's brush would show in the other.
    auto copy = std::make_unique<UBrush>(*this);
    if (br) {
        copy->br = br->cloneBrush();
    }
    return copy;
}

void UBrush::CreateBox111()
{
    br = Brush::brushFromSizes(1, 1, 1);
}
void UBrush::CreateBox121()
{
    br = Brush::brushFromSizes(1, 2, 1);
}
void UBrush::CreateBox141()
{
    br = Brush::brushFromSizes(1, 4, 1);
}
void UBrush::CreateBox444()
{
    br = Brush::brushFromSizes(4, 4, 4);
}
// The sphere presets share SPHERE_RADIUS and differ only in the side count passed on.
void UBrush::CreateSphereRes3()
{
    br = Brush::createBrushSphere(SPHERE_RADIUS, 3);
}
void UBrush::CreateSphereRes4()
{
    br = Brush::createBrushSphere(SPHERE_RADIUS, 4);
}
void UBrush::CreateSphereRes5()
{
    br = Brush::createBrushSphere(SPHERE_RADIUS, 5);
}
void UBrush::CreateSphereRes6()
{
    br = Brush::createBrushSphere(SPHERE_RADIUS, 6);
}

void UBrush::CreateMesh()
{
    if (!br) {
        engine::Log::error("UBrush::CreateMesh: Brush dont exist");
        return;
    }
    // Before the cutters are gathered and the new mesh is attached: generated children of the last
    // run go, while hand-placed cutters remain.
    clearMeshes();
    BrushObjects::tryToApplyMaterialsFrom(*br, this);
    // Starts a new list, so it holds the cutters of this run only.
    debugDrawingCutters = BrushList();
    const int k = br->createBrushWindings();
    engine::Log::info("UBrush::CreateMesh: CreateMeshes: base brush has " + std::to_string(k) +
                      " correct windings and " + std::to_string(br->sides.size()) + " sides.");
    // Starts with br itself, so without cutters the mesh is made from br's own sides.
    BrushList list{br};
    const std::vector<CutMeFromParent*> holes = gameObject().getComponentsInChildren<CutMeFromParent>();
    engine::Log::info("UBrush::CreateMesh: CreateMeshes: Ther are  " + std::to_string(holes.size()) + " holes.");
    for (const CutMeFromParent* hole : holes) {
        // The search includes this object. A brush that is marked as a cutter for its parent must
        // not cut itself away.
        if (&hole->gameObject() != &gameObject()) {
            list = cutByHole(list, hole->gameObject());
        }
    }
    engine::Log::info("UBrush::CreateMesh: CreateMeshes: " + std::to_string(list.size()) + " brushes.");
    // Either way the faces come from the whole list of pieces; bBuildBSP decides whether they pass
    // through a BSP first.
    BrushSideList faces = bBuildBSP ? dBSPSimple::buildBSP(list, true)->getAllGeometry() : Brush::getAllSides(list);
    engine::GameObject* obj = BrushObjects::convertBrushSidesToGameObject(faces, MESH_OBJECT_NAME, true);
    // The finisher is optional and sees the mesh object before it gets its parent.
    if (meshFinisher != nullptr) {
        meshFinisher(*obj);
    }
    // The faces are in this object's local space, so the mesh sits at the local origin.
    obj->transform().setParent(&transform(), false);
}

// Returns the pieces left after one hole. A hole object without a usable shape returns the list
// unchanged. A UBrush is preferred over a Polyline when the object has both.
BrushList UBrush::cutByHole(const BrushList& list, const engine::GameObject& holeObject)
{
    const engine::Matrix4x4 toThisLocal = transform().localToWorldMatrix();
    if (const UBrush* other = holeObject.getComponent<UBrush>()) {
        if (!other->br) {
            return list;
        }
        // A clone, because the transforms below change the brush in place and the hole must keep
        // its own.
        BrushPtr cutter = other->br->cloneBrush();
        // Hole space to world, then world to this object's space. With plain offsets, the hole at
        // x = 3 and this object at x = 1, a point at 0.5 goes to 3.5 and then to 2.5.
        cutter->transformBrush(other->transform().localToWorldMatrix());
        cutter->transformBrushInverse(toThisLocal);
        debugDrawingCutters.push_back(cutter);
        return Test_SimpleCSG::cutBrushFromList(list, cutter);
    }
    const Polyline* outline = holeObject.getComponent<Polyline>();
    if (outline == nullptr) {
        return list;
    }
    BrushList cutters = outline->convertToBrushes(POLYLINE_CUTTER_HEIGHT, -POLYLINE_CUTTER_HEIGHT);
    for (const BrushPtr& cutter : cutters) {
        // Drawn before the transform, while the cutter is still in world coordinates.
        GeometryDebugDraw::debugDrawEdges(*cutter, CUTTER_COLOR, CUTTER_DRAW_SECONDS);
        cutter->transformBrushInverse(toThisLocal);
        debugDrawingCutters.push_back(cutter);
    }
    return Test_CSGRoomSimple::cutBrushListFromBrushList(list, cutters);
}

void UBrush::clearMeshes()
{
    // Collected first and destroyed afterwards, because destroying a child inside the index loop
    // would shift the children after it and skip some.
    std::vector<engine::GameObject*> doomed;
    for (int i = 0; i < transform().childCount(); ++i) {
        engine::GameObject& child = transform().getChild(i)->gameObject();
        if (isGeneratedChild(child)) {
            doomed.push_back(&child);
        }
    }
    for (engine::GameObject* g : doomed) {
        // Immediate, so the old children are gone before CreateMesh goes on to search the
        // hierarchy.
        engine::Object::destroyImmediate(g);
    }
}

// Puts the materials on br again without building anything; a mesh already made is not touched
// here.
void UBrush::updateBrushRemap()
{
    if (br) {
        BrushObjects::tryToApplyMaterialsFrom(*br, this);
    }
}

// One record per side, in the order of br->sides. No brush gives an empty list, which
// setBrushRecords turns back into no brush. Only planes are written: the windings are rebuilt on
// reading, and CreateMesh applies the materials again.
std::vector<std::string> UBrush::getBrushRecords() const
{
    std::vector<std::string> records;
    if (!br) {
        return records;
    }
    for (const BrushSidePtr& s : br->sides) {
        const dPlane& pl = s->plane;
        records.push_back(formatDouble(pl.normal.x) + " " + formatDouble(pl.normal.y) + " " +
                          formatDouble(pl.normal.z) + " " + formatDouble(pl.dist));
    }
    return records;
}

bool UBrush::setBrushRecords(const std::vector<std::string>& records)
{
    if (records.empty()) {
        br = nullptr;
        return true;
    }
    // Built aside and moved into br at the end, so a bad record returns false and leaves the
    // present brush as it was.
    auto brush = std::make_shared<Brush>();
    for (const std::string& record : records) {
        std::array<double, 4> v{};
        if (!parsePlaneRecord(record, v)) {
            engine::Log::error("UBrush::setBrushRecords: expected \"nx ny nz dist\", got \"" + record + "\"");
            return false;
        }
        // The first three numbers are the normal and the fourth the distance: "0 1 0 0.5" gives
        // normal (0, 1, 0) and dist 0.5.
        brush->addSide(dVec3(v[0], v[1], v[2]), v[3]);
    }
    // After the last side, since the outline of each face depends on all the other planes.
    brush->createBrushWindings();
    br = std::move(brush);
    return true;
}
