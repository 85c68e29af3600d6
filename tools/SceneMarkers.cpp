/*
 * Registers small scene components and defines what those with behaviour do. The removal markers
 * act once, in Start, on either their object or themselves. The gizmo works out its circles again
 * at each drawing call and keeps no state. The debug texts share one static reference, set in
 * Start and cleared in OnDestroy, through which the static setter finds the children to write to.
 * The remaining components only expose their fields to reflection.
 */
#include "tools/SceneMarkers.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/SphereCollider.h"
#include "engine/reflect/Reflect.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/Texture.h"
#include "engine/services/Application.h"
#include "engine/ui/Text.h"
#include "geometry/scene/DebugLines.h"

#include <cmath>

namespace {

// These constants exist for their initialisers, which register the types before the program uses
// them by name.
const auto removeInGameType = engine::reflectComponent<RemoveInGame>("RemoveInGame").usedBy(engine::TypeUse::Editor);
const auto removeInReleaseType =
    engine::reflectComponent<RemoveInRelease>("RemoveInRelease").usedBy(engine::TypeUse::Editor);
const auto removeOutsideEditorType =
    engine::reflectComponent<RemoveOutsideEditor>("RemoveOutsideEditor").usedBy(engine::TypeUse::Editor);
const auto gizmoType =
    engine::reflectComponent<DebugGizmoSphereWireRed>("DebugGizmoSphereWireRed").usedBy(engine::TypeUse::Editor);
const auto debugTextsType = engine::reflectComponent<DebugTexts>("DebugTexts").usedBy(engine::TypeUse::Editor);
// Each string is the registered name of the member beside it; renaming the member in C++ leaves
// the string unchanged, so the two must be kept in step by hand.
const auto customType = engine::reflectComponent<MyCustomEngineComponent>("MyCustomEngineComponent")
                            .usedBy(engine::TypeUse::Editor)
                            .field("myLabelName", &MyCustomEngineComponent::myLabelName)
                            .field("myVec3Name", &MyCustomEngineComponent::myVec3Name)
                            .field("myGameObjectField", &MyCustomEngineComponent::myGameObjectField)
                            .field("myMeshFilterField", &MyCustomEngineComponent::myMeshFilterField);
const auto objectRefType = engine::reflectComponent<TestDummyGameObjectRef>("TestDummyGameObjectRef")
                               .usedBy(engine::TypeUse::Editor)
                               .field("refff", &TestDummyGameObjectRef::refff);
const auto textureRefType = engine::reflectComponent<TestDummyTextureRef>("TestDummyTextureRef")
                                .usedBy(engine::TypeUse::Editor)
                                .field("texRef", &TestDummyTextureRef::texRef);
const auto terrainType = engine::reflectComponent<Simple2DTerrain>("Simple2DTerrain")
                             .usedBy(engine::TypeUse::Editor)
                             .field("nodes", &Simple2DTerrain::nodes);

// The callback empties the static reference, which otherwise outlasts any single scene object.
const engine::StaticReset debugTextsReset{[] { DebugTexts::Singleton = {}; }};

constexpr float TWO_PI = 6.28318530718f;

} // namespace

RemoveInGame::~RemoveInGame() = default;
RemoveInRelease::~RemoveInRelease() = default;
RemoveOutsideEditor::~RemoveOutsideEditor() = default;
DebugGizmoSphereWireRed::~DebugGizmoSphereWireRed() = default;
DebugTexts::~DebugTexts() = default;
MyCustomEngineComponent::~MyCustomEngineComponent() = default;
TestDummyGameObjectRef::~TestDummyGameObjectRef() = default;
TestDummyTextureRef::~TestDummyTextureRef() = default;
Simple2DTerrain::~Simple2DTerrain() = default;

void RemoveInGame::Start()
{
    engine::Object::destroy(&gameObject());
}

// Both tests must fail for the object to go: running in the editor keeps it even when the build is
// not a development one.
void RemoveInRelease::Start()
{
    if (!engine::Application::isDevelopmentBuild() && !engine::Application::isEditor()) {
        engine::Object::destroy(&gameObject());
    }
}

void RemoveOutsideEditor::Start()
{
    engine::Object::destroy(this);
}

// Looks the collider up at each call, so a changed radius or a removed collider shows at the next
// drawing.
float DebugGizmoSphereWireRed::gizmoRadius() const
{
    const auto* sphere = gameObject().getComponent<engine::SphereCollider>();
    return sphere != nullptr ? sphere->radius() : DEFAULT_RADIUS;
}

void DebugGizmoSphereWireRed::drawGizmos() const
{
    const engine::Vector3 c = transform().position();
    const float r = gizmoRadius();
    // Three great circles, one about each axis.
    const auto onCircle = [&](int axis, int k) {
        // One step is 360 / 16 = 22.5 degrees; k = 4 gives a quarter turn, where u is about 0 and
        // v is r.
        const float a = TWO_PI * static_cast<float>(k) / static_cast<float>(CIRCLE_SEGMENTS);
        const float u = std::cos(a) * r;
        const float v = std::sin(a) * r;
        // The coordinate along the chosen axis stays 0, so the circle lies in the plane across
        // that axis, through c.
        return c + (axis == 0   ? engine::Vector3(0, u, v)
                    : axis == 1 ? engine::Vector3(u, 0, v)
                                : engine::Vector3(u, v, 0));
    };
    for (int axis = 0; axis < 3; ++axis) {
        for (int k = 0; k < CIRCLE_SEGMENTS; ++k) {
            // The last segment asks for k + 1 = 16, a full turn, which comes back to the starting
            // point and closes the circle. In all 3 x 16 = 48 lines are drawn.
            DebugLines::drawGizmoLine(onCircle(axis, k), onCircle(axis, k + 1), engine::Color::red());
        }
    }
}

// A later instance replaces an earlier one without destroying it.
void DebugTexts::Start()
{
    Singleton = engine::Ref<DebugTexts>(this);
}

void DebugTexts::OnDestroy()
{
    // If A started and then B, the reference is B's; destroying A must not clear it, or
    // setDebugText would stop working while B still exists.
    if (Singleton.get() == this) {
        Singleton = {};
    }
}

void DebugTexts::setDebugText(int ti, const std::string& s)
{
    const DebugTexts* texts = Singleton.get();
    // The null test comes first because the child count is read through texts. An index equal to
    // the count is already out of range.
    if (texts == nullptr || ti < 0 || ti >= texts->transform().childCount()) {
        return;
    }
    // Children are addressed by their order under the object, so reordering them changes which
    // text an index reaches.
    auto* text = texts->transform().getChild(ti)->gameObject().getComponent<engine::Text>();
    if (text != nullptr) {
        text->text = s;
    }
}
