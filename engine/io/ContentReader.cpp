// The one translation unit that sees the JSON library: parse, walk, convert to field values.
#include "engine/io/ContentReader.h"

#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Log.h"
#include "engine/io/Resources.h"
#include "engine/reflect/Instantiator.h"
#include "engine/reflect/TypeRegistry.h"

#include <nlohmann/json.hpp>

#include <charconv>
#include <cmath>
#include <limits>
#include <unordered_map>
#include <unordered_set>
#include <utility>

namespace engine {

namespace {

using Json = nlohmann::json;

/// Deepest nesting of children accepted; deeper objects are left out, so a hostile file cannot
/// exhaust the stack.
constexpr int MAX_OBJECT_DEPTH = 64;
/// Assets written inline inside assets (a controller's layers, states, transitions, conditions)
/// nest at most this deep, so hostile files cannot recurse without bound.
constexpr int MAX_INLINE_ASSET_DEPTH = 16;
/// Longest detail of a warning: room for a refused value, not for a whole hostile file. [Units: bytes]
constexpr std::size_t WARNING_DETAIL_MAX_BYTES = 400;

// Keys outside these sets are warned about and otherwise ignored. A key that the builder learns to
// read has to be added here too, or files using it would be warned about.
const std::unordered_set<std::string> OBJECT_KEYS = {"name",      "tag",        "layer",    "active",  "static",
                                                     "transform", "components", "children", "template"};
const std::unordered_set<std::string> COMPONENT_KEYS = {"type", "enabled", "fields"};
const std::unordered_set<std::string> TRANSFORM_KEYS = {"position", "rotation", "euler", "scale"};

// The library reports bad syntax by throwing; the exception ends here and becomes an empty result,
// so callers test the optional and need not log the syntax error again.
std::optional<Json> parse(std::string_view text, std::string_view file)
{
    try {
        return Json::parse(text.begin(), text.end());
    } catch (const Json::exception& e) {
        Log::error("ContentReader::load: " + std::string(file) + ": not valid JSON (" + e.what() + ")");
        return std::nullopt;
    }
}

/// The document's "kind", checked against what the caller expects; logs when it does not fit.
bool hasKind(const Json& doc, std::string_view file, std::initializer_list<std::string_view> kinds)
{
    if (doc.is_object()) {
        const auto it = doc.find("kind");
        if (it != doc.end() && it->is_string()) {
            for (std::string_view k : kinds) {
                if (it->get<std::string>() == k) {
                    return true;
                }
            }
        }
    }
    std::string expected;
    for (std::string_view k : kinds) {
        // Builds the list for the message: the kinds template and asset come out as "template" or
        // "asset", quotes included. A document that is not an object and one with a missing or
        // wrong kind get the same message.
        expected += (expected.empty() ? "\"" : " or \"") + std::string(k) + "\"";
    }
    Log::error("ContentReader::load: " + std::string(file) + ": \"kind\" must be " + expected);
    return false;
}

/// A number that fits a float; "1e999" parses but would place an object at infinity.
bool isFiniteNumber(const Json& j)
{
    // The test is made after narrowing to float, so 1e39, which is finite as a double, is refused.
    return j.is_number() && std::isfinite(j.get<float>());
}

// Reads a list of minCount to maxCount numbers, all or nothing: one element that is not a finite
// number rejects the whole list, so no caller sees a half-filled vector. On success the size lies
// within the two bounds, which is what makes the callers' fixed indexing valid.
std::optional<std::vector<float>> numbers(const Json& j, std::size_t minCount, std::size_t maxCount)
{
    if (!j.is_array() || j.size() < minCount || j.size() > maxCount) {
        return std::nullopt;
    }
    std::vector<float> out;
    for (const Json& e : j) {
        if (!isFiniteNumber(e)) {
            return std::nullopt;
        }
        out.push_back(e.get<float>());
    }
    return out;
}

// Reads #RRGGBB or #RRGGBBAA, two hex digits to a channel, scaled from 0..255 to 0..1. "#FF8000"
// gives 1, 128 / 255 (about 0.502) and 0, and alpha keeps its preset 1 because the loop ends
// before reaching it.
std::optional<Color> hexColor(const std::string& text)
{
    if (text.size() != 7 && text.size() != 9) {
        return std::nullopt;
    }
    if (text[0] != '#') {
        return std::nullopt;
    }
    float channels[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    for (std::size_t i = 1, c = 0; i < text.size(); i += 2, ++c) {
        unsigned value = 0;
        const auto [end, error] = std::from_chars(text.data() + i, text.data() + i + 2, value, 16);
        // from_chars stops at the first character it cannot use and still reports success, so "1G"
        // would pass as 1 without the check that both digits were consumed.
        if (error != std::errc() || end != text.data() + i + 2) {
            return std::nullopt;
        }
        channels[c] = static_cast<float>(value) / 255.0f;
    }
    return Color(channels[0], channels[1], channels[2], channels[3]);
}

// Builds the objects or the asset of one file. Objects are created and filled in a walk down the
// tree, and fields that refer to other objects are put aside. Once the walk is done,
// resolveReferences sets those, so a reference may name an object that comes later in the file.
// Bad content is warned about and skipped while the rest is still applied. The parsed document
// must stay alive and unchanged until resolveReferences has run, because the deferred entries
// point into it.
class Builder {
public:
    explicit Builder(std::string_view fileName) : file(fileName) {}

    /// `where` and `what` carry names from the file: both are escaped, `what` with room for a value.
    void warn(const std::string& where, const std::string& what) const
    {
        Log::warning("ContentReader::load: " + file + ": " + Log::escape(where) + ": " +
                     Log::escape(what, WARNING_DETAIL_MAX_BYTES));
    }

    /// object -> { name, tag, layer, active, static, transform, components: [...], children: [...] }
    GameObject* buildObject(const Json& j, Transform* parent, const std::string& parentPath, int depth);
    /// fields -> { fieldName: value, ... }, applied in the type's declaration order.
    void setFields(void* instance, const TypeInfo& type, const Json& fields, const std::string& where);
    /// Sets the fields that refer to objects, once every object of the file exists.
    void resolveReferences();
    // With paths off, a {"ref": path} value is refused with a warning, while {"template": name}
    // still works.
    void allowPaths(bool allowed) { bPathsAllowed = allowed; }
    static bool activeFlag(const Json& j)
    {
        // Anything but an explicit false counts as active; a value of the wrong type is warned
        // about in applyObjectSettings.
        return !j.contains("active") || !j["active"].is_boolean() || j["active"].get<bool>();
    }

private:
    // A field assignment put off until the objects exist. All three pointers are borrowed: the
    // instance from the object or asset being filled, the field from its type's list, the value
    // from the parsed document.
    struct Deferred {
        void* instance;
        const FieldInfo* field;
        const Json* value;
        std::string where;
    };

    void warnUnknownKeys(const Json& j, const std::unordered_set<std::string>& known, const std::string& where) const;
    void applyObjectSettings(GameObject& g, const Json& j, const std::string& path) const;
    void applyTransform(Transform& t, const Json& j, const std::string& where) const;
    void addComponent(GameObject& g, const Json& j, const std::string& where, bool bMerge);
    /// A copy of the template named by the object's "template" key, below `parent` (inactive below
    /// a stand-in when it is a root), its objects listed by path; null (warned) when there is none.
    GameObject* placeTemplate(const Json& j, Transform* parent, const std::string& parentPath);
    void listCopiedPaths(GameObject& g, const std::string& path);
    /// Settings, components and children of `j` applied to `g`; below a placed template
    /// (`bPlaced`) components of a type the object holds set that component's fields.
    void fillObject(GameObject& g, const Json& j, const std::string& path, int depth, bool bPlaced);
    void assign(void* instance, const FieldInfo& f, const Json& j, const std::string& where);
    std::optional<FieldValue> toValue(const Json& j, const FieldInfo& f, FieldKind kind, const std::string& where);
    std::optional<FieldValue> toObject(const Json& j, const FieldInfo& f, const std::string& where);
    std::optional<FieldValue> toAsset(const Json& j, const FieldInfo& f, const std::string& where);
    std::optional<FieldValue> toList(const Json& j, const FieldInfo& f, const std::string& where);

    std::optional<FieldValue> inlineAsset(const Json& j, const FieldInfo& f, const std::string& where);

    std::string file;
    // Objects by their path from the root, such as "Root/Child", including those that came with a
    // template copy. When two objects share a path the first one keeps it, since emplace does not
    // overwrite.
    std::unordered_map<std::string, GameObject*> byPath;
    std::vector<Deferred> deferred;
    /// Inline assets live until the references into them are resolved, whatever takes them.
    std::vector<std::shared_ptr<void>> inlineAssets;
    // How many inline assets are being filled right now. Nesting runs through setFields, assign,
    // toValue and toAsset back to inlineAsset, so a member carries the count instead of a
    // parameter along that chain.
    int inlineDepth = 0;
    bool bPathsAllowed = true;
};

void Builder::warnUnknownKeys(const Json& j, const std::unordered_set<std::string>& known,
                              const std::string& where) const
{
    for (const auto& [key, value] : j.items()) {
        if (known.count(key) == 0) {
            warn(where, "unknown key \"" + key + "\"");
        }
    }
}

// Creates one object, or copies a template for it, then has fillObject apply the rest of the entry
// and build the children. Returns null for an entry that is not a JSON object or lies too deep;
// each case is warned about. Roots have depth 0, so depth 64 is still built and 65 is left out.
GameObject* Builder::buildObject(const Json& j, Transform* parent, const std::string& parentPath, int depth)
{
    if (!j.is_object()) {
        warn(parentPath.empty() ? "objects" : parentPath, "an object must be a JSON object");
        return nullptr;
    }
    if (depth > MAX_OBJECT_DEPTH) {
        warn(parentPath, "children nested deeper than " + std::to_string(MAX_OBJECT_DEPTH) + " levels are left out");
        return nullptr;
    }
    // A template that cannot be placed gives null here, and the entry then goes on as a plain new
    // object. Its own settings, components and children are kept, and objects below it stay
    // reachable by path.
    GameObject* g = j.contains("template") ? placeTemplate(j, parent, parentPath) : nullptr;
    const bool bPlaced = g != nullptr;
    // A name in the entry wins over the template's name or the default.
    std::string name = bPlaced ? g->name() : std::string(GameObject::DEFAULT_NAME);
    if (j.contains("name") && j["name"].is_string()) {
        name = j["name"].get<std::string>();
    }
    const std::string path = parentPath.empty() ? name : parentPath + "/" + name;
    if (bPlaced) {
        g->setName(name);
        // Lists the copy's descendants under the new name, so references in the file use the name
        // given in the entry and not that of the template.
        listCopiedPaths(*g, path);
    } else {
        g = parent != nullptr ? GameObject::create(name, parent) : GameObject::create(name);
        if (parent == nullptr) {
            g->setActive(false); // nothing wakes before every field and reference is set
        }
    }
    byPath.emplace(path, g);
    fillObject(*g, j, path, depth, bPlaced);
    // A child gets its active state after it has been filled. A placed copy without an "active"
    // key keeps the state it was copied with. Roots are passed over here: they stay asleep until
    // buildScene wakes them.
    if (parent != nullptr && (!bPlaced || j.contains("active"))) {
        g->setActive(activeFlag(j));
    }
    return g;
}

// Applies the entry in a fixed order: settings and transform, then components, then children. It
// also calls itself for children that a template copy already has, which is how an entry can
// change something deep inside a placed template without adding objects.
void Builder::fillObject(GameObject& g, const Json& j, const std::string& path, int depth, bool bPlaced)
{
    warnUnknownKeys(j, OBJECT_KEYS, path);
    applyObjectSettings(g, j, path);
    if (const auto it = j.find("components"); it != j.end()) {
        if (!it->is_array()) {
            warn(path, "\"components\" must be a list");
        } else {
            for (std::size_t i = 0; i < it->size(); ++i) {
                // The index goes into the location, so a warning reads like "Root.components[2]".
                // On a placed copy, bPlaced asks addComponent to reuse a component that is already
                // there.
                addComponent(g, (*it)[i], path + ".components[" + std::to_string(i) + "]", bPlaced);
            }
        }
    }
    const auto it = j.find("children");
    if (it == j.end()) {
        return;
    }
    if (!it->is_array()) {
        warn(path, "\"children\" must be a list");
        return;
    }
    for (const Json& child : *it) {
        // Below a placed template, a child that names one of the copy's own children and places
        // nothing sets what that child holds instead of adding another.
        Transform* own = nullptr;
        if (bPlaced && child.is_object() && !child.contains("template") && child.contains("name") &&
            child["name"].is_string()) {
            // The result is null when the copy has no such child, and the entry is then built as
            // an additional one.
            own = g.transform().find(child["name"].get<std::string>());
        }
        // buildObject checks the depth itself. The branch for an existing child does not go
        // through buildObject, so the same limit is tested again below.
        if (own == nullptr) {
            buildObject(child, &g.transform(), path, depth + 1);
        } else if (depth + 1 > MAX_OBJECT_DEPTH) {
            warn(path, "children nested deeper than " + std::to_string(MAX_OBJECT_DEPTH) + " levels are left out");
        } else {
            GameObject& target = own->gameObject();
            // No path is added for this object because listCopiedPaths has already listed it. The
            // flag stays true, so grandchildren named in the entry are matched against the copy in
            // the same way.
            fillObject(target, child, path + "/" + child["name"].get<std::string>(), depth + 1, true);
            // As with a placed copy itself, a missing "active" key leaves the copied state alone.
            if (child.contains("active")) {
                target.setActive(activeFlag(child));
            }
        }
    }
}

GameObject* Builder::placeTemplate(const Json& j, Transform* parent, const std::string& parentPath)
{
    const std::string where = parentPath.empty() ? "objects" : parentPath;
    // The key must be present, as buildObject has checked: operator[] on a const JSON object does
    // not insert a missing key and may not be used for one.
    if (!j["template"].is_string()) {
        warn(where, "\"template\" must be a template's name");
        return nullptr;
    }
    const std::string name = j["template"].get<std::string>();
    // The name is checked first, so loadTemplate is called just for names that Resources knows. An
    // unknown name and a failed load then share one warning.
    GameObject* original = Resources::exists(name) ? Resources::loadTemplate(name) : nullptr;
    if (original == nullptr) {
        warn(where, "no template '" + name + "'");
        return nullptr;
    }
    // A placed copy is named as its template, as an object put into a scene by hand would be.
    if (parent != nullptr) {
        GameObject* copy = Instantiator::instantiate(original, parent); // below a root still asleep
        if (copy != nullptr) {
            copy->setName(original->name());
        }
        return copy;
    }
    // A root copy is made below a sleeping stand-in and kept asleep, like every root of the file.
    GameObject* staging = GameObject::create(original->name());
    staging->setActive(false);
    GameObject* copy = Instantiator::instantiate(original, &staging->transform());
    if (copy != nullptr) {
        copy->setName(original->name());
        // This has to come before the detaching: once the copy has no sleeping parent, its own
        // flag alone keeps it from being active.
        copy->setActive(false);
        copy->transform().setParent(nullptr, false);
    }
    Object::destroyImmediate(staging);
    return copy;
}

// Walks down the copy and records each descendant under the given path, so that a reference such
// as "Lamp/Bulb" can reach an object the file itself does not spell out. The object passed in is
// not recorded; buildObject does that. Of two siblings with the same name, the first is the one
// found by path.
void Builder::listCopiedPaths(GameObject& g, const std::string& path)
{
    Transform& t = g.transform();
    for (int i = 0; i < t.childCount(); ++i) {
        GameObject& child = t.getChild(i)->gameObject();
        const std::string childPath = path + "/" + child.name();
        byPath.emplace(childPath, &child);
        listCopiedPaths(child, childPath);
    }
}

// Applies tag, layer, static flag and transform. For "name" and "active" it just checks the type
// and warns, because the callers set those at the moment that suits them: the name before paths
// are listed, the active state after filling. A setting with a wrong value is skipped and the
// object keeps what it had.
void Builder::applyObjectSettings(GameObject& g, const Json& j, const std::string& path) const
{
    if (j.contains("name") && !j["name"].is_string()) {
        warn(path, "\"name\" must be text");
    }
    if (j.contains("active") && !j["active"].is_boolean()) {
        warn(path, "\"active\" must be true or false");
    }
    if (const auto it = j.find("tag"); it != j.end()) {
        if (it->is_string()) {
            g.setTag(it->get<std::string>());
        } else {
            warn(path, "\"tag\" must be text");
        }
    }
    if (const auto it = j.find("layer"); it != j.end()) {
        // Starting at -1 sends a value that is neither a whole number nor text to the same warning
        // as a number out of range.
        int layer = -1;
        if (it->is_number_integer()) {
            layer = it->get<int>();
        } else if (it->is_string()) {
            layer = LayerMask::nameToLayer(it->get<std::string>());
        }
        if (layer >= 0 && layer < GameObject::LAYER_COUNT) {
            g.setLayer(layer);
        } else {
            warn(path, "\"layer\" must be a layer number 0..31 or a layer's name: " + it->dump());
        }
    }
    if (const auto it = j.find("static"); it != j.end()) {
        if (it->is_boolean()) {
            g.setStatic(it->get<bool>());
        } else {
            warn(path, "\"static\" must be true or false");
        }
    }
    if (const auto it = j.find("transform"); it != j.end()) {
        applyTransform(g.transform(), *it, path + ".transform");
    }
}

// transform -> { position: [x, y, z], rotation: [x, y, z, w] | euler: [x, y, z], scale: [x, y, z] }
void Builder::applyTransform(Transform& t, const Json& j, const std::string& where) const
{
    if (!j.is_object()) {
        warn(where, "must be a JSON object");
        return;
    }
    warnUnknownKeys(j, TRANSFORM_KEYS, where);
    // Shared by the three-number keys. A missing key leaves that part of the transform as it is,
    // which lets an entry on a placed template change the position alone; a malformed value does
    // the same, with a warning.
    auto vector3 = [&](const char* key, auto apply) {
        if (!j.contains(key)) {
            return;
        }
        const auto v = numbers(j[key], 3, 3);
        if (!v) {
            warn(where + "." + key, "expected three numbers");
            return;
        }
        apply(Vector3((*v)[0], (*v)[1], (*v)[2]));
    };
    vector3("position", [&](const Vector3& v) { t.setLocalPosition(v); });
    vector3("euler", [&](const Vector3& v) { t.setLocalEulerAngles(v); });
    vector3("scale", [&](const Vector3& v) { t.setLocalScale(v); });
    // Handled after "euler", so the quaternion decides when a file gives both.
    if (j.contains("rotation")) {
        const auto q = numbers(j["rotation"], 4, 4);
        if (q) {
            // Brought to unit length, so rounded numbers in a file still give a proper rotation:
            // (0, 0, 0, 2) becomes (0, 0, 0, 1).
            t.setLocalRotation(Quaternion((*q)[0], (*q)[1], (*q)[2], (*q)[3]).normalized());
        } else {
            warn(where + ".rotation", "expected four numbers (x, y, z, w)");
        }
    }
}

// component -> { type: name, enabled: bool, fields: { ... } }
void Builder::addComponent(GameObject& g, const Json& j, const std::string& where, bool bMerge)
{
    // Each refusal from here on drops this one component; the object and its other components are
    // still built.
    if (!j.is_object() || !j.contains("type") || !j["type"].is_string()) {
        warn(where, "a component needs a \"type\" name");
        return;
    }
    const std::string typeName = j["type"].get<std::string>();
    const TypeInfo* type = TypeRegistry::find(typeName);
    if (type == nullptr) {
        warn(where, "unknown type '" + typeName + "'");
        return;
    }
    if (type->category != TypeCategory::Component) {
        warn(where, "'" + typeName + "' is an asset type, not a component");
        return;
    }
    const std::string here = where + "(" + typeName + ")";
    warnUnknownKeys(j, COMPONENT_KEYS, here);
    // The transform is tried first because the object already has one. An entry whose type matches
    // it sets the fields of the existing transform, whether or not merging is on.
    Component* c = &g.transform();
    // Runs when merging and stops at the first component that casts to the type, since the
    // condition tests c again. The search starts at 1 because the transform was the first
    // candidate. With two components of the same type on a copy, entries for that type reach the
    // first one.
    for (std::size_t i = 1; bMerge && !type->cast(*c) && i < g.componentCount(); ++i) {
        if (type->cast(*g.componentAt(i)) != nullptr) {
            c = g.componentAt(i);
        }
    }
    // Still no match means a new component. A type without an add function yields null and is
    // reported just like an add that fails.
    if (!type->cast(*c)) {
        c = type->add ? type->add(g) : nullptr;
        if (c == nullptr) {
            warn(where, "'" + typeName + "' cannot be added to an object");
            return;
        }
    }
    if (const auto it = j.find("enabled"); it != j.end()) {
        if (it->is_boolean()) {
            c->setEnabled(it->get<bool>());
        } else {
            warn(here + ".enabled", "expected true or false");
        }
    }
    if (const auto it = j.find("fields"); it != j.end()) {
        // The cast gives the pointer to the component as its registered type, which is the
        // instance that the field setters are handed.
        setFields(type->cast(*c), *type, *it, here);
    }
}

// Sets the given fields on a component or an asset. The first pass just warns about names the type
// does not have. The second walks the type's own list rather than the file's keys, because the
// JSON library's default object sorts keys by name and the order in the file is lost. Fields the
// file leaves out are not touched.
void Builder::setFields(void* instance, const TypeInfo& type, const Json& fields, const std::string& where)
{
    if (!fields.is_object()) {
        warn(where, "\"fields\" must be a JSON object");
        return;
    }
    for (const auto& [key, value] : fields.items()) {
        if (type.findField(key) == nullptr) {
            warn(where + "." + key, "'" + type.name + "' has no field of that name");
        }
    }
    for (const FieldInfo& f : type.fields) {
        const auto it = fields.find(f.name);
        if (it == fields.end()) {
            continue;
        }
        const std::string here = where + "." + f.name;
        if (f.bReadOnly || f.bStatic) {
            // Read-only and class-wide fields are reported and skipped; the remaining fields are
            // still set.
            warn(here, f.bStatic ? "a class-wide field is not set from content" : "the field is read-only");
        } else if (f.elementKind == FieldKind::Object) {
            deferred.push_back(Deferred{instance, &f, &*it, here});
        } else {
            assign(instance, f, *it, here);
        }
    }
}

// Call this after the last object has been built and while the parsed document is still alive. A
// reference that finds no target is warned about and its field is not set; the others go on.
// Clearing the list afterwards drops the borrowed pointers and makes a second call do nothing.
void Builder::resolveReferences()
{
    for (const Deferred& d : deferred) {
        assign(d.instance, *d.field, *d.value, d.where);
    }
    deferred.clear();
}

// Converts first, then hands the value to the field. A conversion that failed has given its own
// warning, so nothing more is said here and the setter is not called. The second warning covers
// values of the right shape that the setter itself turns down.
void Builder::assign(void* instance, const FieldInfo& f, const Json& j, const std::string& where)
{
    const std::optional<FieldValue> value = toValue(j, f, f.kind, where);
    if (value && !f.set(instance, *value)) {
        warn(where, "the value was refused: " + j.dump());
    }
}

// Turns JSON into a field value of the given kind. The kind is a parameter of its own, not taken
// from f, so that toList can use the same code for elements by passing the element kind. An empty
// result means that the value cannot be used.
std::optional<FieldValue> Builder::toValue(const Json& j, const FieldInfo& f, FieldKind kind, const std::string& where)
{
    // Warns and returns an empty result in one expression, so each case can end in it.
    const auto expected = [&](const std::string& what) -> std::optional<FieldValue> {
        warn(where, "expected " + what + ", found " + j.dump());
        return std::nullopt;
    };
    switch (kind) {
    case FieldKind::Bool:
        return j.is_boolean() ? std::optional<FieldValue>(FieldValue(j.get<bool>())) : expected("true or false");
    case FieldKind::Int:
        // Compared as 64 bits before narrowing, so 3000000000 is refused instead of wrapping to a
        // negative int. A number written as 2.0 is refused too, since the library stores it as
        // floating point.
        if (j.is_number_integer() && j.get<std::int64_t>() >= std::numeric_limits<int>::min() &&
            j.get<std::int64_t>() <= std::numeric_limits<int>::max()) {
            return FieldValue(j.get<int>());
        }
        return expected("a whole number");
    case FieldKind::Float:
        return isFiniteNumber(j) ? std::optional<FieldValue>(FieldValue(j.get<float>())) : expected("a finite number");
    case FieldKind::String:
        return j.is_string() ? std::optional<FieldValue>(FieldValue(j.get<std::string>())) : expected("text");
    case FieldKind::Enum:
        if (j.is_number_integer()) {
            const std::int64_t v = j.get<std::int64_t>();
            // A number must index the list of names: with three names, 0 to 2 pass and 3 falls
            // through to the warning. When the field has no names there is nothing to check
            // against and the number is taken.
            if (f.enumNames.empty() || (v >= 0 && v < static_cast<std::int64_t>(f.enumNames.size()))) {
                return FieldValue(static_cast<int>(v));
            }
        }
        if (j.is_string()) {
            if (const auto v = f.enumValue(j.get<std::string>())) {
                return FieldValue(*v);
            }
        }
        return expected("one of the names of '" + f.name + "'");
    case FieldKind::Vector2: {
        const auto v = numbers(j, 2, 2);
        return v ? std::optional<FieldValue>(FieldValue(Vector2((*v)[0], (*v)[1]))) : expected("two numbers");
    }
    case FieldKind::Vector3: {
        const auto v = numbers(j, 3, 3);
        return v ? std::optional<FieldValue>(FieldValue(Vector3((*v)[0], (*v)[1], (*v)[2])))
                 : expected("three numbers");
    }
    case FieldKind::Quaternion: {
        // Rotations may be given as angles in an object; a plain list is read as the four
        // quaternion components and normalized.
        if (j.is_object() && j.contains("euler")) {
            const auto e = numbers(j["euler"], 3, 3);
            return e ? std::optional<FieldValue>(FieldValue(Quaternion::euler((*e)[0], (*e)[1], (*e)[2])))
                     : expected("{\"euler\": [x, y, z]}");
        }
        const auto q = numbers(j, 4, 4);
        return q ? std::optional<FieldValue>(FieldValue(Quaternion((*q)[0], (*q)[1], (*q)[2], (*q)[3]).normalized()))
                 : expected("four numbers (x, y, z, w)");
    }
    case FieldKind::Color: {
        if (j.is_string()) {
            const auto c = hexColor(j.get<std::string>());
            return c ? std::optional<FieldValue>(FieldValue(*c)) : expected("\"#RRGGBB\" or \"#RRGGBBAA\"");
        }
        const auto c = numbers(j, 3, 4);
        // With three numbers the colour is opaque; a fourth one is the alpha.
        return c ? std::optional<FieldValue>(
                       FieldValue(Color((*c)[0], (*c)[1], (*c)[2], c->size() == 4 ? (*c)[3] : 1.0f)))
                 : expected("three or four numbers (r, g, b, a)");
    }
    case FieldKind::Object:
        return toObject(j, f, where);
    case FieldKind::Asset:
        return toAsset(j, f, where);
    case FieldKind::List:
        return toList(j, f, where);
    }
    return std::nullopt;
}

// reference -> null | { "ref": "Root/Child" } | { "template": "name" }
std::optional<FieldValue> Builder::toObject(const Json& j, const FieldInfo&, const std::string& where)
{
    // An explicit null is a valid value that clears the reference; it is not the same as leaving
    // the field out.
    if (j.is_null()) {
        return FieldValue(static_cast<Object*>(nullptr));
    }
    GameObject* target = nullptr;
    // The size test means that an object with any further key is refused, so "ref" and "template"
    // cannot be mixed.
    if (j.is_object() && j.size() == 1 && j.contains("ref") && j["ref"].is_string()) {
        const std::string path = j["ref"].get<std::string>();
        // The path must match in full from the root, as in "Root/Child"; a bare child name does
        // not find it.
        const auto it = bPathsAllowed ? byPath.find(path) : byPath.end();
        if (!bPathsAllowed) {
            warn(where, "references by path need a scene or template file");
            return std::nullopt;
        }
        if (it == byPath.end()) {
            warn(where, "no object at path '" + path + "' in this file");
            return std::nullopt;
        }
        target = it->second;
    } else if (j.is_object() && j.size() == 1 && j.contains("template") && j["template"].is_string()) {
        const std::string name = j["template"].get<std::string>();
        // The reference is to the loaded template itself. No copy is placed, unlike the "template"
        // key of an object entry.
        target = Resources::exists(name) ? Resources::loadTemplate(name) : nullptr;
        if (target == nullptr) {
            warn(where, "no template '" + name + "'");
            return std::nullopt;
        }
    } else {
        warn(where, "expected null, {\"ref\": path} or {\"template\": name}, found " + j.dump());
        return std::nullopt;
    }
    // The field's target type is not looked at here. A setter that refuses the object leads to the
    // warning in assign.
    return FieldValue(static_cast<Object*>(target));
}

// asset -> null | "resource name" | { type: name, fields: { ... } }
std::optional<FieldValue> Builder::toAsset(const Json& j, const FieldInfo& f, const std::string& where)
{
    // Null gives an empty asset reference, so a file can clear an asset that a template copy
    // brought along.
    if (j.is_null()) {
        return FieldValue(AssetRef{});
    }
    if (j.is_object()) {
        return inlineAsset(j, f, where);
    }
    if (!j.is_string()) {
        warn(where, "expected a resource name, an inline asset or null, found " + j.dump());
        return std::nullopt;
    }
    const std::string name = j.get<std::string>();
    // An unknown name and a load that gives nothing both end as a null reference, and so in one
    // warning.
    const AssetRef asset = Resources::exists(name) ? Resources::loadAsset(name) : AssetRef{};
    if (asset.isNull()) {
        warn(where, "no asset '" + name + "'");
        return std::nullopt;
    }
    // An asset that exists but cannot be used as the field's target type is refused here, with
    // both type names in the warning.
    if (TypeRegistry::assetAs(asset, f.targetType) == nullptr) {
        warn(where, "'" + name + "' is a " + TypeRegistry::nameOf(asset.type) + ", not a " +
                        TypeRegistry::nameOf(f.targetType));
        return std::nullopt;
    }
    return FieldValue(asset);
}

// inline asset -> { type: name, fields: { ... } }: a new asset of that type, owned by the field.
std::optional<FieldValue> Builder::inlineAsset(const Json& j, const FieldInfo& f, const std::string& where)
{
    for (const auto& [key, value] : j.items()) {
        if (key != "type" && key != "fields") {
            warn(where, "unknown key \"" + key + "\" in an inline asset");
        }
    }
    // A missing "type" and one that is not text are not treated apart; both go on to the lookup
    // below.
    const std::string typeName = j.contains("type") && j["type"].is_string() ? j["type"].get<std::string>() : "";
    const TypeInfo* type = TypeRegistry::find(typeName);
    if (type == nullptr || type->category != TypeCategory::Asset || !type->createAsset) {
        warn(where, "'" + typeName + "' is not an asset type");
        return std::nullopt;
    }
    // The count is taken before this asset is added: the outermost sees 0 and the sixteenth sees
    // 15. The seventeenth sees 16 and is left out.
    if (inlineDepth >= MAX_INLINE_ASSET_DEPTH) {
        warn(where, "inline assets nested deeper than " + std::to_string(MAX_INLINE_ASSET_DEPTH) + " are left out");
        return std::nullopt;
    }
    std::shared_ptr<void> asset = type->createAsset();
    const AssetRef ref{asset, type->type};
    // Checked before the fields are read, so an asset of the wrong type is dropped without its
    // fields causing further warnings.
    if (TypeRegistry::assetAs(ref, f.targetType) == nullptr) {
        warn(where, "'" + typeName + "' is not a " + TypeRegistry::nameOf(f.targetType));
        return std::nullopt;
    }
    // A deferred reference inside this asset holds a raw pointer to it. If the field then refuses
    // the asset, this entry is what keeps that pointer valid until the references are resolved.
    inlineAssets.push_back(asset);
    // Raised just while the fields are read, so assets side by side in a list do not add up;
    // nesting alone does.
    ++inlineDepth;
    if (j.contains("fields")) {
        setFields(asset.get(), *type, j["fields"], where + "(" + typeName + ")");
    }
    --inlineDepth;
    return FieldValue(ref);
}

// Converts the elements one by one with the field's element kind. For whole numbers, [1, "x", 3]
// gives the list 1, 3 and a warning for "[1]", so later elements move up. A list whose elements
// are all bad is still set, as an empty one.
std::optional<FieldValue> Builder::toList(const Json& j, const FieldInfo& f, const std::string& where)
{
    if (!j.is_array()) {
        warn(where, "expected a list, found " + j.dump());
        return std::nullopt;
    }
    FieldValue::List list;
    for (std::size_t i = 0; i < j.size(); ++i) {
        // A bad element is left out (and warned about); the rest of the list stays.
        if (auto element = toValue(j[i], f, f.elementKind, where + "[" + std::to_string(i) + "]")) {
            list.push_back(std::move(*element));
        }
    }
    return FieldValue(std::move(list));
}

// Removes the roots already made when a load fails part way, so the caller is not left with half a
// scene.
void destroyAll(const std::vector<GameObject*>& roots)
{
    for (GameObject* g : roots) {
        Object::destroyImmediate(g);
    }
}

} // namespace

// scene -> { kind: "scene", objects: [object...] }
bool ContentReader::buildScene(std::string_view text, std::string_view file)
{
    // Declared before the builder and kept to the end of the function, as the builder's deferred
    // entries point into it.
    const std::optional<Json> doc = parse(text, file);
    if (!doc || !hasKind(*doc, file, {"scene"})) {
        return false;
    }
    Builder builder(file);
    std::vector<GameObject*> roots;
    try {
        for (const auto& [key, value] : doc->items()) {
            if (key != "kind" && key != "objects") {
                builder.warn("(file)", "unknown key \"" + key + "\"");
            }
        }
        const auto objects = doc->find("objects");
        if (objects != doc->end() && !objects->is_array()) {
            builder.warn("(file)", "\"objects\" must be a list");
        } else if (objects != doc->end()) {
            for (const Json& j : *objects) {
                // An entry that is not a JSON object gives null and is not added, which the waking
                // loop below relies on. Problems inside the entries are just warned about, so the
                // load still returns true.
                if (GameObject* g = builder.buildObject(j, nullptr, "", 0)) {
                    roots.push_back(g);
                }
            }
        }
        // All roots are asleep and all paths are known at this point. Resolving before the waking
        // loop means that an object finds its references set when it becomes active.
        builder.resolveReferences();
        std::size_t i = 0;
        // Pairs entries with roots again. The index moves on for JSON objects alone, because other
        // entries made no root: for [A, 5, B] the roots are A and B, 5 is skipped and B takes
        // index 1. A missing "objects" is replaced by an empty list, and the scene is then valid
        // but empty.
        for (const Json& j : objects != doc->end() ? *objects : Json::array()) {
            if (j.is_object() && i < roots.size()) {
                roots[i++]->setActive(Builder::activeFlag(j));
            }
        }
    } catch (const std::exception& e) {
        Log::error("ContentReader::load: " + std::string(file) + ": " + e.what());
        // Reached when the JSON library or one of the calls above throws. The roots collected so
        // far are destroyed before reporting failure.
        destroyAll(roots);
        return false;
    }
    return true;
}

// Lists the component type names that a scene file spells out, without creating anything. Names
// are not looked up, so unknown types are included, and a type used twice appears twice.
// Components that would come in through a "template" key are not listed, since templates are not
// loaded here.
std::optional<std::vector<std::string>> ContentReader::sceneComponentTypes(std::string_view text, std::string_view file)
{
    const std::optional<Json> doc = parse(text, file);
    if (!doc || !hasKind(*doc, file, {"scene"})) {
        return std::nullopt;
    }
    std::vector<std::string> types;
    // Objects still to visit with their depth, depth first in file order.
    std::vector<std::pair<const Json*, int>> pending;
    const auto pushChildren = [&pending](const Json& holder, const char* key, int depth) {
        const auto list = holder.find(key);
        // The same depth limit as in buildObject, so objects that would be left out of the scene
        // are not counted either.
        if (list == holder.end() || !list->is_array() || depth > MAX_OBJECT_DEPTH) {
            return;
        }
        // Pushed in reverse because the last entry is taken first. For roots A and B, B is pushed
        // and then A; A comes off first and its children go on top of B, so they are visited
        // before it.
        for (auto it = list->rbegin(); it != list->rend(); ++it) {
            pending.emplace_back(&*it, depth);
        }
    };
    pushChildren(*doc, "objects", 0);
    while (!pending.empty()) {
        // This copies the pair, which has to happen before pop_back destroys the element.
        const auto [object, depth] = pending.back();
        pending.pop_back();
        if (!object->is_object()) {
            continue;
        }
        const auto components = object->find("components");
        if (components != object->end() && components->is_array()) {
            for (const Json& c : *components) {
                if (c.is_object() && c.contains("type") && c["type"].is_string()) {
                    types.push_back(c["type"].get<std::string>());
                }
            }
        }
        pushChildren(*object, "children", depth + 1);
    }
    return types;
}

// template -> { kind: "template", object: object }
// asset    -> { kind: "asset", type: name, fields: { ... } }
std::optional<ContentResource> ContentReader::buildResource(std::string_view text, std::string_view file,
                                                            Transform& holder)
{
    const std::optional<Json> doc = parse(text, file);
    if (!doc || !hasKind(*doc, file, {"template", "asset"})) {
        return std::nullopt;
    }
    Builder builder(file);
    GameObject* root = nullptr;
    try {
        ContentResource out;
        // hasKind has already made sure that the kind is one of the two, so whatever is not a
        // template is handled as an asset below.
        if ((*doc)["kind"] == "template") {
            for (const auto& [key, value] : doc->items()) {
                if (key != "kind" && key != "object") {
                    builder.warn("(file)", "unknown key \"" + key + "\"");
                }
            }
            if (!doc->contains("object")) {
                Log::error("ContentReader::load: " + std::string(file) + ": a template needs an \"object\"");
                return std::nullopt;
            }
            // Built below the holder with an empty parent path, so paths in the file start at the
            // template's own root. Since there is a parent, buildObject applies the root's
            // "active" key itself and no waking step follows as it does for a scene.
            root = builder.buildObject((*doc)["object"], &holder, "", 0);
            // buildObject has already warned about the reason.
            if (root == nullptr) {
                return std::nullopt;
            }
            builder.resolveReferences();
            out.kind = ContentKind::Template;
            out.templateObject = root;
            return out;
        }
        for (const auto& [key, value] : doc->items()) {
            if (key != "kind" && key != "type" && key != "fields") {
                builder.warn("(file)", "unknown key \"" + key + "\"");
            }
        }
        const std::string typeName =
            doc->contains("type") && (*doc)["type"].is_string() ? (*doc)["type"].get<std::string>() : "";
        const TypeInfo* type = TypeRegistry::find(typeName);
        if (type == nullptr || type->category != TypeCategory::Asset || !type->createAsset) {
            Log::error("ContentReader::load: " + std::string(file) + ": '" + Log::escape(typeName) +
                       "' is not an asset type");
            return std::nullopt;
        }
        std::shared_ptr<void> asset = type->createAsset();
        // An asset file has no objects, so there is nothing a path could name.
        builder.allowPaths(false);
        if (doc->contains("fields")) {
            builder.setFields(asset.get(), *type, (*doc)["fields"], typeName);
        }
        // Needed for assets as well: setFields defers every object reference, including those to
        // templates, and they would stay unset without this call.
        builder.resolveReferences();
        out.kind = ContentKind::Asset;
        // The returned reference shares ownership of the asset, which therefore outlives this
        // function.
        out.asset = AssetRef{asset, type->type};
        return out;
    } catch (const std::exception& e) {
        Log::error("ContentReader::load: " + std::string(file) + ": " + e.what());
        // An exception after the template was built would otherwise leave it below the holder. An
        // asset needs no such step, as its shared pointer frees it.
        if (root != nullptr) {
            destroyAll({root});
        }
        return std::nullopt;
    }
}

// manifest -> { name: text, scenes: [entry path...] }
std::optional<BundleManifest> ContentReader::parseManifest(std::string_view text, std::string_view file)
{
    const std::optional<Json> doc = parse(text, file);
    // The name is the one required part, and it must not be empty. There is no "kind" to check in
    // a manifest, and one that leaves out "scenes" is accepted with an empty list.
    if (!doc || !doc->is_object() || !doc->contains("name") || !(*doc)["name"].is_string() ||
        (*doc)["name"].get<std::string>().empty()) {
        Log::error("ContentReader::parseManifest: " + std::string(file) + ": a manifest needs a \"name\"");
        return std::nullopt;
    }
    BundleManifest manifest;
    manifest.name = (*doc)["name"].get<std::string>();
    for (const auto& [key, value] : doc->items()) {
        if (key == "scenes" && value.is_array()) {
            for (const Json& s : value) {
                // An entry that is not text is reported and skipped; the other scenes keep their
                // order.
                if (s.is_string()) {
                    manifest.scenes.push_back(s.get<std::string>());
                } else {
                    Log::warning("ContentReader::parseManifest: " + std::string(file) +
                                 ": scenes: not a path: " + Log::escape(s.dump()));
                }
            }
        } else if (key != "name") {
            Log::warning("ContentReader::parseManifest: " + std::string(file) + ": unknown key \"" + Log::escape(key) +
                         "\"");
        }
    }
    return manifest;
}

} // namespace engine
