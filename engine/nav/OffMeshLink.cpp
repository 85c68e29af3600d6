/*
 * Registers the link with NavSystem on enabling and removes it on disabling.
 */
#include "engine/nav/OffMeshLink.h"

#include "engine/nav/DetourBridge.h"

namespace engine {

void OffMeshLink::OnEnable()
{
    NavSystem::get().addLink(*this);
}

void OffMeshLink::OnDisable()
{
    NavSystem::get().removeLink(*this);
}

} // namespace engine
