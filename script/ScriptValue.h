// The script language's one dynamically typed value. Values are shared, never copied on
// assignment: a vector component set in place is seen through every name that refers to it.
// "No value" (a missing result) is a null ScriptValuePtr, kept apart from a value of type Null.
#pragma once

#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "script/ValueType.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace engine {
class Button;
class GameObject;
class Image;
class Material;
class MeshRenderer;
class Shader;
class Sprite;
class Text;
class Texture2D;
class Transform;
} // namespace engine

namespace SVM {

class ASTInput;
class SVMObject;
class ScriptThread;
class ScriptValue;
class SVMObjectAccessor;
using ScriptValuePtr = std::shared_ptr<ScriptValue>;

class ScriptValue {
public:
    /// A number is false when its magnitude is below this.
    static constexpr float FALSE_EPSILON = 0.0001f;
    /// Two numbers (and two vectors, component by component) are equal when they differ by less.
    static constexpr float EQUALS_EPSILON = 0.001f;
    /// Longest chain of names referring to names that a conversion follows; a longer one (a name
    /// that refers back to itself) reads as 0.
    static constexpr int MAX_NAME_CHAIN = 64;

    ScriptValue() = default;                              ///< Null
    explicit ScriptValue(float floatValue);               ///< Float
    explicit ScriptValue(int intValue);                   ///< Float
    explicit ScriptValue(bool b);                         ///< Float 1 or 0
    explicit ScriptValue(std::string ss);                 ///< String
    explicit ScriptValue(const char* ss);                 ///< String
    ScriptValue(ValueType vt, std::string ss);            ///< `vt` with `valueString` = ss
    explicit ScriptValue(const engine::Vector3& v);       ///< Vector3
    explicit ScriptValue(std::weak_ptr<ScriptThread> st); ///< ScriptThread
    /// SVMObject holding that handle itself (shared). [go opt: null makes a value without handle]
    explicit ScriptValue(std::shared_ptr<SVMObjectAccessor> go);

    template <class... Args>
    static ScriptValuePtr make(Args&&... args)
    {
        return std::make_shared<ScriptValue>(std::forward<Args>(args)...);
    }

    // Truth and conversions.
    /// Float: |number| < FALSE_EPSILON; String: empty text; SVMObject: no handle; other types: always.
    bool isFalse() const;
    bool isTrue() const { return !isFalse(); }
    /// Float: the number; String: the text read as a number, else 0; Variable: the number of the
    /// value its source holds under the name (0 without one); others: 0.
    float getFloatValue() const { return type == ValueType::Float ? valueFloat : convertedFloatValue(); }
    /// Float: 7 significant digits (numberToText); String: the text; SVMObject: "[Object=<short
    /// name>]"; Vector3: "(x, y, z)" with one decimal each; others: the empty text.
    std::string getStringValue() const;
    /// A String whose text is not a number.
    bool isNonNumericalString() const;
    bool isVec3() const { return type == ValueType::Vector3; }
    engine::Vector3 getVec3() const { return vec3; }
    /// Set one component of a Vector3 in place; other values stay unchanged.
    void setX(float f);
    void setY(float f);
    void setZ(float f);
    /// For a String that is exactly "red", "green", "gray", "blue", "black" or "yellow", that
    /// colour; anything else is white.
    engine::Color getColor() const;
    /// An SVMObject whose handle holds an array.
    bool isArray() const;
    /// The script object held by the value's handle, or null (no handle, or its object destroyed).
    SVMObject* getSVMObject() const;
    /// For an SVMObject value, the game object of its handle; null for every other value.
    engine::GameObject* getGameObject() const;
    /// For an SVMObject value, the transform of its handle's game object; null otherwise.
    engine::Transform* getTransform() const;
    /// For an SVMObject value, the handle's component of that kind: the held one, else the one on
    /// the handle's game object. Null for every other value.
    engine::MeshRenderer* getMeshRenderer() const;
    engine::Text* getText() const;
    engine::Image* getImage() const;
    engine::Button* getButton() const;
    /// For an SVMObject value, the handle's held asset itself (no search); null otherwise.
    std::shared_ptr<engine::Material> getMaterial() const;
    std::shared_ptr<engine::Shader> getShader() const;
    std::shared_ptr<engine::Texture2D> getTexture() const;
    std::shared_ptr<engine::Sprite> getSprite() const;
    /// An SVMObject value whose handle holds a material.
    bool isMaterial() const;
    /// A Vector3's vector; else the world position of the value's transform; else (0, 0, 0).
    engine::Vector3 getVec3OrPosition() const;
    /// Shuffles the array of the value's handle in place; nothing for any other value.
    void shuffleArray();
    /// The value's text as a callback's full name: the empty text and a text containing "::"
    /// stay as they are; any other gets "<file of the caller's top frame>::" in front (an empty
    /// file name when there is no caller or frame). [caller opt]
    std::string getFullFunctionName(const ScriptThread* caller) const;

    /// The shared Float 1 or 0 that comparisons and truth tests yield. Shared safely because a
    /// Float value is never changed in place.
    static const ScriptValuePtr& truthValue(bool b);

    // Operators. Each makes a new value unless stated (truth results are the shared truthValue); a null operand counts as a Float 0, except
    // for op_Addition, which has its own rule for a missing side.
    /// Missing a: no value when b is missing, "NULL" + text for a String b, else b itself. Missing
    /// b: text + "NULL" for a String a, else a itself. Then: String a joins texts; two vectors add;
    /// String b joins texts; otherwise the stored numbers (valueFloat) add.
    static ScriptValuePtr op_Addition(const ScriptValuePtr& a, const ScriptValuePtr& b);
    /// Two vectors: a - b; otherwise Float(a.valueFloat - b.getFloatValue()).
    static ScriptValuePtr op_Subtraction(const ScriptValuePtr& a, const ScriptValuePtr& b);
    /// A vector side scales by the other side's number (a first); otherwise a.valueFloat * b's number.
    static ScriptValuePtr op_Multiply(const ScriptValuePtr& a, const ScriptValuePtr& b);
    /// A vector a divides by b's number; otherwise a.valueFloat / b's number (IEEE on zero).
    static ScriptValuePtr op_Division(const ScriptValuePtr& a, const ScriptValuePtr& b);
    static ScriptValuePtr op_LessThan(const ScriptValuePtr& a, const ScriptValuePtr& b);
    static ScriptValuePtr op_GreaterThan(const ScriptValuePtr& a, const ScriptValuePtr& b);
    static ScriptValuePtr op_LessThanOrEqual(const ScriptValuePtr& a, const ScriptValuePtr& b);
    static ScriptValuePtr op_GreaterThanOrEqual(const ScriptValuePtr& a, const ScriptValuePtr& b);
    /// Float 1 when a's stored number is within FALSE_EPSILON of 0, else 0.
    static ScriptValuePtr op_LogicalNot(const ScriptValuePtr& a);
    /// Float 1 or 0: an object side is equal when the other side is true; a non-numeric text on
    /// either side, or two texts, compare as text; two vectors compare component by component;
    /// otherwise the numbers within EQUALS_EPSILON.
    ScriptValuePtr myEquals(const ScriptValuePtr& b) const;

    std::weak_ptr<ScriptThread> scriptThread; ///< not owned: the script manager owns threads
    ValueType type = ValueType::Null;
    float valueFloat = 0.0f; ///< the stored number: 0 unless Float
    std::string valueString; ///< String: the text; Variable: the name
    engine::Vector3 vec3{0.0f, 0.0f, 0.0f};
    std::shared_ptr<SVMObjectAccessor> valueGo;
    std::weak_ptr<ASTInput> src; ///< the input that made the value; names are looked up through it

private:
    /// The handle of an SVMObject value, else null.
    const SVMObjectAccessor* handle() const;
    float convertedFloatValue() const;
    bool equalsByRules(const ScriptValue& b) const;
};

} // namespace SVM
