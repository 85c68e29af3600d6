/*
 * Keeps one process-wide list of shaders and answers name lookups from it. The list fills itself
 * on first use, the fallback first and the built-in names next. find, tryFind and add then share
 * one linear search and differ only in what a miss does: warn and substitute the fallback, return
 * null, or append.
 */
#include "engine/render/Shader.h"

#include "engine/core/Log.h"

#include <memory>

namespace engine {
namespace {

// Shaders the engine's own code and the game name directly; content may add more.
constexpr std::string_view BUILT_IN_SHADERS[] = {
    "Standard",
    "Unlit/Color",
    "Unlit/Texture",
    "Mobile/Diffuse",
    "Mobile/VertexLit",
    "Legacy Shaders/Diffuse",
    "FX/Glass/Stained BumpDistort",
    "Sprites/Default",
    "UI/Default",
};

struct Registry {
    // Held through unique_ptr so that growing the vector moves only the pointers; Shader addresses
    // already handed out stay valid.
    std::vector<std::unique_ptr<Shader>> shaders;

    Registry()
    {
        shaders.push_back(std::make_unique<Shader>(std::string(Shader::FALLBACK_NAME)));
        for (std::string_view name : BUILT_IN_SHADERS) {
            shaders.push_back(std::make_unique<Shader>(std::string(name)));
        }
    }

    Shader* lookup(std::string_view name) const
    {
        for (const auto& shader : shaders) {
            if (shader->name() == name) {
                return shader.get();
            }
        }
        return nullptr;
    }

    // Relies on the constructor pushing FALLBACK_NAME before anything else, and on nothing being
    // inserted ahead of it.
    Shader* fallback() const { return shaders.front().get(); }
};

Registry& registry()
{
    // Built on the first call, so code that runs during static initialisation elsewhere also finds
    // it filled.
    static Registry instance;
    return instance;
}

} // namespace

Shader* Shader::find(std::string_view name)
{
    if (Shader* found = registry().lookup(name)) {
        return found;
    }
    Log::warning("Shader::find: unknown shader '" + std::string(name) + "', using " + std::string(FALLBACK_NAME));
    return registry().fallback();
}

Shader* Shader::tryFind(std::string_view name)
{
    return registry().lookup(name);
}

Shader* Shader::add(std::string_view name)
{
    if (name.empty()) {
        Log::error("Shader::add: empty shader name");
        return registry().fallback();
    }
    if (Shader* found = registry().lookup(name)) {
        return found;
    }
    registry().shaders.push_back(std::make_unique<Shader>(std::string(name)));
    return registry().shaders.back().get();
}

std::vector<std::string> Shader::names()
{
    std::vector<std::string> out;
    for (const auto& shader : registry().shaders) {
        out.push_back(shader->name());
    }
    return out;
}

} // namespace engine
