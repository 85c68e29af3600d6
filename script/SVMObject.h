// The script object of a game object: marks the object as handled by scripts and carries the
// variables that scripts attach to it. It joins the script manager's list of objects found by
// name at its first frame and leaves it when destroyed.
#pragma once

#include "engine/core/Component.h"
#include "script/ASTVariableList.h"

#include <string>

namespace SVM {

class SVMObject : public engine::Component {
public:
    SVMObject() = default;
    // The variables are owned by this object alone; a copied object starts without one.
    SVMObject(const SVMObject&) = delete;
    SVMObject& operator=(const SVMObject&) = delete;

    /// The variable `n`, resolved by the variable list's path rules; a Null value for a name
    /// never stored, no value for one stored without a value.
    ScriptValuePtr getPropertyValue(const std::string& n) const { return vars.getVariableInternal(n); }
    /// Stores `sv` itself under `n` (dotted names follow the variable list's write rules).
    void setPropertyValue(const std::string& n, ScriptValuePtr sv) { vars.setVariableInternal(n, std::move(sv)); }

    void Start() override;
    void OnDestroy() override;

    ASTVariableList vars;
};

} // namespace SVM
