/*
 * Runs the ocean object: its height is the water level, its x and z follow the main camera, and
 * its children supply the visible surface. Static functions reach the live manager through the
 * singleton and mostly do nothing without one, while the static disabled flag overrides the level.
 * Update detects the camera crossing the surface and passes the change to the surfaces, screen
 * effects and sun shafts through refreshUnderWaterSetting. The marker components may wake before
 * or after the manager, so both sides try to apply the marker's effect.
 */
#include "terrain/WaterManager.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/MeshCollider.h"
#include "engine/reflect/Reflect.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ScreenEffects.h"
#include "terrain/WaterScreenEffects.h"

namespace {

engine::Vector3 horizontal(engine::Vector3 v)
{
    v.y = 0.0f;
    return v;
}

} // namespace

void WaterManager::Awake()
{
    // Must come first: the removal check and the level marker below both reach this object through
    // the singleton.
    singleton = this;
    RemoveWater::removeWaterIfPresentAndRequired();
    // Destruction is deferred, so this object is still running after its own removal; the rest of
    // the setup would be wasted on it.
    if (bWaterDisabled && gameObject().isDestroyPending()) {
        return;
    }
    setWaterQuality(Settings::Get_WaterQuality());
    applyWaterLevelIfPossible();
    refreshUnderWaterSetting();
}

void WaterManager::OnDestroy()
{
    // If a newer manager has already taken the singleton, destroying this one must not clear it.
    if (singleton.get() == this) {
        singleton = {};
    }
}

void WaterManager::Update()
{
    const engine::Camera* camera = engine::Camera::main();
    if (camera == nullptr) {
        return;
    }
    const engine::Vector3 camPos = camera->transform().position();
    // Re-centring changes only x and z, so it cannot affect the height comparison that follows.
    recenter(camPos);
    const bool under = camPos.y < transform().position().y;
    // Acting only on a change keeps the refresh and the hook from running every frame; the flag is
    // updated first so that both see the new state.
    if (under != bUnderWater) {
        bUnderWater = under;
        refreshUnderWaterSetting();
        if (onUnderWaterChange) {
            onUnderWaterChange();
        }
    }
    moveCaustics(camPos);
}

void WaterManager::recenter(const engine::Vector3& camera)
{
    timeSinceLastMove += engine::Time::deltaTime();
    if (timeSinceLastMove < RECENTER_INTERVAL) {
        return;
    }
    const engine::Vector3 d = horizontal(camera - transform().position());
    // The squared distance is compared with the scale: at a world scale of 4000 the threshold is
    // 100, so the camera must be 10 m away. The timer is not reset on this path, so once 3 s have
    // passed the move comes as soon as the distance is reached.
    if (d.sqrMagnitude() < transform().lossyScale().x * RECENTER_SCALE_FACTOR) {
        return;
    }
    timeSinceLastMove = 0.0f;
    transform().setPosition(transform().position() + d);
}

void WaterManager::moveCaustics(const engine::Vector3& camera)
{
    // The limit is squared, so the caustics follow after about 3.2 m. cp is compared without its
    // height because it stores the water's y rather than the camera's.
    if ((horizontal(cp) - horizontal(camera)).sqrMagnitude() <= CAUSTICS_MOVE_SQR) {
        return;
    }
    cp = engine::Vector3(camera.x, transform().position().y, camera.z);
    if (engine::GameObject* c = caustics.get()) {
        c->transform().setPosition(cp);
    }
}

float WaterManager::getWaterLevel()
{
    // The flag is tested before the object, so a removed water that has not yet been destroyed no
    // longer gives a level.
    if (bWaterDisabled) {
        return DISABLED_WATER_LEVEL;
    }
    const WaterManager* water = singleton.get();
    return water != nullptr ? water->transform().position().y : NO_WATER_LEVEL;
}

void WaterManager::setWaterEnabled(bool b)
{
    WaterManager* water = singleton.get();
    // A removed water object lingers until the end of the frame; removal stays final.
    if (water == nullptr || water->gameObject().isDestroyPending()) {
        // Set even when b is true, so leaving a cave on a map without water does not report the
        // water as enabled.
        bWaterDisabled = true;
        return;
    }
    water->gameObject().setActive(b);
    if (engine::GameObject* c = water->caustics.get()) {
        c->setActive(b);
    }
    bWaterDisabled = !b;
}

void WaterManager::setWaterLevel(float y)
{
    if (WaterManager* water = singleton.get()) {
        engine::Vector3 p = water->transform().position();
        p.y = y;
        water->transform().setPosition(p);
    }
}

// Called from both Awake methods; whichever object wakes second finds the other and sets the
// level.
void WaterManager::applyWaterLevelIfPossible()
{
    const WaterLevelObject* marker = WaterLevelObject::Singleton.get();
    if (singleton.get() != nullptr && marker != nullptr) {
        setWaterLevel(marker->transform().position().y);
    }
}

void WaterManager::removeWater()
{
    WaterManager* water = singleton.get();
    if (water == nullptr) {
        return;
    }
    if (engine::GameObject* c = water->caustics.get()) {
        engine::Object::destroy(c);
    }
    // The object goes away later, but the flag below makes getWaterLevel return the disabled level
    // at once.
    engine::Object::destroy(&water->gameObject());
    bWaterDisabled = true;
}

void WaterManager::Set_WaterQuality(WaterQuality q)
{
    if (WaterManager* water = singleton.get()) {
        water->setWaterQuality(q);
    }
}

void WaterManager::Set_SunShaftsQuality(SunShaftsQuality nv)
{
    const engine::Camera* camera = engine::Camera::main();
    if (camera == nullptr) {
        return;
    }
    // Stored only after the camera check, so a call without a main camera leaves the previous
    // choice in place.
    sunShaftsQuality = nv;
    auto* shafts = camera->gameObject().getComponent<engine::SunShaftsEffect>();
    if (shafts == nullptr) {
        return;
    }
    shafts->setEnabled(nv != SunShaftsQuality::None);
    // Normal quality draws the shafts at low resolution, as the options have always meant.
    shafts->resolution =
        nv == SunShaftsQuality::Best ? engine::SunShaftsResolution::High : engine::SunShaftsResolution::Low;
}

void WaterManager::forceWaterMove(const engine::Vector3& t)
{
    // Keeps y, so the water level is unchanged, and skips the interval and distance limits of
    // recenter.
    transform().setPosition(engine::Vector3(t.x, transform().position().y, t.z));
    refreshUnderWaterSetting();
}

void WaterManager::onCameraDrawDistChanged(float farClipPlane)
{
    // A far plane of 500 gives a scale of 2000, which also raises the distance recenter waits for.
    transform().setLocalScale(engine::Vector3::one() * (farClipPlane * DRAW_DIST_SCALE));
}

void WaterManager::setWaterQuality(WaterQuality q)
{
    const int index = static_cast<int>(q);
    // Cleared first, so an index without a variant leaves no stale reference to a child that was
    // just switched off.
    activeWater = {};
    for (int i = 0; i < transform().childCount(); ++i) {
        engine::GameObject& child = transform().getChild(i)->gameObject();
        // The plane is skipped but still uses up an index: with children A, plane, B, index 2
        // selects B, while index 1 selects nothing and logs the warning.
        if (child.name() == COLLISION_PLANE_NAME) {
            continue;
        }
        child.setActive(i == index);
        if (i == index) {
            activeWater = &child;
        }
    }
    if (activeWater.get() == nullptr) {
        engine::Log::warning("WaterManager::setWaterQuality: no water variant at index " + std::to_string(index));
    }
    refreshUnderWaterSetting();
}

void WaterManager::refreshUnderWaterSetting()
{
    if (engine::GameObject* c = caustics.get()) {
        c->setActive(true);
    }
    if (const engine::GameObject* variant = activeWater.get();
        variant != nullptr && variant->transform().childCount() >= 2) {
        variant->transform().getChild(0)->gameObject().setActive(!bUnderWater);
        variant->transform().getChild(1)->gameObject().setActive(bUnderWater);
    }
    if (WaterScreenEffects* effects = WaterScreenEffects::Singleton.get()) {
        effects->refreshSettings(bUnderWater, false);
    }
    Set_SunShaftsQuality(Settings::Get_SunShaftsQuality());
}

void WaterLevelObject::Awake()
{
    // Set before the level is applied, because applyWaterLevelIfPossible finds the marker through
    // it.
    Singleton = this;
    WaterManager::applyWaterLevelIfPossible();
    // The marker only supplies a height, so its own mesh is hidden and its collider is turned off
    // below.
    if (auto* mesh = gameObject().getComponent<engine::MeshRenderer>()) {
        mesh->setEnabled(false);
    }
    if (auto* collider = gameObject().getComponent<engine::MeshCollider>()) {
        collider->setEnabled(false);
    }
}

void RemoveWater::Awake()
{
    Singleton = this;
    removeWaterIfPresentAndRequired();
}

void RemoveWater::removeWaterIfPresentAndRequired()
{
    // Called from the Awake of both the marker and the manager, so the water is removed whichever
    // wakes first.
    if (Singleton.get() != nullptr) {
        WaterManager::removeWater();
    }
}

void RemoveWater::fPrintIsWaterEnabled()
{
    engine::Log::info(std::string("bWaterDisabled: ") + (WaterManager::bWaterDisabled ? "True" : "False"));
}

void MoveWaterHereOnStart::Update()
{
    if (WaterManager* water = WaterManager::singleton.get()) {
        water->forceWaterMove(transform().position());
        // Disabling itself makes this a single move; while there is no manager it stays enabled
        // and tries again on the next update.
        setEnabled(false);
    }
}

namespace {

// The ocean is on and the camera above it, as at start.
const engine::StaticReset staticReset{[] {
    // These statics outlive a scene, so a map that removed its water would otherwise leave the
    // next one disabled.
    WaterManager::bWaterDisabled = false;
    WaterManager::bUnderWater = false;
    WaterManager::sunShaftsQuality = SunShaftsQuality::None;
}};

} // namespace

namespace {

const auto waterManagerType =
    engine::reflectComponent<WaterManager>("WaterManager").field("caustics", &WaterManager::caustics);

} // namespace
