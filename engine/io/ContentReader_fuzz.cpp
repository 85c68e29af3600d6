// libFuzzer entry: any bytes are a content file: read as a scene (built, then a few frames run), as
// a template or asset, and for its component types. Every engine component type can be named.
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/io/ContentReader.h"
#include "engine/io/Resources.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace {

/// Frames run after a scene is built: its components wake, start and update.
constexpr int FRAMES = 3;
/// A frame. [Units: s]
constexpr float FRAME_DT = 0.02f;

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    engine::Log::setConsoleEnabled(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    engine::ContentReader::sceneComponentTypes(text, "fuzz");
    engine::ContentReader::buildScene(text, "fuzz");
    for (int frame = 0; frame < FRAMES; ++frame) {
        engine::Engine::step(FRAME_DT);
    }
    engine::GameObject* holder = engine::GameObject::create("FuzzHolder");
    holder->setActive(false);
    engine::ContentReader::buildResource(text, "fuzz", holder->transform());
    engine::ContentReader::parseManifest(text, "fuzz");
    engine::Resources::clear();
    engine::Engine::reset();
    return 0;
}
