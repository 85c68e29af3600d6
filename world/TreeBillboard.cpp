/*
 * Swaps a tree's own renderers for one camera-facing quad and back. Waking puts the component in
 * the shared list treeBillbs, starting caches the renderers, and setBillboardState then moves
 * between the two looks. While shown, the quad is a child of the tree, and that parentage is the
 * only record of it: hiding or destroying searches the children for it.
 */
#include "world/TreeBillboard.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/reflect/Reflect.h"
#include "engine/render/LODGroup.h"
#include "engine/render/MeshRenderer.h"
#include "world/BillboardManager.h"

namespace {

const engine::StaticReset staticReset{[] { TreeBillboard::treeBillbs.clear(); }};

} // namespace

void TreeBillboard::Awake()
{
    treeBillbs.emplace_back(this);
}

void TreeBillboard::Start()
{
    lg = gameObject().getComponent<engine::LODGroup>();
    if (auto* own = gameObject().getComponent<engine::MeshRenderer>()) {
        baseMeshRenderer = own;
        // With a renderer of its own, the tree leaves allRenderers empty, so renderers on its
        // children are not switched by setRenderersEnabled.
        return;
    }
    for (engine::MeshRenderer* mr : gameObject().getComponentsInChildren<engine::MeshRenderer>()) {
        allRenderers.emplace_back(mr);
    }
    if (transform().childCount() > 0) {
        baseMeshRenderer = transform().getChild(0)->gameObject().getComponent<engine::MeshRenderer>();
    }
}

void TreeBillboard::OnDestroy()
{
    deactivateBillboardIfPresent(false);
    // Also sweeps out entries whose component is already gone, which read null.
    std::erase_if(treeBillbs, [this](const engine::Ref<TreeBillboard>& t) { return t == nullptr || t == this; });
}

void TreeBillboard::setRenderersEnabled(bool enabled)
{
    if (engine::Renderer* r = baseMeshRenderer.get()) {
        r->setEnabled(enabled);
    }
    for (const auto& r : allRenderers) {
        if (r != nullptr) {
            r->setEnabled(enabled);
        }
    }
    if (engine::LODGroup* l = lg.get()) {
        l->setEnabled(enabled);
    }
}

void TreeBillboard::setBillboardState(bool bNewBillboardMode)
{
    // Without this check a repeated true would take a second quad from the pool.
    if (bBillboardMode == bNewBillboardMode) {
        return;
    }
    bBillboardMode = bNewBillboardMode;
    if (baseMeshRenderer == nullptr) {
        return;
    }
    if (!bNewBillboardMode) {
        deactivateBillboardIfPresent(true);
        setRenderersEnabled(true);
        return;
    }
    const BillboardManager* manager = BillboardManager::Singleton.get();
    BillboardsGroup* group = manager != nullptr ? manager->findGroupForTree(treeType) : nullptr;
    // The pool is looked up before anything is hidden, so a tree type without one keeps its meshes
    // visible.
    if (group == nullptr) {
        return;
    }
    setRenderersEnabled(false);
    engine::GameObject* quad = group->setupNext();
    quad->setActive(true);
    quad->transform().setParent(&transform(), false);
    quad->transform().setLocalPosition(engine::Vector3(0.0f, QUAD_HEIGHT, 0.0f));
    quad->transform().setLocalScale(engine::Vector3(QUAD_SCALE, QUAD_SCALE, QUAD_SCALE));
    // Set after parenting, so that the tree's own rotation does not turn the quad away from the
    // shared billboard direction.
    quad->transform().setRotation(BillboardManager::lastBillRot);
}

void TreeBillboard::deactivateBillboardIfPresent(bool deParent)
{
    for (int i = 0; i < transform().childCount(); ++i) {
        engine::GameObject& child = transform().getChild(i)->gameObject();
        auto* bb = child.getComponent<Billboard>();
        if (bb == nullptr || !child.activeSelf()) {
            continue;
        }
        if (bb->group != nullptr) {
            bb->group->deactivate(bb);
        }
        child.setActive(false);
        if (deParent) {
            child.transform().setParent(nullptr);
        }
        // One quad at most is attached, and detaching it shifts the child indices, so the loop
        // ends here.
        return;
    }
}

namespace {

const auto treeBillboardReflection =
    engine::reflectComponent<TreeBillboard>("TreeBillboard")
        .field("treeType", &TreeBillboard::treeType,
               {"Default", "BananaTree", "TomatoTree", "BaumLD0", "BaumLD1", "BaumLD2", "PotatoTree"});

} // namespace
