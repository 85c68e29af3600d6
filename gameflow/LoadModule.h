// Asks for one extra module scene that a map needs.
#pragma once

#include "engine/core/Component.h"

#include <string>

class LoadModule : public engine::Component {
public:
    std::string requestedModuleName;
};
