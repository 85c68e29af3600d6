/*
 * Keeps the corners of a doorway in local space and converts them afresh on each request, so the
 * opening follows its object.
 */
#include "houses/HouseDoor.h"

#include "engine/core/Transform.h"
#include "engine/reflect/Reflect.h"
#include "geometry/scene/DebugLines.h"

namespace {

const auto houseDoorType = engine::reflectComponent<HouseDoor>("HouseDoor")
                               .usedBy(engine::TypeUse::KernelTest)
                               .field("nodes", &HouseDoor::nodes);

} // namespace

HouseDoor::~HouseDoor() = default;

void HouseDoor::Start()
{
    allocNodesIfNeeded();
}

void HouseDoor::allocNodesIfNeeded()
{
    // Only an empty list is filled, so corners set earlier survive and repeated calls change
    // nothing.
    if (nodes.empty()) {
        nodes = {{-0.5f, 0.0f, -0.5f}, {0.5f, 0.0f, -0.5f}, {0.5f, 0.0f, 0.5f}, {-0.5f, 0.0f, 0.5f}};
    }
}

std::vector<engine::Vector3> HouseDoor::getWorldNodes() const
{
    const engine::Matrix4x4& toWorld = transform().localToWorldMatrix();
    std::vector<engine::Vector3> out;
    out.reserve(nodes.size());
    for (const engine::Vector3& n : nodes) {
        out.push_back(toWorld.multiplyPoint(n));
    }
    return out;
}

void HouseDoor::drawGizmos() const
{
    const std::vector<engine::Vector3> world = getWorldNodes();
    // The modulo joins the last corner to the first: with four corners, i = 3 draws from 3 to 0.
    // An empty list never enters the loop.
    for (std::size_t i = 0; i < world.size(); ++i) {
        DebugLines::drawGizmoLine(world[i], world[(i + 1) % world.size()], GIZMO_COLOR);
    }
}
