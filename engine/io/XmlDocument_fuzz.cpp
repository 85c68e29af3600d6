// libFuzzer entry: any bytes are an XML text. Loading either fails with a reason or gives a
// document whose every element, attribute and event can be walked.
#include "engine/core/Log.h"
#include "engine/io/XmlDocument.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <vector>

namespace {

/// Elements visited per input, so a wide document cannot slow the run down.
constexpr std::size_t MAX_VISITS = 4096;

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    engine::Log::setConsoleEnabled(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    engine::XmlDocument doc;
    const bool bLoaded = doc.load(std::span<const std::uint8_t>(data, size));
    if (bLoaded != doc.isLoaded() || bLoaded != doc.error().empty()) {
        std::abort();
    }
    if (!bLoaded) {
        return 0;
    }
    std::size_t touched = 0;
    for (const engine::XmlEvent& event : doc.events()) {
        touched += event.name.size() + event.value.size();
    }
    // The maps list reads its entries by name: walk the tree the same way.
    std::vector<engine::XmlElement> pending{doc.documentElement()};
    for (std::size_t visits = 0; !pending.empty() && visits < MAX_VISITS; ++visits) {
        const engine::XmlElement element = pending.back();
        pending.pop_back();
        touched += element.name().size() + element.text().size();
        touched += element.attribute("name").value_or("").size();
        if (element.parent().isValid() && !element.parent().child(element.name()).isValid()) {
            std::abort();
        }
        for (const engine::XmlElement& child : element.children()) {
            pending.push_back(child);
        }
    }
    touched += doc.findAll("map").size();
    return touched == SIZE_MAX ? 1 : 0;
}
