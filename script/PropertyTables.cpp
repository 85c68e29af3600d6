/*
 * Builds the tables through which scripts read and write engine objects by property name, one per
 * class: arrays, materials, user interface parts, bodies, cameras and collisions. An api()
 * function fills a static entry list and a static table on its first call and returns that same
 * table afterwards. An entry pairs a name with a getter and, for most classes, a setter, or names
 * an engine field through Entry::reflected. Values cross the border as ScriptValue pointers, and a
 * null pointer means no value. Settings with named choices share parseSettingIndex, which turns a
 * script's text into an index.
 */
#include "script/PropertyTables.h"

#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shader.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "script/SVMObject.h"
#include "script/SVMObjectAccessor.h"
#include "script/ScriptManager.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>

#include <vector>

namespace SVM {

namespace reflected_detail {

// Asks for the possible types in turn; get gives null unless the field value holds exactly that
// type, so at most one branch is taken.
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
    // A value of some other type has no script form and reads as no value.
    return nullptr;
}

engine::FieldValue fromScript(const engine::FieldInfo& field, const ScriptValue& value)
{
    // The kind of the field, not the type of the script value, decides which conversion is used: a
    // Bool field takes the truth of whatever the script passed, a String field its text.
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
        // A kind without a script form gives a default FieldValue.
        return {};
    }
}

} // namespace reflected_detail

namespace {

// The middle of the view in viewport coordinates, which run from 0 to 1 on both axes whatever the
// resolution.
const engine::Vector3 HALVES{0.5f, 0.5f, 0.0f};

// Doesn't look at what the accessor holds, so a getter using it also wraps an engine object that
// is missing.
ScriptValuePtr handleOn(std::shared_ptr<SVMObjectAccessor> handle)
{
    return ScriptValue::make(std::move(handle));
}

// Getter for a property that can't be read. As a template on the engine class, it fits the getter
// signature of any table.
template <class T>
ScriptValuePtr nothing(T&)
{
    return nullptr;
}

// Setter that accepts a write and drops it, leaving the object unchanged.
template <class T>
ScriptValuePtr ignored(T&, const ScriptValuePtr&)
{
    return nullptr;
}

// No value at all counts as the null value: false, white, the empty text.
bool isFalse(const ScriptValuePtr& v)
{
    return !v || v->isFalse();
}

engine::Color colourOf(const ScriptValuePtr& v)
{
    return v ? v->getColor() : engine::Color{1.0f, 1.0f, 1.0f, 1.0f};
}

std::string textOf(const ScriptValuePtr& v)
{
    return v ? v->getStringValue() : std::string();
}

// Converts with truncation toward zero and clamps what an int can't hold, because casting such a
// float is undefined. -7.9 gives -7, 1e10 gives INT32_MAX and -1e10 gives INT32_MIN.
int saturatedInt(float f)
{
    // NaN fails every ordered comparison, so without this test it would slip past the range check
    // into the cast.
    if (std::isnan(f))
        return 0;
    // The largest float below 2^31 is 2147483520; the next one up no longer fits an int. The limit
    // itself is clamped too.
    if (std::fabs(f) >= 2147483520.0f)
        return f < 0 ? INT32_MIN : INT32_MAX;
    return static_cast<int>(f);
}

// The position of a name is the number of its setting: parsing casts the index to the setting's
// type, and reading indexes by the value. Scripts may pass the number as well, so reordering would
// change what "1" means, now Bold.
constexpr std::string_view FONT_STYLE_NAMES[] = {"Normal", "Bold", "Italic", "BoldAndItalic"};
constexpr std::string_view COLLISION_MODE_NAMES[] = {"Discrete", "Continuous", "ContinuousDynamic"};

template <size_t N, class E>
std::string_view settingName(const std::string_view (&names)[N], E value)
{
    // A negative value turns into a huge unsigned one, so a single comparison catches both ends; a
    // value outside the table reads as an empty name.
    const auto i = static_cast<size_t>(value);
    return i < N ? names[i] : std::string_view();
}

} // namespace

// Finds the index of a setting given by name, ignoring case, or by number. With the font styles, "
// bold " and "+1" both give 1, while "7" and "bolder" log a warning and give nothing. A returned
// index is always valid for `names`, so callers may cast it without a check.
std::optional<int> parseSettingIndex(std::span<const std::string_view> names, std::string_view text,
                                     std::string_view setting)
{
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    while (!text.empty() && blank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && blank(text.back()))
        text.remove_suffix(1);
    const auto same = [](std::string_view a, std::string_view b) {
        // The sizes must be compared first, because this form of std::equal reads as many
        // characters from `b` as `a` has. The casts to unsigned char are needed since std::tolower
        // is undefined for negative values, which a plain char outside ASCII can have.
        return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
                   return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
               });
    };
    // Names are tried before numbers, and the first match wins.
    for (size_t i = 0; i < names.size(); ++i) {
        if (same(names[i], text))
            return static_cast<int>(i);
    }
    int number = -1;
    const char* end = text.data() + text.size();
    // std::from_chars takes a minus but no plus, so a leading plus is skipped by hand.
    const auto [ptr, ec] = std::from_chars(text.data() + (text.starts_with('+') ? 1 : 0), end, number);
    // Requiring `ptr == end` refuses text with a tail, such as "1x", and `ec` refuses a number too
    // large for an int. "-1" does parse and is turned away by the range test.
    if (!text.empty() && ec == std::errc() && ptr == end && number >= 0 && number < static_cast<int>(names.size()))
        return number;
    // The setting stays as it was.
    engine::Log::warning("Set_" + std::string(setting) + ": no setting named " + std::string(text));
    return std::nullopt;
}

std::optional<engine::TextAnchor> parseTextAnchor(std::string_view text)
{
    // The cast relies on TEXT_ANCHOR_NAMES listing the anchors in the order of the enumeration's
    // values.
    const std::optional<int> i = parseSettingIndex(TEXT_ANCHOR_NAMES, text, "alignment");
    return i ? std::optional(static_cast<engine::TextAnchor>(*i)) : std::nullopt;
}

namespace {

// Typed front of parseSettingIndex for a fixed name table. E may also be plain int, for a caller
// that wants the index itself.
template <class E, size_t N>
std::optional<E> parseSetting(const std::string_view (&names)[N], std::string_view text, std::string_view setting)
{
    const std::optional<int> i = parseSettingIndex(names, text, setting);
    return i ? std::optional(static_cast<E>(*i)) : std::nullopt;
}

} // namespace

// The tables still empty hold their entries as the script interface grows; a name they lack
// yields no value.
const ClassAccessorManager<SVMObjectAccessor>& ArrayAccessors::api()
{
    using Entry = ClassAccessor<SVMObjectAccessor>;
    // An accessor without an array counts as empty. The three names size, Count and Length share
    // this getter.
    const Entry::Getter size = [](SVMObjectAccessor& a) {
        return ScriptValue::make(static_cast<float>(a.array ? a.array->size() : 0));
    };
    // Logs the attempt and leaves the array alone; the script goes on with no value.
    const Entry::Setter sizeReadOnly = [](SVMObjectAccessor&, const ScriptValuePtr&) -> ScriptValuePtr {
        engine::Log::error("Size is read only.");
        return nullptr;
    };
    const Entry::Setter randomReadOnly = [](SVMObjectAccessor&, const ScriptValuePtr&) -> ScriptValuePtr {
        engine::Log::error("Random is read only.");
        return nullptr;
    };
    static const std::vector<Entry> list = {
        Entry("size", size, sizeReadOnly),
        Entry("Count", size, sizeReadOnly),
        Entry("Length", size, sizeReadOnly),
        Entry(
            "first",
            [](SVMObjectAccessor& a) -> ScriptValuePtr {
                // Hands out the element's own pointer, so the script gets the value stored in the
                // array and not a copy of it.
                return a.array && !a.array->empty() ? a.array->front() : nullptr;
            },
            [](SVMObjectAccessor& a, const ScriptValuePtr& v) -> ScriptValuePtr {
                // Replaces the slot only if there is one; writing to an empty array doesn't add an
                // element.
                if (a.array && !a.array->empty())
                    a.array->front() = v;
                return nullptr;
            }),
        Entry(
            "last",
            [](SVMObjectAccessor& a) -> ScriptValuePtr {
                return a.array && !a.array->empty() ? a.array->back() : nullptr;
            },
            [](SVMObjectAccessor& a, const ScriptValuePtr& v) -> ScriptValuePtr {
                if (a.array && !a.array->empty())
                    a.array->back() = v;
                return nullptr;
            }),
        Entry(
            "random",
            [](SVMObjectAccessor& a) -> ScriptValuePtr {
                // Returns before the draw, so an empty array takes nothing from the stream of
                // random numbers.
                if (!a.array || a.array->empty())
                    return nullptr;
                // Relies on range leaving out its upper bound: with 3 elements the index has to be
                // 0, 1 or 2.
                return (*a.array)[static_cast<size_t>(engine::Random::range(0, static_cast<int>(a.array->size())))];
            },
            randomReadOnly),
        Entry("randomOutsideCameraViewDistance", &ArrayAccessors::Get_randomOutsideCameraViewDistance, randomReadOnly),
    };
    // The list is static as well and built first, so it is destroyed after the table that was made
    // from it.
    static const ClassAccessorManager<SVMObjectAccessor> table(list);
    return table;
}

namespace {
// The getter below only lets the list grow; this callback is what empties it again.
const engine::StaticReset distsReset{[] { ArrayAccessors::dists.clear(); }};
} // namespace

// Picks the first element, in array order, that is farther from the main camera than its far clip
// plane. With the plane at 100 and elements at distances 40, 150 and 300, the one at 150 is
// returned on each call. Only distance counts, not direction: an element close behind the camera
// isn't picked, though it is out of view. No array, no camera or no element far enough gives no
// value.
ScriptValuePtr ArrayAccessors::Get_randomOutsideCameraViewDistance(SVMObjectAccessor& a)
{
    if (!a.array || a.array->empty())
        return nullptr;
    // Checked before the draw below, so a call without a camera uses up no random number.
    const engine::Camera* camera = engine::Camera::main();
    if (camera == nullptr)
        return nullptr;
    // The draw and the distance list are kept for the stream of random numbers other code sees;
    // the scan itself goes in array order.
    (void)engine::Random::range(0, static_cast<int>(a.array->size()));
    if (dists.size() < a.array->size())
        dists.resize(a.array->size(), 0.0f);
    const float far = camera->farClipPlane;
    const engine::Vector3 eye = camera->transform().position();
    for (const ScriptValuePtr& element : *a.array) {
        // Empty slots and values without a transform, such as plain numbers, have no position and
        // are passed over.
        engine::Transform* t = element ? element->getTransform() : nullptr;
        if (t == nullptr)
            continue;
        // Compares squares to save the root: for a plane at 100 the limit is 10000. An element
        // exactly on the limit doesn't count as outside.
        if ((t->position() - eye).sqrMagnitude() > far * far)
            return handleOn(std::make_shared<SVMObjectAccessor>(ScriptManager::getSVMObject(t)));
    }
    return nullptr;
}

const ClassAccessorManager<engine::Material>& MaterialAccessors::api()
{
    using Entry = ClassAccessor<engine::Material>;
    // Reading and writing aren't symmetric here: color can't be read, and shader and texture read
    // as true or false for whether one is set, while a write takes a handle or, for shader, also a
    // name.
    static const std::vector<Entry> list = {
        Entry("color", nothing<engine::Material>,
              [](engine::Material& m, const ScriptValuePtr& v) -> ScriptValuePtr {
                  m.setColor(colourOf(v));
                  return nullptr;
              }),
        Entry(
            "shader", [](engine::Material& m) { return ScriptValue::make(m.shader() != nullptr); },
            [](engine::Material& m, const ScriptValuePtr& v) -> ScriptValuePtr {
                // Text is looked up as a shader name, and a name that isn't found leaves the
                // method early with the old shader in place. A handle supplies its own shader.
                // With anything else the pointer stays null and is set as such.
                engine::Shader* shader = nullptr;
                if (v && v->type == ValueType::String) {
                    shader = engine::Shader::tryFind(v->valueString);
                    if (shader == nullptr) {
                        // Keeps the material drawable rather than leaving it without a shader.
                        engine::Log::warning("MaterialAccessors::Set_Shader: no shader named " + v->valueString);
                        return nullptr;
                    }
                } else if (v && v->valueGo) {
                    shader = v->valueGo->getShader().get();
                }
                m.setShader(shader);
                return nullptr;
            }),
        Entry(
            "texture", [](engine::Material& m) { return ScriptValue::make(m.mainTexture() != nullptr); },
            [](engine::Material& m, const ScriptValuePtr& v) -> ScriptValuePtr {
                // A value without a handle removes the texture.
                m.setMainTexture(v && v->valueGo ? v->valueGo->tex : nullptr);
                return nullptr;
            }),
    };
    static const ClassAccessorManager<engine::Material> table(list);
    return table;
}

const ClassAccessorManager<engine::Image>& ImageAccessors::api()
{
    using Entry = ClassAccessor<engine::Image>;
    // The sprite getter makes a new handle on each read, whether or not the image has a sprite.
    static const std::vector<Entry> list = {
        Entry("color", nothing<engine::Image>,
              [](engine::Image& i, const ScriptValuePtr& v) -> ScriptValuePtr {
                  i.color = colourOf(v);
                  return nullptr;
              }),
        Entry(
            "sprite", [](engine::Image& i) { return handleOn(std::make_shared<SVMObjectAccessor>(i.sprite)); },
            [](engine::Image& i, const ScriptValuePtr& v) -> ScriptValuePtr {
                // No value, or one without a handle, clears the sprite.
                i.setSprite(v && v->valueGo ? v->valueGo->getSprite() : nullptr);
                return nullptr;
            }),
        Entry(
            "raycastTarget", [](engine::Image& i) { return ScriptValue::make(i.raycastTarget); },
            [](engine::Image& i, const ScriptValuePtr& v) -> ScriptValuePtr {
                i.raycastTarget = !isFalse(v);
                return nullptr;
            }),
    };
    static const ClassAccessorManager<engine::Image> table(list);
    return table;
}

const ClassAccessorManager<engine::Text>& TextAccessors::api()
{
    using Entry = ClassAccessor<engine::Text>;
    // The getter and the setter below each serve two names, fontSize and size, so both always act
    // on the same field.
    const Entry::Getter fontSize = [](engine::Text& t) { return ScriptValue::make(t.fontSize); };
    // 12.9 sets 12, while -3 and no value both set 0. Going through saturatedInt keeps a huge or
    // NaN number from reaching a plain cast.
    const Entry::Setter setFontSize = [](engine::Text& t, const ScriptValuePtr& v) -> ScriptValuePtr {
        // Truncated toward zero; a size below zero is no size.
        t.fontSize = std::max(0, saturatedInt(v ? v->getFloatValue() : 0.0f));
        return nullptr;
    };
    static const std::vector<Entry> list = {
        Entry("color", nothing<engine::Text>,
              [](engine::Text& t, const ScriptValuePtr& v) -> ScriptValuePtr {
                  t.color = colourOf(v);
                  return nullptr;
              }),
        Entry::reflected("text", "text"),
        Entry(
            "alignment",
            [](engine::Text& t) { return ScriptValue::make(std::string(settingName(TEXT_ANCHOR_NAMES, t.alignment))); },
            [](engine::Text& t, const ScriptValuePtr& v) -> ScriptValuePtr {
                // Text that names no anchor has already been logged by the parser; the old
                // alignment then stays.
                if (const auto anchor = parseTextAnchor(textOf(v)))
                    t.alignment = *anchor;
                return nullptr;
            }),
        Entry(
            "fontStyle",
            [](engine::Text& t) { return ScriptValue::make(std::string(settingName(FONT_STYLE_NAMES, t.fontStyle))); },
            [](engine::Text& t, const ScriptValuePtr& v) -> ScriptValuePtr {
                // Takes the name in any case or the number, so "BOLD" and "1" both select Bold.
                if (const auto style = parseSetting<engine::FontStyle>(FONT_STYLE_NAMES, textOf(v), "fontStyle"))
                    t.fontStyle = *style;
                return nullptr;
            }),
        Entry("fontSize", fontSize, setFontSize),
        Entry("size", fontSize, setFontSize),
    };
    static const ClassAccessorManager<engine::Text> table(list);
    return table;
}

const ClassAccessorManager<engine::MeshRenderer>& MeshRendererAccessors::api()
{
    using Entry = ClassAccessor<engine::MeshRenderer>;
    static const std::vector<Entry> list = {
        Entry(
            "material",
            [](engine::MeshRenderer& r) { return handleOn(std::make_shared<SVMObjectAccessor>(r.material())); },
            [](engine::MeshRenderer& r, const ScriptValuePtr& v) -> ScriptValuePtr {
                // Only a handle that holds a material is taken. Anything else leaves the current
                // one, unlike texture and sprite above, where such a write clears the property.
                if (v && v->valueGo && v->valueGo->mat)
                    r.setMaterial(v->valueGo->mat);
                return nullptr;
            }),
    };
    static const ClassAccessorManager<engine::MeshRenderer> table(list);
    return table;
}

const ClassAccessorManager<engine::RigidBody>& RigidbodyAccessors::api()
{
    using Entry = ClassAccessor<engine::RigidBody>;
    static const std::vector<Entry> list = {
        Entry(
            "useGravity", [](engine::RigidBody& b) { return ScriptValue::make(b.useGravity()); },
            [](engine::RigidBody& b, const ScriptValuePtr& v) -> ScriptValuePtr {
                b.setUseGravity(!isFalse(v));
                // Answers with the state read back from the body; the other setters written out in
                // these tables return no value.
                return ScriptValue::make(b.useGravity());
            }),
        Entry::reflected("mass", "mass"),
        Entry::reflected("drag", "drag"),
        Entry::reflected("angularDrag", "angularDrag"),
        Entry::reflected("velocity", "velocity"),
        Entry(
            "angularVelocity", [](engine::RigidBody& b) { return ScriptValue::make(b.angularVelocity()); },
            [](engine::RigidBody& b, const ScriptValuePtr& v) -> ScriptValuePtr {
                // A write without a value stops the spin.
                b.setAngularVelocity(v ? v->getVec3() : engine::Vector3::zero());
                return nullptr;
            }),
        Entry(
            "collisionDetectionMode",
            [](engine::RigidBody& b) {
                // Uses the engine's mode number as an index into the names, so those numbers have
                // to follow the order of the list; one beyond it would read as empty text.
                return ScriptValue::make(
                    std::string(settingName(COLLISION_MODE_NAMES, static_cast<int>(b.collisionDetectionMode()))));
            },
            [](engine::RigidBody& b, const ScriptValuePtr& v) -> ScriptValuePtr {
                // The engine has one swept mode; both continuous names select it.
                if (const auto mode = parseSetting<int>(COLLISION_MODE_NAMES, textOf(v), "collisionDetectionMode"))
                    b.setCollisionDetectionMode(*mode == 0 ? engine::CollisionDetectionMode::Discrete
                                                           : engine::CollisionDetectionMode::Continuous);
                return nullptr;
            }),
    };
    static const ClassAccessorManager<engine::RigidBody> table(list);
    return table;
}

const ClassAccessorManager<engine::Texture2D>& TextureAccessors::api()
{
    using Entry = ClassAccessor<engine::Texture2D>;
    // Scripts may name color on a texture, but reading it gives no value and writing it changes
    // nothing. Sprites and buttons treat color the same way.
    static const std::vector<Entry> list = {Entry("color", nothing<engine::Texture2D>, ignored<engine::Texture2D>)};
    static const ClassAccessorManager<engine::Texture2D> table(list);
    return table;
}

const ClassAccessorManager<engine::Sprite>& SpriteAccessors::api()
{
    using Entry = ClassAccessor<engine::Sprite>;
    static const std::vector<Entry> list = {Entry("color", nothing<engine::Sprite>, ignored<engine::Sprite>)};
    static const ClassAccessorManager<engine::Sprite> table(list);
    return table;
}

const ClassAccessorManager<engine::Button>& ButtonAccessors::api()
{
    using Entry = ClassAccessor<engine::Button>;
    static const std::vector<Entry> list = {
        Entry("color", nothing<engine::Button>, ignored<engine::Button>),
        Entry("text", nothing<engine::Button>, ignored<engine::Button>),
        Entry(
            "onClick",
            [](engine::Button& b) -> ScriptValuePtr {
                ScriptManager::getSVMObject(&b.gameObject());
                return nullptr;
            },
            [](engine::Button& b, const ScriptValuePtr& v) -> ScriptValuePtr {
                // The handler belongs to the script object of the button's game object; without
                // one there is nothing to attach to and the write is dropped.
                SVMObject* object = ScriptManager::getSVMObject(&b.gameObject());
                if (object == nullptr)
                    return nullptr;
                // Attached before the function name is stored. The button only needs its handler;
                // which function it leads to is kept by the script object.
                object->attachClickHandler(b);
                // May be null, in which case the name is resolved without a current thread.
                const ScriptManager* manager = ScriptManager::existing();
                // Lets a missing value take the same path as a null one, without a second call.
                const ScriptValue null;
                // The full name is worked out now, with the thread that is running during the
                // assignment, and not when the click comes.
                object->setOnClick(
                    (v ? *v : null).getFullFunctionName(manager != nullptr ? manager->currentThread : nullptr));
                return nullptr;
            }),
    };
    static const ClassAccessorManager<engine::Button> table(list);
    return table;
}

const ClassAccessorManager<engine::Camera>& CameraAccessors::api()
{
    using Entry = ClassAccessor<engine::Camera>;
    // The first text of a reflected entry is the name scripts use, the second the engine field:
    // fov stands for fieldOfView. The four ray entries have no setter.
    static const std::vector<Entry> list = {
        Entry::reflected("fov", "fieldOfView"),
        Entry::reflected("far", "farClipPlane"),
        Entry::reflected("near", "nearClipPlane"),
        Entry("cursorRayDirection",
              [](engine::Camera& c) {
                  // Computed anew from the mouse position on every read. Direction and origin come
                  // from separate reads, so they belong to one ray only if neither mouse nor
                  // camera moved in between.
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
    // These entries have getters only. The rigidBody and collider handles are made without a
    // check, so a script can get a handle even where the collision has no body.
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
