/*
 * Builds a small house from the outlines under its object by subtracting rooms and doorways from
 * solid shells. Start gathers two brush lists, walls and cutters, stores the cut result in brushes
 * and hangs a debug object for the pieces under the house. buildBSP works from that stored list
 * and not from the outlines, so it has pieces to show only after Start has run.
 */
#include "houses/House.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/reflect/Reflect.h"
#include "geometry/kernel/Test_CSGRoomSimple.h"
#include "geometry/scene/BrushObjects.h"
#include "geometry/scene/Polyline.h"
#include "geometry/scene/TestSceneObjects.h"
#include "houses/HouseDoor.h"
#include "houses/HouseMarkers.h"

#include <string_view>

namespace {

const auto houseType =
    engine::reflectComponent<House>("House").usedBy(engine::TypeUse::KernelTest).method("buildBSP", &House::buildBSP);

/// The outline of every marker of type M below root, extruded, raised and given its materials.
template <class M>
void extrudeMarked(const engine::GameObject& root, float height, float raise, BrushList& out)
{
    for (const M* marker : root.getComponentsInChildren<M>()) {
        // The marker and its Polyline must sit on the same object; a marker without one adds no
        // brush.
        const Polyline* pl = marker->gameObject().template getComponent<Polyline>();
        if (pl == nullptr) {
            continue;
        }
        BrushPtr b = Brush::fromPathConvex(*pl, height, 0);
        if (b == nullptr) {
            continue;
        }
        b->translate(0, raise, 0);
        BrushObjects::tryToApplyMaterialsFrom(*b, pl);
        out.push_back(b);
    }
}

} // namespace

House::~House() = default;

void House::Start()
{
    // Snapping comes first because the extrusions below read the points of these same Polylines.
    for (Polyline* pl : gameObject().getComponentsInChildren<Polyline>()) {
        pl->snapToGrid(GRID_SNAP);
    }
    BrushList walls;
    BrushList cutters;
    extrudeMarked<HouseShell>(gameObject(), WALL_HEIGHT, 0, walls);
    // With outlines at one height, a room cutter covers 0.2 m to 2.8 m of a 3.0 m shell, which
    // leaves 0.2 m of floor and 0.2 m of ceiling.
    extrudeMarked<HouseRoom>(gameObject(), ROOM_HEIGHT, FLOOR_RAISE, cutters);
    for (HouseDoor* door : gameObject().getComponentsInChildren<HouseDoor>()) {
        // This can run before the door's own Start, when its nodes may still be empty.
        door->allocNodesIfNeeded();
        const std::vector<engine::Vector3> nodes = door->getWorldNodes();
        if (BrushPtr b = Brush::fromPathConvex(std::span<const engine::Vector3>(nodes), DOOR_HEIGHT, 0)) {
            b->translate(0, FLOOR_RAISE, 0);
            cutters.push_back(b);
        }
    }
    brushes = Test_CSGRoomSimple::cutBrushListFromBrushList(walls, cutters);
    for (const BrushPtr& b : brushes) {
        if (engine::GameObject* go =
                BrushObjects::getGameObject(b, nullptr, TestSceneObjects::DEBUG_BRUSH_NAME, true, false)) {
            go->transform().setParent(&transform(), true);
        }
    }
}

void House::buildBSP()
{
    engine::Transform& t = transform();
    // Counting down keeps the indexes still to visit valid even if a destroyed child leaves the
    // list at once.
    for (int i = t.childCount() - 1; i >= 0; --i) {
        engine::GameObject& c = t.getChild(i)->gameObject();
        if (c.name() == std::string_view(TestSceneObjects::DEBUG_BRUSH_NAME)) {
            engine::Object::destroy(&c);
        }
    }
    TestSceneObjects::showBSP(brushes);
}
