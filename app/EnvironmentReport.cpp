/*
 * Gathers the state of the surroundings from singletons and global settings into one log line.
 * Sky, weather, perches and flock may each be absent, and then print as zero or "none" instead of
 * stopping the report. The distance swum is the one figure that needs memory: each print compares
 * the fish with the places saved by the print before, then replaces those places.
 */
#include "app/EnvironmentReport.h"

#include "creatures/AutoPerchTargetGen.h"
#include "creatures/BirdFlock.h"
#include "creatures/FishManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/RenderSettings.h"
#include "terrain/ActiveWeather.h"
#include "terrain/TimeOfDayManager.h"
#include "terrain/WeatherDef.h"

#include <cstdio>

namespace {

std::string weatherName()
{
    const ActiveWeather* active = ActiveWeather::Singleton.get();
    const WeatherDef* def = active != nullptr ? active->weatherDef.get() : nullptr;
    return def != nullptr ? def->weatherName : "none";
}

struct BirdCounts {
    int perched = 0;
    int onGround = 0;
    int total = 0;
};

BirdCounts countBirds()
{
    BirdCounts counts;
    const BirdFlockController* flock = BirdFlockController::Singleton.get();
    if (flock == nullptr) {
        return counts;
    }
    for (const engine::Ref<FlockBird>& b : flock->birds) {
        // A reference that no longer resolves is left out of the total too, so the total can be
        // smaller than the flock's list.
        if (const FlockBird* bird = b.get()) {
            ++counts.total;
            counts.perched += bird->perched ? 1 : 0;
            counts.onGround += bird->onGround ? 1 : 0;
        }
    }
    return counts;
}

} // namespace

void EnvironmentReport::print(const std::string& when, const char* command)
{
    const TimeOfDayManager* sky = TimeOfDayManager::Singleton.get();
    const AutoPerchTargetGen* perches = AutoPerchTargetGen::Singleton.get();
    const BirdCounts birds = countBirds();
    std::unordered_map<int, engine::Vector3> places;
    float swum = 0.0f;
    for (const FishAI* fish : FishManager::ais) {
        const engine::Vector3 p = fish->transform().position();
        const int id = fish->gameObject().getInstanceID();
        if (const auto it = lastFishPlaces.find(id); it != lastFishPlaces.end()) {
            // Adds the straight line between two prints, not the path swum: from (0, 0, 0) to (3,
            // 0, 4) counts 5 m, and a fish back at its old place counts 0.
            swum += engine::Vector3::distance(it->second, p);
        }
        places.emplace(id, p);
    }
    // Replacing the whole map drops fish that are gone. It starts empty, so the first print shows
    // 0.0 m.
    lastFishPlaces = std::move(places);
    const engine::Color& fog = engine::RenderSettings::fogColor;
    char text[320];
    std::snprintf(text, sizeof text,
                  "%s: %s hour %.2f, fog %.1f-%.1f m, fog colour (%.2f, %.2f, %.2f), weather %s, perches %d, birds %d "
                  "of %d perched, %d on the ground, fish %d swam %.1f m",
                  command, when.c_str(), sky != nullptr ? sky->timeline : 0.0f,
                  engine::RenderSettings::fogStartDistance, engine::RenderSettings::fogEndDistance, fog.r, fog.g, fog.b,
                  weatherName().c_str(), perches != nullptr ? static_cast<int>(perches->targets.size()) : 0,
                  birds.perched, birds.total, birds.onGround, static_cast<int>(FishManager::ais.size()), swum);
    engine::Log::info(text);
}
