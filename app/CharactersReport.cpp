/*
 * Logs the state of the level's computer-controlled bodies by walking two static lists,
 * AITargetBase::allTargets and AnimalBase::allAnimals. From the first it takes the entries that
 * are a SurThirdPersonAI_Base and writes a line for each, then their total; from the second it
 * takes only the numbers of living and dead. The two helpers turn a team and a ragdoll's state
 * into words. The objects are read through const pointers.
 */
#include "app/CharactersReport.h"

#include "creatures/AITargetBase.h"
#include "creatures/AnimalBase.h"
#include "creatures/SurRagdoll.h"
#include "creatures/SurThirdPersonAI_Base.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "player/FirstPersonController.h"

#include <cstdio>

namespace {

const char* teamName(AIObjectType t)
{
    switch (t) {
    case AIObjectType::TeamMonsters1:
        return "TeamMonsters1";
    case AIObjectType::TeamPlayer:
        return "TeamPlayer";
    case AIObjectType::TeamBandits:
        return "TeamBandits";
    case AIObjectType::TeamNonExistent:
        return "TeamNonExistent";
    }
    return "?";
}

// Getting up is asked first, so it wins over "lying" when both hold. A character with no ragdoll
// counts as standing.
const char* pose(const SurThirdPersonAI_Base& ai)
{
    const SurRagdoll* ragdoll = ai._ragdoll.get();
    if (ragdoll == nullptr) {
        return "standing";
    }
    if (ragdoll->isGettingUp()) {
        return "getting up";
    }
    return ragdoll->IsRagdolled() || ragdoll->isRagdolledLying() ? "lying" : "standing";
}

} // namespace

void CharactersReport::print(const std::string& prefix)
{
    const FirstPersonController* player = FirstPersonController::instance.get();
    int count = 0;
    for (const AITargetBase* target : AITargetBase::allTargets) {
        // The list holds plain AITargetBase pointers, so the cast picks out the humanoids; other
        // targets are neither printed nor counted.
        const auto* ai = dynamic_cast<const SurThirdPersonAI_Base*>(target);
        if (ai == nullptr) {
            continue;
        }
        ++count;
        const engine::Vector3 p = ai->transform().position();
        const AITargetBase* enemy = ai->myEnemy.get();
        std::string line = prefix + " character " + ai->gameObject().name() + " (" + teamName(ai->team) + ")";
        // Only numbers and fixed words go through this buffer; names of any length are added to
        // the std::string, where nothing cuts them.
        char text[200];
        std::snprintf(text, sizeof text, " at (%.2f, %.2f, %.2f), health %d of %d, %s, %s", p.x, p.y, p.z, ai->health,
                      ai->startHealth, ai->health > 0 ? "alive" : "dead", pose(*ai));
        line += text;
        line += ", enemy " + (enemy != nullptr ? enemy->gameObject().name() : std::string("none"));
        if (player != nullptr) {
            std::snprintf(text, sizeof text, ", %.1f m from the player",
                          engine::Vector3::distance(p, player->transform().position()));
            line += text;
        }
        engine::Log::info(line);
    }
    if (count > 0) {
        engine::Log::info(prefix + " characters: " + std::to_string(count));
    }
    int alive = 0;
    int dead = 0;
    for (const AnimalBase* body : AnimalBase::allAnimals) {
        ++(body->isAlive() ? alive : dead);
    }
    if (alive + dead > 0) {
        engine::Log::info(prefix + " animals: " + std::to_string(alive) + " alive, " + std::to_string(dead) + " dead");
    }
}
