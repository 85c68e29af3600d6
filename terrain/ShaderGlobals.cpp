/*
 * Keeps shader values in two process-wide maps, one for floats and one for vectors, which the
 * setters fill and the getters read back as copies. The maps are separate, so one name can hold a
 * float and a vector at once.
 */
#include "terrain/ShaderGlobals.h"

#include <map>

namespace {

std::map<std::string, float, std::less<>>& floats()
{
    // Built on the first call, so setters are usable even while other static objects are being
    // initialised.
    static std::map<std::string, float, std::less<>> values;
    return values;
}

std::map<std::string, engine::Vector4, std::less<>>& vectors()
{
    static std::map<std::string, engine::Vector4, std::less<>> values;
    return values;
}

template <class Map>
auto lookup(const Map& map, std::string_view name) -> std::optional<typename Map::mapped_type>
{
    // std::less<> lets find compare a string_view directly, without building a string for each
    // lookup.
    const auto it = map.find(name);
    if (it == map.end()) {
        return std::nullopt;
    }
    return it->second;
}

} // namespace

void ShaderGlobals::setGlobalFloat(std::string_view name, float value)
{
    floats().insert_or_assign(std::string(name), value);
}

void ShaderGlobals::setGlobalVector(std::string_view name, const engine::Vector4& value)
{
    vectors().insert_or_assign(std::string(name), value);
}

std::optional<float> ShaderGlobals::getGlobalFloat(std::string_view name)
{
    return lookup(floats(), name);
}

std::optional<engine::Vector4> ShaderGlobals::getGlobalVector(std::string_view name)
{
    return lookup(vectors(), name);
}

void ShaderGlobals::clear()
{
    floats().clear();
    vectors().clear();
}
