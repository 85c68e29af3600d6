#include "houses/AutoFurnitureBlocker.h"

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/reflect/Reflect.h"

namespace {

// bb is measured from the box collider at every run, so scene files set no field.
const auto autoFurnitureBlockerType =
    engine::reflectComponent<AutoFurnitureBlocker>("AutoFurnitureBlocker").usedBy(engine::TypeUse::Editor);

} // namespace

AutoFurnitureBlocker::~AutoFurnitureBlocker() = default;

void AutoFurnitureBlocker::Awake()
{
    engine::Object::destroy(&gameObject());
}

void AutoFurnitureBlocker::detectBounds()
{
    if (const engine::BoxCollider* c = gameObject().getComponent<engine::BoxCollider>()) {
        bb = c->bounds();
    }
}
