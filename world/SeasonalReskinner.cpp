/*
 * Swaps shaders slot by slot, working down from an object to its mesh renderers and their
 * materials. reskinSafe is the static way in: it goes through Singleton, which Awake sets and
 * OnDestroy clears, so a call made before a reskinner wakes changes nothing. Of the three reskin
 * overloads, only the one taking a material decides on a swap.
 */
#include "world/SeasonalReskinner.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/reflect/Reflect.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shader.h"
#include "world/MaterialReskinnerCache.h"

#include <utility>

namespace {

const engine::StaticReset staticReset{[] { SeasonalReskinner::Singleton.reset(); }};

} // namespace

void SeasonalReskinner::Awake()
{
    Singleton = this;
}

void SeasonalReskinner::OnDestroy()
{
    // A later reskinner may have taken over Singleton: if A wakes and then B, destroying A must
    // leave B in place.
    if (Singleton == this) {
        Singleton.reset();
    }
}

void SeasonalReskinner::reskinSafe(engine::GameObject* gg)
{
    if (const SeasonalReskinner* r = Singleton.get(); r != nullptr && gg != nullptr) {
        r->reskin(*gg);
    }
}

void SeasonalReskinner::reskin(engine::GameObject& gg) const
{
    for (engine::MeshRenderer* mr : gg.getComponentsInChildren<engine::MeshRenderer>()) {
        reskin(*mr);
    }
}

void SeasonalReskinner::reskin(engine::MeshRenderer& mr) const
{
    // The slots are edited in a local vector and written back in one call, which keeps their
    // number and order.
    std::vector<std::shared_ptr<engine::Material>> mats = mr.sharedMaterials();
    for (auto& m : mats) {
        m = reskin(m);
    }
    mr.setSharedMaterials(std::move(mats));
}

std::shared_ptr<engine::Material> SeasonalReskinner::reskin(const std::shared_ptr<engine::Material>& m) const
{
    // A material without a shader is treated like a null one, so its slot becomes null.
    if (m == nullptr || m->shader() == nullptr) {
        return nullptr;
    }
    const std::string& shader = m->shader()->name();
    const std::pair<const std::string*, const std::string*> swaps[] = {{&twosided, &twosidedSnowy},
                                                                       {&cutouttransparent, &cutouttransparentSnowy},
                                                                       {&mobileDiffuse, &mobileDiffuseSnowy}};
    for (const auto& [from, to] : swaps) {
        // The first matching pair ends the search, so a material is swapped at most once per call,
        // even if one pair's snowy name is another pair's source.
        if (!from->empty() && !to->empty() && shader == *from) {
            return MaterialReskinnerCache::getShaded(m, engine::Shader::add(*to));
        }
    }
    return m;
}

namespace {

const auto reskinnerReflection = engine::reflectComponent<SeasonalReskinner>("SeasonalReskinner")
                                     .field("twosided", &SeasonalReskinner::twosided)
                                     .field("twosidedSnowy", &SeasonalReskinner::twosidedSnowy)
                                     .field("cutouttransparent", &SeasonalReskinner::cutouttransparent)
                                     .field("cutouttransparentSnowy", &SeasonalReskinner::cutouttransparentSnowy)
                                     .field("mobileDiffuse", &SeasonalReskinner::mobileDiffuse)
                                     .field("mobileDiffuseSnowy", &SeasonalReskinner::mobileDiffuseSnowy);
const auto invisibleReflection = engine::reflectComponent<InvisibleMatRef>("InvisibleMatRef");

} // namespace
