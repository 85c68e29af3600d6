/*
 * Turns the authored controller data into index-based tables and hashes names for lookup.
 * AnimatorController::compile builds them once through a short-lived Compiler and caches the
 * result. Compiler::run goes in dependency order: parameters first, as states and conditions refer
 * to them by index, then each layer with its states, then the transitions, whose destinations are
 * state indices. A piece that fails a check is logged and either left out or given a fallback, so
 * compiling does not stop at it. The find functions search linearly and return -1 when nothing
 * matches.
 */
#include "engine/anim/AnimatorController.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace engine {
namespace {

// Builds the byte-wise lookup table of the reflected CRC-32. Each entry is the remainder after
// shifting that byte out bit by bit, so hashing needs one lookup per character instead of eight
// steps.
std::array<std::uint32_t, 256> makeCrcTable()
{
    std::array<std::uint32_t, 256> table{};
    for (std::uint32_t i = 0; i < 256; ++i) {
        std::uint32_t c = i;
        for (int k = 0; k < 8; ++k) {
            // The polynomial is mixed in only when the bit shifted out is 1. For i = 128, seven
            // plain shifts bring c to 1 and the eighth gives 0xEDB88320, which is entry 128.
            c = (c & 1u) != 0 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        }
        table[i] = c;
    }
    return table;
}

// Gives the text after the last dot, or the whole name without one: "A.B.Run" gives "Run", and
// "A." gives an empty view. The result points into the caller's characters, so it must not outlive
// them.
std::string_view shortNameOf(std::string_view name)
{
    const std::size_t dot = name.rfind('.');
    return dot == std::string_view::npos ? name : name.substr(dot + 1);
}

// Replaces a NaN or infinite value in place and returns false when it did, so the caller can
// choose whether to warn.
bool finiteOr(float& value, float fallback)
{
    if (std::isfinite(value)) {
        return true;
    }
    value = fallback;
    return false;
}

/// Compiles controller data into tables, warning about each broken piece.
class Compiler {
public:
    explicit Compiler(const AnimatorController& source) : controller(source) {}

    std::shared_ptr<const CompiledController> run();

private:
    void warn(const std::string& where, const std::string& what) const
    {
        Log::warning("AnimatorController::compile: '" + controller.name + "' " + where + ": " + what);
    }
    void compileParameters(CompiledController& out) const;
    CompiledLayer compileLayer(const AnimatorControllerLayer& layer, const CompiledController& out) const;
    CompiledState compileState(const AnimatorState& state, const std::string& layerName,
                               const CompiledController& out) const;
    bool compileTransition(const AnimatorStateTransition* t, const CompiledLayer& layer, const CompiledController& out,
                           const std::string& where, CompiledTransition& result) const;
    bool compileCondition(const AnimatorCondition* c, const CompiledController& out, const std::string& where,
                          CompiledCondition& result) const;

    // Borrowed, not owned: the controller has to outlive the compiler, which holds since compile()
    // creates and drops it within one expression.
    const AnimatorController& controller;
};

std::shared_ptr<const CompiledController> Compiler::run()
{
    auto out = std::make_shared<CompiledController>();
    out->name = controller.name;
    compileParameters(*out);
    for (const auto& layer : controller.layers) {
        if (layer == nullptr) {
            warn("layers", "a null layer is left out");
            continue;
        }
        out->layers.push_back(compileLayer(*layer, *out));
    }
    // Done after the null layers are dropped, so the first layer that was kept gets full weight,
    // whatever weight was authored for it.
    if (!out->layers.empty()) {
        out->layers.front().defaultWeight = 1.0f;
    }
    // Transitions name states of their layer, so they compile once every state is known.
    for (std::size_t li = 0, src = 0; li < out->layers.size(); ++li, ++src) {
        // Null layers have no compiled counterpart, so src steps over them to stay paired with li.
        // With layers A, null, B, li 1 starts at src 1 and moves on to 2, which is B. The loop
        // ends because each compiled layer came from a non-null source.
        while (controller.layers[src] == nullptr) {
            ++src;
        }
        const AnimatorControllerLayer& layer = *controller.layers[src];
        CompiledLayer& compiled = out->layers[li];
        for (const auto& t : layer.anyStateTransitions) {
            // A fresh result for each transition: compileTransition appends conditions to it and
            // may fail halfway, and leftovers must not leak into the next one.
            CompiledTransition ct;
            if (compileTransition(t.get(), compiled, *out, "layer '" + layer.name + "' Any State", ct)) {
                compiled.anyStateTransitions.push_back(std::move(ct));
            }
        }
        for (std::size_t si = 0, ssrc = 0; si < compiled.states.size(); ++si, ++ssrc) {
            while (layer.states[ssrc] == nullptr) {
                ++ssrc;
            }
            const AnimatorState& state = *layer.states[ssrc];
            const std::string where = "state '" + compiled.states[si].fullPath + "'";
            for (const auto& t : state.transitions) {
                CompiledTransition ct;
                if (compileTransition(t.get(), compiled, *out, where, ct)) {
                    compiled.states[si].transitions.push_back(std::move(ct));
                }
            }
        }
    }
    return out;
}

// Fills the table whose positions serve as parameter indices everywhere else. They count kept
// entries only: with Speed, null, Jump authored, Jump has index 1.
void Compiler::compileParameters(CompiledController& out) const
{
    for (const auto& p : controller.parameters) {
        if (p == nullptr || p->name.empty()) {
            warn("parameters", "a parameter without a name is left out");
            continue;
        }
        // Searches the entries kept so far, so the first declaration wins and names in the table
        // stay unique.
        if (out.findParameter(p->name) >= 0) {
            warn("parameters", "'" + p->name + "' is declared twice; the first stays");
            continue;
        }
        CompiledParameter c;
        c.name = p->name;
        c.nameHash = animatorStringToHash(p->name);
        c.type = p->type;
        c.defaultFloat = p->defaultFloat;
        // The result is ignored on purpose of the call: a non-finite default becomes 0 without a
        // warning, unlike a state's speed.
        finiteOr(c.defaultFloat, 0.0f);
        c.defaultInt = p->defaultInt;
        c.defaultBool = p->defaultBool;
        out.parameters.push_back(std::move(c));
    }
}

CompiledLayer Compiler::compileLayer(const AnimatorControllerLayer& layer, const CompiledController& out) const
{
    CompiledLayer compiled;
    compiled.name = layer.name;
    // The finite test comes first because clamp would let a NaN through; a non-finite weight
    // becomes 0.
    compiled.defaultWeight = std::isfinite(layer.defaultWeight) ? std::clamp(layer.defaultWeight, 0.0f, 1.0f) : 0.0f;
    compiled.iKPass = layer.iKPass;
    for (const auto& state : layer.states) {
        if (state == nullptr || state->name.empty()) {
            warn("layer '" + layer.name + "'", "a state without a name is left out");
            continue;
        }
        compiled.states.push_back(compileState(*state, layer.name, out));
    }
    // The first state is the fallback, set before the named default is looked up. A layer without
    // states keeps -1, so users of defaultState must expect that.
    if (!compiled.states.empty()) {
        compiled.defaultState = 0;
    }
    if (!layer.defaultState.empty()) {
        const int index = compiled.findState(layer.defaultState);
        if (index < 0) {
            warn("layer '" + layer.name + "'", "no default state '" + layer.defaultState + "'; the first is taken");
        } else {
            compiled.defaultState = index;
        }
    }
    return compiled;
}

// Resolves everything about a state except its transitions, which need the layer's full state
// list. The clip is shared with the authored state, while the names are copied.
CompiledState Compiler::compileState(const AnimatorState& state, const std::string& layerName,
                                     const CompiledController& out) const
{
    CompiledState c;
    c.name = state.name;
    c.fullPath = layerName + "." + state.name;
    c.nameHash = animatorStringToHash(c.name);
    c.shortNameHash = animatorStringToHash(shortNameOf(c.name));
    c.fullPathHash = animatorStringToHash(c.fullPath);
    c.tagHash = animatorStringToHash(state.tag);
    const std::string where = "state '" + c.fullPath + "'";
    c.clip = state.clip;
    c.length = state.length;
    // Written as a negated comparison so that NaN also counts as unset. A length of 0 with a 2 s
    // clip gives 2; without a clip it gives 1.
    if (!(c.length > 0.0f) || !std::isfinite(c.length)) {
        c.length = c.clip != nullptr ? c.clip->duration() : 1.0f;
    }
    c.speed = state.speed;
    if (!finiteOr(c.speed, 1.0f)) {
        warn(where, "speed is not finite; 1 is taken");
    }
    c.loop = state.loop;
    c.behaviours = state.behaviours;
    if (!state.speedParameter.empty()) {
        const int p = out.findParameter(state.speedParameter);
        if (p < 0 || out.parameters[static_cast<std::size_t>(p)].type != AnimatorControllerParameterType::Float) {
            warn(where, "speed parameter '" + state.speedParameter + "' is not a float parameter; it is ignored");
        } else {
            c.speedParameter = p;
        }
    }
    return c;
}

// Fills `result` and returns true only if the whole transition is usable. On false, `result` may
// be partly filled and the caller has to discard it.
bool Compiler::compileTransition(const AnimatorStateTransition* t, const CompiledLayer& layer,
                                 const CompiledController& out, const std::string& where,
                                 CompiledTransition& result) const
{
    if (t == nullptr) {
        warn(where, "a null transition is left out");
        return false;
    }
    const std::string here = where + " -> '" + t->destinationState + "'";
    // Stores a position in layer.states, so that list must not be reordered or shortened once
    // transitions are compiled.
    result.destination = layer.findState(t->destinationState);
    if (result.destination < 0) {
        warn(here, "no such state in layer '" + layer.name + "'; the transition is left out");
        return false;
    }
    result.hasExitTime = t->hasExitTime;
    result.exitTime = t->exitTime;
    result.duration = t->duration;
    result.hasFixedDuration = t->hasFixedDuration;
    result.offset = t->offset;
    // Only the duration has a lower bound; exit time and offset may be negative. The finite tests
    // are needed beside it, since NaN < 0 is false.
    if (!std::isfinite(result.exitTime) || !std::isfinite(result.duration) || result.duration < 0.0f ||
        !std::isfinite(result.offset)) {
        warn(here, "exit time, duration or offset is not a finite, non-negative number; the transition is left out");
        return false;
    }
    for (const auto& c : t->conditions) {
        CompiledCondition cc;
        // One bad condition rejects the whole transition. Dropping just the condition would leave
        // a transition that fires more easily than authored.
        if (!compileCondition(c.get(), out, here, cc)) {
            return false;
        }
        result.conditions.push_back(cc);
    }
    // Empty here means none were authored, as a rejected condition has already returned.
    if (result.conditions.empty() && !result.hasExitTime) {
        warn(here, "neither conditions nor an exit time; the transition is left out");
        return false;
    }
    return true;
}

bool Compiler::compileCondition(const AnimatorCondition* c, const CompiledController& out, const std::string& where,
                                CompiledCondition& result) const
{
    if (c == nullptr) {
        warn(where, "a null condition; the transition is left out");
        return false;
    }
    result.parameter = out.findParameter(c->parameter);
    if (result.parameter < 0) {
        warn(where, "no parameter '" + c->parameter + "'; the transition is left out");
        return false;
    }
    using Type = AnimatorControllerParameterType;
    const Type type = out.parameters[static_cast<std::size_t>(result.parameter)].type;
    const bool bFlag = type == Type::Bool || type == Type::Trigger;
    // Starts false, so a mode value that matches no case is refused too.
    bool bFits = false;
    switch (c->mode) {
    case AnimatorConditionMode::If:
    case AnimatorConditionMode::IfNot:
        bFits = bFlag;
        break;
    case AnimatorConditionMode::Greater:
    case AnimatorConditionMode::Less:
        bFits = type == Type::Float || type == Type::Int;
        break;
    case AnimatorConditionMode::Equals:
    case AnimatorConditionMode::NotEqual:
        // Floats are refused for equality tests; they can only be compared with Greater or Less.
        bFits = type == Type::Int;
        break;
    }
    // The threshold must be finite even for If and IfNot, so a NaN there also rejects the
    // transition.
    if (!bFits || !std::isfinite(c->threshold)) {
        warn(where, "the condition on '" + c->parameter + "' does not fit its type; the transition is left out");
        return false;
    }
    result.mode = c->mode;
    result.threshold = c->threshold;
    return true;
}

} // namespace

// Standard CRC-32, with all bits set at the start and inverted at the end. "123456789" gives
// 0xCBF43926, which as an int is -873187034, so negative hashes are normal. The table is built on
// the first call and shared by later ones.
int animatorStringToHash(std::string_view text)
{
    static const std::array<std::uint32_t, 256> TABLE = makeCrcTable();
    std::uint32_t crc = 0xFFFFFFFFu;
    for (const char ch : text) {
        crc = TABLE[(crc ^ static_cast<unsigned char>(ch)) & 0xFFu] ^ (crc >> 8);
    }
    return static_cast<int>(crc ^ 0xFFFFFFFFu);
}

int CompiledLayer::findState(std::string_view stateName) const
{
    // Separate passes make a closer match anywhere in the list beat a looser one earlier on. With
    // states "Air.Idle" and "Idle", the text "Idle" finds index 1 in the second pass, before short
    // names are tried. Within a pass the first state wins.
    for (int pass = 0; pass < 3; ++pass) {
        for (std::size_t i = 0; i < states.size(); ++i) {
            const CompiledState& s = states[i];
            const bool bMatch = pass == 0   ? s.fullPath == stateName
                                : pass == 1 ? s.name == stateName
                                            : shortNameOf(s.name) == stateName;
            if (bMatch) {
                return static_cast<int>(i);
            }
        }
    }
    return -1;
}

int CompiledLayer::findState(int hash) const
{
    for (std::size_t i = 0; i < states.size(); ++i) {
        // All three hashes are tested state by state, so list order decides when several states
        // match.
        if (states[i].fullPathHash == hash || states[i].nameHash == hash || states[i].shortNameHash == hash) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

int CompiledController::findParameter(std::string_view parameterName) const
{
    for (std::size_t i = 0; i < parameters.size(); ++i) {
        if (parameters[i].name == parameterName) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

int CompiledController::findParameter(int hash) const
{
    for (std::size_t i = 0; i < parameters.size(); ++i) {
        if (parameters[i].nameHash == hash) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// Const, yet it fills the mutable cache. changed() drops only the controller's own reference:
// holders of the earlier tables keep them until they call compile() again, and that rebuild logs
// its warnings anew.
std::shared_ptr<const CompiledController> AnimatorController::compile() const
{
    if (compiled == nullptr) {
        compiled = Compiler(*this).run();
    }
    return compiled;
}

} // namespace engine
