// The ocean: one large water object whose world height is the global water level. It follows the
// camera horizontally, shows one quality variant among its children and switches between its above-
// and under-water surfaces when the camera crosses the level. Scene markers set (`WaterLevelObject`)
// or remove (`RemoveWater`) the water of a map.
#pragma once

#include "common/Hook.h"
#include "common/Settings.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

class WaterManager : public engine::Component {
public:
    static constexpr float DISABLED_WATER_LEVEL = -999999.0f; // everything counts as above water [Units: m]
    static constexpr float NO_WATER_LEVEL = 0.0f;             // no water manager in the scene [Units: m]
    static constexpr float RECENTER_INTERVAL = 3.0f;          // at most one re-centring this often [Units: s]
    static constexpr float RECENTER_SCALE_FACTOR = 0.025f;    // squared distance threshold per unit of world scale
    static constexpr float CAUSTICS_MOVE_SQR = 10.0f; // horizontal squared distance before caustics follow [Units: m^2]
    static constexpr float DRAW_DIST_SCALE = 4.0f;    // water scale per metre of fog end
    static constexpr const char* COLLISION_PLANE_NAME = "WaterCollisionPlane";

    /// Set when the water object first becomes active; null after it is destroyed.
    static inline engine::Ref<WaterManager> singleton;
    /// The water is switched off or removed.
    static inline bool bWaterDisabled = false;
    /// The camera is below the water level.
    static inline bool bUnderWater = false;
    /// Called when bUnderWater changes (the game starter recomputes fog and draw distance) [opt].
    static inline Hook<void()> onUnderWaterChange{"WaterManager::onUnderWaterChange"};

    engine::Ref<engine::GameObject> activeWater; ///< the active quality variant
    engine::Ref<engine::GameObject> caustics;    ///< [opt] kept under the camera
    float timeSinceLastMove = 0.0f;              ///< [Units: s]
    engine::Vector3 cp;                          ///< last position given to the caustics

    void Awake() override;
    void OnDestroy() override;
    void Update() override;

    /// World height of the water surface: DISABLED_WATER_LEVEL while disabled, NO_WATER_LEVEL
    /// without a water manager, else the water object's world y. [Units: m]
    static float getWaterLevel();
    /// With a water manager: its object and caustics active = b, bWaterDisabled = !b. Without one (or
    /// with one being removed) the water stays disabled whatever b is.
    static void setWaterEnabled(bool b);
    /// Moves the water object to height y, keeping x and z; nothing without a water manager.
    static void setWaterLevel(float y);
    /// setWaterLevel(the WaterLevelObject's world y) when both exist.
    static void applyWaterLevelIfPossible();
    /// Destroys the caustics and the water object; the water stays disabled for the map.
    static void removeWater();
    static void Set_WaterQuality(WaterQuality q);
    /// The main camera's sun-shafts effect: Best on at high resolution, Normal on at low, None off.
    /// Nothing without a main camera; a camera without the effect only records the choice.
    static void Set_SunShaftsQuality(SunShaftsQuality nv);

    /// Moves the water under t horizontally, then refreshUnderWaterSetting.
    void forceWaterMove(const engine::Vector3& t);
    /// The water object's local scale becomes farClipPlane * DRAW_DIST_SCALE on all axes. [Units: m]
    void onCameraDrawDistChanged(float farClipPlane);
    /// The child at index q (counting every child) becomes the one active variant; the collision
    /// plane keeps its state. An index with no variant leaves every variant off (logged).
    void setWaterQuality(WaterQuality q);
    /// Caustics on; above- or under-water surface of a two-surface variant by bUnderWater; the
    /// screen effects follow bUnderWater; the sun shafts take the stored quality.
    void refreshUnderWaterSetting();

    /// The last sun-shafts quality applied.
    static inline SunShaftsQuality sunShaftsQuality = SunShaftsQuality::None;

private:
    void recenter(const engine::Vector3& camera);
    void moveCaustics(const engine::Vector3& camera);
};

/// Scene marker: the water level of a map is this object's world height.
class WaterLevelObject : public engine::Component {
public:
    static inline engine::Ref<WaterLevelObject> Singleton;
    void Awake() override;
};

/// Scene marker: this map has no water.
class RemoveWater : public engine::Component {
public:
    static inline engine::Ref<RemoveWater> Singleton;
    void Awake() override;
    /// WaterManager::removeWater when a RemoveWater exists.
    static void removeWaterIfPresentAndRequired();
    /// Logs "bWaterDisabled: True" or "False".
    static void fPrintIsWaterEnabled();
};

/// Scene marker: moves the water under itself as soon as a water manager exists.
class MoveWaterHereOnStart : public engine::Component {
public:
    void Awake() override { Update(); }
    void Update() override;
};
