// The UI style asset: colours, sprites, fonts and sizes for the menu, the HUD, the windows, the
// tooltip and the loading screen, loaded by name and pushed by the game starter (setStyle).
// Sprites are named, as images keep them.
#pragma once

#include "common/TextStyle.h"
#include "engine/core/Component.h"
#include "engine/math/Color.h"

#include <cstdint>
#include <string>

// Plain data for one UI style, plus the component that remembers a canvas's authored size. A
// StyleDef holds both general looks and looks for single pages, and several of them can land on
// the same text, so the order in which they are pushed decides the outcome. The alignment enum has
// a fixed 32-bit underlying type, so an integer outside its two names still converts, and whoever
// reads the value has to cope with that.
enum class MainMenuAligment : std::int32_t { Center = 0, Left = 1 };

struct StyleDef {
    static constexpr int DEFAULT_DEV_MENU_BUTTON_FONT_SIZE = 14;

    // The broadest text style: it is pushed before the button and label styles, which then
    // overwrite it where they overlap.
    TextStyle defaultTextStyle;
    BarStyle healthBar;
    BarStyle foodBar;
    BarStyle waterBar;
    BarStyle airBar;
    BarStyle poisonBar;
    BarStyle staminaBar;
    MainMenuAligment mainMenuAligment = MainMenuAligment::Center;
    engine::Color hudImagesColor = engine::Color::white();
    engine::Color menuBackgroundColor = engine::Color::white();
    std::string menuBackgroundSprite;
    engine::Color menuButtonsColor = engine::Color::white();
    engine::Color menuButtonTextColor = engine::Color::white();
    std::string menuButtonSprite;
    engine::Color tabColorActive = engine::Color::white();
    engine::Color tabColorInactive = engine::Color::white();
    std::string tabSprite;
    engine::FontStyle menuButtonFontStyle = engine::FontStyle::Normal;
    int menuButtonFontSize = TextStyle::DEFAULT_FONT_SIZE;
    TextStyle menuOptionsLabels;
    // Pushed last onto the captions of the main buttons, so it wins there over defaultTextStyle
    // and the menuButton font fields.
    TextStyle menuMainLabels;
    engine::Color comboBoxBackgroundColor = engine::Color::white();
    engine::Color comboBoxListBackgroundColor = engine::Color::white();
    engine::Color comboBoxListHoverItemColor = engine::Color::white();
    engine::Color sliderFilledAreaColor = engine::Color::white();
    engine::Color sliderNotFilledAreaColor = engine::Color::white();
    engine::Color sliderDefaultDot = engine::Color::white();
    engine::Color sliderActiveDot = engine::Color::white();
    engine::Color scrollbarBackgroundColor = engine::Color::white();
    engine::Color scrollbarColor = engine::Color::white();
    engine::Color scrollbarPressedColor = engine::Color::white();
    engine::Color scrollbarHightlightColor = engine::Color::white();
    engine::Color hudIconsColor = engine::Color::white();
    TextStyle hudTitlesStyle;
    engine::Color loadingScreenBackgroundColor = engine::Color::white();
    TextStyle loadingScreenTextDesc;
    TextStyle loadingScreenTextTitle;
    engine::Color joystickBackgroundColor = engine::Color::white();
    engine::Color joystickKnobColor = engine::Color::white();
    TextStyle menuStartOrLoadGame_textTitle;
    TextStyle menuStartOrLoadGame_textSaveName;
    TextStyle menuStartOrLoadGame_textDesc;
    TextStyle tooltipItemName;
    TextStyle tooltipItemDesc;
    engine::Color crosshairColor = engine::Color::white();
    // Kept apart from menuButtonFontSize so that the developer page's captions can stay at 14
    // while the main ones change.
    int devMenuButtonFontSize = DEFAULT_DEV_MENU_BUTTON_FONT_SIZE;
};

/// Added to a canvas-scaler object at its first scaling: the reference resolution as authored.
class SavedCanvasScalerRes : public engine::Component {
public:
    // Scaling starts from this pair and not from the scaler's current value: 800 x 600 at scale 1
    // gives 900 x 700 however often it is repeated.
    float savedW = 0.0f;
    float savedH = 0.0f;
};
