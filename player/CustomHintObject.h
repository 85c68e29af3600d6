// A world object that brings its own look-at hint (a name line and a hint line) and may answer the
// use key itself, such as a door. CustomHintObjectRef lends another object's hint to a collider,
// so a door's moving leaf shows and uses the door's hint.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <string>

class PlayerInventory;

class CustomHintObject : public engine::Component {
public:
    std::string label; ///< the hint's name line
    std::string desc;  ///< the hint line

    void setCustomHintLabel(const std::string& s) { label = s; }
    void setCustomHintText(const std::string& s) { desc = s; }

    /// The use button is shown for it; the base is not useable.
    virtual bool isUseable() { return false; }
    /// The use key on it; the base does nothing. [pi: opt]
    virtual void onPlayerUse(PlayerInventory* pi) { (void)pi; }
};

/// A custom hint object with nothing of its own; the base of the interactable world pieces.
class CustomInteractionable : public CustomHintObject {};

class CustomHintObjectRef : public engine::Component {
public:
    engine::Ref<CustomHintObject> customHint; ///< [opt] the hint on another object

    void remapReferences(const engine::CloneMap& map) override;
};
