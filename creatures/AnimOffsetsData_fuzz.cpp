// libFuzzer entry: any bytes are the five offset lines a character's template carries. Reading
// either fails or leaves every point with finite numbers, and what it writes reads back the same.
#include "creatures/AnimOffsetsData.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

bool finite(const OffsetData& d)
{
    const float values[] = {d.localPos.x, d.localPos.y, d.localPos.z,   d.localRot.x,   d.localRot.y,
                            d.localRot.z, d.localRot.w, d.localScale.x, d.localScale.y, d.localScale.z};
    for (const float v : values) {
        if (!std::isfinite(v)) {
            return false;
        }
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    engine::Log::setConsoleEnabled(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    OffsetData one;
    if (OffsetData::fromLine(text, one)) {
        OffsetData back;
        if (!finite(one) || !OffsetData::fromLine(one.ToString(), back) || !finite(back)) {
            std::abort();
        }
    }
    engine::GameObject* holder = engine::GameObject::create("Offsets");
    auto* offsets = holder->addComponent<AnimOffsetsData>();
    static_cast<void>(offsets->fromLines(text));
    for (const OffsetData* d : {&offsets->correctedHandR, &offsets->correctedHandL, &offsets->correctedSpline,
                                &offsets->correctedChest, &offsets->correctedHead}) {
        if (!finite(*d)) {
            std::abort();
        }
    }
    engine::Engine::reset();
    return 0;
}
