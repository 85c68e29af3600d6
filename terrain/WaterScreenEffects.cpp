/*
 * Switches the underwater look and sound on and off and animates it frame by frame. A crossing
 * arrives through refreshSettings, which compares it with bNowUnderWater and runs onWaterEnter or
 * onWaterExit only on a change. internalInit has to run first, since it binds the effects and
 * makes the helper objects that those two use; forceRefresh runs it again and then re-applies the
 * current state. Update works independently of the state: it moves the wobble and runs down the
 * drops timer that onWaterExit starts.
 */
#include "terrain/WaterScreenEffects.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/reflect/Reflect.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PrimitiveMesh.h"
#include "engine/render/ScreenEffects.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture.h"

#include <cstddef>
#include <iterator>
#include <string>

namespace {

/// A triangle wave: rises by `step` to `hi`, then falls by it to below `lo`, and so on.
void oscillate(float& value, bool& falling, float step, float lo, float hi)
{
    // The two ends differ: a step past `hi` is taken back, while one past `lo` is kept, so the
    // value can end up to one step below `lo`. With bounds 0 and 0.5 and a step of 0.25 it runs
    // 0.25, 0.5, 0.5 (0.75 taken back), 0.25, 0, -0.25, 0.
    if (!falling) {
        value += step;
        if (value > hi) {
            falling = true;
            value -= step;
        }
        return;
    }
    value -= step;
    if (value < lo) {
        falling = false;
    }
}

// Does nothing for an empty Ref, so the camera may lack some of the effects.
template <class T>
void enable(const engine::Ref<T>& effect, bool on)
{
    if (T* e = effect.get()) {
        e->setEnabled(on);
    }
}

} // namespace

void WaterScreenEffects::Awake()
{
    // The quality is only stored here; it takes effect at the next onWaterEnter.
    underWaterQuality = Settings::Get_UnderwaterQuality();
    internalInit();
}

void WaterScreenEffects::OnDestroy()
{
    // internalInit of another instance may have taken over the Singleton; that newer entry must
    // survive this one's destruction.
    if (Singleton.get() == this) {
        Singleton = {};
    }
}

void WaterScreenEffects::Update()
{
    const float dt = engine::Time::deltaTime();
    updateWobble(dt);
    updateDrops(dt);
}

void WaterScreenEffects::updateWobble(float dt)
{
    // Both oscillators share one step, the second at double speed and with its own bounds and
    // direction flag.
    const float step = dt * disortionVelocity;
    oscillate(cronometro, revert, step, 0.0f, WOBBLE_MAX);
    oscillate(cronometro2, revert2, step * 2.0f, WOBBLE2_MIN, WOBBLE2_MAX);
    if (engine::VortexEffect* vortex = _vortex.get()) {
        vortex->center = engine::Vector2(cronometro2, 0.5f);
        // At scale 1 the angle runs from -20 when cronometro is 0 to 0 when it is 0.5.
        vortex->angle = (cronometro * 20.0f - 10.0f) * disortionScale * 2.0f;
    }
    if (engine::FisheyeEffect* fisheye = _fisheye.get()) {
        // The two strengths move against each other: at scale 1, X grows from 0 to 0.25 while Y
        // shrinks from 0.5 to 0.
        fisheye->strengthX = cronometro * 0.5f * disortionScale;
        fisheye->strengthY = 0.5f - cronometro * disortionScale;
    }
}

void WaterScreenEffects::updateDrops(float dt)
{
    // A negative timer, which a forced exit sets, means there is no fade to run. A finished fade
    // rests at 0 instead.
    if (cronometroGotas < 0.0f) {
        return;
    }
    cronometroGotas -= dt * DROPS_FADE_RATE;
    engine::GameObject* plane = screenEffectsPlane.get();
    engine::MeshRenderer* renderer = plane != nullptr ? plane->getComponent<engine::MeshRenderer>() : nullptr;
    const std::shared_ptr<engine::Material> mat = renderer != nullptr ? renderer->sharedMaterial() : nullptr;
    if (mat) {
        // The texture offset follows the timer, from -0.4 at 40 to 0 at the end, so the drops
        // slide while their distortion weakens.
        mat->setTextureOffset(BUMP_MAP, engine::Vector2(0.0f, cronometroGotas / -100.0f));
        mat->setFloat(BUMP_AMOUNT, cronometroGotas);
    }
    // The last step has already written a negative amount to the material, so the timer and the
    // amount are both put back to 0 as the plane is hidden.
    if (cronometroGotas < 0.0f) {
        cronometroGotas = 0.0f;
        showDropsPlane(false, 0.0f);
    }
}

void WaterScreenEffects::showDropsPlane(bool visible, float bumpAmount)
{
    engine::GameObject* plane = screenEffectsPlane.get();
    if (plane == nullptr) {
        return;
    }
    if (const auto* renderer = plane->getComponent<engine::MeshRenderer>()) {
        if (const std::shared_ptr<engine::Material> mat = renderer->sharedMaterial()) {
            mat->setFloat(BUMP_AMOUNT, bumpAmount);
        }
    }
    plane->setActive(visible);
}

void WaterScreenEffects::refreshSettings(bool bUnderWater, bool bForcedRefresh)
{
    // Repeated calls with the same state end here, so sounds and the sun-shaft factor are applied
    // once per crossing.
    if (bUnderWater == bNowUnderWater) {
        return;
    }
    bNowUnderWater = bUnderWater;
    if (bUnderWater) {
        onWaterEnter();
        constexpr const char* QUALITY_NAMES[] = {"None", "Fast", "Normal", "Best"};
        const auto q = static_cast<std::size_t>(underWaterQuality);
        // The names must follow the enumerators' order. The size check covers values outside the
        // table, including a negative one, which the cast turns into a huge index.
        engine::Log::info(std::string("WaterScreenEffects: under water, underwater quality ") +
                          (q < std::size(QUALITY_NAMES) ? QUALITY_NAMES[q] : "unknown"));
    } else {
        onWaterExit(bForcedRefresh);
        engine::Log::info("WaterScreenEffects: above water");
    }
}

void WaterScreenEffects::Set_UnderwaterQuality(UnderwaterQuality nv)
{
    underWaterQuality = nv;
    forceRefresh();
}

void WaterScreenEffects::forceRefresh()
{
    // Must come before the flag is flipped, because internalInit reads bNowUnderWater to tell
    // whether the shafts already carry the underwater factor.
    internalInit();
    const bool shown = bNowUnderWater;
    // The flag is set to the opposite state so that refreshSettings sees a change and does not
    // return early.
    bNowUnderWater = !shown;
    refreshSettings(shown, true);
}

void WaterScreenEffects::internalInit()
{
    Singleton = this;
    if (soundObject.get() == nullptr) {
        engine::GameObject* go = engine::GameObject::create(SOUND_OBJECT_NAME, &transform());
        // Inactive before the source is added, so playOnAwake starts the loop only when
        // onWaterEnter activates the object. The clip is copied once here; a later change of
        // somSubmerso does not reach an existing object.
        go->setActive(false);
        auto* source = go->addComponent<engine::AudioSource>();
        source->loop = true;
        source->playOnAwake = true;
        source->clip = somSubmerso;
        go->transform().setLocalPosition(engine::Vector3());
        soundObject = go;
    }
    _fisheye = gameObject().getComponent<engine::FisheyeEffect>();
    _blur = gameObject().getComponent<engine::BlurEffect>();
    _edge = gameObject().getComponent<engine::EdgeDetectEffect>();
    _vortex = gameObject().getComponent<engine::VortexEffect>();
    if (auto* camera = gameObject().getComponent<engine::Camera>()) {
        // The drops plane hangs 0.05 m ahead of the camera, so the near plane has to be closer
        // than that or the drops would be clipped.
        camera->nearClipPlane = NEAR_CLIP;
    }
    if (engine::BlurEffect* blur = _blur.get()) {
        // The defaults give 5 - 2 = 3 iterations and a spread of 1 - 0.7 = 0.3.
        blur->iterations = static_cast<int>(BLUR_MAX_ITERATIONS) - DistanciaDeVisib;
        blur->blurSpread = Visibilidade / -10.0f + 1.0f;
    }
    if (engine::VortexEffect* vortex = _vortex.get()) {
        vortex->radius = engine::Vector2(1.0f, 1.0f);
        vortex->center = engine::Vector2(0.5f, 0.5f);
    }
    if (engine::EdgeDetectEffect* edge = _edge.get()) {
        edge->mode = engine::EdgeDetectMode::TriangleLuminance;
        edge->lumThreshold = 0.0f;
        edge->sampleDist = 0.0f;
        edge->edgesOnly = edgeDetectionIntensity;
        edge->edgesOnlyBgColor = edgeDetectionColor;
    }
    enable(_fisheye, false);
    enable(_blur, false);
    enable(_edge, false);
    enable(_vortex, false);

    if (screenEffectsPlane.get() == nullptr) {
        engine::GameObject* go = engine::GameObject::create(PLANE_NAME);
        go->setActive(false);
        go->addComponent<engine::MeshFilter>()->setSharedMesh(
            engine::PrimitiveMesh::shared(engine::PrimitiveType::Plane));
        go->addComponent<engine::MeshRenderer>();
        screenEffectsPlane = go;
    }
    engine::Transform& plane = screenEffectsPlane->transform();
    plane.setLocalScale(engine::Vector3::one() * PLANE_SCALE);
    plane.setParent(&transform(), false);
    plane.setLocalPosition(engine::Vector3(0.0f, 0.0f, PLANE_DISTANCE));
    plane.setLocalRotation(engine::Quaternion::euler(90.0f, 180.0f, 0.0f));
    if (auto* renderer = screenEffectsPlane->getComponent<engine::MeshRenderer>()) {
        // Each init makes a new material, which picks up the current TexturaPingos. updateDrops
        // looks the material up every frame, so it needs no notice of the exchange.
        auto mat = std::make_shared<engine::Material>(engine::Shader::add(DROPS_SHADER));
        mat->setTexture(BUMP_MAP, TexturaPingos);
        mat->setFloat(BUMP_AMOUNT, 0.0f);
        renderer->setSharedMaterial(mat);
    }

    engine::SunShaftsEffect* shafts = gameObject().getComponent<engine::SunShaftsEffect>();
    // Under water the shafts already carry the underwater factor: the intensity above water stays
    // the one read before, or each re-init would multiply it again.
    if (shafts != nullptr && !(bNowUnderWater && temSunShafts && _sunShafts.get() == shafts)) {
        // For example, an intensity of 1 with factor 3 shows as 3 under water; storing that 3
        // would make the next entry 9. A different shafts component is still read afresh.
        intSolInicial = shafts->sunShaftIntensity;
    }
    temSunShafts = shafts != nullptr;
    _sunShafts = shafts;
    _audSourc = gameObject().getComponent<engine::AudioSource>();
}

void WaterScreenEffects::onWaterEnter()
{
    const auto q = static_cast<int>(underWaterQuality);
    // The levels build on each other by numeric order: Fast gives blur, Normal adds the edge tint,
    // Best adds fisheye and vortex. The sounds and sun shafts below do not depend on the quality.
    enable(_blur, q >= static_cast<int>(UnderwaterQuality::Fast));
    enable(_edge, q >= static_cast<int>(UnderwaterQuality::Normal));
    enable(_fisheye, q >= static_cast<int>(UnderwaterQuality::Best));
    enable(_vortex, q >= static_cast<int>(UnderwaterQuality::Best));
    // Diving again during a fade hides the drops at once; the timer may run on, but it does not
    // show the plane again.
    showDropsPlane(false, 0.0f);
    if (engine::SunShaftsEffect* shafts = _sunShafts.get(); temSunShafts && shafts != nullptr) {
        // From the intensity above water, so re-applying the state under water does not compound it.
        shafts->sunShaftIntensity = intSolInicial * IntensidadeSol;
    }
    if (const engine::AudioSource* source = _audSourc.get()) {
        source->playOneShot(somEntrando);
    }
    if (engine::GameObject* loop = soundObject.get()) {
        loop->setActive(true);
    }
}

void WaterScreenEffects::onWaterExit(bool bForcedRefresh)
{
    // All four go off regardless of the quality, which may have changed since the dive.
    enable(_fisheye, false);
    enable(_blur, false);
    enable(_edge, false);
    enable(_vortex, false);
    if (engine::SunShaftsEffect* shafts = _sunShafts.get(); temSunShafts && shafts != nullptr) {
        // Restored from the stored value rather than divided back, so a factor that is zero or has
        // changed meanwhile does no harm.
        shafts->sunShaftIntensity = intSolInicial;
    }
    if (const engine::AudioSource* source = _audSourc.get(); source != nullptr && !bForcedRefresh) {
        source->playOneShot(somSaindo);
    }
    if (engine::GameObject* loop = soundObject.get()) {
        loop->setActive(false);
    }
    cronometroGotas = bForcedRefresh ? -1.0f : DROPS_START;
    if (!bForcedRefresh) {
        if (engine::GameObject* plane = screenEffectsPlane.get()) {
            // Only made visible here; the next updateDrops writes the bump amount.
            plane->setActive(true);
        }
    }
}

namespace {

// Registration happens as a side effect of initialising this constant. Only tuning values and
// assets are listed; timers, bindings and the quality are runtime state and stay out.
const auto waterScreenEffectsType = engine::reflectComponent<WaterScreenEffects>("WaterScreenEffects")
                                        .field("TexturaPingos", &WaterScreenEffects::TexturaPingos)
                                        .field("edgeDetectionColor", &WaterScreenEffects::edgeDetectionColor)
                                        .field("disortionScale", &WaterScreenEffects::disortionScale)
                                        .field("disortionVelocity", &WaterScreenEffects::disortionVelocity)
                                        .field("edgeDetectionIntensity", &WaterScreenEffects::edgeDetectionIntensity)
                                        .field("DistanciaDeVisib", &WaterScreenEffects::DistanciaDeVisib)
                                        .field("Visibilidade", &WaterScreenEffects::Visibilidade)
                                        .field("IntensidadeSol", &WaterScreenEffects::IntensidadeSol)
                                        .field("somEntrando", &WaterScreenEffects::somEntrando)
                                        .field("somSaindo", &WaterScreenEffects::somSaindo)
                                        .field("somSubmerso", &WaterScreenEffects::somSubmerso);

} // namespace
