// Components that code adds to objects at run time. The adding call notes itself: code that adds a
// component no content file places calls addComponentBy<Maker, T> instead of addComponent<T>, and
// the note "T is made by Maker" exists exactly as long as that call does. The list of where each
// type is reached (vellamoor list components) reads these notes.
#pragma once

#include "engine/core/GameObject.h"

#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

namespace engine {

/// The name of a maker that is not a registered type, as a template argument: a hook
/// ("RangedHooks::startFloating"), a script built-in, a plain class.
template <std::size_t N>
struct MakerName {
    char text[N]{};
    constexpr MakerName(const char (&name)[N]) { std::copy_n(name, N, text); }
    constexpr std::string_view view() const { return {text, N - 1}; }
};

class MadeAtRunTime {
public:
    /// Notes that code of the registered type `maker` adds `made`. [internal: before main]
    static bool note(std::type_index made, std::type_index maker);
    /// Notes that the code named `maker` adds `made`. [internal: before main]
    static bool note(std::type_index made, std::string_view maker);
    /// Who adds `made`: registered makers by their registered name, the others as noted; sorted,
    /// each once.
    static std::vector<std::string> makersOf(std::type_index made);
};

namespace reflect_detail {

template <class T, class Maker>
struct MadeNote {
    static inline const bool bNoted = MadeAtRunTime::note(typeid(T), typeid(Maker));
};
template <class T, MakerName Maker>
struct NamedMadeNote {
    static inline const bool bNoted = MadeAtRunTime::note(typeid(T), Maker.view());
};

} // namespace reflect_detail

/// object.addComponent<T>(), noted as made at run time by `Maker`: the registered type whose code
/// this is.
template <class Maker, class T>
T* addComponentBy(GameObject& object)
{
    static_cast<void>(reflect_detail::MadeNote<T, Maker>::bNoted);
    return object.addComponent<T>();
}

/// object.addComponent<T>(), noted as made at run time by the code named `Maker`.
template <MakerName Maker, class T>
T* addComponentBy(GameObject& object)
{
    static_cast<void>(reflect_detail::NamedMadeNote<T, Maker>::bNoted);
    return object.addComponent<T>();
}

} // namespace engine
