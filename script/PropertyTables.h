// The property tables that object handles dispatch names to: one shared table per kind of held
// object, built on first use and unchanged afterwards.
#pragma once

#include "engine/render/TextAnchor.h"
#include "script/ClassAccessor.h"

#include <optional>
#include <span>
#include <string_view>

#include <vector>

namespace engine {
class Button;
class Camera;
class Image;
class Material;
class MeshRenderer;
class RigidBody;
class Sprite;
class Text;
class Texture2D;
struct Collision;
} // namespace engine

namespace SVM {

class SVMObjectAccessor;

/// The names of a text anchor, in the order of its values.
inline constexpr std::string_view TEXT_ANCHOR_NAMES[] = {"UpperLeft",  "UpperCenter",  "UpperRight",
                                                         "MiddleLeft", "MiddleCenter", "MiddleRight",
                                                         "LowerLeft",  "LowerCenter",  "LowerRight"};

/// The index of the name matching `text` (case ignored, surrounding blanks ignored) or of the
/// whole number `text` spells; else one warning naming the text, and nothing.
std::optional<int> parseSettingIndex(std::span<const std::string_view> names, std::string_view text,
                                     std::string_view setting);
/// parseSettingIndex over TEXT_ANCHOR_NAMES.
std::optional<engine::TextAnchor> parseTextAnchor(std::string_view text);

/// Names every handle answers, asked before anything else.
struct CommonAccessors {
    static const ClassAccessorManager<SVMObjectAccessor>& api();
    /// The entries, in registration order.
    static const std::vector<ClassAccessor<SVMObjectAccessor>>& list();
};
/// size/Count/Length, first, last, random and randomOutsideCameraViewDistance.
struct ArrayAccessors {
    static const ClassAccessorManager<SVMObjectAccessor>& api();
    /// The first element, in array order, whose object lies strictly beyond the main camera's far
    /// clip distance; no value for an empty array, without a main camera or when none does.
    static ScriptValuePtr Get_randomOutsideCameraViewDistance(SVMObjectAccessor& a);
    /// Grown with zeros to the longest array scanned; kept for its length only.
    static inline std::vector<float> dists;
};
struct MaterialAccessors {
    static const ClassAccessorManager<engine::Material>& api();
};
struct ImageAccessors {
    static const ClassAccessorManager<engine::Image>& api();
};
struct TextAccessors {
    static const ClassAccessorManager<engine::Text>& api();
};
struct MeshRendererAccessors {
    static const ClassAccessorManager<engine::MeshRenderer>& api();
};
struct RigidbodyAccessors {
    static const ClassAccessorManager<engine::RigidBody>& api();
};
/// fov, far, near, and the read-only rays through the pointer and the view centre.
struct CameraAccessors {
    static const ClassAccessorManager<engine::Camera>& api();
};
struct TextureAccessors {
    static const ClassAccessorManager<engine::Texture2D>& api();
};
struct SpriteAccessors {
    static const ClassAccessorManager<engine::Sprite>& api();
};
struct ButtonAccessors {
    static const ClassAccessorManager<engine::Button>& api();
};
/// Read only: relativeVelocity, impulse, rigidBody, collider.
struct CollisionAccessors {
    static const ClassAccessorManager<engine::Collision>& api();
};

} // namespace SVM
