// The front screen: a column of main buttons and the pages shown one at a time over it, kept as a
// stack with a Back button that becomes Exit on the main buttons. Every page opened presets the
// options controls from the stored preferences; each options control stores its value and applies
// it. The menu also carries the style setters the game starter pushes the UI style through, and the
// developer page's entries.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/ui/Text.h"
#include "gameflow/IMapDownloadedListener.h"
#include "gameflow/UIStyle.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Button;
class Canvas;
class Dropdown;
class GameObject;
class Slider;
} // namespace engine

enum class StartGameMode : int { Notset = 0, NewGame = 1, LoadSave = 2 };

class UIMainMenu : public engine::Component, public IMapDownloadedListener {
public:
    static constexpr const char* BACK_LABEL = "Back";
    static constexpr const char* EXIT_LABEL = "Exit";
    static constexpr const char* BLOCKER_NAME = "Blocker";
    static constexpr const char* SAVE_EXTENSION = ".map";
    static constexpr int COMBO_LIST_FONT_SIZE = 20;

    static inline engine::Ref<UIMainMenu> singleton;

    // Pages.
    engine::Ref<engine::GameObject> mainButtons;
    engine::Ref<engine::GameObject> options;
    engine::Ref<engine::GameObject> help;
    engine::Ref<engine::GameObject> loadGame;     ///< [opt]
    engine::Ref<engine::GameObject> achievements; ///< [opt]
    engine::Ref<engine::GameObject> btContinue;
    engine::Ref<engine::GameObject> devTools; ///< [opt]
    engine::Ref<engine::GameObject> credits;  ///< [opt]
    engine::Ref<engine::GameObject> stats;    ///< [opt]
    engine::Ref<engine::Text> txtBack;

    // Options controls.
    engine::Ref<engine::Slider> sliderGuiScale;
    engine::Ref<engine::Slider> sliderSensWalk;
    engine::Ref<engine::Slider> sliderSensLook;
    engine::Ref<engine::Slider> sliderDrawDistance;
    engine::Ref<engine::Dropdown> dropdownWaterQuality;
    engine::Ref<engine::Dropdown> dropdownControlModeWalk;
    engine::Ref<engine::Dropdown> dropdownControlModeLook;
    engine::Ref<engine::Dropdown> dropdownSunshaftsQuality;
    engine::Ref<engine::Dropdown> dropdownUnderwaterEffectsQuality;
    engine::Ref<engine::Dropdown> dropdownQuality;
    engine::Ref<engine::Dropdown> dropdownGrassQuality;
    engine::Ref<engine::Dropdown> dropdownCloudsQuality;
    engine::Ref<engine::Dropdown> dropdownDayNight;
    engine::Ref<engine::Dropdown> dropdownWeather;

    // The level-select page, shared by the level list and the saved-games list.
    engine::Ref<engine::GameObject> levels_content;
    engine::Ref<engine::GameObject> levels_content_itemPrefab;
    engine::Ref<engine::GameObject> levelSelect;
    engine::Ref<engine::Text> levelSelect_menuTitle;
    engine::Ref<engine::Text> levelSelect_label;
    engine::Ref<engine::Text> levelSelect_desc;
    engine::Ref<engine::Button> levelSelect_button;
    engine::Ref<engine::Text> levelSelect_buttonText;
    StartGameMode startGameMode = StartGameMode::Notset;
    /// The entry last clicked in that list. [opt]
    engine::Ref<engine::GameObject> levelSelectSelectedValue;

    engine::Ref<engine::Button> btDevTools;     ///< [opt]
    engine::Ref<engine::Button> btAchievements; ///< [opt]
    engine::Ref<engine::Button> btStats;

    /// Open pages, bottom first; empty while the main buttons show.
    std::vector<engine::Ref<engine::GameObject>> menuStack;
    /// Components the tree developer entry switches off.
    std::array<std::string, 2> customMatScripts = {"Waving Animation Script", "WavingAnimationScript"};

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    // Navigation.
    void pushMenu(engine::GameObject* page);
    void popMenu();
    void updateBackLabel();
    void onClickedExit();
    void hideAllMenusBeforeLoadingLevel();
    bool isMainMenuActive() const;
    /// The top page, or null on the main buttons.
    engine::GameObject* topPage() const;

    // Main buttons and page buttons.
    void onClickedStartGame();
    void onClickedLoadGame();
    void onClickedContinue();
    void onClickedOptions() { pushMenu(options.get()); }
    void onClickedHelp() { pushMenu(help.get()); }
    void onClickedCredits() { pushMenu(credits.get()); }
    void onClickedStats();
    void onClickedAchievements() { pushMenu(achievements.get()); }
    void onClickedDevTools() { pushMenu(devTools.get()); }
    void onClickedDeleteAllSaves();
    void onClickedDeleteAllDownloaded();
    void onClickedShowDebugLog();
    void onClickedPrivacy() {}
    /// Selects an entry of the level-select list: a level to start or a saved game to load.
    void onLevelSelectButtonClicked(engine::GameObject* entry);
    /// The page's action button: download, update, start or load the selection.
    void onLevelSelectPlayButtonClicked();

    // The level-select list.
    void addToLevelsList(const std::string& value, const std::string& label);
    void clearList();
    void showAvailableLevels();
    void showAvailableSaveGames();
    /// Names without extension of the files directly in the data folder with extension `ext`
    /// (case-sensitive), in culture text order.
    static std::vector<std::string> getSavesListCustom(std::string_view ext);
    static int getSavesCount();
    static void removeAllSaves(std::string_view ext);

    void onDownloadSuccess() override;
    void onDownloadError() override {}

    /// Runs the handler bound to a button of that object name; false when there is none.
    bool runButtonAction(std::string_view name);
    /// The names runButtonAction knows, in table order.
    static std::vector<std::string_view> buttonActionNames();

    // Options handlers: each stores the control's value, then applies it.
    void onGuiScaleValueChanged();
    void onSunShaftsQualityChanged();
    void onUnderwaterEffectsQualityChanged();
    void onWaterQualityChanged();
    void onDrawDistChanged();
    void onSens_Walk_Changed();
    void onSens_Look_Changed();
    void onControlModeWalkChanged();
    void onControlModeLookChanged();
    void onQualityChanged();
    void onDayNightCycleChanged();
    void onWeatherChanged();
    void onGrassQualityChanged();
    void onCloudsQualityChanged();

    // Style setters.
    engine::Canvas* getMyCanvas() const;
    void setDefaultTextStyle(const TextStyle& ts);
    void setButtonColors(const engine::Color& c);
    void setMenuButtonSprite(const std::string& sprite);
    void setButtonTextParms(const engine::Color& c, engine::FontStyle style, int size);
    void setDevToolsButtonTextParms(const engine::Color& c, engine::FontStyle style, int size);
    void setMenuLabelsStyle(const TextStyle& ts);
    void setOptionsLabelsStyle(const TextStyle& ts);
    void setMenuLevelSelectTitleTextColor(const TextStyle& ts);
    void setMenuLevelSelectSaveNameTextColor(const TextStyle& ts);
    void setMenuLevelSelectDescTextColor(const TextStyle& ts);
    void setMainMenuAligment(MainMenuAligment a);
    void setTabColors(const engine::Color& active, const engine::Color& inactive, const std::string& sprite);
    void setOptionsComboboxesStyle(const engine::Color& background, const engine::Color& listBackground,
                                   const engine::Color& hover);
    static void setGivenComboboxesStyle(const std::vector<engine::Dropdown*>& lists, const engine::Color& background,
                                        const engine::Color& listBackground, const engine::Color& hover);
    void setOptionsSlidersStyle(const engine::Color& filled, const engine::Color& notFilled,
                                const engine::Color& defaultDot, const engine::Color& activeDot);
    void setScrollbarsStyle(const engine::Color& background, const engine::Color& scrollbar,
                            const engine::Color& highlight, const engine::Color& pressed);
    void setMenuBackgroundColor(const engine::Color& c);
    void setMenuBackgroundSprite(const std::string& sprite);

    // Developer page.
    void onClicked_EnablePlayerAI();
    void onClicked_DisablePlayerAI();
    void onClickedFillBars();
    void onClickedFullHeal();
    void onClickedTakeAll();
    void onClickedRemoveAllTrees();
    void onClickedRemoveAllItems();
    void onClickedRemoveAllBoxes();
    void onClickedRemoveTerrain();
    void onClickedClearTerrainTex();
    void onClickedRemoveWater();
    void onClickedSetHour(float hour);
    void onClickedTeleportToRandomPlace();
    void onClickedChangeTreeMatsToVertexLit();
    /// Sets every matching material of every mesh renderer outside the water to `shader`;
    /// returns how many changed.
    static int changeAllShaders(const std::string& shader, const std::string& logName);
    /// Gives `count` of the item kind named `item` to the main inventory, without equipping.
    static void giveItem(std::string_view item, int count);

private:
    void wakeMenu();
    void wireControls();
    void presetOptionsControls();
    std::vector<engine::Button*> buttonsUnderCanvas() const;
};
