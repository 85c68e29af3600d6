// libFuzzer entry: any bytes are a script text, compiled and then run: a thread for each of the
// first functions, stepped for a bounded number of frames with the built-ins that exist. Neither the
// compiler nor the threads may crash, hang or leak on it.
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/io/Http.h"
#include "script/ScriptFile.h"
#include "script/ScriptManager.h"
#include "script/ScriptParser.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <ostream>
#include <string>

namespace {

/// Threads started per input: enough for calls between functions, few enough to stay fast.
constexpr std::size_t MAX_THREADS = 4;
/// Frames each input runs: past the short delays scripts use, bounded so no input hangs.
constexpr int FRAMES = 24;
/// A frame of game time. [Units: s]
constexpr float FRAME_DT = 0.1f;

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    engine::Log::setConsoleEnabled(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::ostream discard(nullptr);
    const std::string text(reinterpret_cast<const char*>(data), size);
    const std::unique_ptr<SVM::ScriptFile> file = SVM::ScriptParser(discard).parseText(text, "fuzz");
    engine::GameObject* self = engine::GameObject::create("FuzzSelf");
    const std::size_t count = std::min(file->funcs.size(), MAX_THREADS);
    for (std::size_t i = 0; i < count; ++i) {
        SVM::ScriptManager::Singleton().createThread(i % 2 == 0 ? self : nullptr, file->funcs[i].get());
    }
    for (int frame = 0; frame < FRAMES; ++frame) {
        engine::Engine::step(FRAME_DT);
    }
    // The threads point into the file: they go before it does; a download a script started
    // ends with its input.
    engine::Http::abortAll();
    engine::Engine::reset();
    return 0;
}
