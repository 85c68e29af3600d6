/*
 * Polls the B key on every update, has each House found build its BSP when it is pressed, and
 * shows three label rows.
 */
#include "houses/Test_PolylineHouseSimplest.h"

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/reflect/Reflect.h"
#include "houses/House.h"

namespace {

// The constant exists for its initialiser, which registers the component type under this name
// during static initialisation.
const auto testPolylineHouseType = engine::reflectComponent<Test_PolylineHouseSimplest>("Test_PolylineHouseSimplest")
                                       .usedBy(engine::TypeUse::KernelTest);

} // namespace

Test_PolylineHouseSimplest::~Test_PolylineHouseSimplest() = default;

void Test_PolylineHouseSimplest::Update()
{
    if (engine::Input::getKeyDown(engine::KeyCode::B)) {
        for (House* h : engine::GameObject::findObjectsOfType<House>()) {
            h->buildBSP();
        }
    }
    labels.show(*this, 0, ScreenLabels::rowRect(0), "Build BSP - B");
    labels.show(*this, 1, ScreenLabels::rowRect(1), "qqq");
    labels.show(*this, 2, ScreenLabels::rowRect(2), "qqq");
}
