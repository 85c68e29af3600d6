#include "engine/services/Application.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace engine {

void Application::quit()
{
    if (!Engine::isQuitRequested()) {
        Log::info("Application::quit: quit requested");
    }
    Engine::quit();
}

bool Application::isQuitRequested()
{
    return Engine::isQuitRequested();
}

} // namespace engine
