/*
 * Answers whether a scene name can be entered as a map by running a chain of checks, where the
 * first that fails gives the reason and an empty reason means yes. Declared names must still be
 * registered but skip the look into a scene file.
 */
#include "gameflow/MapScenes.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/io/ContentReader.h"
#include "gameflow/DeveloperGameStarter.h"

#include <algorithm>
#include <optional>
#include <set>
#include <vector>

namespace {

// Scenes built in code and declared maps; forgotten with the scene registrations.
std::set<std::string, std::less<>> declaredMaps;
const engine::StaticReset staticReset{[] { declaredMaps.clear(); }};

bool startsWith(std::string_view s, std::string_view prefix)
{
    // substr clamps the length, so a name shorter than the prefix compares unequal instead of
    // throwing.
    return s.substr(0, prefix.size()) == prefix;
}

} // namespace

bool MapScenes::isMapScene(std::string_view name)
{
    return whyNotAMap(name).empty();
}

std::string MapScenes::whyNotAMap(std::string_view name)
{
    const std::string shown = engine::Log::escape(name);
    if (name.empty()) {
        return "the scene name is empty";
    }
    if (!engine::SceneManager::isSceneRegistered(name)) {
        return "no scene named " + shown;
    }
    if (declaredMaps.contains(name)) {
        return {};
    }
    const std::optional<std::string> text = engine::SceneManager::readSceneSource(name);
    if (!text) {
        return shown + " is not a map scene: it has no scene file to enter it from";
    }
    const std::optional<std::vector<std::string>> types = engine::ContentReader::sceneComponentTypes(*text, name);
    // A file whose types can't be read ends in the same answer as one without the marker.
    if (!types || std::find(types->begin(), types->end(), MAP_MARKER_TYPE) == types->end()) {
        return shown + " is not a map scene: it holds no " + MAP_MARKER_TYPE;
    }
    // A background passes the marker check too, so only its name prefix can turn it away here.
    if (startsWith(name, DeveloperGameStarter::BACKGROUND_PREFIX)) {
        return shown + " is not a map scene: it is a menu background";
    }
    return {};
}

void MapScenes::declareMap(std::string name)
{
    declaredMaps.insert(std::move(name));
}
