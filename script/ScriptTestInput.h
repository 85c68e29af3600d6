// Test helper: an evaluation input over a plain variable map that records the calls it is asked to make.
#pragma once

#include "script/ASTInput.h"
#include "script/ScriptValue.h"

#include <map>
#include <string>
#include <vector>

namespace SVM {

class ScriptTestInput : public ASTInput {
public:
    ScriptValuePtr runFunctionCall(const std::string& name, std::span<const ScriptValuePtr> vals) override
    {
        calls.push_back(name);
        callArgs.emplace_back(vals.begin(), vals.end());
        return nullptr;
    }
    void setVariable(const std::string& valueString, ScriptValuePtr a1) override { vars[valueString] = a1; }
    ScriptValuePtr getVariable(const std::string& valueString) override
    {
        const auto found = vars.find(valueString);
        return found == vars.end() ? ScriptValue::make() : found->second;
    }
    ScriptValuePtr resolveVariable(ScriptValuePtr v) override
    {
        return v && v->type == ValueType::Variable ? getVariable(v->valueString) : v;
    }

    std::map<std::string, ScriptValuePtr> vars;
    std::vector<std::string> calls;
    std::vector<std::vector<ScriptValuePtr>> callArgs;
};

} // namespace SVM
