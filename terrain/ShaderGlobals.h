// Values every shader reads by name. Headless nothing draws with them; the store keeps what the
// game sets so that it can be read back.
#pragma once

#include "engine/math/Math.h"

#include <optional>
#include <string>
#include <string_view>

class ShaderGlobals {
public:
    static void setGlobalFloat(std::string_view name, float value);
    static void setGlobalVector(std::string_view name, const engine::Vector4& value);
    /// The value last set under name, or nullopt.
    static std::optional<float> getGlobalFloat(std::string_view name);
    static std::optional<engine::Vector4> getGlobalVector(std::string_view name);
    static void clear();
};
