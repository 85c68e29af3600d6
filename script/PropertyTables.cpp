#include "script/PropertyTables.h"

#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "script/SVMObjectAccessor.h"

#include <vector>

namespace SVM {

namespace reflected_detail {

ScriptValuePtr toScript(const engine::FieldValue& value)
{
    if (const bool* b = value.get<bool>())
        return ScriptValue::make(*b);
    if (const int* i = value.get<int>())
        return ScriptValue::make(*i);
    if (const float* f = value.get<float>())
        return ScriptValue::make(*f);
    if (const std::string* s = value.get<std::string>())
        return ScriptValue::make(*s);
    if (const engine::Vector3* v = value.get<engine::Vector3>())
        return ScriptValue::make(*v);
    return nullptr;
}

engine::FieldValue fromScript(const engine::FieldInfo& field, const ScriptValue& value)
{
    switch (field.kind) {
    case engine::FieldKind::Bool:
        return engine::FieldValue(value.isTrue());
    case engine::FieldKind::Int:
    case engine::FieldKind::Enum:
        return engine::FieldValue(static_cast<int>(value.getFloatValue()));
    case engine::FieldKind::Float:
        return engine::FieldValue(value.getFloatValue());
    case engine::FieldKind::String:
        return engine::FieldValue(value.getStringValue());
    case engine::FieldKind::Vector3:
        return engine::FieldValue(value.getVec3());
    default:
        return {};
    }
}

} // namespace reflected_detail

namespace {

template <class T>
const ClassAccessorManager<T>& emptyTable()
{
    static const ClassAccessorManager<T> table(std::span<const ClassAccessor<T>>{});
    return table;
}

const engine::Vector3 HALVES{0.5f, 0.5f, 0.0f};

ScriptValuePtr handleOn(std::shared_ptr<SVMObjectAccessor> handle)
{
    return ScriptValue::make(std::move(handle));
}

} // namespace

// The tables still empty hold their entries as the script interface grows; a name they lack
// yields no value.
const ClassAccessorManager<SVMObjectAccessor>& ArrayAccessors::api()
{
    static const ClassAccessorManager<SVMObjectAccessor> table(std::span<const ClassAccessor<SVMObjectAccessor>>{});
    return table;
}

const ClassAccessorManager<engine::Material>& MaterialAccessors::api()
{
    return emptyTable<engine::Material>();
}

const ClassAccessorManager<engine::Image>& ImageAccessors::api()
{
    return emptyTable<engine::Image>();
}

const ClassAccessorManager<engine::Text>& TextAccessors::api()
{
    return emptyTable<engine::Text>();
}

const ClassAccessorManager<engine::MeshRenderer>& MeshRendererAccessors::api()
{
    return emptyTable<engine::MeshRenderer>();
}

const ClassAccessorManager<engine::RigidBody>& RigidbodyAccessors::api()
{
    return emptyTable<engine::RigidBody>();
}

const ClassAccessorManager<engine::Texture2D>& TextureAccessors::api()
{
    return emptyTable<engine::Texture2D>();
}

const ClassAccessorManager<engine::Sprite>& SpriteAccessors::api()
{
    return emptyTable<engine::Sprite>();
}

const ClassAccessorManager<engine::Button>& ButtonAccessors::api()
{
    return emptyTable<engine::Button>();
}

const ClassAccessorManager<engine::Camera>& CameraAccessors::api()
{
    using Entry = ClassAccessor<engine::Camera>;
    static const std::vector<Entry> list = {
        Entry::reflected("fov", "fieldOfView"),
        Entry::reflected("far", "farClipPlane"),
        Entry::reflected("near", "nearClipPlane"),
        Entry("cursorRayDirection",
              [](engine::Camera& c) {
                  return ScriptValue::make(c.screenPointToRay(engine::Input::mousePosition()).direction);
              }),
        Entry("cursorRayPosition",
              [](engine::Camera& c) {
                  return ScriptValue::make(c.screenPointToRay(engine::Input::mousePosition()).origin);
              }),
        Entry("centerRayDirection",
              [](engine::Camera& c) { return ScriptValue::make(c.viewportPointToRay(HALVES).direction); }),
        Entry("centerRayPosition",
              [](engine::Camera& c) { return ScriptValue::make(c.viewportPointToRay(HALVES).origin); }),
    };
    static const ClassAccessorManager<engine::Camera> table(list);
    return table;
}

const ClassAccessorManager<engine::Collision>& CollisionAccessors::api()
{
    using Entry = ClassAccessor<engine::Collision>;
    static const std::vector<Entry> list = {
        Entry("relativeVelocity", [](engine::Collision& c) { return ScriptValue::make(c.relativeVelocity); }),
        Entry("impulse", [](engine::Collision& c) { return ScriptValue::make(c.impulse); }),
        Entry("rigidBody",
              [](engine::Collision& c) { return handleOn(std::make_shared<SVMObjectAccessor>(c.rigidbody)); }),
        Entry("collider",
              [](engine::Collision& c) { return handleOn(std::make_shared<SVMObjectAccessor>(c.collider)); }),
    };
    static const ClassAccessorManager<engine::Collision> table(list);
    return table;
}

} // namespace SVM
