/*
 * Serves as the shared store of templates and materials, reached through Singleton. Static helpers
 * turn seeds and tree types into active copies, answer whether a point on the terrain is fertile
 * or sandy, and spawn smoke. Member helpers attach 3D hints and swap materials for coloured
 * versions, which coloredMats records so that the originals can be restored. Player and creature
 * code reaches part of this through hooks filled during static initialisation.
 */
#include "world/CommonPrefabs.h"

#include "creatures/CreatureHooks.h"
#include "creatures/HealthBar3DCanvas.h"
#include "creatures/KeepCamYaw.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/math/Bounds.h"
#include "engine/math/Quaternion.h"
#include "engine/reflect/MadeAtRunTime.h"
#include "engine/reflect/Reflect.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Terrain.h"
#include "engine/render/TerrainData.h"
#include "player/Arrow3DCanvas.h"
#include "player/PlayerHooks.h"
#include "terrain/TerrainHelpers.h"
#include "world/RemoveRigidbodyAfterItSleeps.h"

#include <algorithm>

namespace {

const auto commonPrefabsType = engine::reflectComponent<CommonPrefabs>("CommonPrefabs")
                                   .field("mat_rope", &CommonPrefabs::mat_rope)
                                   .field("pfbArrow", &CommonPrefabs::pfbArrow)
                                   .field("pfbSharpArrow", &CommonPrefabs::pfbSharpArrow)
                                   .field("pfbBananaForTree", &CommonPrefabs::pfbBananaForTree)
                                   .field("pfbBananaTree", &CommonPrefabs::pfbBananaTree)
                                   .field("pfbFlamingArrow", &CommonPrefabs::pfbFlamingArrow)
                                   .field("pfbArrowFlame", &CommonPrefabs::pfbArrowFlame)
                                   .field("trees", &CommonPrefabs::trees)
                                   .field("pfbTomatoPlant", &CommonPrefabs::pfbTomatoPlant)
                                   .field("pfbTomatoForPlant", &CommonPrefabs::pfbTomatoForPlant)
                                   .field("pfbPotatoPlant", &CommonPrefabs::pfbPotatoPlant)
                                   .field("pfbPotatoForPlant", &CommonPrefabs::pfbPotatoForPlant)
                                   .field("pfbSmoke", &CommonPrefabs::pfbSmoke)
                                   .field("pfbHealthBar3DCanvas", &CommonPrefabs::pfbHealthBar3DCanvas)
                                   .field("pfbArrow3DCanvas", &CommonPrefabs::pfbArrow3DCanvas);
const auto fertilityType = engine::reflectComponent<TerrainFertilityDef>("TerrainFertilityDef")
                               .field("fertileIndices", &TerrainFertilityDef::fertileIndices)
                               .field("bAlwaysFertile", &TerrainFertilityDef::bAlwaysFertile);
const auto plantableAreaType = engine::reflectComponent<PlantableArea>("PlantableArea");

// Singleton is static and would outlive the objects of a run, so this registers a function that
// empties it.
const engine::StaticReset staticReset{[] { CommonPrefabs::Singleton = {}; }};

// Shared way to copy a template. The copy is activated explicitly, because a template may be kept
// inactive and its copy would be inactive too. An unassigned reference gives null, so callers can
// pass optional templates without checking them.
engine::GameObject* copyOf(const engine::Ref<engine::GameObject>& pfb)
{
    const engine::GameObject* original = pfb.get();
    if (original == nullptr) {
        return nullptr;
    }
    engine::GameObject* copy = engine::Object::instantiate(original);
    if (copy != nullptr) {
        copy->setActive(true);
    }
    return copy;
}

// Initialising this constant installs the hooks. They look up Singleton when called and not here,
// since no CommonPrefabs needs to exist yet during static initialisation.
const bool bHooked = [] {
    PlayerHooks::isSandOnTerrainPoint = [](const engine::Vector3& p) { return CommonPrefabs::isSandOnTerrainPoint(p); };
    // Returns null without a CommonPrefabs, without an assigned template, or when the copy has no
    // HealthBar3DCanvas, so the caller has one failure case to handle.
    CreatureHooks::instantiateCanvas3D = []() -> HealthBar3DCanvas* {
        const CommonPrefabs* common = CommonPrefabs::Singleton.get();
        engine::GameObject* copy = common != nullptr ? copyOf(common->pfbHealthBar3DCanvas) : nullptr;
        return copy != nullptr ? copy->getComponent<HealthBar3DCanvas>() : nullptr;
    };
    return true;
}();

} // namespace

bool TerrainFertilityDef::isSplatFertile(int index) const
{
    // With the flag off, an empty index list makes no splat fertile.
    return bAlwaysFertile || std::find(fertileIndices.begin(), fertileIndices.end(), index) != fertileIndices.end();
}

engine::GameObject* CommonPrefabs::instantiatePlantableForSeed(ItemType ai)
{
    const CommonPrefabs* common = Singleton.get();
    if (common == nullptr) {
        engine::Log::error("instantiatePlantableForSeed: no CommonPrefabs");
        return nullptr;
    }
    switch (ai) {
    case ItemType::Tomato:
        return copyOf(common->pfbTomatoPlant);
    case ItemType::TreeSeed:
        return instantiateRandomTree();
    case ItemType::Potato:
        return copyOf(common->pfbPotatoPlant);
    // Item types not listed above give a banana tree and not null, so the caller must make sure
    // that the item is a seed at all.
    default:
        return copyOf(common->pfbBananaTree);
    }
}

engine::GameObject* CommonPrefabs::instantiateRandomTree()
{
    const CommonPrefabs* common = Singleton.get();
    if (common == nullptr || common->trees.empty()) {
        engine::Log::error("instantiateRandomTree: no forest tree templates");
        return nullptr;
    }
    // Relies on range leaving out its upper bound: with four templates, pick must lie between 0
    // and 3 to be a valid index.
    const int pick = engine::Random::range(0, static_cast<int>(common->trees.size()));
    engine::GameObject* copy = copyOf(common->trees[static_cast<std::size_t>(pick)]);
    if (copy != nullptr) {
        if (auto* tree = copy->getComponent<Tree>()) {
            // Restarts growth from 0, so the new tree does not keep the growth state of its
            // template. Templates without a Tree are copied as they are.
            tree->startGrowing(0.0f);
        }
    }
    return copy;
}

// Returns the shared template itself and not a copy, so callers must instantiate it before
// changing anything. Null means that this tree type has no fruit here.
engine::GameObject* CommonPrefabs::selectFruitForTree(TreeType t) const
{
    switch (t) {
    case TreeType::BananaTree:
        return pfbBananaForTree.get();
    case TreeType::TomatoTree:
        return pfbTomatoForPlant.get();
    case TreeType::PotatoTree:
        return pfbPotatoForPlant.get();
    default:
        return nullptr;
    }
}

// The three crop types have fields of their own; other types are searched for in trees. The result
// is again the shared template, which instantiateTreeForType copies.
engine::GameObject* CommonPrefabs::getTreePrefabForType(TreeType t) const
{
    switch (t) {
    case TreeType::BananaTree:
        return pfbBananaTree.get();
    case TreeType::TomatoTree:
        return pfbTomatoPlant.get();
    case TreeType::PotatoTree:
        return pfbPotatoPlant.get();
    default:
        break;
    }
    for (const engine::Ref<engine::GameObject>& pfb : trees) {
        const engine::GameObject* object = pfb.get();
        const Tree* tree = object != nullptr ? object->getComponent<Tree>() : nullptr;
        // The first match wins, so when several templates share a type, the later ones are not
        // returned from here. Empty entries and objects without a Tree are passed over.
        if (tree != nullptr && tree->treeType == t) {
            return pfb.get();
        }
    }
    return nullptr;
}

engine::GameObject* CommonPrefabs::instantiateTreeForType(TreeType t) const
{
    engine::GameObject* pfb = getTreePrefabForType(t);
    // The pointer is wrapped in a Ref because copyOf takes one; the copy also comes back active.
    return pfb != nullptr ? copyOf(engine::Ref<engine::GameObject>(pfb)) : nullptr;
}

// For a unit normal the dot product with up is the cosine of the slope: 1 on flat ground, 0.5 at
// 60 degrees, 0 on a vertical wall. The normal must have unit length, or the limit would stand for
// a different angle.
bool CommonPrefabs::checkPlantNormal(const engine::Vector3& n)
{
    return engine::Vector3::dot(n, engine::Vector3::up()) >= PLANT_NORMAL_MIN_UP;
}

engine::Terrain* CommonPrefabs::findTerrainForPos(const engine::Vector3& p)
{
    for (engine::Terrain* terrain : engine::Terrain::activeTerrains()) {
        const engine::TerrainData* data = terrain->terrainData.get();
        // The bounds are relative to the terrain, so its position is subtracted first: for a
        // terrain at x = 100, a point at x = 130 is tested as 30. Terrains without data are
        // skipped, and the first one that contains the point is used.
        if (data != nullptr && data->bounds().contains(p - terrain->getPosition())) {
            return terrain;
        }
    }
    return nullptr;
}

// This and GetMainTexture only swap the argument order: here the terrain comes first, in
// TerrainHelpers the point does.
std::vector<float> CommonPrefabs::GetTextureMix(const engine::Terrain& t, const engine::Vector3& p)
{
    return TerrainHelpers::GetTextureMix(p, t);
}

int CommonPrefabs::GetMainTexture(const engine::Terrain& t, const engine::Vector3& p)
{
    return TerrainHelpers::GetMainTexture(p, t);
}

bool CommonPrefabs::canPlantOnTerrainPoint(const engine::Vector3& p)
{
    const engine::Terrain* terrain = findTerrainForPos(p);
    if (terrain == nullptr) {
        return false;
    }
    const int i = GetMainTexture(*terrain, p);
    // A TerrainFertilityDef on the terrain takes over the decision completely. The single fertile
    // texture index below applies only to terrains without one. A point outside all terrains
    // counts as not plantable.
    if (const auto* def = terrain->gameObject().getComponent<TerrainFertilityDef>()) {
        return def->isSplatFertile(i);
    }
    return i == FERTILE_TEXTURE;
}

bool CommonPrefabs::isSandOnTerrainPoint(const engine::Vector3& p)
{
    const engine::Terrain* terrain = findTerrainForPos(p);
    if (terrain == nullptr) {
        return false;
    }
    const int i = GetMainTexture(*terrain, p);
    // Mirrors canPlantOnTerrainPoint, except that isSplatSand is static: the presence of the
    // component selects the rule, but its field values play no part.
    if (terrain->gameObject().getComponent<TerrainFertilityDef>() != nullptr) {
        return TerrainFertilityDef::isSplatSand(i);
    }
    return i == SAND_TEXTURE;
}

void CommonPrefabs::doSmokeAt(engine::Transform* parent, const engine::Vector3& position)
{
    const CommonPrefabs* common = Singleton.get();
    if (common == nullptr || common->pfbSmoke.get() == nullptr) {
        return;
    }
    engine::GameObject* smoke = copyOf(common->pfbSmoke);
    if (smoke == nullptr) {
        return;
    }
    // A null parent is allowed and leaves the smoke where copyOf created it in the hierarchy.
    if (parent != nullptr) {
        smoke->transform().setParent(parent);
    }
    // Set after parenting and in world space, so the smoke appears at the given point wherever the
    // parent is.
    smoke->transform().setPosition(position);
    // The copy gets its own timer component, so callers need not keep or remove the smoke.
    engine::addComponentBy<CommonPrefabs, RemoveAfterTime>(*smoke)->time = SMOKE_SECONDS;
}

engine::GameObject* CommonPrefabs::create3DHintFor(engine::GameObject& go, const std::string& text, float upOfs) const
{
    engine::GameObject* sign = copyOf(pfbArrow3DCanvas);
    if (sign == nullptr) {
        return nullptr;
    }
    engine::Transform& t = sign->transform();
    t.setLocalScale({HINT_SCALE, HINT_SCALE, HINT_SCALE});
    t.setParent(&go.transform());
    // The offset is along world up, so the sign stands above the object even when the object
    // itself is tilted.
    t.setPosition(go.transform().position() + engine::Vector3::up() * upOfs);
    t.setLocalRotation(engine::Quaternion::identity());
    if (Arrow3DCanvas* canvas = sign->getComponent<Arrow3DCanvas>()) {
        canvas->setText(text);
    }
    // Receives the same upOfs as the placement above, so the component works with the height at
    // which the sign was first put.
    engine::addComponentBy<CommonPrefabs, KeepCamYawAndUpOfs>(*sign)->upOfs = upOfs;
    return sign;
}

// Looks the material up by identity, not by name or colour. One that was not registered as a
// coloured version, null included, comes back unchanged.
std::shared_ptr<engine::Material> CommonPrefabs::decolorizeMat(const std::shared_ptr<engine::Material>& m) const
{
    const auto it = std::find_if(coloredMats.begin(), coloredMats.end(),
                                 [&m](const ColoredMatVersion& v) { return v.colored == m; });
    return it != coloredMats.end() ? it->original : m;
}

std::shared_ptr<engine::Material> CommonPrefabs::registerColoredMat(const std::shared_ptr<engine::Material>& in_mat,
                                                                    const engine::Color& c)
{
    // Goes back to the original first, so colours do not stack. Asking for blue on the red version
    // of a material gives the blue version of the original, not a tint of the red one.
    std::shared_ptr<engine::Material> o = decolorizeMat(in_mat);
    if (o == nullptr) {
        return nullptr;
    }
    const auto it = std::find_if(coloredMats.begin(), coloredMats.end(),
                                 [&o, &c](const ColoredMatVersion& v) { return v.original == o && v.col == c; });
    // Each pair of original and colour is made once and then shared, so objects in the same colour
    // use the same material. Three originals in two colours need at most six entries. The sharing
    // also means that editing a returned material changes every object that uses it.
    if (it != coloredMats.end()) {
        return it->colored;
    }
    auto colored = std::make_shared<engine::Material>();
    // The properties are copied into a new material, which leaves the original untouched. The
    // colour has to be set after the copy, which could otherwise overwrite it.
    colored->copyPropertiesFromMaterial(*o);
    colored->name = o->name;
    colored->setColor(c);
    // The entry holds shared ownership of both materials, so the original stays available for
    // decolorizeMat even when no renderer uses it any more.
    coloredMats.push_back({o, colored, c});
    return colored;
}

void CommonPrefabs::colorizeAllMaterials(engine::GameObject& go, const engine::Color& c)
{
    for (engine::MeshRenderer* renderer : go.getComponentsInChildren<engine::MeshRenderer>(true)) {
        // Works on a local list that is handed back to the renderer afterwards. Each entry is
        // replaced in place, so the number and order of material slots stay the same, and empty
        // slots stay empty.
        std::vector<std::shared_ptr<engine::Material>> mats = renderer->sharedMaterials();
        for (std::shared_ptr<engine::Material>& mat : mats) {
            mat = registerColoredMat(mat, c);
        }
        renderer->setSharedMaterials(std::move(mats));
    }
}

// Undoes colorizeAllMaterials through the same registry. Materials that were not coloured there
// pass through unchanged, so calling this on a plain object, or twice in a row, has no further
// effect.
void CommonPrefabs::decolorizeAllMaterials(engine::GameObject& go) const
{
    for (engine::MeshRenderer* renderer : go.getComponentsInChildren<engine::MeshRenderer>(true)) {
        std::vector<std::shared_ptr<engine::Material>> mats = renderer->sharedMaterials();
        for (std::shared_ptr<engine::Material>& mat : mats) {
            mat = decolorizeMat(mat);
        }
        renderer->setSharedMaterials(std::move(mats));
    }
}
