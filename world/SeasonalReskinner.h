// Seasonal reskinning: while a scene holds a reskinner, scenery, trees and billboard quads that start
// swap each material drawn with one of three source shaders for a cached copy using its snowy variant.
// Shaders are named by the content; a pair with an empty name swaps nothing.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <memory>
#include <string>

namespace engine {
class GameObject;
class Material;
class MeshRenderer;
} // namespace engine

class SeasonalReskinner : public engine::Component {
public:
    /// The woken reskinner; null when the scene has none.
    static inline engine::Ref<SeasonalReskinner> Singleton;

    /// Source shaders and their snowy variants, by name.
    std::string twosided;
    std::string twosidedSnowy;
    std::string cutouttransparent;
    std::string cutouttransparentSnowy;
    std::string mobileDiffuse;
    std::string mobileDiffuseSnowy;

    /// Reskins gg and its children when a reskinner exists, else nothing. [opt] gg
    static void reskinSafe(engine::GameObject* gg);
    /// Every mesh renderer of gg and its active children.
    void reskin(engine::GameObject& gg) const;
    /// Each shared material of the renderer replaced by reskin(material).
    void reskin(engine::MeshRenderer& mr) const;
    /// The snowy copy of m for a source shader, m itself for any other shader, null for a null m.
    std::shared_ptr<engine::Material> reskin(const std::shared_ptr<engine::Material>& m) const;

    void Awake() override;
    void OnDestroy() override;
};

/// A marker the content puts on objects whose material is meant to be invisible.
class InvisibleMatRef : public engine::Component {};
