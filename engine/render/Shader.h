// Shaders are names only here: a headless engine draws nothing, but materials and the game key on them.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// A shader known by name. Shaders live in a process-wide registry for the whole program, so
/// `Shader*` handed out by `find` stay valid; nothing else owns or frees them.
class Shader {
public:
    /// Name of the shader `find` answers with for names it does not know.
    static constexpr std::string_view FALLBACK_NAME = "Hidden/Fallback";

    const std::string& name() const { return shaderName; }
    /// True for the fallback given out for an unknown name.
    bool isFallback() const { return shaderName == FALLBACK_NAME; }

    /// The registered shader called `name`; for an unknown name the fallback shader and one warning
    /// line naming it. Never null.
    static Shader* find(std::string_view name);
    /// The registered shader called `name`, or null without a log line.
    static Shader* tryFind(std::string_view name);
    /// Registers `name` (content shaders); returns the existing one when already known. An empty name
    /// logs an error and returns the fallback.
    static Shader* add(std::string_view name);
    /// Every registered name, in registration order (built-in names first).
    static std::vector<std::string> names();

    explicit Shader(std::string name) : shaderName(std::move(name)) {}

private:
    std::string shaderName;
};

} // namespace engine
