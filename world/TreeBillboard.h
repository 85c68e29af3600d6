// The far-away stand-in of one tree: a camera-facing quad from its type's pool replaces the tree's
// renderers and level-of-detail group while the billboard manager says the tree is far enough.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "world/TreeType.h"

#include <vector>

namespace engine {
class LODGroup;
class Renderer;
} // namespace engine

class TreeBillboard : public engine::Component {
public:
    /// Local placement of a quad under its tree. [Units: m]
    static constexpr float QUAD_HEIGHT = 10.0f;
    static constexpr float QUAD_SCALE = 2.0f;

    /// Every tree billboard that has woken, in waking order; destroyed ones leave it.
    static inline std::vector<engine::Ref<TreeBillboard>> treeBillbs;

    TreeType treeType = TreeType::Default;
    /// True while the quad stands in for the tree.
    bool bBillboardMode = false;
    /// [opt] The tree's main renderer: its own, else its first child's. Set when it starts.
    engine::Ref<engine::Renderer> baseMeshRenderer;
    /// Every renderer of the tree and its children, gathered only when the tree has none of its own.
    std::vector<engine::Ref<engine::Renderer>> allRenderers;
    /// [opt] The tree's level-of-detail group.
    engine::Ref<engine::LODGroup> lg;

    /// Shows the quad (true) or the tree's own meshes; the same state again changes nothing and takes
    /// no quad. Without a main renderer (or without a billboard manager) only the state is recorded.
    void setBillboardState(bool bNewBillboardMode);
    /// Returns an active quad among the tree's children to its pool and deactivates it; with
    /// deParent it is also detached from the tree.
    void deactivateBillboardIfPresent(bool deParent);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void setRenderersEnabled(bool enabled);
};
