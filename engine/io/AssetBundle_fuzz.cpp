// libFuzzer entry: any bytes are a map package: opened as an asset bundle, every asset and template
// loaded, every scene loaded and run for a frame, then unloaded. A refused package is one error and
// nothing loaded.
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/io/AssetBundle.h"
#include "engine/io/Resources.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>

namespace {

/// A frame. [Units: s]
constexpr float FRAME_DT = 0.02f;
/// Smaller than a real package may be, so one input cannot make the run slow. [Units: bytes]
constexpr engine::ZipLimits FUZZ_LIMITS{std::uint64_t{4} * 1024 * 1024, std::uint64_t{16} * 1024 * 1024, 256};

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    engine::Log::setConsoleEnabled(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::shared_ptr<engine::AssetBundle> bundle =
        engine::AssetBundle::loadFromMemory(std::span<const std::uint8_t>(data, size), "fuzz.zip", FUZZ_LIMITS);
    if (bundle != nullptr) {
        for (const std::string& name : bundle->getAllAssetNames()) {
            bundle->contains(name);
        }
        bundle->loadAllAssets();
        for (const std::string& scene : bundle->sceneNames()) {
            engine::SceneManager::loadScene(scene, engine::LoadSceneMode::Additive);
            engine::SceneManager::readSceneSource(scene);
        }
        engine::Engine::step(FRAME_DT);
        engine::Engine::step(FRAME_DT);
        bundle->unload();
    }
    engine::Resources::clear();
    engine::Engine::reset();
    return 0;
}
