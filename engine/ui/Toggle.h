// An on/off control. Its change event fires whenever the value changes, from a click or from
// code, so whoever stores the value can listen in one place.
#pragma once

#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace engine {

class ToggleGroup;

class Toggle : public Selectable, public PointerClickHandler {
public:
    UIEvent<bool> onValueChanged;
    Ref<Graphic> graphic; ///< [opt] the check mark: enabled while the toggle is on

    bool isOn() const { return bOn; }
    /// Changes the value; onValueChanged fires when it differs. In a group, turning one on
    /// turns the others off, and the last one on stays on unless the group allows switching off.
    void setIsOn(bool value);
    /// Changes the value without firing onValueChanged (and without asking the group).
    void setIsOnWithoutNotify(bool value);

    ToggleGroup* group() const;
    void setGroup(ToggleGroup* newGroup);

    void OnPointerClick(PointerEventData& eventData) override;
    void remapReferences(const CloneMap& map) override;

private:
    void showGraphic();

    bool bOn = true;
    Ref<ToggleGroup> toggleGroup;
};

} // namespace engine
