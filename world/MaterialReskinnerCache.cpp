/*
 * Finds or makes altered material copies by linear search through three static vectors, each entry
 * pairing a source pointer and a variant with the finished copy. A miss clones the material,
 * changes one property on the clone and appends an entry, so the material passed in is never
 * altered. Colour and texture requests first trace the material back within their own vector,
 * which makes a second colour replace the first. The entries share ownership of source and copy
 * until the vectors are cleared.
 */
#include "world/MaterialReskinnerCache.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"

#include <algorithm>

namespace {

// Clearing releases only the cache's share of the materials. A copy still held elsewhere lives on,
// but can no longer be traced back and counts as a source from then on.
const engine::StaticReset staticReset{[] {
    MaterialReskinnerCache::cache.clear();
    MaterialReskinnerCache::cacheTex.clear();
    MaterialReskinnerCache::cacheShads.clear();
}};

/// Follows mat back through the copies a cache made until it reaches a material no entry made.
template <class Entry>
std::shared_ptr<engine::Material> sourceOf(std::shared_ptr<engine::Material> mat, const std::vector<Entry>& entries)
{
    // Each round steps from a copy to the material it was made from and stops when no entry made
    // the current one. With an entry from M to red copy R, R leads to M, and M matches no copy, so
    // M is returned.
    for (bool bFound = true; bFound;) {
        const auto it = std::find_if(entries.begin(), entries.end(), [&mat](const Entry& e) { return e.inst == mat; });
        bFound = it != entries.end();
        if (bFound) {
            mat = it->original;
        }
    }
    return mat;
}

} // namespace

std::shared_ptr<engine::Material> MaterialReskinnerCache::getShaded(const std::shared_ptr<engine::Material>& mat,
                                                                    engine::Shader* c)
{
    if (mat == nullptr || c == nullptr) {
        return nullptr;
    }
    // The material is matched as given, without tracing back, so shading a coloured copy yields a
    // clone that keeps its colour.
    for (const MatShadCache& e : cacheShads) {
        if (e.original == mat && e.c == c) {
            return e.inst;
        }
    }
    auto inst = std::make_shared<engine::Material>(*mat);
    inst->setShader(c);
    cacheShads.push_back({mat, c, inst});
    return inst;
}

std::shared_ptr<engine::Material> MaterialReskinnerCache::getColoured(std::shared_ptr<engine::Material> mat,
                                                                      const engine::Color& c)
{
    if (mat == nullptr) {
        return nullptr;
    }
    // Tracing must come before the search, as entries are keyed by source: asking for blue with
    // the red copy of M looks up M with blue. Only the colour entries are followed, so a textured
    // copy counts as a source and keeps its texture.
    mat = sourceOf(std::move(mat), cache);
    for (const MatCloneCache& e : cache) {
        if (e.original == mat && e.c == c) {
            return e.inst;
        }
    }
    auto inst = std::make_shared<engine::Material>(*mat);
    inst->setColor(c);
    cache.push_back({mat, c, inst});
    return inst;
}

std::shared_ptr<engine::Material> MaterialReskinnerCache::getTexed(std::shared_ptr<engine::Material> mat,
                                                                   const std::shared_ptr<engine::Texture>& c)
{
    if (mat == nullptr) {
        return nullptr;
    }
    // A null texture is not turned away; it is a key like any other and gets its own copy.
    mat = sourceOf(std::move(mat), cacheTex);
    for (const MatTexCache& e : cacheTex) {
        if (e.original == mat && e.c == c) {
            return e.inst;
        }
    }
    auto inst = std::make_shared<engine::Material>(*mat);
    inst->setMainTexture(c);
    cacheTex.push_back({mat, c, inst});
    return inst;
}

void MaterialReskinnerCache::setObjectColor(engine::GameObject& o, const engine::Color& c)
{
    auto* mr = o.getComponent<engine::MeshRenderer>();
    if (mr == nullptr) {
        return;
    }
    // The list is edited as a local copy and handed back whole. Empty slots stay null, since
    // getColoured returns null for them, so the slot order is kept.
    std::vector<std::shared_ptr<engine::Material>> mats = mr->sharedMaterials();
    for (auto& m : mats) {
        m = getColoured(m, c);
    }
    mr->setSharedMaterials(std::move(mats));
}
