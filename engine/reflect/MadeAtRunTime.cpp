#include "engine/reflect/MadeAtRunTime.h"

#include "engine/reflect/TypeRegistry.h"

#include <optional>

namespace engine {

namespace {

struct Note {
    std::type_index made;
    /// A registered maker, named when asked: types register in any order before main.
    std::optional<std::type_index> makerType;
    std::string makerName;
};

// Filled before main and never cleared: the notes describe the program, not a run.
std::vector<Note>& notes()
{
    static std::vector<Note> all;
    return all;
}

} // namespace

bool MadeAtRunTime::note(std::type_index made, std::type_index maker)
{
    notes().push_back(Note{made, maker, {}});
    return true;
}

bool MadeAtRunTime::note(std::type_index made, std::string_view maker)
{
    notes().push_back(Note{made, std::nullopt, std::string(maker)});
    return true;
}

std::vector<std::string> MadeAtRunTime::makersOf(std::type_index made)
{
    std::vector<std::string> makers;
    for (const Note& n : notes()) {
        if (n.made != made) {
            continue;
        }
        std::string name = n.makerType ? TypeRegistry::nameOf(*n.makerType) : n.makerName;
        if (name.empty()) {
            name = "an unregistered class";
        }
        if (std::find(makers.begin(), makers.end(), name) == makers.end()) {
            makers.push_back(std::move(name));
        }
    }
    // Notes come in static-initialisation order, which the link decides.
    std::sort(makers.begin(), makers.end());
    return makers;
}

} // namespace engine
