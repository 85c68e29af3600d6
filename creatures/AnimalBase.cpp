#include "creatures/AnimalBase.h"

#include "common/SaveBlocks.h"
#include "creatures/AIObject.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/io/BinaryReader.h"
#include "engine/io/BinaryWriter.h"
#include "engine/reflect/Reflect.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdint>
#include <string>
#include <string_view>

std::string AnimalBase::getAnimalName() const
{
    std::string lower = gameObject().name();
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    static constexpr std::array<std::string_view, 6> NAMES{"chicken", "deer", "spider", "wolf", "rooster", "rabbit"};
    for (std::string_view n : NAMES) {
        if (lower.find(n) != std::string::npos) {
            return std::string(n);
        }
    }
    return "enemy";
}

bool AnimalBase::canAttack() const
{
    if (anims_attack.empty()) {
        return false;
    }
    const AIObject* brain = ai.get();
    if (brain == nullptr) {
        brain = gameObject().getComponent<AIObject>();
    }
    if (brain == nullptr) {
        return true;
    }
    if (brain->burning == BurningMode::DrainHPAndRunAway || brain->forcedRunAwayTime > 0.0f) {
        return false;
    }
    return !(bShouldRunAwayOnLowHP && brain->health < static_cast<float>(runAwayHealth));
}

engine::Vector3 AnimalBase::facing() const
{
    return transform().forward() * -multForward;
}

void AnimalBase::WriteAnimalsTo(engine::BinaryWriter& bw)
{
    bw.writeInt32(0);
}

void AnimalBase::ReadAnimalsFrom(engine::BinaryReader& br)
{
    const std::int32_t count = br.readInt32();
    if (!br.failed() && count != 0) {
        engine::Log::error("AnimalBase::ReadAnimalsFrom: cannot re-create " + std::to_string(count) + " saved animals");
        br.fail("saved animals cannot be re-created");
    }
}

namespace {

const auto animalBaseType =
    engine::reflectComponent<AnimalBase>("AnimalBase")
        .field("bloodType", &AnimalBase::bloodType, {"NotSet", "NoBlood", "Red", "Green"})
        .field("animalType", &AnimalBase::animalType,
               {"Unknown", "Spider", "Rabbit", "Wolf", "Deer", "Chicken", "Rooster"})
        .field("bPlayer", &AnimalBase::bPlayer)
        .field("speed", &AnimalBase::speed)
        .field("startHealth", &AnimalBase::startHealth)
        .field("type", &AnimalBase::type, {"TeamMonsters1", "TeamPlayer", "TeamBandits", "TeamNonExistent"})
        .field("multForward", &AnimalBase::multForward);

const SaveBlockRegistration animalsBlock{{
    .slot = SaveBlockSlot::Animals,
    .name = "animals",
    .write = &AnimalBase::WriteAnimalsTo,
    .read =
        [](engine::BinaryReader& br) {
            AnimalBase::ReadAnimalsFrom(br);
            return false;
        },
}};

} // namespace
