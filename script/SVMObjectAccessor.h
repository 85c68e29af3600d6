// An object handle: what a script value of type SVMObject carries. It holds one engine object of
// a known kind (the script object of a game object, a component, an asset, a contact record) or
// the elements of a script array. Engine objects are referenced, never owned: one the game has
// destroyed counts as not held. Reads and writes of members by name go through getPropertyValue /
// setPropertyValue: the common table first, then the script object's own variables or the table
// of the held kind.
#pragma once

#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Collision.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class Button;
class Camera;
class Canvas;
class Collider;
class GameObject;
class Image;
class Material;
class MeshRenderer;
class RectTransform;
class RigidBody;
class Shader;
class Sprite;
class Text;
class Texture2D;
class Transform;
} // namespace engine

namespace SVM {

class ScriptValue;
class SVMObject;
using ScriptValuePtr = std::shared_ptr<ScriptValue>;

class SVMObjectAccessor {
public:
    /// A handle that holds nothing.
    SVMObjectAccessor() = default;
    /// A handle that owns the list of an array's elements.
    explicit SVMObjectAccessor(std::vector<ScriptValuePtr> elements) : array(std::move(elements)) {}
    /// A handle on a game object's script object. [object opt: null holds nothing]
    explicit SVMObjectAccessor(SVMObject* object);
    explicit SVMObjectAccessor(engine::MeshRenderer* renderer);
    explicit SVMObjectAccessor(engine::RigidBody* body);
    explicit SVMObjectAccessor(engine::Camera* camera);
    explicit SVMObjectAccessor(engine::Canvas* canvas);
    explicit SVMObjectAccessor(engine::Image* image);
    explicit SVMObjectAccessor(engine::Text* text);
    explicit SVMObjectAccessor(engine::Button* button);
    explicit SVMObjectAccessor(engine::Collider* other);
    explicit SVMObjectAccessor(const engine::Collision& contact) : col(contact) {}
    explicit SVMObjectAccessor(std::shared_ptr<engine::Material> material) : mat(std::move(material)) {}
    explicit SVMObjectAccessor(std::shared_ptr<engine::Sprite> sprite) : spr(std::move(sprite)) {}
    explicit SVMObjectAccessor(std::shared_ptr<engine::Texture2D> texture) : tex(std::move(texture)) {}
    explicit SVMObjectAccessor(std::shared_ptr<engine::Shader> s) : shader(std::move(s)) {}

    // Typed access; each null when not held.
    SVMObject* getSVMObject() const { return go.get(); }
    /// The transform of the first held of: script object, mesh renderer, rigid body, image,
    /// camera, canvas, text, button, collider. Assets, contacts and arrays have none.
    engine::Transform* getTransform() const;
    engine::GameObject* getGameObject() const;
    engine::RectTransform* getRectTransform() const;
    /// The held one, else the one on the handle's game object.
    engine::MeshRenderer* getMeshRenderer() const;
    engine::Text* getText() const;
    engine::Image* getImage() const;
    engine::Button* getButton() const;
    engine::Canvas* getCanvas() const;
    std::shared_ptr<engine::Material> getMaterial() const { return mat; }
    std::shared_ptr<engine::Sprite> getSprite() const { return spr; }
    std::shared_ptr<engine::Shader> getShader() const { return shader; }

    // Names.
    /// The game object's name, else the held material's; else warned, "NoNameFound".
    std::string getName() const;
    void setName(const std::string& s) const;
    /// The game object's name, or "GenericSVMObject" without one.
    std::string getStringShortName() const;

    // Object settings; 0, the empty text or nothing without a transform.
    int getLayer() const;
    void setLayer(int la) const;
    std::string getTag() const;
    void setTag(const std::string& ta) const;

    // Placement: world or local vectors, rotations as Euler angles in degrees; the zero vector
    // or nothing without a transform.
    engine::Vector3 getPosition() const;
    void setPosition(const engine::Vector3& np) const;
    void setPositionX(float v) const;
    void setPositionY(float v) const;
    void setPositionZ(float v) const;
    engine::Vector3 getLocalPosition() const;
    void setLocalPosition(const engine::Vector3& np) const;
    void setLocalPositionX(float v) const;
    void setLocalPositionY(float v) const;
    void setLocalPositionZ(float v) const;
    engine::Vector3 getEulerAngles() const;
    void setEulerAngles(const engine::Vector3& np) const;
    void setEulerAnglesX(float v) const;
    void setEulerAnglesY(float v) const;
    void setEulerAnglesZ(float v) const;
    engine::Vector3 getLocalEulerAngles() const;
    void setLocalEulerAngles(const engine::Vector3& np) const;
    void setLocalEulerAnglesX(float v) const;
    void setLocalEulerAnglesY(float v) const;
    void setLocalEulerAnglesZ(float v) const;
    engine::Vector3 getLocalScale() const;
    void setLocalScale(const engine::Vector3& sc) const;
    void setLocalScaleX(float v) const;
    void setLocalScaleY(float v) const;
    void setLocalScaleZ(float v) const;
    engine::Vector3 getRight() const;
    void setRight(const engine::Vector3& np) const;
    engine::Vector3 getUp() const;
    void setUp(const engine::Vector3& np) const;
    engine::Vector3 getForward() const;
    void setForward(const engine::Vector3& np) const;

    // Hierarchy.
    int getChildCount() const;
    engine::Transform* getFirstChild() const;
    engine::Transform* getParentTransform() const;
    /// The parent's script object, added when it has none; null at the top level.
    SVMObject* getParentObject() const;
    /// Reparents keeping the world placement; under a UI element the object first gets a rect
    /// transform. [newParent opt: the scene's top level]
    void setParent(engine::Transform* newParent) const;

    // Components, each null without a transform.
    /// A new handle on the object's mesh renderer, added when missing.
    std::shared_ptr<SVMObjectAccessor> addMeshRenderer() const;
    engine::RigidBody* addRigidbody() const;
    /// The object's button; a new one tints the object's image when it has one.
    engine::Button* addButton() const;

    // Arrays.
    bool isArray() const { return array.has_value(); }
    void shuffleArray();
    /// The element, or no value (range errors logged).
    ScriptValuePtr getArrayElement(int index) const;
    void setArrayElement(int index, ScriptValuePtr sv);
    void addToArrayEnd(ScriptValuePtr scriptValue);
    void addToArrayFront(ScriptValuePtr scriptValue);
    /// Inserts before `index`; an index equal to the size appends, one outside 0..size is logged
    /// and changes nothing.
    void insertToArray(int index, ScriptValuePtr scriptValue);

    /// Reads the member `n`: the common table; else a held script object's own variable (a Null
    /// value when missing); else the held kind's table (no value for a name it lacks); else
    /// logged, Float 0.
    ScriptValuePtr getPropertyValue(const std::string& n);
    /// Writes the member `n` (possibly dotted) in the same order; a held script object stores
    /// `sv` as its own variable and gives a Null value.
    ScriptValuePtr setPropertyValue(const std::string& n, ScriptValuePtr sv);

    engine::Ref<SVMObject> go; ///< re-pointed by `$Name` accesses
    std::shared_ptr<engine::Material> mat;
    engine::Ref<engine::MeshRenderer> mr;
    engine::Ref<engine::RigidBody> rb;
    engine::Ref<engine::Camera> cam;
    engine::Ref<engine::Canvas> canvas;
    engine::Ref<engine::Image> img;
    engine::Ref<engine::Text> txt;
    std::shared_ptr<engine::Sprite> spr;
    std::shared_ptr<engine::Texture2D> tex;
    engine::Ref<engine::Button> bt;
    std::optional<engine::Collision> col;
    engine::Ref<engine::Collider> collider;
    std::shared_ptr<engine::Shader> shader;
    std::optional<std::vector<ScriptValuePtr>> array; ///< the elements, in order, when an array
};

} // namespace SVM
