#include "engine/anim/StateMachineBehaviour.h"

#include "engine/core/Log.h"

#include <map>

namespace engine {
namespace {

// Registrations are made once by static declarations; they are code, not world state, so an
// engine reset keeps them.
std::map<std::string, StateMachineBehaviour::Maker, std::less<>>& makers()
{
    static std::map<std::string, StateMachineBehaviour::Maker, std::less<>> table;
    return table;
}

} // namespace

bool StateMachineBehaviour::registerMaker(std::string name, Maker maker)
{
    auto& table = makers();
    if (table.count(name) != 0) {
        Log::warning("StateMachineBehaviour::registerMaker: '" + name + "' registered again; the later one wins");
    }
    table[std::move(name)] = std::move(maker);
    return true;
}

std::unique_ptr<StateMachineBehaviour> StateMachineBehaviour::create(std::string_view name)
{
    const auto& table = makers();
    const auto it = table.find(name);
    return it == table.end() || !it->second ? nullptr : it->second();
}

} // namespace engine
