// While one exists in the loaded scenes, autosave does nothing.
#pragma once

#include "engine/core/Component.h"

class DisableSaveGame : public engine::Component {};
