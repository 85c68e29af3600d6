#include "gameflow/UIMainMenu.h"

#include "common/Settings.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Slider.h"
#include "gameflow/GameStarter.h"
#include "gameflow/LoadingScreen.h"
#include "gameflow/MenuHooks.h"
#include "gameflow/MessageBox.h"
#include "gameflow/UIMenuPages.h"

#include <functional>
#include <string>
#include <utility>

namespace {

void setActiveSafe(const engine::Ref<engine::GameObject>& object, bool active)
{
    if (engine::GameObject* o = object.get()) {
        o->setActive(active);
    }
}

/// Hides and destroys a button's object and clears the field.
void removeButton(engine::Ref<engine::Button>& button)
{
    if (engine::Button* b = button.get()) {
        b->gameObject().setActive(false);
        engine::Object::destroy(&b->gameObject());
        button = {};
    }
}

void callOrLog(const std::function<void()>& hook, const std::string& what)
{
    if (hook) {
        hook();
    } else {
        MenuHooks::logNotAvailable(what);
    }
}

void spawnAnimalSafe(int templateCode)
{
    if (MenuHooks::spawnAnimal) {
        MenuHooks::spawnAnimal(templateCode);
    } else {
        MenuHooks::logNotAvailable("spawn animal " + std::to_string(templateCode));
    }
}

using Action = void (*)(UIMainMenu&);

/// Button object names and what a click on them does.
const std::pair<std::string_view, Action> BUTTON_ACTIONS[] = {
    {"StartGame", [](UIMainMenu& m) { m.onClickedStartGame(); }},
    {"LoadGame", [](UIMainMenu& m) { m.onClickedLoadGame(); }},
    {"Continue", [](UIMainMenu& m) { m.onClickedContinue(); }},
    {"Options", [](UIMainMenu& m) { m.onClickedOptions(); }},
    {"Help", [](UIMainMenu& m) { m.onClickedHelp(); }},
    {"Credits", [](UIMainMenu& m) { m.onClickedCredits(); }},
    {"Stats", [](UIMainMenu& m) { m.onClickedStats(); }},
    {"Achievements", [](UIMainMenu& m) { m.onClickedAchievements(); }},
    {"DevTools", [](UIMainMenu& m) { m.onClickedDevTools(); }},
    {"Back", [](UIMainMenu& m) { m.onClickedExit(); }},
    {"DeleteAllSaves", [](UIMainMenu& m) { m.onClickedDeleteAllSaves(); }},
    {"DeleteAllDownloaded", [](UIMainMenu& m) { m.onClickedDeleteAllDownloaded(); }},
    {"ShowDebugLog", [](UIMainMenu& m) { m.onClickedShowDebugLog(); }},
    {"Privacy", [](UIMainMenu& m) { m.onClickedPrivacy(); }},
    {"EnablePlayerAI", [](UIMainMenu& m) { m.onClicked_EnablePlayerAI(); }},
    {"DisablePlayerAI", [](UIMainMenu& m) { m.onClicked_DisablePlayerAI(); }},
    {"FillBars", [](UIMainMenu& m) { m.onClickedFillBars(); }},
    {"FullHeal", [](UIMainMenu& m) { m.onClickedFullHeal(); }},
    {"GetKnife", [](UIMainMenu&) { UIMainMenu::giveItem("Knife", 1); }},
    {"GetAxe", [](UIMainMenu&) { UIMainMenu::giveItem("Axe", 1); }},
    {"GetEggs", [](UIMainMenu&) { UIMainMenu::giveItem("ChickenEgg", 10); }},
    {"GetTreeSeeds", [](UIMainMenu&) { UIMainMenu::giveItem("TreeSeed", 10); }},
    {"GetWallTorch", [](UIMainMenu&) { UIMainMenu::giveItem("WallTorch", 10); }},
    {"GetFlamingArrows", [](UIMainMenu&) { UIMainMenu::giveItem("FlamingArrow", 50); }},
    {"GetWaterMugs", [](UIMainMenu&) { UIMainMenu::giveItem("Mug_DrinkableWater", 5); }},
    {"GetDistanceWeapons",
     [](UIMainMenu&) {
         for (const char* item : {"Bow", "Crossbow", "VultureBow"}) {
             UIMainMenu::giveItem(item, 1);
         }
     }},
    {"GiveBowAndArrows",
     [](UIMainMenu&) {
         UIMainMenu::giveItem("Bow", 1);
         for (const char* item : {"Arrow", "FlamingArrow", "SharpArrow"}) {
             UIMainMenu::giveItem(item, 100);
         }
     }},
    {"GetConstructables",
     [](UIMainMenu&) {
         for (const char* item : {"TirePot", "StandingTorch", "CampfireDistiller", "CampFire"}) {
             UIMainMenu::giveItem(item, 5);
         }
     }},
    {"GetTirePotStuff",
     [](UIMainMenu&) {
         for (const char* item : {"TirePot", "TreeSeed", "Potato", "Banana"}) {
             UIMainMenu::giveItem(item, 5);
         }
     }},
    {"GetBridgeBuilderItems",
     [](UIMainMenu&) {
         for (const char* item : {"Peg", "Rope", "Plank"}) {
             UIMainMenu::giveItem(item, 100);
         }
     }},
    {"GetMeds",
     [](UIMainMenu&) {
         for (const char* item : {"Oxygen_Cronyxa", "Painkillers_BerylliumConyxa", "Adrenaline_AntimonConyxa",
                                  "Antidote_Thorium_Cronyxa"}) {
             UIMainMenu::giveItem(item, 10);
         }
     }},
    {"GetCookables",
     [](UIMainMenu&) {
         for (const char* item : {"Potato", "Meat", "Fish"}) {
             UIMainMenu::giveItem(item, 10);
         }
     }},
    {"GetCookedItems",
     [](UIMainMenu&) {
         for (const char* item : {"CookedPotato", "CookedMeat", "CookedFish"}) {
             UIMainMenu::giveItem(item, 10);
         }
     }},
    {"GiveBasicCraftingMaterials",
     [](UIMainMenu&) {
         for (const char* item : {"BigLog", "Leaves", "Rope", "Rock", "MetalScrap"}) {
             UIMainMenu::giveItem(item, 50);
         }
     }},
    {"BuilderEQ",
     [](UIMainMenu&) {
         for (const char* item : {"BigLog", "Leaves", "Rope", "Rock", "MetalScrap"}) {
             UIMainMenu::giveItem(item, 50);
         }
         UIMainMenu::giveItem("Hammer", 1);
     }},
    {"GivePrimitiveCraftingTools",
     [](UIMainMenu&) {
         UIMainMenu::giveItem("Axe_Primitive", 1);
         UIMainMenu::giveItem("Pick_Primitive", 1);
     }},
    {"GivePlantable",
     [](UIMainMenu&) {
         for (const char* item : {"TreeSeed", "Banana", "Tomato", "Potato"}) {
             UIMainMenu::giveItem(item, 10);
         }
     }},
    {"TakeAll", [](UIMainMenu& m) { m.onClickedTakeAll(); }},
    {"SpawnDeer", [](UIMainMenu&) { spawnAnimalSafe(2002); }},
    {"SpawnPBSpider", [](UIMainMenu&) { spawnAnimalSafe(2003); }},
    {"SpawnRabbit", [](UIMainMenu&) { spawnAnimalSafe(2004); }},
    {"SpawnWolf", [](UIMainMenu&) { spawnAnimalSafe(2005); }},
    {"SpawnSpiderGreen", [](UIMainMenu&) { spawnAnimalSafe(2006); }},
    {"RemoveAllAnimals", [](UIMainMenu&) { callOrLog(MenuHooks::removeAllAnimals, "onClickedRemoveAllAnimals"); }},
    {"RemoveAllTrees", [](UIMainMenu& m) { m.onClickedRemoveAllTrees(); }},
    {"RemoveAllItems", [](UIMainMenu& m) { m.onClickedRemoveAllItems(); }},
    {"RemoveAllBoxes", [](UIMainMenu& m) { m.onClickedRemoveAllBoxes(); }},
    {"RemoveTerrain", [](UIMainMenu& m) { m.onClickedRemoveTerrain(); }},
    {"ClearTerrainTex", [](UIMainMenu& m) { m.onClickedClearTerrainTex(); }},
    {"RemoveGrass", [](UIMainMenu&) { callOrLog(MenuHooks::removeAllGrass, "onClickedRemoveGrass"); }},
    {"RemoveWater", [](UIMainMenu& m) { m.onClickedRemoveWater(); }},
    {"RemoveRainAndSnow", [](UIMainMenu&) { callOrLog(MenuHooks::removeRainAndSnow, "onClickedRemoveRainAndSnow"); }},
    {"SetHour0", [](UIMainMenu& m) { m.onClickedSetHour(0.0f); }},
    {"SetHour12", [](UIMainMenu& m) { m.onClickedSetHour(12.0f); }},
    {"TeleportToRandomPlace", [](UIMainMenu& m) { m.onClickedTeleportToRandomPlace(); }},
    {"CallBirds", [](UIMainMenu&) { callOrLog(MenuHooks::callBirds, "onClickedCallBirds"); }},
    {"PrintBirdInfo", [](UIMainMenu&) { callOrLog(MenuHooks::printBirdInfo, "onClickedPrintBirdInfo"); }},
    {"ChangeTreeMatsToVertexLit", [](UIMainMenu& m) { m.onClickedChangeTreeMatsToVertexLit(); }},
    {"ChangeAllShadersToVertexLit",
     [](UIMainMenu&) { UIMainMenu::changeAllShaders("Mobile/VertexLit", "onClickedChangeAllShadersToVertexLit"); }},
    {"ChangeAllShadersToMobileDiffuse",
     [](UIMainMenu&) { UIMainMenu::changeAllShaders("Mobile/Diffuse", "onClickedChangeAllShadersToMobileDiffuse"); }},
    {"ChangeAllShadersToLegacyDiffuse",
     [](UIMainMenu&) {
         UIMainMenu::changeAllShaders("Legacy Shaders/Diffuse", "onClickedChangeAllShadersToLegacyDiffuse");
     }},
    {"SpawnChest", [](UIMainMenu&) {}},
    {"SpawnBarrel", [](UIMainMenu&) {}},
};

} // namespace

void UIMainMenu::Awake()
{
    wakeMenu();
}

void UIMainMenu::wakeMenu()
{
    removeButton(btDevTools);
    Settings::cacheValues();
    removeButton(btAchievements);
    setActiveSafe(help, false);
    setActiveSafe(options, false);
    setActiveSafe(levelSelect, false);
    for (const engine::Ref<engine::GameObject>* page : {&credits, &devTools, &loadGame, &stats, &achievements}) {
        setActiveSafe(*page, false);
    }
    singleton = engine::Ref<UIMainMenu>(this);
    wireControls();
    if (engine::SceneManager::getActiveScene().name() == GameStarter::MENU_SCENE) {
        // Started from the menu scene: the base scene brings the menu back additively.
        engine::SceneManager::loadScene(GameStarter::BASE_SCENE);
    }
    if (GameStarter* starter = GameStarter::singleton.get()) {
        starter->setGUIScale(Settings::Get_GUIScale());
        starter->forceStyleUpdate();
    }
    if (LoadingScreen* screen = LoadingScreen::Singleton.get()) {
        screen->showLoadingScreen();
    }
}

void UIMainMenu::wireControls()
{
    for (engine::Button* button : buttonsUnderCanvas()) {
        const std::string name = button->gameObject().name();
        for (const auto& [action, fn] : BUTTON_ACTIONS) {
            if (action == name) {
                button->onClick.addListener([this, run = fn] { run(*this); });
            }
        }
    }
    const std::pair<engine::Ref<engine::Slider>*, void (UIMainMenu::*)()> sliders[] = {
        {&sliderGuiScale, &UIMainMenu::onGuiScaleValueChanged},
        {&sliderSensWalk, &UIMainMenu::onSens_Walk_Changed},
        {&sliderSensLook, &UIMainMenu::onSens_Look_Changed},
        {&sliderDrawDistance, &UIMainMenu::onDrawDistChanged},
    };
    for (const auto& [slider, handler] : sliders) {
        if (engine::Slider* s = slider->get()) {
            s->onValueChanged.addListener([this, h = handler](float) { (this->*h)(); });
        }
    }
    const std::pair<engine::Ref<engine::Dropdown>*, void (UIMainMenu::*)()> dropdowns[] = {
        {&dropdownWaterQuality, &UIMainMenu::onWaterQualityChanged},
        {&dropdownControlModeWalk, &UIMainMenu::onControlModeWalkChanged},
        {&dropdownControlModeLook, &UIMainMenu::onControlModeLookChanged},
        {&dropdownSunshaftsQuality, &UIMainMenu::onSunShaftsQualityChanged},
        {&dropdownUnderwaterEffectsQuality, &UIMainMenu::onUnderwaterEffectsQualityChanged},
        {&dropdownQuality, &UIMainMenu::onQualityChanged},
        {&dropdownGrassQuality, &UIMainMenu::onGrassQualityChanged},
        {&dropdownCloudsQuality, &UIMainMenu::onCloudsQualityChanged},
        {&dropdownDayNight, &UIMainMenu::onDayNightCycleChanged},
        {&dropdownWeather, &UIMainMenu::onWeatherChanged},
    };
    for (const auto& [dropdown, handler] : dropdowns) {
        if (engine::Dropdown* d = dropdown->get()) {
            d->onValueChanged.addListener([this, h = handler](int) { (this->*h)(); });
        }
    }
}

void UIMainMenu::Update()
{
    const bool bLevel = GameStarter::isAnyLevelLoaded();
    setActiveSafe(btContinue, bLevel);
    if (engine::Button* b = btStats.get()) {
        b->gameObject().setActive(bLevel);
    }
}

void UIMainMenu::OnDestroy()
{
    if (singleton.get() == this) {
        singleton = {};
    }
}

void UIMainMenu::pushMenu(engine::GameObject* page)
{
    if (page == nullptr) {
        engine::Log::error("pushMenu: tried to push NULL menu");
        return;
    }
    page->setActive(true);
    if (engine::GameObject* top = topPage()) {
        top->setActive(false);
    }
    setActiveSafe(mainButtons, false);
    menuStack.emplace_back(page);
    updateBackLabel();
    presetOptionsControls();
    if (GameStarter* starter = GameStarter::singleton.get()) {
        starter->forceStyleUpdate();
    }
}

void UIMainMenu::popMenu()
{
    if (!menuStack.empty()) {
        if (engine::GameObject* top = menuStack.back().get()) {
            top->setActive(false);
        }
        menuStack.pop_back();
    }
    if (engine::GameObject* top = topPage()) {
        top->setActive(true);
    } else if (menuStack.empty()) {
        setActiveSafe(mainButtons, true);
    }
    updateBackLabel();
}

engine::GameObject* UIMainMenu::topPage() const
{
    return menuStack.empty() ? nullptr : menuStack.back().get();
}

void UIMainMenu::updateBackLabel()
{
    if (engine::Text* t = txtBack.get()) {
        t->text = menuStack.empty() ? EXIT_LABEL : BACK_LABEL;
    }
}

void UIMainMenu::onClickedExit()
{
    if (!menuStack.empty()) {
        popMenu();
        return;
    }
    MessageBox::showMessageBox(MessageBoxType::DoYouReallyWantToQuitGame, "Quit?", "Do you really want to exit game?");
}

void UIMainMenu::hideAllMenusBeforeLoadingLevel()
{
    while (!menuStack.empty()) {
        popMenu();
    }
    gameObject().setActive(false);
}

bool UIMainMenu::isMainMenuActive() const
{
    return gameObject().activeSelf();
}

void UIMainMenu::onClickedStartGame()
{
    startGameMode = StartGameMode::NewGame;
    pushMenu(levelSelect.get());
}

void UIMainMenu::onClickedLoadGame()
{
    startGameMode = StartGameMode::LoadSave;
    pushMenu(levelSelect.get());
}

void UIMainMenu::onClickedContinue()
{
    gameObject().setActive(false);
    if (GameStarter* starter = GameStarter::singleton.get()) {
        starter->menu_continue();
    }
}

void UIMainMenu::onClickedStats()
{
    if (engine::GameObject* page = stats.get()) {
        if (UIStats* s = page->getComponent<UIStats>()) {
            s->refreshStats();
        }
    }
    pushMenu(stats.get());
}

void UIMainMenu::onClickedDeleteAllSaves()
{
    MenuHooks::logNotAvailable("onClickedDeleteAllSaves");
    popMenu();
}

void UIMainMenu::onClickedDeleteAllDownloaded()
{
    MenuHooks::logNotAvailable("onClickedDeleteAllDownloaded");
    popMenu();
}

void UIMainMenu::onClickedShowDebugLog()
{
    UICanvasDebugLog::showIfPossible();
}

void UIMainMenu::onLevelSelectButtonClicked(engine::GameObject* entry)
{
    (void)entry; // the level and save lists fill and show their entries
    MenuHooks::logNotAvailable("onLevelSelectButtonClicked");
}

void UIMainMenu::onDownloadSuccess()
{
    onLevelSelectButtonClicked(levelSelectSelectedValue.get());
}

bool UIMainMenu::runButtonAction(std::string_view name)
{
    for (const auto& [action, fn] : BUTTON_ACTIONS) {
        if (action == name) {
            fn(*this);
            return true;
        }
    }
    return false;
}

std::vector<std::string_view> UIMainMenu::buttonActionNames()
{
    std::vector<std::string_view> names;
    for (const auto& entry : BUTTON_ACTIONS) {
        names.push_back(entry.first);
    }
    return names;
}

std::vector<engine::Button*> UIMainMenu::buttonsUnderCanvas() const
{
    const engine::Canvas* canvas = getMyCanvas();
    if (canvas == nullptr) {
        return gameObject().getComponentsInChildren<engine::Button>(true);
    }
    return canvas->gameObject().getComponentsInChildren<engine::Button>(true);
}

void MenuHooks::logNotAvailable(const std::string& what)
{
    engine::Log::info(what + ": not available yet");
}

namespace {

const engine::StaticReset staticReset{[] { UIMainMenu::singleton = {}; }};

} // namespace
