/*
 * Fills a scene with objects when its components start, each with a double loop over X and Z. One
 * scatters randomly chosen template copies that stay independent of the component, while the other
 * builds its cubes as children so that they can be combined as one hierarchy. A size of zero or
 * less on either axis places nothing.
 */
#include "tools/SceneFillers.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/reflect/Reflect.h"
#include "engine/render/Primitive.h"
#include "engine/render/StaticBatching.h"

namespace {

const auto gridType = engine::reflectComponent<AutoPlaceGrid>("AutoPlaceGrid")
                          .usedBy(engine::TypeUse::Editor)
                          .field("pfbs", &AutoPlaceGrid::pfbs)
                          .field("gX", &AutoPlaceGrid::gX)
                          .field("gZ", &AutoPlaceGrid::gZ)
                          .field("gStep", &AutoPlaceGrid::gStep);
const auto planeType = engine::reflectComponent<TestCubesPlane>("TestCubesPlane")
                           .usedBy(engine::TypeUse::Editor)
                           .field("sizeX", &TestCubesPlane::sizeX)
                           .field("sizeZ", &TestCubesPlane::sizeZ);

} // namespace

AutoPlaceGrid::~AutoPlaceGrid() = default;
TestCubesPlane::~TestCubesPlane() = default;

void AutoPlaceGrid::Start()
{
    // Without this check the draw below would index an empty list.
    if (pfbs.empty()) {
        return;
    }
    const engine::Vector3 origin = transform().position();
    // The component's position is the grid's first corner, not its centre: with gStep 2, i = 3 and
    // j = 1 land at origin + (6, 0, 2).
    for (int i = 0; i < gX; ++i) {
        for (int j = 0; j < gZ; ++j) {
            // The draw needs an upper bound that is excluded: with three templates the index must
            // be 0, 1 or 2.
            const engine::GameObject* pfb =
                pfbs[static_cast<std::size_t>(engine::Random::range(0, static_cast<int>(pfbs.size())))];
            if (pfb == nullptr) {
                // The cell stays empty; no other template is drawn for it.
                continue; // an empty slot in the scene's list
            }
            const engine::Vector3 at =
                origin + engine::Vector3(static_cast<float>(i) * gStep, 0.0f, static_cast<float>(j) * gStep);
            engine::Object::instantiate(pfb, at, pfb->transform().rotation());
        }
    }
}

void TestCubesPlane::Start()
{
    for (int i = 0; i < sizeX; ++i) {
        for (int j = 0; j < sizeZ; ++j) {
            engine::GameObject* cube = engine::Primitive::create(engine::PrimitiveType::Cube);
            // Parented first, so the local scale and position set next are relative to this
            // object.
            cube->transform().setParent(&transform(), false);
            cube->transform().setLocalScale(engine::Vector3(1.0f, CUBE_HEIGHT, 1.0f));
            // Halving as float keeps odd sizes exact: sizeX 5 gives x from -2.5 to 1.5, and 20
            // gives -10 to 9.
            cube->transform().setLocalPosition(
                engine::Vector3(static_cast<float>(i) - static_cast<float>(sizeX) * 0.5f, 0.0f,
                                static_cast<float>(j) - static_cast<float>(sizeZ) * 0.5f));
            cube->setStatic(true);
        }
    }
    // Runs once after the loops, when each cube already has its parent, final place and static
    // mark.
    engine::StaticBatching::combine(gameObject());
}
