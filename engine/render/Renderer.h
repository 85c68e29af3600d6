// The base of everything drawn: materials (shared and per-renderer copies), switches and bounds.
#pragma once

#include "engine/core/Component.h"
#include "engine/math/Math.h"

#include <memory>
#include <vector>

namespace engine {

class Material;

enum class ShadowCastingMode { Off, On, TwoSided, ShadowsOnly };

/// Submesh k is drawn with material k. Shared materials may be used by many renderers; the first
/// call to materials() or material() replaces them with this renderer's own copies (named
/// "<name> (copy)"), so changing those touches no other renderer. Copies live as long as
/// some holder keeps them.
class Renderer : public Component {
public:
    const std::vector<std::shared_ptr<Material>>& sharedMaterials() const { return shared; }
    void setSharedMaterials(std::vector<std::shared_ptr<Material>> values);
    /// The first shared material, or null.
    std::shared_ptr<Material> sharedMaterial() const;
    /// Makes `value` the only shared material (keeps the count at least 1).
    void setSharedMaterial(std::shared_ptr<Material> value);
    /// This renderer's own copies (made on first use). Null entries stay null.
    const std::vector<std::shared_ptr<Material>>& materials();
    /// The first own copy, or null when there are no materials.
    std::shared_ptr<Material> material();
    /// Sets own materials (no copies are made of these; they are taken as this renderer's own).
    void setMaterials(std::vector<std::shared_ptr<Material>> values);
    void setMaterial(std::shared_ptr<Material> value);
    /// True once materials() or setMaterials has given this renderer its own copies.
    bool hasInstancedMaterials() const { return bInstanced; }

    ShadowCastingMode shadowCastingMode = ShadowCastingMode::On;
    bool receiveShadows = true;

    /// Box of what is drawn, in world space (the local box carried through the transform, scale
    /// included). A zero box at the object's position when there is nothing to draw.
    Bounds bounds() const;
    /// Box in the object's own space; each kind of renderer says what it covers.
    virtual Bounds localBounds() const = 0;

    /// Part of a static batch since StaticBatching::combine took it in. [set by StaticBatching]
    bool isPartOfStaticBatch() const { return bStaticBatched; }
    void setPartOfStaticBatch(bool batched) { bStaticBatched = batched; }

    /// False while a level-of-detail group has culled this renderer. [set by LODGroup]
    bool isVisible() const { return bVisible && isEnabled(); }
    void setLodVisible(bool visible) { bVisible = visible; }
    /// How much of this renderer its level-of-detail group lets through: 1 fully drawn, 0 not
    /// drawn, between while the group cross-fades from one level to the next. 1 outside any group.
    /// [Limit: 0..1] [set by LODGroup]
    float lodFade() const { return fade; }
    void setLodFade(float value) { fade = value; }
    /// The level-of-detail group that last set this renderer's visibility and fade; none for a
    /// copy. Lets a group tell whether another group shares its renderers. [set by LODGroup]
    const void* lodWriter() const { return lodOwner; }
    void setLodWriter(const void* group) { lodOwner = group; }

    /// A copy (instantiate) starts out sharing the original's current materials; its own first
    /// materials() call then makes its own copies of those.
    Renderer(const Renderer& other);

protected:
    Renderer() = default;

private:
    std::vector<std::shared_ptr<Material>> shared;
    bool bInstanced = false;
    bool bVisible = true;
    bool bStaticBatched = false;
    float fade = 1.0f;
    const void* lodOwner = nullptr;
};

/// World box of a local box under `localToWorld`: the box around its eight carried corners.
Bounds transformBounds(const Bounds& local, const Matrix4x4& localToWorld);

} // namespace engine
