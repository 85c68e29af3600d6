/*
 * Keeps a replaceable list of quality levels and the index of the current one, and copies the
 * chosen level's values into public statics that other code reads. Both a new list and a reset go
 * through setQualityLevel, so index and values change together. Values written directly to the
 * statics last until the next switch.
 */
#include "engine/render/QualitySettings.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

#include <algorithm>

namespace engine {
namespace {

std::vector<QualityLevel> defaultLevels()
{
    // Values follow the field order of QualityLevel: name, lodBias, maximumLODLevel,
    // shadowDistance, pixelLightCount, antiAliasing, softParticles.
    return {
        {"Very Low", 0.3f, 0, 15.0f, 0, 0, false}, {"Low", 0.4f, 0, 20.0f, 0, 0, false},
        {"Medium", 0.7f, 0, 20.0f, 1, 0, false},   {"High", 1.0f, 0, 40.0f, 2, 2, false},
        {"Very High", 1.5f, 0, 70.0f, 3, 4, true}, {"Ultra", 2.0f, 0, 150.0f, 4, 4, true},
    };
}

// Index of "High"; the initial values of the statics below repeat that row, so change them
// together.
constexpr int DEFAULT_LEVEL = 3;

std::vector<QualityLevel>& levels()
{
    // Built on the first call, so it is ready even for code that runs during static
    // initialisation.
    static std::vector<QualityLevel> list = defaultLevels();
    return list;
}

int& current()
{
    static int level = DEFAULT_LEVEL;
    return level;
}

} // namespace

float QualitySettings::lodBias = 1.0f;
int QualitySettings::maximumLODLevel = 0;
float QualitySettings::shadowDistance = 40.0f;
int QualitySettings::pixelLightCount = 2;
int QualitySettings::antiAliasing = 2;
bool QualitySettings::softParticles = false;

std::vector<std::string> QualitySettings::names()
{
    std::vector<std::string> out;
    for (const QualityLevel& level : levels()) {
        out.push_back(level.name);
    }
    return out;
}

int QualitySettings::levelCount()
{
    return static_cast<int>(levels().size());
}

int QualitySettings::getQualityLevel()
{
    return current();
}

void QualitySettings::setQualityLevel(int index, bool applyExpensiveChanges)
{
    (void)applyExpensiveChanges;
    if (index < 0 || index >= levelCount()) {
        Log::error("QualitySettings::setQualityLevel: no level " + std::to_string(index) + " of " +
                   std::to_string(levelCount()));
        return;
    }
    current() = index;
    const QualityLevel& level = levels()[static_cast<std::size_t>(index)];
    lodBias = level.lodBias;
    maximumLODLevel = level.maximumLODLevel;
    shadowDistance = level.shadowDistance;
    pixelLightCount = level.pixelLightCount;
    antiAliasing = level.antiAliasing;
    softParticles = level.softParticles;
}

void QualitySettings::setLevels(std::vector<QualityLevel> list)
{
    if (list.empty()) {
        Log::error("QualitySettings::setLevels: empty level list ignored");
        return;
    }
    levels() = std::move(list);
    // Applied even when the index stays the same, because the new list may hold other values
    // there. With level 5 current and three new levels, min(5, 2) picks level 2.
    setQualityLevel(std::min(current(), levelCount() - 1));
}

void QualitySettings::reset()
{
    levels() = defaultLevels();
    setQualityLevel(DEFAULT_LEVEL);
}

namespace {

// Back to the defaults with the rest of the engine.
const StaticReset staticReset{&QualitySettings::reset};

} // namespace

} // namespace engine
