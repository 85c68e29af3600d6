/*
 * Keeps a shared list of the running standing torches and turns a loose torch into a placed one.
 * Start and OnDestroy maintain the list, and the two statistics functions read it. Setting a torch
 * down ends in makePlaced. The fire is saved apart from the placing: writeTo and readFrom carry a
 * single byte for it and leave bPlacedOnGround alone.
 */
#include "world/StandingTorch.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/io/BinaryReader.h"
#include "engine/io/BinaryWriter.h"
#include "engine/reflect/MadeAtRunTime.h"
#include "engine/reflect/Reflect.h"
#include "world/ConstructableStandingTorch.h"

#include <algorithm>

namespace {

const auto standingTorchReflection = engine::reflectComponent<StandingTorch>("StandingTorch")
                                         .base<Torch>()
                                         .field("bPlacedOnGround", &StandingTorch::bPlacedOnGround);

const engine::StaticReset staticReset{[] { StandingTorch::standingTorches.clear(); }};

} // namespace

void StandingTorch::Start()
{
    standingTorches.push_back(this);
}

void StandingTorch::OnDestroy()
{
    std::erase(standingTorches, this);
}

void StandingTorch::onPlacedOnGroundByPlayer(FirstPersonArms* arms)
{
    (void)arms;
    makePlaced();
}

void StandingTorch::makePlaced()
{
    bPlacedOnGround = true;
    // A second call finds the constructable from the first one and adds no other, so a torch can
    // be marked placed repeatedly.
    if (gameObject().getComponent<ConstructableStandingTorch>() == nullptr) {
        engine::addComponentBy<StandingTorch, ConstructableStandingTorch>(gameObject());
    }
}

void StandingTorch::writeTo(engine::BinaryWriter& bw) const
{
    bw.writeByte(isBurning() ? 1 : 0);
}

void StandingTorch::readFrom(engine::BinaryReader& br)
{
    // One byte is consumed whatever its value, in step with RECORD_BYTES, so whatever follows in
    // the block stays aligned.
    if (br.readByte() == 1) {
        startFire();
    } else {
        stopFire();
    }
}

int StandingTorch::countPlacedTorches()
{
    return static_cast<int>(
        std::ranges::count_if(standingTorches, [](const StandingTorch* t) { return t->bPlacedOnGround; }));
}

void StandingTorch::printStandingTorchesStats()
{
    engine::Log::info("Torches total array size: " + std::to_string(standingTorches.size()));
    engine::Log::info("Placed torches count: " + std::to_string(countPlacedTorches()));
}
