// libFuzzer entry: any bytes are a script text; the compiler must neither crash nor hang on them.
#include "engine/core/Log.h"
#include "script/ScriptParser.h"

#include <cstddef>
#include <cstdint>
#include <ostream>
#include <string>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    engine::Log::setConsoleEnabled(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::ostream discard(nullptr);
    const std::string text(reinterpret_cast<const char*>(data), size);
    const auto file = SVM::ScriptParser(discard).parseText(text, "fuzz");
    // touch what a thread would follow, so dangling links show up under the address sanitizer
    std::size_t reached = 0;
    for (const auto& function : file->funcs) {
        for (const SVM::ScriptBlock* block : function->blocks) {
            reached += block->jumpIfFalse ? static_cast<std::size_t>(block->jumpIfFalse->indexInFunction) : 0;
            reached += block->alwaysJumpTowards ? block->alwaysJumpTowards->buffer.size() : 0;
        }
    }
    return reached == SIZE_MAX ? 1 : 0;
}
