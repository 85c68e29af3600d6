/*
 * Drives the emitter by hand with fixed time steps, so particle counts can be worked out from
 * rate, lifetime and duration. The last test instead steps the engine, to cover the automatic
 * start and how calls reach child systems.
 */
#include "engine/render/ParticleSystem.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

class ParticleSystemTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        object = GameObject::create("smoke");
        system = object->addComponent<ParticleSystem>();
        // Keeps the system stopped until a test plays it.
        system->playOnAwake = false;
        system->rateOverTime = 10.0f;
        system->startLifetime = 1.0f;
    }
    void TearDown() override { Engine::reset(); }

    GameObject* object = nullptr;
    ParticleSystem* system = nullptr;
};

TEST_F(ParticleSystemTest, EmitsAtItsRateAndParticlesDieAfterTheirLifetime)
{
    system->loop = true;
    system->play();
    for (int i = 0; i < 5; ++i) {
        system->advance(0.1f);
    }
    EXPECT_EQ(system->particleCount(), 5);
    for (int i = 0; i < 10; ++i) {
        system->advance(0.1f);
    }
    // Ten float subtractions of 0.1 from 1.0 may end just above or below zero, hence the tolerance
    // of one.
    EXPECT_NEAR(system->particleCount(), 10, 1); // a steady state of rate × lifetime

    system->stop();
    EXPECT_FALSE(system->isPlaying());
    EXPECT_TRUE(system->isAlive());
    system->advance(1.0f);
    EXPECT_EQ(system->particleCount(), 0);
    EXPECT_FALSE(system->isAlive());
}

TEST_F(ParticleSystemTest, NonLoopingSystemFinishesAndEmitRespectsTheCap)
{
    system->loop = false;
    system->duration = 0.5f;
    system->play();
    system->advance(0.3f);
    system->advance(0.3f); // only 0.2 s of this step is inside the cycle
    // The first step emits 3, the second 10 * 0.2 = 2.
    EXPECT_EQ(system->particleCount(), 5);
    EXPECT_FALSE(system->isEmitting());
    // Still playing, because its particles are alive.
    EXPECT_TRUE(system->isPlaying());
    system->advance(1.0f);
    EXPECT_TRUE(system->isStopped());

    system->maxParticles = 3;
    // emit works on a stopped system too.
    system->emit(10);
    EXPECT_EQ(system->particleCount(), 3);
    system->pause();
    // Far longer than the lifetime, so an unchanged count proves pausing stops ageing.
    system->advance(5.0f);
    EXPECT_EQ(system->particleCount(), 3);
    system->clear();
    EXPECT_EQ(system->particleCount(), 0);
}

TEST_F(ParticleSystemTest, PlayOnAwakeStartsWithTheFrameAndChildrenFollow)
{
    GameObject* child = GameObject::create("sparks", &object->transform());
    auto* sparks = child->addComponent<ParticleSystem>();
    Engine::step(0.1f);
    // The child kept the default playOnAwake; its parent did not.
    EXPECT_TRUE(sparks->isPlaying());
    EXPECT_FALSE(system->isPlaying());
    system->stop();
    EXPECT_TRUE(sparks->isStopped());
    system->play(false);
    EXPECT_FALSE(sparks->isPlaying());
}

} // namespace
} // namespace engine
