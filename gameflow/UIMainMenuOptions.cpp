// The options page: presetting its controls from the stored preferences, and the change handlers,
// each storing the control's value before applying it.
#include "common/Settings.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/QualitySettings.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "gameflow/GameStarter.h"
#include "gameflow/MenuHooks.h"
#include "gameflow/UIMainMenu.h"
#include "terrain/CloudsParent.h"
#include "terrain/FogControl.h"
#include "terrain/WaterManager.h"

#include <string>

namespace {

// A control that is not set is skipped, so the rest of the presetting still runs.
void presetSlider(const engine::Ref<engine::Slider>& slider, float stored)
{
    if (engine::Slider* s = slider.get()) {
        s->setValue(stored);
    }
}

// A missing dropdown reads as index 0, so a handler called without its control passes on the first
// choice. The presetting avoids this by returning before it calls a handler for a missing
// dropdown.
int dropdownIndex(const engine::Ref<engine::Dropdown>& dropdown)
{
    const engine::Dropdown* d = dropdown.get();
    return d != nullptr ? d->value() : 0;
}

// A missing slider reads as 0, and a handler run without it would store that 0.
float sliderValue(const engine::Ref<engine::Slider>& slider)
{
    const engine::Slider* s = slider.get();
    return s != nullptr ? s->value() : 0.0f;
}

} // namespace

void UIMainMenu::presetOptionsControls()
{
    // A stored index outside the list shows clamped; when the shown value did not move the change
    // event stays silent, so the handler is run here to store the clamped value.
    const auto presetDropdown = [this](const engine::Ref<engine::Dropdown>& dropdown, int stored,
                                       void (UIMainMenu::*handler)()) {
        engine::Dropdown* d = dropdown.get();
        if (d == nullptr) {
            return;
        }
        // The old value must be read before setValue, as it tells whether the event fired. With
        // three entries and 7 stored, a dropdown showing 0 moves to 2 and its event runs the
        // handler; one already showing 2 stays there, so the handler has to be called below.
        const int before = d->value();
        d->setValue(stored);
        if (d->value() != stored) {
            engine::Log::warning("UIMainMenu: stored option " + std::to_string(stored) + " of " +
                                 engine::Log::escape(d->gameObject().name()) + " is outside its list, using " +
                                 std::to_string(d->value()));
            // This test keeps the handler from running twice when the clamped value did move and
            // the event has already stored it.
            if (d->value() == before) {
                (this->*handler)();
            }
        }
    };
    presetSlider(sliderGuiScale, Settings::Get_GUIScale());
    // The enum's number serves as the list index, and the handler casts the index back, so the
    // dropdown's entries must stand in the order of the enum's values.
    presetDropdown(dropdownControlModeLook, static_cast<int>(Settings::Get_ControlMode_Look()),
                   &UIMainMenu::onControlModeLookChanged);
    presetDropdown(dropdownControlModeWalk, static_cast<int>(Settings::Get_ControlMode_Walk()),
                   &UIMainMenu::onControlModeWalkChanged);
    presetDropdown(dropdownWaterQuality, static_cast<int>(Settings::Get_WaterQuality()),
                   &UIMainMenu::onWaterQualityChanged);
    presetDropdown(dropdownSunshaftsQuality, static_cast<int>(Settings::Get_SunShaftsQuality()),
                   &UIMainMenu::onSunShaftsQualityChanged);
    presetDropdown(dropdownUnderwaterEffectsQuality, static_cast<int>(Settings::Get_UnderwaterQuality()),
                   &UIMainMenu::onUnderwaterEffectsQualityChanged);
    presetSlider(sliderSensLook, Settings::Get_Sens_Look());
    presetSlider(sliderSensWalk, Settings::Get_Sens_Walk());
    if (engine::Slider* s = sliderDrawDistance.get()) {
        // The range is set before the value, so the stored distance is placed against 0 to 1 and
        // not against whatever range the slider had.
        s->setRange(0.0f, 1.0f);
        s->setValue(Settings::Get_DrawDist());
    }
    presetDropdown(dropdownGrassQuality, Settings::Get_GrassQuality(), &UIMainMenu::onGrassQualityChanged);
    presetDropdown(dropdownDayNight, Settings::Get_DayNightCycleMode(), &UIMainMenu::onDayNightCycleChanged);
    presetDropdown(dropdownWeather, Settings::Get_WeatherMode(), &UIMainMenu::onWeatherChanged);
    presetDropdown(dropdownCloudsQuality, Settings::Get_CloudsQuality(), &UIMainMenu::onCloudsQualityChanged);
    if (engine::Dropdown* d = dropdownQuality.get()) {
        // The list is rebuilt on each call. Without the clear, the names would be appended again
        // every time, and the rebuild has to come before the preset so that the stored index is
        // checked against the current names.
        d->clearOptions();
        d->addOptions(engine::QualitySettings::names());
        presetDropdown(dropdownQuality, Settings::Get_Quality(), &UIMainMenu::onQualityChanged);
        // Writes the caption from the rebuilt list, so it is right even if the value did not move.
        // An empty list is skipped because it has no entry to index.
        if (engine::Text* caption = d->captionText.get(); caption != nullptr && !d->options.empty()) {
            caption->text = d->options[static_cast<std::size_t>(d->value())].text;
        }
    }
}

void UIMainMenu::onGuiScaleValueChanged()
{
    const float value = sliderValue(sliderGuiScale);
    Settings::Set_GUIScale(value);
    // The scale is already stored at this point, so without a game starter the choice is kept and
    // only the immediate effect is missing.
    if (GameStarter* starter = GameStarter::singleton.get()) {
        starter->setGUIScale(value);
    }
}

void UIMainMenu::onSunShaftsQualityChanged()
{
    const auto q = static_cast<SunShaftsQuality>(dropdownIndex(dropdownSunshaftsQuality));
    Settings::Set_SunShaftsQuality(q);
    WaterManager::Set_SunShaftsQuality(q);
}

void UIMainMenu::onUnderwaterEffectsQualityChanged()
{
    const auto q = static_cast<UnderwaterQuality>(dropdownIndex(dropdownUnderwaterEffectsQuality));
    Settings::Set_UnderwaterQuality(q);
    // The hook is optional: when none is bound, the quality is stored and nothing else is done
    // here.
    if (MenuHooks::setUnderwaterEffectsQuality) {
        MenuHooks::setUnderwaterEffectsQuality(q);
    }
}

void UIMainMenu::onWaterQualityChanged()
{
    const auto q = static_cast<WaterQuality>(dropdownIndex(dropdownWaterQuality));
    Settings::Set_WaterQuality(q);
    WaterManager::Set_WaterQuality(q);
}

void UIMainMenu::onDrawDistChanged()
{
    // The distance is not passed to the fog control, so it has to be in the settings before the
    // update is asked for.
    Settings::Set_DrawDist(sliderValue(sliderDrawDistance));
    FogControl::updateCameraDrawDistanceValue(true);
}

void UIMainMenu::onSens_Walk_Changed()
{
    const float value = sliderValue(sliderSensWalk);
    // A bound hook takes the value instead of the settings, so storing it is then up to the hook.
    // The setting is written here only when no hook is bound.
    if (MenuHooks::setSensWalk) {
        MenuHooks::setSensWalk(value);
    } else {
        Settings::Set_Sens_Walk(value);
    }
}

void UIMainMenu::onSens_Look_Changed()
{
    const float value = sliderValue(sliderSensLook);
    // The same either-or rule as for the walk sensitivity: hook or settings, not both.
    if (MenuHooks::setSensLook) {
        MenuHooks::setSensLook(value);
    } else {
        Settings::Set_Sens_Look(value);
    }
}

void UIMainMenu::onControlModeWalkChanged()
{
    const auto mode = static_cast<ControlMode>(dropdownIndex(dropdownControlModeWalk));
    // With a hook bound, the mode reaches only the hook. This also holds when the presetting calls
    // this handler to replace an out-of-range index.
    if (MenuHooks::setControlModeWalk) {
        MenuHooks::setControlModeWalk(mode);
    } else {
        Settings::Set_ControlMode_Walk(mode);
    }
}

void UIMainMenu::onControlModeLookChanged()
{
    const auto mode = static_cast<ControlMode>(dropdownIndex(dropdownControlModeLook));
    if (MenuHooks::setControlModeLook) {
        MenuHooks::setControlModeLook(mode);
    } else {
        Settings::Set_ControlMode_Look(mode);
    }
}

void UIMainMenu::onQualityChanged()
{
    const int index = dropdownIndex(dropdownQuality);
    // One reading of the dropdown is both stored and applied, so the saved index and the active
    // quality level agree.
    Settings::Set_Quality(index);
    engine::QualitySettings::setQualityLevel(index, true);
}

// Only stores the index; no running object is told here, so the change shows when something reads
// the setting. onWeatherChanged works the same way.
void UIMainMenu::onDayNightCycleChanged()
{
    Settings::Set_DayNightCycle(dropdownIndex(dropdownDayNight));
}

void UIMainMenu::onWeatherChanged()
{
    Settings::Set_Weather(dropdownIndex(dropdownWeather));
}

void UIMainMenu::onGrassQualityChanged()
{
    const int index = dropdownIndex(dropdownGrassQuality);
    Settings::Set_GrassQuality(index);
    // The index is stored whether or not a hook is bound; the hook is given the same number.
    if (MenuHooks::onGrassDrawSettingChanged) {
        MenuHooks::onGrassDrawSettingChanged(index);
    }
}

void UIMainMenu::onCloudsQualityChanged()
{
    // The clouds call below takes no value, so the new quality must be stored first.
    Settings::Set_CloudsQuality(dropdownIndex(dropdownCloudsQuality));
    CloudsParent::onCloudsDrawSettingChanged();
}
