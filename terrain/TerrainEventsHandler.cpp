/*
 * Publishes the most recently woken handler through Instance and serves random hints from a fixed
 * table. getRandomHint is static and reads just that table, so it works without a handler.
 */
#include "terrain/TerrainEventsHandler.h"

#include "engine/core/Random.h"
#include "engine/reflect/Reflect.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace {

const auto terrainEventsHandlerType = engine::reflectComponent<TerrainEventsHandler>("TerrainEventsHandler")
                                          .field("loadingScreen", &TerrainEventsHandler::loadingScreen)
                                          .field("hintText", &TerrainEventsHandler::hintText);

} // namespace

// HINT_COUNT must match this list: extra strings would not compile, and missing ones would become
// empty hints.
const std::array<std::string, TerrainEventsHandler::HINT_COUNT> TerrainEventsHandler::hints = {
    "Did you know that you can run faster by tapping the run button?",
    "Did you know that our game world is infinite?",
    "Would you like to experience something new? Try our other games!",
    "ABABABABABABABABA",
    "GFGFDGFDGFDFDGGFDGFDGD",
    "43242343243243232432432",
    "1212121212121212121212",
    "KJJKKJKJKJKKJJKKJJKKJ",
    "ddddddddddddddddddd",
    "ggggggggggggggggggg",
    "hhhhhhhhhhhhhhhhhhhh",
};

void TerrainEventsHandler::Awake()
{
    Instance = this;
}

void TerrainEventsHandler::OnDestroy()
{
    // A newer handler may have replaced this one, and its registration must survive this
    // destruction.
    if (Instance.get() == this) {
        Instance = {};
    }
}

std::string TerrainEventsHandler::getRandomHint()
{
    // The upper bound has to be exclusive, as the last valid index is 10.
    return hints[static_cast<std::size_t>(engine::Random::range(0, HINT_COUNT))];
}
