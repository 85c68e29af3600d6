/*
 * Turns a registered scene into an OBJ or GLB file by running the engine just long enough for the
 * scene's objects to exist. Both checks of the request come before the load, so a refused request
 * neither loads a scene nor resets the engine. Once the scene is loaded, the engine is reset
 * whether or not the write succeeded.
 */
#include "app/ExportCommand.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/render/MeshExport.h"

#include <iostream>
#include <vector>

namespace {

bool endsWith(const std::string& text, const char* suffix)
{
    const std::string s(suffix);
    // The size test comes first because the unsigned subtraction would wrap for a text shorter
    // than the suffix. "a.obj" is compared from index 5 - 4 = 1; case counts, so "a.OBJ" does not
    // match.
    return text.size() >= s.size() && text.compare(text.size() - s.size(), s.size(), s) == 0;
}

} // namespace

int runExportCommand(const std::string& sceneName, const std::string& outPath, float dt, bool bLods)
{
    const bool bObj = endsWith(outPath, ".obj");
    if (!bObj && !endsWith(outPath, ".glb")) {
        engine::Log::error("export: the output must end in .obj or .glb: " + engine::Log::escape(outPath));
        return 1;
    }
    if (!engine::SceneManager::isSceneRegistered(sceneName)) {
        engine::Log::error("export: no scene named '" + engine::Log::escape(sceneName) + "'");
        return 1;
    }
    engine::SceneManager::loadScene(sceneName);
    engine::Engine::step(dt); // the load completes at the end of this frame
    engine::Engine::step(dt); // and the new objects have started

    std::vector<engine::ExportMesh> meshes;
    for (engine::GameObject* root : engine::SceneManager::getActiveScene().getRootGameObjects()) {
        std::vector<engine::ExportMesh> part = engine::MeshExport::collect(*root, false, bLods);
        meshes.insert(meshes.end(), part.begin(), part.end());
    }
    const bool bWritten =
        bObj ? engine::MeshExport::writeObj(meshes, outPath) : engine::MeshExport::writeGlb(meshes, outPath);
    if (bWritten) {
        // A result, on standard output like every command's "wrote" line.
        std::cout << "export: wrote " << meshes.size() << " meshes of '" << engine::Log::escape(sceneName) << "' to "
                  << engine::Log::escape(outPath) << "\n";
    }
    // An ExportMesh holds a plain pointer to its mesh, so the scene has to stay until the file is
    // written.
    engine::Engine::reset();
    return bWritten ? 0 : 1;
}
