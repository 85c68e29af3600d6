/*
 * Keeps the built-in functions in one list and in a table made from it, and calls them by name.
 * The first api() call has list() gather the records family by family, then copies them into a
 * hash map; later calls only read. callFunction reports through bFound whether the name is held,
 * because a null result can also come from a handler that has no value to give.
 */
#include "script/FunctionAccessors.h"

#include "engine/core/Log.h"

namespace SVM {

namespace {

// Families of built-ins append their records here as they are written.
std::vector<FunctionAccessors::FunctionAccessor> buildList()
{
    std::vector<FunctionAccessors::FunctionAccessor> records;
    // The order matters for a name added twice: the table keeps the record of the earlier family.
    FunctionAccessors::appendFlowFunctions(records);
    FunctionAccessors::appendBasicFunctions(records);
    // Objects, transforms, components and hierarchy.
    FunctionAccessors::appendObjectFunctions(records);
    FunctionAccessors::appendArrayAndUIFunctions(records);
    FunctionAccessors::appendItemFunctions(records);
    FunctionAccessors::appendCharacterFunctions(records);
    return records;
}

bool refersToGameObject(const ScriptValuePtr& value)
{
    return value && value->getGameObject() != nullptr;
}

} // namespace

FunctionAccessors::FunctionAccessorManager::FunctionAccessorManager(std::span<const FunctionAccessor> list)
{
    registerHandlers(list);
}

void FunctionAccessors::FunctionAccessorManager::registerHandlers(std::span<const FunctionAccessor> list)
{
    for (const FunctionAccessor& record : list) {
        // callFunction calls Func without checking it, so a record without handler must not get
        // into the table.
        if (record.Func == nullptr) {
            engine::Log::error("FunctionAccessorManager::registerHandlers: no handler for " + record.name);
            continue;
        }
        if (!dict.emplace(record.name, record).second)
            engine::Log::error("FunctionAccessorManager::registerHandlers: duplicate name " + record.name);
    }
}

ScriptValuePtr FunctionAccessors::FunctionAccessorManager::callFunction(ScriptThread* call, const std::string& n,
                                                                        std::span<const ScriptValuePtr> args,
                                                                        bool& bFound) const
{
    const auto found = dict.find(n);
    bFound = found != dict.end();
    return bFound ? found->second.Func(call, args) : nullptr;
}

const FunctionAccessors::FunctionAccessor* FunctionAccessors::FunctionAccessorManager::find(const std::string& n) const
{
    const auto found = dict.find(n);
    return found != dict.end() ? &found->second : nullptr;
}

const std::vector<FunctionAccessors::FunctionAccessor>& FunctionAccessors::list()
{
    static const std::vector<FunctionAccessor> records = buildList();
    return records;
}

const FunctionAccessors::FunctionAccessorManager& FunctionAccessors::api()
{
    static const FunctionAccessorManager table(list());
    return table;
}

bool FunctionAccessors::checkArguments(std::string_view format, std::span<const ScriptValuePtr> vals)
{
    for (size_t i = 0; i < format.size(); ++i) {
        // Comes before the letter checks because they index vals: "gs" with one argument fails
        // here at i = 1. Arguments beyond the format are not looked at, so "s" accepts two values
        // if the first is there.
        if (i >= vals.size())
            return false;
        if (format[i] == 's' && !vals[i])
            return false;
        if (format[i] == 'g' && !refersToGameObject(vals[i]))
            return false;
    }
    return true;
}

} // namespace SVM
