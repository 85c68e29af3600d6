// The evaluation input of expression trees: names are read, written and resolved, and functions
// called, through it. Script threads and the compiler (for static initialisers) implement it.
#pragma once

#include <memory>
#include <span>
#include <string>

namespace SVM {

struct ASTNode;
class ScriptValue;
using ScriptValuePtr = std::shared_ptr<ScriptValue>;

class ASTInput {
public:
    ASTInput() : selfRef(this, [](ASTInput*) {}) {}
    // A copy is another input: values made by one never refer to the other.
    ASTInput(const ASTInput&) : ASTInput() {}
    // Assigning keeps this input's own identity, so self-assignment is harmless too.
    ASTInput& operator=(const ASTInput&) { return *this; } // NOLINT(bugprone-unhandled-self-assignment)
    virtual ~ASTInput() = default;

    /// Calls a function by name; `vals` is empty for a call without arguments. Null: no value.
    virtual ScriptValuePtr runFunctionCall(const std::string& name, std::span<const ScriptValuePtr> vals) = 0;
    /// Stores `a1` itself (not a copy) under the name. [a1 opt: null stores no value]
    virtual void setVariable(const std::string& valueString, ScriptValuePtr a1) = 0;
    /// The value stored under the name; null when it holds no value.
    virtual ScriptValuePtr getVariable(const std::string& valueString) = 0;
    /// A name value looked up, or `v` unchanged, as this input resolves names.
    virtual ScriptValuePtr resolveVariable(ScriptValuePtr v) = 0;

    /// Where the plain name of a Text node is stored, so that evaluation reads and writes it
    /// without going by name; null when this input keeps no such storage for the name, and then
    /// getVariable and setVariable serve. A read (bCreate false) of a name not held is null too.
    /// The pointer stays valid while the variable exists; any write may replace what it holds.
    /// Default: null. [bCreate: register the variable, without value, when missing]
    virtual ScriptValuePtr* variableStorage(const ASTNode& name, bool bCreate);
    /// Calls the function of a FunctionCall node; the values are the caller's, dropped after the
    /// call, so they may be moved from. Default: runFunctionCall by the node's name.
    virtual ScriptValuePtr runFunctionCallNode(const ASTNode& call, std::span<ScriptValuePtr> vals);

    /// True when resolveVariable turns every name value into getVariable of its name and nothing
    /// else: evaluation may then read a name operand directly, without making the name value.
    bool resolvesNamesByGetVariable() const { return bResolvesNamesByGetVariable; }

    /// A reference that values keep to the input that made them; it expires with this input, so a
    /// value that outlives its maker (a static initialised by the compiler) reads as having no source.
    std::weak_ptr<ASTInput> sourceRef() const { return selfRef; }

protected:
    bool bResolvesNamesByGetVariable = false;

private:
    std::shared_ptr<ASTInput> selfRef; ///< non-owning; only its control block matters
};

} // namespace SVM
