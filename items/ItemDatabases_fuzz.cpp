// libFuzzer entry: any bytes are a data text, read by the data tree and by both game databases
// that are written in it (items, recipes). Each gives a result or null with its error; the recipe
// list then takes the calls the crafting window makes.
#include "engine/core/Log.h"
#include "engine/io/DataDocument.h"
#include "items/CraftDataBaseList.h"
#include "items/ItemDatabaseFile.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <vector>

namespace {

/// Values visited per input, so a wide tree cannot slow the run down.
constexpr std::size_t MAX_VISITS = 4096;

std::size_t walk(const engine::DataValue& root)
{
    std::size_t touched = 0;
    std::vector<const engine::DataValue*> pending{&root};
    for (std::size_t visits = 0; !pending.empty() && visits < MAX_VISITS; ++visits) {
        const engine::DataValue* value = pending.back();
        pending.pop_back();
        touched += value->asString().value_or("").size() + static_cast<std::size_t>(value->asInt().value_or(0) != 0);
        if (const engine::DataValue::List* list = value->asList()) {
            for (const engine::DataValue& element : *list) {
                pending.push_back(&element);
            }
        } else if (const engine::DataValue::Object* object = value->asObject()) {
            for (const auto& member : *object) {
                pending.push_back(&member.second);
            }
        }
    }
    return touched;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    engine::Log::setConsoleEnabled(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const engine::DataDocument doc = engine::DataDocument::parseJson(text, "fuzz");
    if (doc.isLoaded() == !doc.error().empty()) {
        std::abort();
    }
    std::size_t touched = walk(doc.root());
    if (const auto items = ItemDatabaseFile::parse(text, "fuzz")) {
        touched += items->itemList.size();
    }
    if (const auto recipes = CraftDataBaseList::parse(text, "fuzz")) {
        recipes->fixNullCounts();
        for (const CraftRecipe& recipe : recipes->recipes) {
            touched += static_cast<std::size_t>(recipes->countRecipesNeedingItem(recipe.itemID));
            touched += recipes->isCraftable(recipe.itemID) ? 1 : 0;
        }
        recipes->sortForListing();
    }
    return touched == SIZE_MAX ? 1 : 0;
}
