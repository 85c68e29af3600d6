/*
 * When the scene starts, hands control to the HouseGrid on the same object; the registration lets
 * scenes name the component.
 */
#include "houses/BuildHouseGridOnStart.h"

#include "engine/core/GameObject.h"
#include "engine/reflect/Reflect.h"
#include "houses/HouseGrid.h"

void BuildHouseGridOnStart::Start()
{
    if (auto* hg = gameObject().getComponent<HouseGrid>()) {
        hg->createHouse();
    }
}

namespace {

const auto buildOnStartType = engine::reflectComponent<BuildHouseGridOnStart>("BuildHouseGridOnStart");

} // namespace
