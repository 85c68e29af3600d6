// The scene's holder of shared templates (fruit and fruit plants, forest trees, smoke, the 3D
// health bar) and of a cache of tinted material copies. It answers planting's questions: what grows
// from a seed, where the ground is fertile or sand, which template serves a saved tree type.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "items/ItemType.h"
#include "world/Tree.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class GameObject;
class Material;
class Terrain;
class Transform;
struct Vector3;
} // namespace engine

class HealthBar3DCanvas;

struct ColoredMatVersion {
    std::shared_ptr<engine::Material> original;
    std::shared_ptr<engine::Material> colored;
    engine::Color col;
};

/// Which terrain textures of its terrain count as fertile ground.
class TerrainFertilityDef : public engine::Component {
public:
    std::vector<std::int32_t> fertileIndices;
    bool bAlwaysFertile = false;

    bool isSplatFertile(int index) const;
    /// A terrain with a fertility definition has no sand.
    static bool isSplatSand(int index)
    {
        (void)index;
        return false;
    }
};

/// Marks a collider that is no terrain but takes seeds.
class PlantableArea : public engine::Component {};

class CommonPrefabs : public engine::Component {
public:
    static constexpr float PLANT_NORMAL_MIN_UP = 0.7f;
    static constexpr int FERTILE_TEXTURE = 0; // without a fertility definition
    static constexpr int SAND_TEXTURE = 1;
    static constexpr float SMOKE_SECONDS = 2.0f;

    /// Set when the component starts; never cleared.
    static inline engine::Ref<CommonPrefabs> Singleton;

    std::shared_ptr<engine::Material> mat_rope;
    engine::Ref<engine::GameObject> pfbArrow;
    engine::Ref<engine::GameObject> pfbSharpArrow;
    engine::Ref<engine::GameObject> pfbBananaForTree;
    engine::Ref<engine::GameObject> pfbBananaTree;
    engine::Ref<engine::GameObject> pfbFlamingArrow;
    engine::Ref<engine::GameObject> pfbArrowFlame;
    std::vector<engine::Ref<engine::GameObject>> trees;
    engine::Ref<engine::GameObject> pfbTomatoPlant;
    engine::Ref<engine::GameObject> pfbTomatoForPlant;
    engine::Ref<engine::GameObject> pfbPotatoPlant;
    engine::Ref<engine::GameObject> pfbPotatoForPlant;
    engine::Ref<engine::GameObject> pfbSmoke;
    engine::Ref<engine::GameObject> pfbHealthBar3DCanvas;
    engine::Ref<engine::GameObject> pfbArrow3DCanvas;
    std::vector<ColoredMatVersion> coloredMats;

    void Start() override { Singleton = engine::Ref<CommonPrefabs>(this); }

    /// What grows from a seed: tomato and potato plants, a random forest tree, else a banana tree.
    /// Null without the common templates or the template.
    static engine::GameObject* instantiatePlantableForSeed(ItemType ai);
    /// A copy of a forest tree chosen uniformly, growing from size 0.
    static engine::GameObject* instantiateRandomTree();
    engine::GameObject* selectFruitForTree(TreeType t) const;
    engine::GameObject* getTreePrefabForType(TreeType t) const;
    /// A new copy of the template of that type; null without one.
    engine::GameObject* instantiateTreeForType(TreeType t) const;

    /// The ground under that normal is flat enough to plant on.
    static bool checkPlantNormal(const engine::Vector3& n);
    static bool canPlantOnTerrainPoint(const engine::Vector3& p);
    static bool isSandOnTerrainPoint(const engine::Vector3& p);
    static engine::Terrain* findTerrainForPos(const engine::Vector3& p);
    /// The heaviest texture under the point; the lower index on a tie, 0 when all weigh 0.
    static int GetMainTexture(const engine::Terrain& t, const engine::Vector3& p);
    static std::vector<float> GetTextureMix(const engine::Terrain& t, const engine::Vector3& p);

    /// Uniform local scale of a 3D hint sign.
    static constexpr float HINT_SCALE = 0.005f;
    /// A text sign copied from pfbArrow3DCanvas, parented under go at upOfs above it along world
    /// up, kept turned to the camera at that height. Null without the template. [Units: upOfs m]
    engine::GameObject* create3DHintFor(engine::GameObject& go, const std::string& text, float upOfs) const;

    /// A smoke puff at the point, under parent [opt], gone after 2 s; nothing without the template.
    static void doSmokeAt(engine::Transform* parent, const engine::Vector3& position);

    /// The tinted copy of the material's source in colour c; made once per source and colour.
    std::shared_ptr<engine::Material> registerColoredMat(const std::shared_ptr<engine::Material>& in_mat,
                                                         const engine::Color& c);
    /// The source of a tinted copy; any other material itself.
    std::shared_ptr<engine::Material> decolorizeMat(const std::shared_ptr<engine::Material>& m) const;
    void colorizeAllMaterials(engine::GameObject& go, const engine::Color& c);
    void decolorizeAllMaterials(engine::GameObject& go) const;
};
