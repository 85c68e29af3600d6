/*
 * Drives the main menu: a stack of pages over the main buttons, the level and save list, and the
 * wiring of its controls. Waking hides the pages, publishes the singleton and connects buttons to
 * a table of actions keyed by object name. Clicks then push and pop pages or fill the shared list;
 * startGameMode and the selected entry carry the choice from the list to the Play button, which
 * downloads, updates, starts or loads. Developer actions go through hooks that may be unset.
 */
#include "gameflow/UIMainMenu.h"

#include "common/Settings.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/io/DateTime.h"
#include "engine/io/Files.h"
#include "engine/io/Paths.h"
#include "engine/reflect/MadeAtRunTime.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Slider.h"
#include "gameflow/BundlesManager.h"
#include "gameflow/GameStarter.h"
#include "gameflow/LevelsManager.h"
#include "gameflow/LoadingScreen.h"
#include "gameflow/MenuHooks.h"
#include "gameflow/MessageBox.h"
#include "gameflow/SaveLoad.h"
#include "gameflow/UICanvasAssetDownload.h"
#include "gameflow/UIMenuPages.h"
#include "gameflow/UINewGameSimple.h"

#include <algorithm>
#include <cctype>
#include <functional>
#include <string>
#include <utility>

namespace {

// Does nothing when the reference gives null, so pages and buttons left unset need no check at the
// call.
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

// An unset hook must not be called, so the click leaves a log line naming `what` instead.
void callOrLog(const Hook<void()>& hook, const std::string& what)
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
    {"Play", [](UIMainMenu& m) { m.onLevelSelectPlayButtonClicked(); }},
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
         // The five materials before this are the same, in the same amounts, as those of
         // GiveBasicCraftingMaterials; the hammer is the difference.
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

// Brings the menu to its start state. It is meant to run once per menu: wireControls only adds
// listeners, so a second call would make each click run its action twice.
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

// Buttons are matched by the name of their object, so renaming one in the scene cuts it off from
// its action, while several buttons with the same name all get it. Sliders and dropdowns are
// connected through their fields, and an unset field is skipped.
void UIMainMenu::wireControls()
{
    for (engine::Button* button : buttonsUnderCanvas()) {
        const std::string name = button->gameObject().name();
        for (const auto& [action, fn] : BUTTON_ACTIONS) {
            if (action == name) {
                // `run = fn` copies the function pointer into the listener. A C++17 lambda cannot
                // capture a structured binding by its name, and the copy does not depend on the
                // loop variable.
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
            // The handlers take no argument, so one table can serve all the sliders; the value the
            // event passes is dropped here.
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

// Asks for the level state on each update, so Continue and Stats appear and vanish with the level
// without any event having to reach the menu.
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
    // wakeMenu overwrites the singleton without a test, so a newer menu may already hold it when
    // this one is destroyed; only the current holder may clear it.
    if (singleton.get() == this) {
        singleton = {};
    }
}

// Shows `page` and hides what it covers, which is the former top page or the main buttons. A null
// page is logged and leaves the stack as it was, but the caller is not told and goes on with its
// own steps.
void UIMainMenu::pushMenu(engine::GameObject* page)
{
    if (page == nullptr) {
        engine::Log::error("pushMenu: tried to push NULL menu");
        return;
    }
    page->setActive(true);
    // Has to come before emplace_back, while topPage() still gives the page being covered. `page`
    // must not be the top page already: it would be hidden right after being shown.
    if (engine::GameObject* top = topPage()) {
        top->setActive(false);
    }
    setActiveSafe(mainButtons, false);
    menuStack.emplace_back(page);
    updateBackLabel();
    // Runs for whichever page is pushed; there is no test for the options page.
    presetOptionsControls();
    if (GameStarter* starter = GameStarter::singleton.get()) {
        starter->forceStyleUpdate();
    }
}

// Goes back one level. With pages A and B on the stack, B is hidden and A shown; a second call
// hides A and brings back the main buttons. On an empty stack it just shows the main buttons and
// sets the label again.
void UIMainMenu::popMenu()
{
    if (!menuStack.empty()) {
        if (engine::GameObject* top = menuStack.back().get()) {
            top->setActive(false);
        }
        menuStack.pop_back();
    }
    if (engine::GameObject* top = topPage()) {
        // topPage() is null both for an empty stack and for a page whose reference gives nothing.
        // The second test tells them apart, so the main buttons return only when no page is left.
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

// One button both leaves a page and exits at the root, so its label depends on the stack. Call
// this after the stack has changed, not before.
void UIMainMenu::updateBackLabel()
{
    if (engine::Text* t = txtBack.get()) {
        t->text = menuStack.empty() ? EXIT_LABEL : BACK_LABEL;
    }
}

// Bound to the button named Back. Inside a page it steps back; at the root it only opens the
// question, and nothing is closed here.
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
    // Popping one by one, rather than clearing the stack, hides the pages and restores the main
    // buttons and the label, so the menu is at its root when its object is activated again.
    while (!menuStack.empty()) {
        popMenu();
    }
    gameObject().setActive(false);
}

bool UIMainMenu::isMainMenuActive() const
{
    return gameObject().activeSelf();
}

namespace {

void setText(const engine::Ref<engine::Text>& text, const std::string& value)
{
    if (engine::Text* t = text.get()) {
        t->text = value;
    }
}

/// Letters alphabetically whatever their case, then lower case before upper case.
bool cultureLess(const std::string& a, const std::string& b)
{
    // The parameter is unsigned char because std::tolower is undefined for negative values other
    // than EOF, which a plain char can hold for bytes above 127.
    const auto lower = [](unsigned char c) { return std::tolower(c); };
    const auto folded = [&lower](const std::string& s) {
        std::string out(s.size(), '\0');
        std::transform(s.begin(), s.end(), out.begin(), lower);
        return out;
    };
    const std::string fa = folded(a);
    const std::string fb = folded(b);
    // Names that differ in more than case are decided here: "alpha" comes before "Beta", although
    // the byte for 'B' (66) is lower than the one for 'a' (97).
    if (fa != fb) {
        return fa < fb;
    }
    // Equal folded strings have equal lengths, so b[i] is in range for each i below a.size().
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (a[i] != b[i]) {
            // The two characters differ only in case, so a lower-case a[i] means an upper-case
            // b[i]: "base" sorts before "Base".
            return std::islower(static_cast<unsigned char>(a[i])) != 0;
        }
    }
    // Identical names must give false, since std::sort needs a strict ordering.
    return false;
}

void refreshStyle()
{
    if (GameStarter* starter = GameStarter::singleton.get()) {
        starter->forceStyleUpdate();
    }
}

} // namespace

// The level page is shared with onClickedLoadGame. startGameMode records which list it holds, and
// so whether the value of an entry is a level file or the name of a save.
void UIMainMenu::onClickedStartGame()
{
    startGameMode = StartGameMode::NewGame;
    pushMenu(levelSelect.get());
    setText(levelSelect_menuTitle, "Start new game");
    setText(levelSelect_label, "");
    setText(levelSelect_desc, "Select level and press Play to start the game!");
    setText(levelSelect_buttonText, "Unlock");
    showAvailableLevels();
    // pushMenu has already updated the style, but before the list was filled; this pass comes
    // after the new entries exist.
    refreshStyle();
}

void UIMainMenu::onClickedLoadGame()
{
    pushMenu(levelSelect.get());
    startGameMode = StartGameMode::LoadSave;
    setText(levelSelect_label, "");
    setText(levelSelect_menuTitle, "Load saved game");
    setText(levelSelect_desc, "Select saved game and press Load to continue the game!");
    setText(levelSelect_buttonText, "Load");
    showAvailableSaveGames();
    refreshStyle();
}

// Clones the template under the template's own parent and writes `label` to the text on its first
// child, if there is one. `value` is what the click and Play handlers later work with. Without a
// template no entry is made.
void UIMainMenu::addToLevelsList(const std::string& value, const std::string& label)
{
    const engine::GameObject* prefab = levels_content_itemPrefab.get();
    if (prefab == nullptr) {
        return;
    }
    engine::GameObject* entry = engine::Object::instantiate(prefab, prefab->transform().parent());
    entry->transform().setLocalScale(engine::Vector3(1.0f, 1.0f, 1.0f));
    // Switched on explicitly, so that entries show even when the template is kept inactive.
    entry->setActive(true);
    if (entry->transform().childCount() > 0) {
        if (auto* text = entry->transform().getChild(0)->gameObject().getComponent<engine::Text>()) {
            text->text = label;
        }
    }
    auto* button = engine::addComponentBy<UIMainMenu, LevelSelectButton>(*entry);
    button->value = value;
    button->label = label;
    if (auto* clickable = entry->getComponent<engine::Button>()) {
        // The listener holds a reference instead of a raw pointer and looks it up at the click, so
        // a component that is gone makes the click do nothing.
        const engine::Ref<LevelSelectButton> ref(button);
        clickable->onClick.addListener([ref] {
            if (LevelSelectButton* b = ref.get()) {
                b->OnButtonClicked();
            }
        });
    }
}

void UIMainMenu::clearList()
{
    engine::GameObject* content = levels_content.get();
    if (content == nullptr) {
        return;
    }
    engine::Transform& t = content->transform();
    // Counts down so that a child removed on the spot does not shift the ones still to be visited.
    for (int i = t.childCount() - 1; i >= 0; --i) {
        engine::GameObject& child = t.getChild(i)->gameObject();
        // The template may sit among its clones and has to survive, or addToLevelsList would have
        // nothing left to copy.
        if (&child != levels_content_itemPrefab.get()) {
            engine::Object::destroyImmediate(&child);
        }
    }
    // The selected entry is among those removed. With the selection empty, Play does nothing until
    // another entry is clicked.
    levelSelectSelectedValue = {};
}

void UIMainMenu::showAvailableLevels()
{
    clearList();
    for (const LevelDef& level : LevelsManager::levels()) {
        // The player sees the name, while the file goes on to BundlesManager and GameStarter as
        // the key of the level.
        addToLevelsList(level.file, level.name);
    }
}

void UIMainMenu::showAvailableSaveGames()
{
    clearList();
    for (const std::string& name : getSavesListCustom(SAVE_EXTENSION)) {
        addToLevelsList(name, name);
    }
}

std::vector<std::string> UIMainMenu::getSavesListCustom(std::string_view ext)
{
    std::vector<std::string> names;
    for (const std::filesystem::path& file : engine::Files::listFiles(engine::Paths::persistentDataPath(), ext)) {
        const std::string fileName = file.filename().string();
        // Cuts by length alone, so `ext` has to be the ending of each listed name, dot included if
        // it has one. With ".sav", "Camp.sav" keeps 8 - 4 = 4 characters: "Camp".
        names.push_back(fileName.substr(0, fileName.size() - ext.size()));
    }
    std::sort(names.begin(), names.end(), cultureLess);
    return names;
}

// Lists the folder again at each call instead of keeping a count, so the number follows saves
// added or deleted in between, at the cost of a disk read.
int UIMainMenu::getSavesCount()
{
    return static_cast<int>(getSavesListCustom(SAVE_EXTENSION).size());
}

// Uses the same folder and extension filter as getSavesListCustom, so what is removed is what the
// load list would show. There is no question to the player at this level.
void UIMainMenu::removeAllSaves(std::string_view ext)
{
    for (const std::filesystem::path& file : engine::Files::listFiles(engine::Paths::persistentDataPath(), ext)) {
        engine::Files::remove(file);
    }
}

// Hides the menu object but leaves the page stack alone, unlike hideAllMenusBeforeLoadingLevel.
void UIMainMenu::onClickedContinue()
{
    gameObject().setActive(false);
    if (GameStarter* starter = GameStarter::singleton.get()) {
        starter->menu_continue();
    }
}

void UIMainMenu::onClickedStats()
{
    // The figures are refreshed before the page is shown. If the page is unset, pushMenu gets null
    // and logs it.
    if (engine::GameObject* page = stats.get()) {
        if (UIStats* s = page->getComponent<UIStats>()) {
            s->refreshStats();
        }
    }
    pushMenu(stats.get());
}

void UIMainMenu::onClickedDeleteAllSaves()
{
    removeAllSaves(SAVE_EXTENSION);
    popMenu();
}

void UIMainMenu::onClickedDeleteAllDownloaded()
{
    BundlesManager::Singleton().removeAllMaps();
    popMenu();
}

void UIMainMenu::onClickedShowDebugLog()
{
    UICanvasDebugLog::showIfPossible();
}

// Remembers the entry and sets the texts beside the list to suit startGameMode. onDownloadSuccess
// calls it too, to work the texts out again. A null entry empties the selection, logs a warning
// and leaves the texts unchanged.
void UIMainMenu::onLevelSelectButtonClicked(engine::GameObject* entry)
{
    levelSelectSelectedValue = engine::Ref<engine::GameObject>(entry);
    const LevelSelectButton* selected = entry != nullptr ? entry->getComponent<LevelSelectButton>() : nullptr;
    if (selected == nullptr) {
        engine::Log::warning("onLevelSelectButtonClicked somehow levelSelectSelectedValue is NULL");
        return;
    }
    if (startGameMode == StartGameMode::NewGame) {
        const std::optional<LevelDef> level = LevelsManager::getLevelForSceneName(selected->value);
        // A level without a definition gets an empty description, so that the text of the entry
        // clicked before does not stay.
        setText(levelSelect_desc, level ? level->desc : std::string());
        setText(levelSelect_label, selected->label);
        // "Play" stands when hasMapAvailable is false or nothing is left to do. The bought test
        // goes first, so a map that is neither bought nor up to date shows "Unlock".
        // onLevelSelectPlayButtonClicked tests in the same order; change both together, or the
        // label will promise something else than the click does.
        std::string action = "Play";
        BundlesManager& manager = BundlesManager::Singleton();
        if (manager.hasMapAvailable(selected->value)) {
            if (!manager.hasMapBought(selected->value)) {
                action = "Unlock";
            } else if (manager.requiresUpdate(selected->value)) {
                action = "Update";
            }
        }
        setText(levelSelect_buttonText, action);
    } else if (startGameMode == StartGameMode::LoadSave) {
        std::string mapName;
        engine::DateTime date;
        SaveLoad::readSaveGameHeader(GameStarter::saveName2SavePath(selected->value), mapName, date);
        setText(levelSelect_desc, "Game saved on " + date.toDisplayString() + ", map " + mapName);
        setText(levelSelect_buttonText, "Load");
        setText(levelSelect_label, selected->label);
    }
}

// Carries out what the button text announces. A download or an update ends the click, so entering
// the level afterwards takes another press. Without a selected entry nothing happens.
void UIMainMenu::onLevelSelectPlayButtonClicked()
{
    const engine::GameObject* entry = levelSelectSelectedValue.get();
    const LevelSelectButton* selected = entry != nullptr ? entry->getComponent<LevelSelectButton>() : nullptr;
    if (selected == nullptr) {
        return;
    }
    // A copy, so the name stays valid if one of the calls below rebuilds the list or destroys the
    // entry.
    const std::string value = selected->value;
    BundlesManager& manager = BundlesManager::Singleton();
    if (manager.hasMapAvailable(value)) {
        if (!manager.hasMapBought(value)) {
            // The menu passes itself as the listener; its onDownloadSuccess then refreshes the
            // texts of the selected entry.
            UICanvasAssetDownload::beginDownloadMap(value, this);
            return;
        }
        if (manager.requiresUpdate(value)) {
            manager.startMapUpdateIfRequired(value);
            return;
        }
    }
    if (startGameMode == StartGameMode::NewGame) {
        // A map with naming disabled starts straight away; for the others this click only opens
        // the new game dialog with the chosen level.
        if (manager.hasMapDisabledNamingAndSaving(value)) {
            GameStarter::menu_startLevelWithLoadingScreen(value);
        } else {
            UINewGameSimple::showNewGameSimple(value);
        }
    } else if (startGameMode == StartGameMode::LoadSave) {
        const std::string path = GameStarter::saveName2SavePath(value);
        // Goes up before loadGame so that it covers the loading, which is why the failure branch
        // has to take it down again.
        LoadingScreen::showLoadingScreenWithRandomHintSafe();
        GameStarter::setCurrentSaveName(value);
        if (!SaveLoad::loadGame(path)) {
            // Nothing is entered: the loading screen must not stay up over the menu.
            if (LoadingScreen* screen = LoadingScreen::Singleton.get()) {
                screen->hideLoadingScreen();
            }
            MessageBox::showMessageBox(MessageBoxType::Error, "Error",
                                       "The saved game " + value + " cannot be opened.");
        }
    }
}

// Repeats the click on the selected entry so that its button text is chosen anew, for instance
// "Play" in place of "Unlock". If the list was cleared meanwhile, the entry is null and just a
// warning is logged.
void UIMainMenu::onDownloadSuccess()
{
    onLevelSelectButtonClicked(levelSelectSelectedValue.get());
}

// Runs an action from the same table as the clicks, without needing a button in the scene. The
// name must match exactly, including case; false means that nothing was run.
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

// The views point to string literals in a static table, so they stay valid after the vector is
// gone.
std::vector<std::string_view> UIMainMenu::buttonActionNames()
{
    std::vector<std::string_view> names;
    for (const auto& entry : BUTTON_ACTIONS) {
        names.push_back(entry.first);
    }
    return names;
}

// Passing true includes inactive objects. wakeMenu hides the pages before it calls wireControls,
// so without it the buttons on those pages would get no listeners. A menu without a canvas
// searches below its own object.
std::vector<engine::Button*> UIMainMenu::buttonsUnderCanvas() const
{
    const engine::Canvas* canvas = getMyCanvas();
    if (canvas == nullptr) {
        return gameObject().getComponentsInChildren<engine::Button>(true);
    }
    return canvas->gameObject().getComponentsInChildren<engine::Button>(true);
}

// Gives the unset hooks one form of message, such as "spawn animal 2002: not available yet".
void MenuHooks::logNotAvailable(const std::string& what)
{
    engine::Log::info(what + ": not available yet");
}

namespace {

// Gives the engine a function that empties the singleton: a static member outlives the scene
// objects, so it would otherwise carry over from one engine run to the next.
const engine::StaticReset staticReset{[] { UIMainMenu::singleton = {}; }};

} // namespace
