/*
 * Shows one sphere brush built from curSides and radius and lets keys vary both. Update handles
 * the keys first and then writes both labels from the current values, while recreate swaps the
 * shown object held in go.
 */
#include "geometry/scene/Test_BrushSphere.h"

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/reflect/Reflect.h"
#include "engine/render/Material.h"
#include "geometry/kernel/NumberText.h"
#include "geometry/scene/TestSceneObjects.h"

#include <algorithm>

namespace {

const auto testBrushSphereType = engine::reflectComponent<Test_BrushSphere>("Test_BrushSphere")
                                     .usedBy(engine::TypeUse::KernelTest)
                                     .field("mat", &Test_BrushSphere::mat)
                                     .field("curSides", &Test_BrushSphere::curSides)
                                     .field("radius", &Test_BrushSphere::radius);

} // namespace

Test_BrushSphere::~Test_BrushSphere() = default;

void Test_BrushSphere::Start()
{
    recreate();
}

void Test_BrushSphere::Update()
{
    using engine::Input;
    using engine::KeyCode;
    if (Input::getKeyDown(KeyCode::Q)) {
        // At MIN_SIDES the count stays put, max(1, 1 - 1) = 1, yet the sphere is still rebuilt.
        curSides = std::max(MIN_SIDES, curSides - 1);
        recreate();
    }
    if (Input::getKeyDown(KeyCode::W)) {
        ++curSides;
        recreate();
    }
    if (Input::getKeyDown(KeyCode::E)) {
        // Leaves the shown sphere alone: from 1.0, E makes radius 0.5, and the smaller sphere
        // appears when Q or W next calls recreate.
        radius -= RADIUS_STEP;
    }
    if (Input::getKeyDown(KeyCode::R)) {
        radius += RADIUS_STEP;
    }
    labels.show(*this, 0, ScreenLabels::rowRect(0), "Sides: " + std::to_string(curSides) + " (change Q/W)");
    labels.show(*this, 1, ScreenLabels::rowRect(1), "Radius: " + numberText(radius) + " (change E/R)");
}

void Test_BrushSphere::recreate()
{
    // go can be empty, as on the first call from Start.
    if (go) {
        engine::Object::destroy(go.get());
    }
    go = TestSceneObjects::showBrush(Brush::createBrushSphere(radius, curSides), mat);
}
