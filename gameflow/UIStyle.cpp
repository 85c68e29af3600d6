/*
 * Loads a style asset and pushes its colours, fonts and sprites into the menu, loading screen,
 * life bars, inventory windows and tooltip, and through MenuHooks into parts reached by callback.
 * The static registrations at the top describe the asset's format; GameStarter::setStyle loads a
 * StyleDef by name and applies it in one pass. Menu, loading screen and inventory are looked up at
 * that moment and skipped when absent, so one created later needs the style applied again. The
 * canvas scaling further down is independent of styles and keeps each canvas's starting size in a
 * component beside its scaler.
 */
#include "gameflow/UIStyle.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/io/Resources.h"
#include "engine/reflect/Reflect.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "gameflow/GameStarter.h"
#include "gameflow/LifeBar.h"
#include "gameflow/LifeBarsSystem.h"
#include "gameflow/LoadingScreen.h"
#include "gameflow/MenuHooks.h"
#include "gameflow/UIMainMenu.h"
#include "items/Inventory.h"
#include "items/NewCraftSystem.h"
#include "items/Tooltip.h"
#include "player/PlayerInventory.h"

#include <cmath>
#include <cstdio>
#include <memory>

namespace {

// The reference resolution that scaleCanvas reaches at scale 2, whatever size the canvas started
// with.
constexpr float MAX_SCALED_WIDTH = 1000.0f;
constexpr float MAX_SCALED_HEIGHT = 800.0f;

/// A record member of the style asset, written in content as an inline asset of its type.
template <class Record>
auto recordProperty(Record StyleDef::*member)
{
    // The getter hands out a copy, so changing the object it returns leaves the style as it was;
    // only the setter writes back, again by copying. A null value is ignored and the member keeps
    // what it had.
    return std::make_pair([member](const StyleDef& s) { return std::make_shared<Record>(s.*member); },
                          [member](StyleDef& s, const std::shared_ptr<Record>& v) {
                              if (v) {
                                  s.*member = *v;
                              }
                          });
}

template <class Builder, class Record>
Builder& record(Builder& builder, const char* name, Record StyleDef::*member)
{
    auto [get, set] = recordProperty(member);
    return builder.property(name, get, set);
}

// Has to stay above the registrations: they read it during static initialisation, which runs in
// order of definition within a file.
const std::vector<std::string> FONT_STYLE_NAMES = {"Normal", "Bold", "Italic", "BoldAndItalic"};

const auto textStyleType = engine::reflectAsset<TextStyle>("TextStyle")
                               .field("bEnabled", &TextStyle::bEnabled)
                               .field("color", &TextStyle::color)
                               .field("fontSize", &TextStyle::fontSize)
                               .field("fontStyle", &TextStyle::fontStyle, FONT_STYLE_NAMES)
                               .field("font", &TextStyle::font);
const auto barStyleType = engine::reflectAsset<BarStyle>("BarStyle").field("color", &BarStyle::color);

// The lambda runs once at start-up for its side effect, and the bool exists only to trigger it. It
// needs a named builder because record is a free function and cannot stand inside a chain of field
// calls. The strings are the names content uses for these members, so changing one cuts it off
// from existing style assets.
const bool styleDefType = [] {
    auto builder = engine::reflectAsset<StyleDef>("StyleDef");
    record(builder, "defaultTextStyle", &StyleDef::defaultTextStyle);
    record(builder, "healthBar", &StyleDef::healthBar);
    record(builder, "foodBar", &StyleDef::foodBar);
    record(builder, "waterBar", &StyleDef::waterBar);
    record(builder, "airBar", &StyleDef::airBar);
    record(builder, "poisonBar", &StyleDef::poisonBar);
    record(builder, "staminaBar", &StyleDef::staminaBar);
    builder.field("mainMenuAligment", &StyleDef::mainMenuAligment, {"Center", "Left"})
        .field("hudImagesColor", &StyleDef::hudImagesColor)
        .field("menuBackgroundColor", &StyleDef::menuBackgroundColor)
        .field("menuBackgroundSprite", &StyleDef::menuBackgroundSprite)
        .field("menuButtonsColor", &StyleDef::menuButtonsColor)
        .field("menuButtonTextColor", &StyleDef::menuButtonTextColor)
        .field("menuButtonSprite", &StyleDef::menuButtonSprite)
        .field("tabColorActive", &StyleDef::tabColorActive)
        .field("tabColorInactive", &StyleDef::tabColorInactive)
        .field("tabSprite", &StyleDef::tabSprite)
        .field("menuButtonFontStyle", &StyleDef::menuButtonFontStyle, FONT_STYLE_NAMES)
        .field("menuButtonFontSize", &StyleDef::menuButtonFontSize);
    record(builder, "menuOptionsLabels", &StyleDef::menuOptionsLabels);
    record(builder, "menuMainLabels", &StyleDef::menuMainLabels);
    builder.field("comboBoxBackgroundColor", &StyleDef::comboBoxBackgroundColor)
        .field("comboBoxListBackgroundColor", &StyleDef::comboBoxListBackgroundColor)
        .field("comboBoxListHoverItemColor", &StyleDef::comboBoxListHoverItemColor)
        .field("sliderFilledAreaColor", &StyleDef::sliderFilledAreaColor)
        .field("sliderNotFilledAreaColor", &StyleDef::sliderNotFilledAreaColor)
        .field("sliderDefaultDot", &StyleDef::sliderDefaultDot)
        .field("sliderActiveDot", &StyleDef::sliderActiveDot)
        .field("scrollbarBackgroundColor", &StyleDef::scrollbarBackgroundColor)
        .field("scrollbarColor", &StyleDef::scrollbarColor)
        .field("scrollbarPressedColor", &StyleDef::scrollbarPressedColor)
        .field("scrollbarHightlightColor", &StyleDef::scrollbarHightlightColor)
        .field("hudIconsColor", &StyleDef::hudIconsColor);
    record(builder, "hudTitlesStyle", &StyleDef::hudTitlesStyle);
    builder.field("loadingScreenBackgroundColor", &StyleDef::loadingScreenBackgroundColor);
    record(builder, "loadingScreenTextDesc", &StyleDef::loadingScreenTextDesc);
    record(builder, "loadingScreenTextTitle", &StyleDef::loadingScreenTextTitle);
    builder.field("joystickBackgroundColor", &StyleDef::joystickBackgroundColor)
        .field("joystickKnobColor", &StyleDef::joystickKnobColor);
    record(builder, "menuStartOrLoadGame_textTitle", &StyleDef::menuStartOrLoadGame_textTitle);
    record(builder, "menuStartOrLoadGame_textSaveName", &StyleDef::menuStartOrLoadGame_textSaveName);
    record(builder, "menuStartOrLoadGame_textDesc", &StyleDef::menuStartOrLoadGame_textDesc);
    record(builder, "tooltipItemName", &StyleDef::tooltipItemName);
    record(builder, "tooltipItemDesc", &StyleDef::tooltipItemDesc);
    builder.field("crosshairColor", &StyleDef::crosshairColor)
        .field("devMenuButtonFontSize", &StyleDef::devMenuButtonFontSize);
    return true;
}();

// Null both for a missing object and for one without an Inventory, so callers need a single test.
Inventory* inventoryOf(const engine::Ref<engine::GameObject>& object)
{
    const engine::GameObject* o = object.get();
    return o != nullptr ? o->getComponent<Inventory>() : nullptr;
}

/// Clears the re-entry flag on every way out of a style update.
class StyleUpdateGuard {
public:
    // Sets the flag without looking at it. setStyle has to check it first, since a nested guard
    // would clear the flag while the outer update still runs.
    explicit StyleUpdateGuard(bool& flag) : flag(flag) { flag = true; }
    ~StyleUpdateGuard() { flag = false; }
    StyleUpdateGuard(const StyleUpdateGuard&) = delete;
    StyleUpdateGuard& operator=(const StyleUpdateGuard&) = delete;

private:
    bool& flag;
};

// Called by setStyle with the re-entry flag set, once a menu is known to exist. The loading screen
// is styled from here as well, so it is reached only while there is a menu.
void applyMenuStyle(UIMainMenu& menu, const StyleDef& style)
{
    menu.setDefaultTextStyle(style.defaultTextStyle);
    menu.setButtonColors(style.menuButtonsColor);
    menu.setMenuButtonSprite(style.menuButtonSprite);
    menu.setMenuBackgroundSprite(style.menuBackgroundSprite);
    menu.setMenuBackgroundColor(style.menuBackgroundColor);
    menu.setButtonTextParms(style.menuButtonTextColor, style.menuButtonFontStyle, style.menuButtonFontSize);
    menu.setOptionsLabelsStyle(style.menuOptionsLabels);
    menu.setMenuLabelsStyle(style.menuMainLabels);
    menu.setOptionsComboboxesStyle(style.comboBoxBackgroundColor, style.comboBoxListBackgroundColor,
                                   style.comboBoxListHoverItemColor);
    menu.setOptionsSlidersStyle(style.sliderFilledAreaColor, style.sliderNotFilledAreaColor, style.sliderDefaultDot,
                                style.sliderActiveDot);
    menu.setScrollbarsStyle(style.scrollbarBackgroundColor, style.scrollbarColor, style.scrollbarHightlightColor,
                            style.scrollbarPressedColor);
    if (LoadingScreen* screen = LoadingScreen::Singleton.get()) {
        screen->setLoadingScreenTextDesc(style.loadingScreenTextDesc);
        screen->setLoadingScreenTextTitle(style.loadingScreenTextTitle);
        screen->setLoadingScreenImageColor(engine::Color::white());
        screen->setLoadingScreenBackgroundColor(style.loadingScreenBackgroundColor);
        screen->setLoadingScreenImage(style.tabSprite);
    }
    menu.setMenuLevelSelectTitleTextColor(style.menuStartOrLoadGame_textTitle);
    menu.setMenuLevelSelectSaveNameTextColor(style.menuStartOrLoadGame_textSaveName);
    menu.setMenuLevelSelectDescTextColor(style.menuStartOrLoadGame_textDesc);
    menu.setMainMenuAligment(style.mainMenuAligment);
    menu.setDevToolsButtonTextParms(style.menuButtonTextColor, style.menuButtonFontStyle, style.devMenuButtonFontSize);
    menu.setTabColors(style.tabColorActive, style.tabColorInactive, style.tabSprite);
}

} // namespace

void GameStarter::forceStyleUpdate()
{
    setStyle(STYLE_NAME);
}

void GameStarter::setStyle(const std::string& s)
{
    // This pointer keeps the asset alive for the whole function; style below is only a reference
    // into it.
    const std::shared_ptr<StyleDef> loaded = engine::Resources::load<StyleDef>(s);
    if (!loaded) {
        engine::Log::error("setStyle: failed to load " + s + "!");
        return;
    }
    // If a setter called below asks for a style itself, that nested request is dropped, not
    // queued, and the outer style wins.
    if (bDoingStyleUpdate) {
        return;
    }
    const StyleDef& style = *loaded;
    {
        // The block limits the guard to the updates: the flag is down again before the message is
        // logged, and also when a setter throws.
        const StyleUpdateGuard guard(bDoingStyleUpdate);
        setGUIBackgroundColor(style.hudImagesColor);
        setGUILabelStyle(style.hudTitlesStyle);
        // All six bars take the shared text style. The colours differ per bar and follow below,
        // where hunger takes foodBar and thirst takes waterBar.
        for (const engine::Ref<LifeBar>* bar :
             {&LifeBarsSystem::bar_hunger, &LifeBarsSystem::bar_thirst, &LifeBarsSystem::bar_health,
              &LifeBarsSystem::bar_air, &LifeBarsSystem::bar_poison, &LifeBarsSystem::bar_stamina}) {
            style.defaultTextStyle.applyTo(bar->get());
        }
        style.foodBar.applyTo(LifeBarsSystem::bar_hunger.get());
        style.waterBar.applyTo(LifeBarsSystem::bar_thirst.get());
        style.healthBar.applyTo(LifeBarsSystem::bar_health.get());
        style.airBar.applyTo(LifeBarsSystem::bar_air.get());
        style.poisonBar.applyTo(LifeBarsSystem::bar_poison.get());
        style.staminaBar.applyTo(LifeBarsSystem::bar_stamina.get());
        if (UIMainMenu* menu = UIMainMenu::singleton.get()) {
            applyMenuStyle(*menu, style);
        }
        // Hooks are tested before each call, as nothing here guarantees that they have been
        // filled.
        if (MenuHooks::setDynamicIconsColor) {
            MenuHooks::setDynamicIconsColor(style.hudIconsColor);
        }
        if (MenuHooks::setJoysticksColors) {
            MenuHooks::setJoysticksColors(style.joystickKnobColor, style.joystickBackgroundColor);
        }
        if (const PlayerInventory* inventory = PlayerInventory::singleton.get()) {
            if (Tooltip* tooltip = inventory->toolTip.get()) {
                tooltip->setTooltipItemNameStyle(style.tooltipItemName);
                tooltip->setTooltipItemDescStyle(style.tooltipItemDesc);
            }
        }
        if (MenuHooks::setCrosshairColor) {
            MenuHooks::setCrosshairColor(style.crosshairColor);
        }
    }
    char seconds[32];
    std::snprintf(seconds, sizeof seconds, "%.2f", static_cast<double>(engine::Time::time()));
    engine::Log::info(std::string("[") + seconds + "] style " + s + " fully applied.");
}

// The hotbar is coloured through its hook before the player check, so it changes even where no
// player inventory exists.
void GameStarter::setGUIBackgroundColor(const engine::Color& c)
{
    if (MenuHooks::setHotbarBackgroundColor) {
        MenuHooks::setHotbarBackgroundColor(c);
    }
    const PlayerInventory* player = PlayerInventory::singleton.get();
    if (player == nullptr) {
        return;
    }
    // The character and craft windows take the colour for background and close cross; the storage
    // windows below take it for the cross only.
    for (Inventory* window : {inventoryOf(player->characterSystem), inventoryOf(player->craftSystem)}) {
        if (window != nullptr) {
            window->setBackgroundColor(c);
            window->setCloseCrossColor(c);
        }
    }
    for (Inventory* storage :
         {player->storageInventory4x1.get(), player->storageInventory5x4.get(), player->storageInventory4x2.get()}) {
        if (storage != nullptr) {
            storage->setCloseCrossColor(c);
        }
    }
}

// Without a player inventory nothing is styled, the craft system included. Unlike
// setGUIBackgroundColor, this reaches the player's own inventory window as well.
void GameStarter::setGUILabelStyle(const TextStyle& ts)
{
    const PlayerInventory* player = PlayerInventory::singleton.get();
    if (player == nullptr) {
        return;
    }
    if (NewCraftSystem* craft = NewCraftSystem::Singleton.get()) {
        craft->setLabelStyle(ts);
    }
    for (Inventory* window :
         {inventoryOf(player->characterSystem), inventoryOf(player->craftSystem), player->storageInventory4x1.get(),
          player->storageInventory5x4.get(), player->storageInventory4x2.get(), inventoryOf(player->inventory)}) {
        if (window != nullptr) {
            window->setLabelStyle(ts);
        }
    }
}

void GameStarter::setGUIScale(float s)
{
    // Both canvases are found by name at each call, so renaming either object in the scene ends
    // its scaling without an error.
    scaleCanvas(engine::GameObject::find(MENU_CANVAS_NAME), s);
    scaleCanvas(engine::GameObject::find("InventoryCanvas"), s);
}

// The scaler may sit on the object itself or on its first child; later or deeper children are not
// searched. If neither has one, the other overload receives null and returns.
void GameStarter::scaleCanvas(engine::GameObject* go, float s)
{
    if (go == nullptr) {
        return;
    }
    engine::CanvasScaler* scaler = go->getComponent<engine::CanvasScaler>();
    if (scaler == nullptr) {
        if (go->transform().childCount() == 0) {
            return;
        }
        scaler = go->transform().getChild(0)->gameObject().getComponent<engine::CanvasScaler>();
    }
    scaleCanvas(scaler, s);
}

void GameStarter::scaleCanvas(engine::CanvasScaler* c, float s)
{
    if (c == nullptr) {
        return;
    }
    // The starting resolution is stored at the first call and not overwritten afterwards, so
    // repeated calls do not add up. If the current value were read instead, two calls with s = 1
    // would take a width of 1920 to 1460 and then to 1230.
    SavedCanvasScalerRes* saved = c->gameObject().getComponent<SavedCanvasScalerRes>();
    if (saved == nullptr) {
        saved = c->gameObject().addComponent<SavedCanvasScalerRes>();
        saved->savedW = c->referenceResolution().x;
        saved->savedH = c->referenceResolution().y;
    }
    // Linear from the saved size at s = 0 to the limits at s = 2. For 1920 by 1080 and s = 1: 1920
    // + 0.5 * (1000 - 1920) = 1460 and 1080 + 0.5 * (800 - 1080) = 940.
    c->setReferenceResolution({saved->savedW + s / 2.0f * (MAX_SCALED_WIDTH - saved->savedW),
                               saved->savedH + s / 2.0f * (MAX_SCALED_HEIGHT - saved->savedH)});
}

// Overrides part of the style with values that depend on time alone, so it has to be called
// repeatedly to animate. A later setStyle that goes through puts the regular values back.
void GameStarter::doBlinkyStyleTest()
{
    const float t = engine::Time::time();
    // Scaling by 0.5 and adding 0.5 keeps each channel between 0 and 1; at t = 0 wave is (0.5, 1,
    // 0.5).
    const engine::Color wave{0.5f + 0.5f * std::sin(t), 0.5f + 0.5f * std::cos(t), 0.5f + 0.5f * std::sin(t * 2.0f)};
    const engine::Color counter{0.5f + 0.5f * std::cos(t), 0.5f + 0.5f * std::sin(t), 0.5f};
    setGUIBackgroundColor(wave);
    if (UIMainMenu* menu = UIMainMenu::singleton.get()) {
        menu->setButtonColors(wave);
        // The cast truncates towards zero: at t = 0.5 the offset is about 2.4 and becomes 2. The
        // size stays within 5 of the default.
        menu->setButtonTextParms(counter, engine::FontStyle::Normal,
                                 TextStyle::DEFAULT_FONT_SIZE + static_cast<int>(5.0f * std::sin(t)));
        menu->setMenuBackgroundColor(counter);
        menu->setOptionsComboboxesStyle(wave, counter, wave);
        menu->setOptionsSlidersStyle(wave, counter, wave, counter);
    }
}

// Relies on singleton still referring to the menu while it is inactive; otherwise a hidden menu
// could not be shown again.
void GameStarter::showMainMenu()
{
    if (UIMainMenu* menu = UIMainMenu::singleton.get()) {
        menu->gameObject().setActive(true);
    }
}

// Only deactivates the menu's object, so showMainMenu can bring the same menu back. Without a menu
// both calls do nothing.
void GameStarter::hideMainMenu()
{
    if (UIMainMenu* menu = UIMainMenu::singleton.get()) {
        menu->gameObject().setActive(false);
    }
}
