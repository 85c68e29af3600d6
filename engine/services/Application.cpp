/*
 * Passes quit requests on to Engine, logging one that finds none pending, and keeps a build flag
 * that buildReset returns to false.
 */
#include "engine/services/Application.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace engine {

namespace {

bool bDevelopmentBuild = false;
const StaticReset buildReset{[] { bDevelopmentBuild = false; }};

} // namespace

void Application::quit()
{
    // Asked before Engine::quit() below, since afterwards the request would already be there and
    // nothing would be logged.
    if (!Engine::isQuitRequested()) {
        Log::info("Application::quit: quit requested");
    }
    Engine::quit();
}

bool Application::isQuitRequested()
{
    return Engine::isQuitRequested();
}

bool Application::isDevelopmentBuild()
{
    return bDevelopmentBuild;
}

void Application::setDevelopmentBuild(bool development)
{
    bDevelopmentBuild = development;
}

} // namespace engine
