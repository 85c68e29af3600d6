// The navigation components as content files and scripts see them.
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshObstacle.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/nav/OffMeshLink.h"
#include "engine/reflect/EngineTypes.h"
#include "engine/reflect/Reflect.h"

namespace engine {

// These are plain calls, not static declarations, so the entries exist only once this function has
// run. The quoted names are the keys the registry stores, and renaming one breaks whatever refers
// to it by that name.
void registerNavTypes()
{
    // Fields are written straight into the member with no setter run, and a float member also
    // takes an int, so 4 is stored as 4.0. Properties given only a getter, such as hasPath or
    // velocity's neighbour desiredVelocity, refuse every write by returning false. The destination
    // setter passes on what setDestination returns, so a false result there reports the write as
    // refused.
    reflectComponent<NavMeshAgent>("engine.NavMeshAgent")
        .builtIn()
        .property("enabled", &Component::isEnabled, &Component::setEnabled)
        .field("speed", &NavMeshAgent::speed)
        .field("angularSpeed", &NavMeshAgent::angularSpeed)
        .field("acceleration", &NavMeshAgent::acceleration)
        .field("stoppingDistance", &NavMeshAgent::stoppingDistance)
        .field("autoBraking", &NavMeshAgent::autoBraking)
        .field("updatePosition", &NavMeshAgent::updatePosition)
        .field("updateRotation", &NavMeshAgent::updateRotation)
        .field("autoTraverseOffMeshLink", &NavMeshAgent::autoTraverseOffMeshLink)
        .field("isStopped", &NavMeshAgent::isStopped)
        .field("baseOffset", &NavMeshAgent::baseOffset)
        .field("radius", &NavMeshAgent::radius)
        .field("height", &NavMeshAgent::height)
        .field("areaMask", &NavMeshAgent::areaMask)
        .property("destination", &NavMeshAgent::destination,
                  [](NavMeshAgent& a, const Vector3& p) { return a.setDestination(p); })
        .property("remainingDistance", &NavMeshAgent::remainingDistance)
        .property("pathPending", &NavMeshAgent::pathPending)
        .property("hasPath", &NavMeshAgent::hasPath)
        // 0 PathComplete, 1 PathPartial, 2 PathInvalid
        .property("pathStatus", [](const NavMeshAgent& a) { return static_cast<int>(a.pathStatus()); })
        .property("velocity", &NavMeshAgent::velocity, &NavMeshAgent::setVelocity)
        .property("desiredVelocity", &NavMeshAgent::desiredVelocity)
        .property("nextPosition", &NavMeshAgent::nextPosition)
        .property("isOnNavMesh", &NavMeshAgent::isOnNavMesh)
        .property("isOnOffMeshLink", &NavMeshAgent::isOnOffMeshLink)
        .method("resetPath", &NavMeshAgent::resetPath)
        .method("stop", &NavMeshAgent::stop)
        .method("resume", &NavMeshAgent::resume)
        .method("completeOffMeshLink", &NavMeshAgent::completeOffMeshLink);
    // The shape names are listed by value, so Capsule stands for 0 and Box for 1; a change to the
    // order of the enum's values has to be repeated here.
    reflectComponent<NavMeshObstacle>("engine.NavMeshObstacle")
        .builtIn()
        .property("enabled", &Component::isEnabled, &Component::setEnabled)
        .field("shape", &NavMeshObstacle::shape, {"Capsule", "Box"})
        .field("center", &NavMeshObstacle::center)
        .field("size", &NavMeshObstacle::size)
        .field("radius", &NavMeshObstacle::radius)
        .field("height", &NavMeshObstacle::height)
        .field("carving", &NavMeshObstacle::carving)
        .field("carvingMoveThreshold", &NavMeshObstacle::carvingMoveThreshold);
    // The two end references accept a game object or another component as well, which decoding
    // resolves to the wanted type on the same object. Being reflected, they are also re-pointed
    // when a tree holding both the link and its ends is copied.
    reflectComponent<OffMeshLink>("engine.OffMeshLink")
        .builtIn()
        .property("enabled", &Component::isEnabled, &Component::setEnabled)
        .field("startTransform", &OffMeshLink::startTransform)
        .field("endTransform", &OffMeshLink::endTransform)
        .field("biDirectional", &OffMeshLink::biDirectional)
        .field("activated", &OffMeshLink::activated)
        .field("area", &OffMeshLink::area);
    // Writing one of these fields only stores the value; nothing in the declaration starts a
    // rebuild. The lambda calls buildNavMesh without arguments and drops any result, as reflected
    // methods take none and return nothing. Unlike the other three components, this one exposes no
    // enabled property.
    reflectComponent<NavMeshSurface>("engine.NavMeshSurface")
        .builtIn()
        .field("agentRadius", &NavMeshSurface::agentRadius)
        .field("agentHeight", &NavMeshSurface::agentHeight)
        .field("agentClimb", &NavMeshSurface::agentClimb)
        .field("agentSlope", &NavMeshSurface::agentSlope)
        .field("cellSize", &NavMeshSurface::cellSize)
        .field("cellHeight", &NavMeshSurface::cellHeight)
        .field("tileSize", &NavMeshSurface::tileSize)
        .field("minRegionArea", &NavMeshSurface::minRegionArea)
        .field("collectGeometry", &NavMeshSurface::collectGeometry, {"PhysicsColliders", "RenderMeshes"})
        .field("layerMask", &NavMeshSurface::layerMask)
        .field("buildOnStart", &NavMeshSurface::buildOnStart)
        .method("buildNavMesh", [](NavMeshSurface& s) { s.buildNavMesh(); });
}

} // namespace engine
