// MeshExport over a scene subtree: gathering the drawn meshes of an object and its descendants.
#include "engine/render/MeshExport.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/LODGroup.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SkinnedMeshRenderer.h"

#include <algorithm>
#include <limits>
#include <optional>
#include <unordered_map>
#include <unordered_set>

namespace engine {
namespace {

// "root/child/leaf" from `root` down to `object`, so equal names stay apart in a viewer.
std::string pathFrom(const GameObject& root, const GameObject& object)
{
    // Built from the leaf upwards. For Wheel under Body under the root Car the path grows from
    // "Wheel" to "Body/Wheel", and the root's name goes in front at the end.
    std::string path = object.name();
    for (Transform* t = object.transform().parent(); t != nullptr && &t->gameObject() != &root; t = t->parent()) {
        path = t->gameObject().name() + "/" + path;
    }
    return &object == &root ? path : root.name() + "/" + path;
}

// The path below `group`: "child/leaf", or "" for the group's own object.
std::string pathBelow(const GameObject& group, const GameObject& object)
{
    if (&object == &group) {
        return "";
    }
    // The full path starts with the group's name and a slash, and both are cut off:
    // "Tree/Trunk/Leaf" loses 4 + 1 characters. For an object outside the group the walk runs to
    // the top of its hierarchy, so its path from there is returned.
    const std::string full = pathFrom(group, object);
    return full.substr(group.name().size() + 1);
}

// Null entries are kept, because position k is the material of submesh k and dropping one would
// shift the rest. The pointers are borrowed, so the materials must outlive the export items.
std::vector<const Material*> materialsOf(const Renderer& renderer)
{
    std::vector<const Material*> out;
    for (const auto& material : renderer.sharedMaterials()) {
        out.push_back(material.get());
    }
    return out;
}

// What `renderer` draws, named by its path from `root`; nothing for a renderer without a mesh, or
// a disabled one unless `bIncludeInactive`.
std::optional<ExportMesh> itemFor(const GameObject& root, const Renderer& renderer, bool bIncludeInactive)
{
    if (!renderer.isEnabled() && !bIncludeInactive) {
        return std::nullopt;
    }
    const GameObject& object = renderer.gameObject();
    const Mesh* mesh = nullptr;
    // A skinned renderer holds its mesh itself, while a mesh renderer takes it from the MeshFilter
    // on the same object. Other renderer kinds leave the mesh null and yield nothing.
    if (const auto* skinned = dynamic_cast<const SkinnedMeshRenderer*>(&renderer)) {
        mesh = skinned->sharedMesh.get();
    } else if (dynamic_cast<const MeshRenderer*>(&renderer) != nullptr) {
        const MeshFilter* filter = object.getComponent<MeshFilter>();
        mesh = filter != nullptr ? filter->sharedMesh().get() : nullptr;
    }
    if (mesh == nullptr) {
        return std::nullopt;
    }
    return ExportMesh{pathFrom(root, object), mesh, materialsOf(renderer), object.transform().localToWorldMatrix()};
}

/// The lowest level each renderer of the LOD groups in `objects` is shown at.
std::unordered_map<const Renderer*, int> lowestLevels(const std::vector<GameObject*>& objects)
{
    std::unordered_map<const Renderer*, int> lowest;
    for (const GameObject* object : objects) {
        for (const LODGroup* group : object->getComponents<LODGroup>()) {
            const std::vector<LOD>& levels = group->getLODs();
            for (std::size_t k = 0; k < levels.size(); ++k) {
                for (const Ref<Renderer>& r : levels[k].renderers) {
                    if (r) {
                        // try_emplace keeps an existing entry, and the minimum then settles both
                        // cases. A renderer at level 2 of one group and level 0 of another ends at
                        // 0, so collect still writes it as part of the first level. Renderers in
                        // no group get no entry.
                        const auto [at, bNew] = lowest.try_emplace(r.get(), static_cast<int>(k));
                        at->second = std::min(at->second, static_cast<int>(k));
                    }
                }
            }
        }
    }
    return lowest;
}

/// Width along x of what `items` cover in world space; 0 for nothing.
float widthOf(const std::vector<ExportMesh>& items)
{
    // The reversed start values stay reversed when there is no vertex, which the final comparison
    // turns into 0. Items must have a mesh, as those from itemFor do. World x from -1 to 3 gives
    // 4.
    float low = std::numeric_limits<float>::max();
    float high = std::numeric_limits<float>::lowest();
    for (const ExportMesh& item : items) {
        for (const Vector3& p : item.mesh->vertices()) {
            const float x = item.localToWorld.multiplyPoint3x4(p).x;
            low = std::min(low, x);
            high = std::max(high, x);
        }
    }
    return high >= low ? high - low : 0.0f;
}

/// Levels 1 and on of `group`, each moved beside the group by the width of all its levels.
void appendLevels(const GameObject& root, const LODGroup& group, const std::unordered_set<const GameObject*>& objects,
                  bool bIncludeInactive, std::vector<ExportMesh>& out)
{
    const GameObject& groupObject = group.gameObject();
    const std::vector<LOD>& levels = group.getLODs();
    std::vector<std::vector<ExportMesh>> items(levels.size());
    std::vector<ExportMesh> all;
    // Level 0 is gathered too, though it is not appended: its width counts towards the spacing, so
    // a coarse level does not land on the full one.
    for (std::size_t k = 0; k < levels.size(); ++k) {
        for (const Ref<Renderer>& r : levels[k].renderers) {
            if (!r || !objects.contains(&r->gameObject())) {
                continue; // not below the root, or inactive
            }
            if (std::optional<ExportMesh> item = itemFor(root, *r, bIncludeInactive)) {
                const std::string below = pathBelow(groupObject, r->gameObject());
                item->name =
                    pathFrom(root, groupObject) + "/LOD" + std::to_string(k) + (below.empty() ? "" : "/") + below;
                // Copied into `all` before the move below empties the item.
                all.push_back(*item);
                items[k].push_back(std::move(*item));
            }
        }
    }
    // The floor of 1 keeps very thin or empty groups apart. A width of 4 gives a step of 6, so
    // level 1 stands at 6 and level 2 at 12; a width of 0.2 gives a step of 1.5.
    const float step = MeshExport::LOD_SPACING * std::max(widthOf(all), 1.0f);
    // Starts at 1 because collect has already put out level 0 in its place.
    for (std::size_t k = 1; k < items.size(); ++k) {
        const Matrix4x4 beside = Matrix4x4::translate({step * static_cast<float>(k), 0.0f, 0.0f});
        for (ExportMesh& item : items[k]) {
            // The shift is multiplied on the left so that it applies after the object's own
            // transform, along world x. The other order would move the item along its own rotated
            // and scaled x axis.
            item.localToWorld = beside * item.localToWorld;
            out.push_back(std::move(item));
        }
    }
}

} // namespace

// Works in two passes over the same object list: first what stands in place, then, with `bLods`,
// the coarser levels of each group. The items borrow meshes and materials from the scene, so use
// them while it is alive and unchanged.
std::vector<ExportMesh> MeshExport::collect(GameObject& root, bool bIncludeInactive, bool bLods)
{
    const std::vector<GameObject*> objects = root.hierarchy(bIncludeInactive);
    const std::unordered_map<const Renderer*, int> lowest = lowestLevels(objects);
    std::vector<ExportMesh> out;
    for (GameObject* object : objects) {
        std::vector<Renderer*> renderers;
        for (MeshRenderer* r : object->getComponents<MeshRenderer>()) {
            renderers.push_back(r);
        }
        for (SkinnedMeshRenderer* r : object->getComponents<SkinnedMeshRenderer>()) {
            renderers.push_back(r);
        }
        for (const Renderer* renderer : renderers) {
            const auto level = lowest.find(renderer);
            // Applies without `bLods` too, since writing the coarser levels in place would lay
            // several versions of a model over each other. Only groups in `objects` count, so a
            // group above the root hides nothing.
            if (level != lowest.end() && level->second > 0) {
                continue; // a coarser level of detail: drawn instead of the first, never with it
            }
            if (std::optional<ExportMesh> item = itemFor(root, *renderer, bIncludeInactive)) {
                out.push_back(std::move(*item));
            }
        }
    }
    if (bLods) {
        // Group levels can refer to renderers anywhere, so appendLevels checks them against this
        // set; the set makes that test quick for large scenes.
        const std::unordered_set<const GameObject*> below(objects.begin(), objects.end());
        for (const GameObject* object : objects) {
            for (const LODGroup* group : object->getComponents<LODGroup>()) {
                appendLevels(root, *group, below, bIncludeInactive, out);
            }
        }
    }
    return out;
}

bool MeshExport::writeObj(GameObject& root, const std::string& path)
{
    // Uses the defaults of collect: active objects, enabled renderers and no coarser levels. For
    // other choices, call collect and pass its result to the span overload.
    const std::vector<ExportMesh> meshes = collect(root);
    if (meshes.empty()) {
        Log::warning("MeshExport::writeObj: '" + root.name() + "' has no meshes to write");
    }
    return writeObj(meshes, path);
}

bool MeshExport::writeGlb(GameObject& root, const std::string& path)
{
    const std::vector<ExportMesh> meshes = collect(root);
    // Having no meshes is a warning, not a failure: the call goes on, and the result is that of
    // the span overload.
    if (meshes.empty()) {
        Log::warning("MeshExport::writeGlb: '" + root.name() + "' has no meshes to write");
    }
    return writeGlb(meshes, path);
}

} // namespace engine
