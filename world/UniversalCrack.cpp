/*
 * Builds a crack overlay for an object as a child that draws the same mesh with a private copy of
 * the maker's material. setupObjectSafe goes through the Singleton to setupObject, which picks the
 * source object, then its mesh, then creates the child. The UniversalCrack component sits on the
 * object passed in, not on the overlay, and shares its material with the overlay's renderer. That
 * shared material is how updateAlphaVal_Frac reaches what is drawn.
 */
#include "world/UniversalCrack.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/reflect/MadeAtRunTime.h"
#include "engine/reflect/Reflect.h"
#include "engine/render/LODGroup.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "world/HitEffectsHooks.h"

namespace {

const auto universalCrackType = engine::reflectComponent<UniversalCrack>("UniversalCrack")
                                    .field("mat", &UniversalCrack::mat)
                                    .field("minLevel", &UniversalCrack::minLevel)
                                    .field("maxLevel", &UniversalCrack::maxLevel);
const auto universalCracksMakerType =
    engine::reflectComponent<UniversalCracksMaker>("UniversalCracksMaker").field("mat", &UniversalCracksMaker::mat);

// The first renderer of the group's nearest level; null when that level has none.
engine::GameObject* lod0Source(const engine::LODGroup& group)
{
    // Only the first level is searched; when it has no usable renderer the later levels are not
    // tried.
    const std::vector<engine::LOD>& lods = group.getLODs();
    if (lods.empty()) {
        return nullptr;
    }
    for (const engine::Ref<engine::Renderer>& r : lods.front().renderers) {
        // An entry may refer to no renderer, so empty ones are skipped until a live one turns up.
        if (engine::Renderer* renderer = r.get()) {
            return &renderer->gameObject();
        }
    }
    return nullptr;
}

} // namespace

void UniversalCrack::updateAlphaVal_Frac(float f)
{
    if (mat != nullptr) {
        mat->setFloat(ALPHA_SHIFT_PROPERTY, engine::Mathf::lerp(maxLevel, minLevel, f));
    }
}

UniversalCrack* UniversalCracksMaker::setupObjectSafe(engine::GameObject* go)
{
    // Singleton is set in the maker's Awake, so calls made before that get null.
    UniversalCracksMaker* maker = Singleton.get();
    if (maker == nullptr || go == nullptr) {
        return nullptr;
    }
    return maker->setupObject(*go);
}

UniversalCrack* UniversalCracksMaker::setupObject(engine::GameObject& go)
{
    // An object that already has the component gets it back as it is, so a later change of the
    // maker's mat does not reach it.
    if (auto* existing = go.getComponent<UniversalCrack>()) {
        return existing;
    }
    auto* crack = engine::addComponentBy<UniversalCrack, UniversalCrack>(go);
    engine::GameObject* source = &go;
    if (const auto* group = go.getComponent<engine::LODGroup>()) {
        source = lod0Source(*group);
        if (source == nullptr) {
            engine::Log::warning("Failed to get renderer of " + go.name() + " LOD0 ");
            return nullptr;
        }
    }
    // Steps down to the first child only when the source has neither a filter nor a remembered
    // mesh. The childCount test must come before getChild(0), and the search goes one level deep
    // only.
    if (source->getComponent<engine::MeshFilter>() == nullptr &&
        HitEffectsHooks::uncombinedMeshRefOf(*source) == nullptr && source->transform().childCount() > 0) {
        source = &source->transform().getChild(0)->gameObject();
    }
    std::shared_ptr<engine::Mesh> mesh;
    // Two nulls are possible here: no remembered mesh at all, or a reference that holds an empty
    // pointer. Both leave mesh null and fall through to the filter's shared mesh.
    if (const std::shared_ptr<engine::Mesh>* original = HitEffectsHooks::uncombinedMeshRefOf(*source)) {
        mesh = *original;
    }
    if (mesh == nullptr) {
        if (const auto* filter = source->getComponent<engine::MeshFilter>()) {
            mesh = filter->sharedMesh();
        }
    }
    if (mesh == nullptr) {
        return nullptr;
    }
    // Same place, rotation and scale as the source, so the overlay covers its mesh exactly.
    engine::GameObject* overlay = engine::GameObject::create(go.name() + CRACK_SUFFIX, &source->transform());
    overlay->transform().setLocalPosition(engine::Vector3(0.0f, 0.0f, 0.0f));
    overlay->transform().setLocalRotation(engine::Quaternion::identity());
    overlay->transform().setLocalScale(engine::Vector3::one());
    overlay->addComponent<engine::MeshFilter>()->setSharedMesh(mesh);
    // Each object fades its own cracks.
    if (mat != nullptr) {
        crack->mat = std::make_shared<engine::Material>(*mat);
    }
    // The renderer gets the very material kept in crack->mat; giving it another copy would cut it
    // off from updateAlphaVal_Frac.
    overlay->addComponent<engine::MeshRenderer>()->setSharedMaterial(crack->mat);
    return crack;
}
