// The engine's own component and asset types, registered on the registry's first lookup.
// [internal to engine/reflect]
#pragma once

namespace engine {

/// Core and render types.
void registerEngineTypes();
void registerPhysicsTypes();
void registerUiTypes();
void registerServiceTypes();
void registerAnimTypes();
void registerNavTypes();

} // namespace engine
