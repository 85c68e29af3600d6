/*
 * Holds an on/off value, shows it through a mark graphic and settles it with an optional group. A
 * click goes through setIsOn, which may refuse; otherwise it stores the value, updates the mark,
 * lets the group turn its other members off, and fires the change event last.
 */
#include "engine/ui/Toggle.h"

#include "engine/ui/Graphic.h"
#include "engine/ui/ToggleGroup.h"

namespace engine {

ToggleGroup* Toggle::group() const
{
    return toggleGroup.get();
}

void Toggle::setGroup(ToggleGroup* newGroup)
{
    toggleGroup = newGroup;
    if (newGroup && bOn) {
        newGroup->notifyToggleOn(*this);
    }
}

void Toggle::setIsOn(bool value)
{
    if (value == bOn) {
        return;
    }
    ToggleGroup* owner = group();
    if (!value && owner && !owner->allowSwitchOff && isOn()) {
        // Only another toggle turning on may switch this one off.
        bool another = false;
        for (const Toggle* member : owner->toggles()) {
            another = another || (member != this && member->isOn());
        }
        if (!another) {
            return;
        }
    }
    // Stored before the group is told: notifyToggleOn calls setIsOn(false) on the others, and in a
    // group that forbids switching off they may go off because this toggle already reads as on.
    bOn = value;
    showGraphic();
    if (bOn && owner) {
        owner->notifyToggleOn(*this);
    }
    onValueChanged.invoke(bOn);
}

void Toggle::setIsOnWithoutNotify(bool value)
{
    bOn = value;
    showGraphic();
}

void Toggle::showGraphic()
{
    if (Graphic* mark = graphic.get()) {
        mark->setEnabled(bOn);
    }
}

void Toggle::remapReferences(const CloneMap& map)
{
    Selectable::remapReferences(map);
    graphic = map.map(graphic);
    toggleGroup = map.map(toggleGroup);
}

void Toggle::OnPointerClick(PointerEventData& eventData)
{
    if (eventData.button == PointerButton::Left && isInteractable()) {
        setIsOn(!bOn);
    }
}

} // namespace engine
