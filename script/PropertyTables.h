// The property tables that object handles dispatch names to: one shared table per kind of held
// object, built on first use and unchanged afterwards.
#pragma once

#include "script/ClassAccessor.h"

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

/// Names every handle answers, asked before anything else.
struct CommonAccessors {
    static const ClassAccessorManager<SVMObjectAccessor>& api();
    /// The entries, in registration order.
    static const std::vector<ClassAccessor<SVMObjectAccessor>>& list();
};
struct ArrayAccessors {
    static const ClassAccessorManager<SVMObjectAccessor>& api();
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
