/*
 * Checks the underwater effects through a whole scene: water at height 0 and a main camera that
 * carries every effect. Most tests call build, then move the camera across the surface and step
 * the engine, so the crossing comes from the water manager instead of a direct call. Sounds are
 * counted in the audio event log, which resetAll clears along with the engine and preferences. The
 * fixture's raw pointers are set by build and are stale after the next reset.
 */
#include "terrain/WaterScreenEffects.h"

#include "common/Settings.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/io/Preferences.h"
#include "engine/render/Camera.h"
#include "engine/render/ScreenEffects.h"
#include "terrain/WaterManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

using engine::Engine;
using engine::GameObject;
using engine::Vector3;

namespace {

constexpr float DT = 0.25f;
constexpr float INTENSITY_TOLERANCE = 1e-5f;

class WaterScreenEffectsTest : public ::testing::Test {
protected:
    void SetUp() override { resetAll(); }
    void TearDown() override { resetAll(); }
    static void resetAll()
    {
        Engine::reset();
        engine::Preferences::deleteAll();
        engine::Audio::reset();
        WaterManager::onUnderWaterChange = {};
    }

    /// Water at height 0 and a main camera above it carrying the screen effects, the sound source
    /// and the underwater effects at `quality`.
    void build(UnderwaterQuality quality)
    {
        // Stored before the camera wakes, because Awake reads the quality from the settings.
        Settings::Set_UnderwaterQuality(quality);
        GameObject* water = GameObject::create("Water");
        water->setActive(false);
        GameObject::create("Normal", &water->transform());
        water->addComponent<WaterManager>();
        water->setActive(true);

        camera = GameObject::create("Camera");
        // Kept inactive until everything is in place: internalInit copies somSubmerso into the
        // loop source and reads the shaft intensity of 1 as the value above water, both during
        // Awake.
        camera->setActive(false);
        camera->setTag(engine::Camera::MAIN_CAMERA_TAG);
        camera->transform().setPosition(Vector3(0.0f, 2.0f, 0.0f));
        camera->addComponent<engine::Camera>();
        camera->addComponent<engine::AudioSource>();
        blur = camera->addComponent<engine::BlurEffect>();
        edge = camera->addComponent<engine::EdgeDetectEffect>();
        fisheye = camera->addComponent<engine::FisheyeEffect>();
        vortex = camera->addComponent<engine::VortexEffect>();
        shafts = camera->addComponent<engine::SunShaftsEffect>();
        shafts->sunShaftIntensity = 1.0f;
        effects = camera->addComponent<WaterScreenEffects>();
        effects->somEntrando = "dive";
        effects->somSaindo = "surface";
        effects->somSubmerso = "underwater_loop";
        camera->setActive(true);
        // One step with the camera above the surface, so each test starts from a settled state.
        Engine::step(DT);
    }
    void moveCameraTo(float y)
    {
        camera->transform().setPosition(Vector3(0.0f, y, 0.0f));
        // A single step must be enough for the manager to notice the crossing and for the effects
        // to follow.
        Engine::step(DT);
    }
    static int played(const std::string& clip)
    {
        const auto& events = engine::Audio::events();
        // Counts one-shots and started loops alike, since both appear in the log under their clip
        // name.
        return static_cast<int>(std::count_if(events.begin(), events.end(),
                                              [&clip](const engine::SoundEvent& e) { return e.clip == clip; }));
    }
    const engine::AudioSource* loop() const
    {
        const GameObject* go = effects->soundObject.get();
        return go != nullptr ? go->getComponent<engine::AudioSource>() : nullptr;
    }
    // The loop is stopped by deactivating its object, so the source's active state is checked as
    // well as its playing state.
    bool loopPlaying() const { return loop() != nullptr && loop()->isActiveAndEnabled() && loop()->isPlaying(); }
    bool dropsShown() const { return effects->screenEffectsPlane->activeSelf(); }

    GameObject* camera = nullptr;
    engine::BlurEffect* blur = nullptr;
    engine::EdgeDetectEffect* edge = nullptr;
    engine::FisheyeEffect* fisheye = nullptr;
    engine::VortexEffect* vortex = nullptr;
    engine::SunShaftsEffect* shafts = nullptr;
    WaterScreenEffects* effects = nullptr;
};

TEST_F(WaterScreenEffectsTest, DivingSwitchesTheEffectsOfTheQualityOnWithTheirSounds)
{
    struct Case {
        UnderwaterQuality quality;
        bool bBlur, bEdge, bFisheye, bVortex;
    };
    // Each quality keeps the effects of the one below it, and None has none of the four.
    const Case cases[] = {
        {UnderwaterQuality::None, false, false, false, false},
        {UnderwaterQuality::Fast, true, false, false, false},
        {UnderwaterQuality::Normal, true, true, false, false},
        {UnderwaterQuality::Best, true, true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.quality));
        // build runs once per case, so the previous case's scene and sound log have to go first.
        resetAll();
        build(c.quality);
        EXPECT_FALSE(blur->isEnabled() || edge->isEnabled() || fisheye->isEnabled() || vortex->isEnabled());
        EXPECT_FALSE(loopPlaying());

        moveCameraTo(-1.0f);
        EXPECT_TRUE(effects->bNowUnderWater);
        EXPECT_EQ(blur->isEnabled(), c.bBlur);
        EXPECT_EQ(edge->isEnabled(), c.bEdge);
        EXPECT_EQ(fisheye->isEnabled(), c.bFisheye);
        EXPECT_EQ(vortex->isEnabled(), c.bVortex);
        EXPECT_EQ(played("dive"), 1);
        EXPECT_EQ(played("underwater_loop"), 1);
        EXPECT_TRUE(loopPlaying());
        EXPECT_FALSE(dropsShown());
        // The intensity of 1 times the default IntensidadeSol of 3. It holds for every quality,
        // None included.
        EXPECT_NEAR(shafts->sunShaftIntensity, 3.0f, INTENSITY_TOLERANCE);

        moveCameraTo(-2.0f); // still under: nothing applied again
        EXPECT_EQ(played("dive"), 1);
    }
}

TEST_F(WaterScreenEffectsTest, SurfacingSwitchesAllOffPlaysOnceAndTheDropsFadeOverTwoSeconds)
{
    build(UnderwaterQuality::Best);
    moveCameraTo(-1.0f);
    moveCameraTo(1.0f);
    EXPECT_FALSE(effects->bNowUnderWater);
    EXPECT_FALSE(blur->isEnabled() || edge->isEnabled() || fisheye->isEnabled() || vortex->isEnabled());
    EXPECT_EQ(played("surface"), 1);
    EXPECT_FALSE(loopPlaying());
    EXPECT_NEAR(shafts->sunShaftIntensity, 1.0f, INTENSITY_TOLERANCE);
    EXPECT_TRUE(dropsShown());

    // The timer starts at 40 and loses 5 per step, so seven steps leave 5, or 0 if the surfacing
    // step already took its share. The plane is hidden only below 0, so it is still shown in both
    // cases.
    for (int i = 0; i < 7; ++i) { // 1.75 s more: still fading
        Engine::step(DT);
    }
    EXPECT_TRUE(dropsShown());
    // Two steps cover both update orders: the timer falls below 0 on the first of them or on the
    // second.
    Engine::step(DT);
    Engine::step(DT);
    EXPECT_FALSE(dropsShown());
}

TEST_F(WaterScreenEffectsTest, QualityChangeReappliesTheStateWithoutSurfacingSoundsOrCompoundingTheShafts)
{
    build(UnderwaterQuality::Fast);
    effects->Set_UnderwaterQuality(UnderwaterQuality::Best); // surfaced: nothing shows, nothing plays
    EXPECT_FALSE(blur->isEnabled() || vortex->isEnabled());
    // The forced refresh goes through the exit path, which must play neither the surfacing sound
    // nor anything else.
    EXPECT_EQ(engine::Audio::totalPlayed(), 0);
    EXPECT_FALSE(dropsShown());

    moveCameraTo(-1.0f);
    EXPECT_TRUE(vortex->isEnabled());
    effects->Set_UnderwaterQuality(UnderwaterQuality::Fast);
    // Even the same quality is applied again in full, which is what would multiply the shafts if
    // the intensity were re-read under water.
    effects->Set_UnderwaterQuality(UnderwaterQuality::Fast);
    EXPECT_TRUE(blur->isEnabled());
    // Best had switched these on; they are off because internalInit disables all effects before
    // the new quality is applied.
    EXPECT_FALSE(vortex->isEnabled() || edge->isEnabled());
    EXPECT_TRUE(loopPlaying());
    EXPECT_NEAR(shafts->sunShaftIntensity, 3.0f, INTENSITY_TOLERANCE); // once, not 27 times

    moveCameraTo(1.0f);
    // Back to exactly 1 shows that the stored intensity was not overwritten with the underwater
    // value.
    EXPECT_NEAR(shafts->sunShaftIntensity, 1.0f, INTENSITY_TOLERANCE);
}

TEST_F(WaterScreenEffectsTest, TheWobbleIsATriangleWaveBetweenItsBounds)
{
    build(UnderwaterQuality::Best);
    // At velocity 1, a step of 0.1 s moves the first oscillator by 0.1 and the second by 0.2, so
    // 40 steps take the first through several full waves.
    effects->disortionVelocity = 1.0f;
    float lo = 1.0f;
    float hi = 0.0f;
    for (int i = 0; i < 40; ++i) {
        Engine::step(0.1f);
        lo = std::min(lo, effects->cronometro);
        hi = std::max(hi, effects->cronometro);
        // The lower check allows one step of undershoot, because the oscillator keeps the step
        // that passes its lower bound; at the upper bound that step is taken back, so only
        // rounding is allowed.
        EXPECT_GE(effects->cronometro, -0.1f - INTENSITY_TOLERANCE);
        EXPECT_LE(effects->cronometro, WaterScreenEffects::WOBBLE_MAX + INTENSITY_TOLERANCE);
        EXPECT_LE(effects->cronometro2, WaterScreenEffects::WOBBLE2_MAX + INTENSITY_TOLERANCE);
    }
    EXPECT_LT(lo, 0.1f);
    EXPECT_GT(hi, 0.4f);
    // With disortionScale at its default of 1 the scale drops out of both formulas.
    EXPECT_FLOAT_EQ(fisheye->strengthX, effects->cronometro * 0.5f);
    EXPECT_FLOAT_EQ(vortex->angle, (effects->cronometro * 20.0f - 10.0f) * 2.0f);
}

TEST_F(WaterScreenEffectsTest, SunShaftsQualityPicksResolutionAndSwitch)
{
    // The shafts' own quality setting works even with the underwater quality at None. Normal maps
    // to low resolution and Best to high, while None switches the effect off.
    build(UnderwaterQuality::None);
    WaterManager::Set_SunShaftsQuality(SunShaftsQuality::Normal);
    EXPECT_TRUE(shafts->isEnabled());
    EXPECT_EQ(shafts->resolution, engine::SunShaftsResolution::Low);
    WaterManager::Set_SunShaftsQuality(SunShaftsQuality::Best);
    EXPECT_EQ(shafts->resolution, engine::SunShaftsResolution::High);
    WaterManager::Set_SunShaftsQuality(SunShaftsQuality::None);
    EXPECT_FALSE(shafts->isEnabled());
}

} // namespace
