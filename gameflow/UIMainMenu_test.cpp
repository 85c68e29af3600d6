// The main menu as the game starts it: the base scene loads the menu scene, and the tests press
// its buttons and move its controls.
#include "common/Settings.h"
#include "common/Stats.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/io/Preferences.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Shader.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "gameflow/GameFlowTesting.h"
#include "gameflow/MenuHooks.h"
#include "gameflow/MessageBox.h"
#include "gameflow/TabControl.h"
#include "gameflow/UIMainMenu.h"
#include "gameflow/UIMenuPages.h"
#include "terrain/FogControl.h"
#include "terrain/WaterManager.h"
#include "terrain/WaterScreenEffects.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using gameflow_testing::GameFlowTest;

/// Sets a hook for one test and puts the old one back.
template <class Sig>
class HookGuard {
public:
    // Keeps the hook by reference and copies its current function before the body overwrites it,
    // so the hook must outlive the guard. Guards on the same hook may nest: a second one saves
    // what the first installed, and since locals die in reverse order, the original function comes
    // back last.
    HookGuard(Hook<Sig>& hook, std::function<Sig> value) : hook(hook), saved(hook.function())
    {
        hook = std::move(value);
    }
    // Runs on scope exit, so the old function returns even when an ASSERT leaves the test early.
    // Without it a lambda that captures a test's locals would stay in the hook after those locals
    // are gone.
    ~HookGuard() { hook = std::move(saved); }
    // A copy would hold the same hook and put the saved function back a second time, possibly over
    // a value set in between.
    HookGuard(const HookGuard&) = delete;
    HookGuard& operator=(const HookGuard&) = delete;

private:
    Hook<Sig>& hook;
    std::function<Sig> saved;
};

// Fixture for tests that need a running menu. Its static helpers reach the menu through the
// singleton, so they work only after SetUp has passed.
class MenuTest : public GameFlowTest {
protected:
    void SetUp() override
    {
        // The base fixture has to be ready before a scene is loaded.
        GameFlowTest::SetUp();
        engine::SceneManager::loadScene(GameStarter::BASE_SCENE);
        // Loading is not finished when loadScene returns; the steps give the base scene time to
        // bring in the menu scene and wake its objects.
        steps(12);
        // A fatal failure in SetUp makes GoogleTest skip the test body, which is why menu() can
        // dereference the singleton without a check.
        ASSERT_NE(UIMainMenu::singleton.get(), nullptr);
    }

    static UIMainMenu& menu() { return *UIMainMenu::singleton.get(); }

    static engine::Text* text(const engine::Ref<engine::Text>& t) { return t.get(); }

    /// The button of that object name under the menu, inactive ones included.
    static engine::Button* button(const std::string& name)
    {
        // Returns the first match, so a repeated object name hides the later buttons. No match
        // gives null, which the waking test uses to prove that a button was removed.
        for (engine::Button* b : menu().gameObject().getComponentsInChildren<engine::Button>(true)) {
            if (b->gameObject().name() == name) {
                return b;
            }
        }
        return nullptr;
    }

    // ASSERT_NE needs a function returning void, and it leaves only this helper. With an unknown
    // name the failure is recorded, but the calling test carries on with its next line.
    static void click(const std::string& name)
    {
        engine::Button* b = button(name);
        ASSERT_NE(b, nullptr) << name;
        b->press();
    }
};

TEST_F(MenuTest, WakingHidesThePagesAndRemovesTheDeveloperAndAchievementButtons)
{
    // Checks removal from both sides: the menu's own references are empty, and a search by name
    // that includes inactive objects finds nothing, so the buttons are gone and not just hidden.
    EXPECT_EQ(menu().btDevTools.get(), nullptr);
    EXPECT_EQ(menu().btAchievements.get(), nullptr);
    EXPECT_EQ(button("DevTools"), nullptr);
    EXPECT_EQ(button("Achievements"), nullptr);
    for (const engine::Ref<engine::GameObject>* page :
         {&menu().options, &menu().help, &menu().levelSelect, &menu().credits, &menu().stats, &menu().devTools}) {
        // Has to be fatal because the next line dereferences the page.
        ASSERT_NE(page->get(), nullptr);
        EXPECT_FALSE(page->get()->activeSelf()) << page->get()->name();
    }
    EXPECT_TRUE(menu().mainButtons.get()->activeSelf());
    EXPECT_EQ(text(menu().txtBack)->text, "Exit");
}

// Goes two pages deep and back: main, Options, Help, then three presses of Back. The first returns
// to Options, the second to the main buttons, and the third, with no page left, asks about
// quitting.
TEST_F(MenuTest, BackWalksTheStackAndExitAsksBeforeQuitting)
{
    // The module scene brings no dialog content yet.
    engine::GameObject* dialog = engine::GameObject::create("MessageBox");
    MessageBox* box = dialog->addComponent<MessageBox>();
    // The quit question is written into these two texts, so they must be wired before the last
    // press of Back; their content is checked at the end.
    box->label = engine::GameObject::create("Title", &dialog->transform())->addComponent<engine::Text>();
    box->txt = engine::GameObject::create("Text", &dialog->transform())->addComponent<engine::Text>();
    engine::LogCapture log;
    click("Options");
    // Pushes Help on top of Options directly, so the stack holds two pages and only the top one
    // may be active.
    menu().pushMenu(menu().help.get());
    EXPECT_TRUE(menu().help.get()->activeSelf());
    EXPECT_FALSE(menu().options.get()->activeSelf());
    EXPECT_FALSE(menu().mainButtons.get()->activeSelf());
    EXPECT_EQ(text(menu().txtBack)->text, "Back");

    click("Back");
    EXPECT_TRUE(menu().options.get()->activeSelf());
    EXPECT_FALSE(menu().help.get()->activeSelf());
    // One page is still open here, so the label must not change to "Exit" yet.
    EXPECT_EQ(text(menu().txtBack)->text, "Back");

    click("Back");
    EXPECT_TRUE(menu().mainButtons.get()->activeSelf());
    EXPECT_FALSE(menu().options.get()->activeSelf());
    EXPECT_EQ(text(menu().txtBack)->text, "Exit");
    // Returning to the main buttons must not raise the question by itself; only a further press
    // does.
    EXPECT_FALSE(MessageBox::isVisible());

    click("Back");
    ASSERT_TRUE(MessageBox::isVisible());
    EXPECT_EQ(box->msgType, MessageBoxType::DoYouReallyWantToQuitGame);
    EXPECT_EQ(box->label.get()->text, "Quit?");
    EXPECT_EQ(box->txt.get()->text, "Do you really want to exit game?");

    // The stack is empty by now, so a null menu that was pushed by mistake would show up in the
    // check below as an entry.
    menu().pushMenu(nullptr);
    EXPECT_TRUE(log.contains(engine::LogLevel::Error, "pushMenu: tried to push NULL menu"));
    EXPECT_TRUE(menu().menuStack.empty());
}

TEST_F(MenuTest, EveryPageOpenedPresetsTheOptionsControlsFromTheStore)
{
    // Only one of the three pages is Options, which shows that the presets come with opening a
    // page in general and not with that page alone.
    for (const char* page : {"Help", "Options", "Credits"}) {
        SCOPED_TRACE(page);
        // These values differ from the zeros that the drop-downs are reset to at the end of a
        // pass, so a drop-down that was not preset is noticed.
        Settings::Set_WaterQuality(WaterQuality::Best);
        Settings::Set_UnderwaterQuality(UnderwaterQuality::Fast);
        Settings::Set_DayNightCycle(1);
        Settings::Set_GUIScale(0.5f);
        Settings::Set_DrawDist(0.25f);
        Settings::Set_Quality(1);
        click(page);
        // The drop-down index follows the quality: Best is option 2 here, while the underwater
        // list has Fast at 1 and Best at 3.
        EXPECT_EQ(menu().dropdownWaterQuality.get()->value(), 2);
        EXPECT_EQ(menu().dropdownUnderwaterEffectsQuality.get()->value(), 1);
        EXPECT_EQ(menu().dropdownDayNight.get()->value(), 1);
        EXPECT_FLOAT_EQ(menu().sliderGuiScale.get()->value(), 0.5f);
        EXPECT_FLOAT_EQ(menu().sliderDrawDistance.get()->maxValue(), 1.0f);
        EXPECT_FLOAT_EQ(menu().sliderDrawDistance.get()->value(), 0.25f);

        const engine::Dropdown* quality = menu().dropdownQuality.get();
        std::vector<std::string> shown;
        for (const engine::Dropdown::OptionData& o : quality->options) {
            shown.push_back(o.text);
        }
        // The quality list is filled from the engine's level names, in the same order, so an index
        // means the same level in both.
        EXPECT_EQ(shown, engine::QualitySettings::names());
        EXPECT_EQ(quality->value(), 1);
        // The caption is separate from the value and has to follow it. at() throws if the list is
        // too short, where an index operator would read past its end.
        EXPECT_EQ(quality->captionText.get()->text, shown.at(1));
        EXPECT_EQ(engine::QualitySettings::getQualityLevel(), 1);

        // The controls move away from the store before the next page opens.
        Settings::Set_WaterQuality(WaterQuality::Low);
        Settings::Set_UnderwaterQuality(UnderwaterQuality::None);
        Settings::Set_DayNightCycle(0);
        click("Back");
        // Setting without notification keeps the change handlers from running, so the controls
        // move while the store keeps what was just written.
        menu().dropdownWaterQuality.get()->setValueWithoutNotify(0);
        menu().dropdownUnderwaterEffectsQuality.get()->setValueWithoutNotify(0);
        menu().dropdownDayNight.get()->setValueWithoutNotify(0);
    }
}

// The stored 9 lies past the last option, 3. Opening the page must show 3, warn, and write Best
// back, so the bad number does not survive in the store.
TEST_F(MenuTest, AStoredOptionOutsideItsListIsShownClampedAndStoredBack)
{
    struct Case {
        const char* what;
        int shownBefore; // the clamped value is already shown: the change event stays silent
    };
    // From 0 the clamp moves the control to 3 and a change event can do the storing. From 3
    // nothing moves, so the write back has to happen without an event.
    for (const Case& c : {Case{"shown value moves", 0}, Case{"shown value already there", 3}}) {
        SCOPED_TRACE(c.what);
        // A new capture for each pass, so the warning from the first case cannot satisfy the check
        // in the second.
        engine::LogCapture log;
        menu().dropdownUnderwaterEffectsQuality.get()->setValueWithoutNotify(c.shownBefore);
        // Writes the raw number under the key, since the typed setter takes an enum value and not
        // an index such as 9.
        engine::Preferences::setInt(Settings::KEY_UNDERWATER_QUALITY, 9);
        click("Options");
        EXPECT_EQ(menu().dropdownUnderwaterEffectsQuality.get()->value(), 3);
        EXPECT_EQ(Settings::Get_UnderwaterQuality(), UnderwaterQuality::Best);
        EXPECT_TRUE(log.contains(engine::LogLevel::Warning, "dropdownUnderwaterEffectsQuality"));
        // Leaves the page so that the next pass opens it afresh and runs the presets again.
        click("Back");
    }
}

TEST_F(MenuTest, HandlersStoreEvenWhereNothingAppliesYet)
{
    // The test is about storing without a receiver, so it is pointless if the scene already has a
    // water manager.
    ASSERT_EQ(WaterManager::singleton.get(), nullptr);
    // Starts at a value that is never sent, so 1 proves that the hook ran. It is declared before
    // the guard and therefore outlives the lambda that refers to it.
    int grassSeen = -1;
    // The lambda is wrapped in std::function explicitly because the guard's template argument
    // cannot be deduced from a bare lambda.
    HookGuard grass(MenuHooks::onGrassDrawSettingChanged, std::function<void(int)>([&](int v) { grassSeen = v; }));
    click("Options");
    // setValue raises the change event, unlike setValueWithoutNotify, so these lines run the
    // handlers just as a player's choice would.
    menu().dropdownSunshaftsQuality.get()->setValue(2);
    menu().dropdownWaterQuality.get()->setValue(1);
    menu().dropdownGrassQuality.get()->setValue(1);
    menu().sliderSensWalk.get()->setValue(2.5f);
    menu().dropdownControlModeLook.get()->setValue(2);
    EXPECT_EQ(Settings::Get_SunShaftsQuality(), SunShaftsQuality::Best);
    EXPECT_EQ(Settings::Get_WaterQuality(), WaterQuality::Normal);
    EXPECT_EQ(Settings::Get_GrassQuality(), 1);
    EXPECT_EQ(grassSeen, 1);
    EXPECT_FLOAT_EQ(Settings::Get_Sens_Walk(), 2.5f);
    EXPECT_EQ(Settings::Get_ControlMode_Look(), ControlMode::Arrows);

    // A water manager that starts later takes the stored sun shafts.
    WaterManager::sunShaftsQuality = SunShaftsQuality::None;
    engine::GameObject* water = engine::GameObject::create("Water");
    water->addComponent<WaterManager>()->refreshUnderWaterSetting();
    EXPECT_EQ(WaterManager::sunShaftsQuality, SunShaftsQuality::Best);
}

TEST_F(MenuTest, TheUnderwaterQualityReachesTheCamerasEffects)
{
    engine::GameObject* camera = engine::GameObject::create("EffectsCamera");
    // The component exists before the value changes, so the handler has to find it and pass the
    // quality on at once, besides storing it.
    auto* effects = camera->addComponent<WaterScreenEffects>();
    click("Options");
    menu().dropdownUnderwaterEffectsQuality.get()->setValue(2);
    EXPECT_EQ(effects->underWaterQuality, UnderwaterQuality::Normal);
    EXPECT_EQ(Settings::Get_UnderwaterQuality(), UnderwaterQuality::Normal);
}

TEST_F(MenuTest, TheDrawDistanceSliderMovesTheFogAtOnce)
{
    click("Options");
    menu().sliderDrawDistance.get()->setValue(0.0f);
    // The far value is compared with this one, so the test does not depend on the absolute fog
    // distance of the scene.
    const float nearEnd = engine::RenderSettings::fogEndDistance;
    menu().sliderDrawDistance.get()->setValue(1.0f);
    EXPECT_FLOAT_EQ(Settings::Get_DrawDist(), 1.0f);
    EXPECT_GT(engine::RenderSettings::fogEndDistance, nearEnd);
    // The fog end grows with 0.5 plus the slider value: 0.5 at the near end and 1.5 at the far
    // end, a ratio of 3.
    EXPECT_FLOAT_EQ(engine::RenderSettings::fogEndDistance / nearEnd, 1.5f / 0.5f);
}

TEST_F(MenuTest, TheWeatherHandlerStoresItsOwnValueAgain)
{
    click("Options");
    Settings::Set_Weather(1);
    Settings::cached_weatherMode = 5; // as if read elsewhere; the handler must write through
    // Called directly, without moving the drop-down, so the handler must write the cached mode
    // even when the shown option has not changed.
    menu().onWeatherChanged();
    EXPECT_EQ(Settings::cached_weatherMode, menu().dropdownWeather.get()->value());
    EXPECT_EQ(Settings::Get_WeatherMode(), 1);
}

// Visibility follows GameStarter::curLevel, where an empty name means no level. It is refreshed
// while the game runs, so a step is needed after each change before checking.
TEST_F(MenuTest, ContinueAndStatsShowExactlyWhileALevelIsLoaded)
{
    steps(1);
    EXPECT_FALSE(menu().btContinue.get()->activeSelf());
    // btStats refers to the button component and btContinue to the object itself, hence the extra
    // gameObject() here.
    EXPECT_FALSE(menu().btStats.get()->gameObject().activeSelf());
    GameStarter::curLevel = "TestMap";
    steps(1);
    EXPECT_TRUE(menu().btContinue.get()->activeSelf());
    EXPECT_TRUE(menu().btStats.get()->gameObject().activeSelf());
    GameStarter::curLevel.clear();
    steps(1);
    EXPECT_FALSE(menu().btContinue.get()->activeSelf());
}

TEST_F(MenuTest, StatisticsMakeSixteenRowsOnceAndRewriteThem)
{
    UIStats* page = menu().stats.get()->getComponent<UIStats>();
    ASSERT_NE(page, nullptr);
    Stats::Singleton.reset(); // the base scene's player idles at the origin, in the water
    menu().onClickedStats();
    // The rows are already made by the click; the step lets UIStats::Start run, which hides the
    // template that is checked below.
    steps(1);
    ASSERT_EQ(page->stats.size(), 16u);
    EXPECT_EQ(page->stats[0].get()->txt.get()->text, "Crafted items: 0");
    // The time rows take preformatted text, and a time of zero is formatted as nothing, so the
    // line ends after the colon and space.
    EXPECT_EQ(page->stats[9].get()->txt.get()->text, "Swimming time: ");
    EXPECT_EQ(page->stats[15].get()->txt.get()->text, "Read books: 0");
    EXPECT_FALSE(page->pfb_stat.get()->gameObject().activeSelf());

    click("Back");
    Stats::onBookRead();
    // On the second opening the rows exist and must be rewritten in place: still 16, with the book
    // count going from 0 to 1.
    menu().onClickedStats();
    EXPECT_EQ(page->stats.size(), 16u);
    EXPECT_EQ(page->container.get()->transform().childCount(), 17); // the template and the rows
    EXPECT_EQ(page->stats[15].get()->txt.get()->text, "Read books: 1");
}

TEST_F(MenuTest, HelpListsItsTopicsAndShowsTheChosenOne)
{
    click("Help");
    // The topics and the change listener are set up in UIMenuHelp::Start, which needs a step after
    // the page becomes active.
    steps(1);
    const UIMenuHelp* help = menu().help.get()->getComponent<UIMenuHelp>();
    ASSERT_NE(help, nullptr);
    engine::Dropdown* dd = help->dd.get();
    ASSERT_EQ(dd->options.size(), 23u);
    EXPECT_EQ(dd->options.front().text, "Quickstart");
    EXPECT_EQ(dd->options.back().text, "Rope Bridges");
    // The first topic is listed but not shown: the text stays empty until the player changes the
    // selection.
    EXPECT_EQ(help->txtHelp.get()->text, "");
    // Index 22 is the last of 23 topics, so this also covers the upper bound in onTopicChange.
    dd->setValue(22);
    EXPECT_EQ(help->txtHelp.get()->text,
              "You can build a rope bridge anywhere you want. First craft pegs and place pegs on walls. Then craft "
              "rope, equip it and use it to connect pegs. Make two ropes along each other. Then, finally, place the "
              "planks on the ropes.");
}

TEST_F(MenuTest, TabsShowOneBodyAndColourTheRest)
{
    click("Credits");
    steps(1);
    TabControl* tabs = menu().credits.get()->getComponentInChildren<TabControl>(true);
    ASSERT_NE(tabs, nullptr);
    ASSERT_EQ(tabs->tabs.size(), 2u);
    // The built-in defaults are put in first, so the press has colours to replace when it applies
    // the style.
    tabs->tabActive = TabControl::DEFAULT_ACTIVE;
    tabs->tabInactive = TabControl::DEFAULT_INACTIVE;
    tabs->tabs[1].bt.get()->press();
    EXPECT_EQ(tabs->activeTab, 1);
    EXPECT_FALSE(tabs->tabs[0].body.get()->activeSelf());
    EXPECT_TRUE(tabs->tabs[1].body.get()->activeSelf());
    // The click re-applied the style, which sets the tab colours of the style asset.
    const engine::Color active = tabs->tabActive;
    const engine::Color inactive = tabs->tabInactive;
    EXPECT_EQ(tabs->tabs[1].button.get()->getComponent<engine::Image>()->color, active);
    EXPECT_EQ(tabs->tabs[1].body.get()->getComponent<engine::Image>()->color, active);
    EXPECT_EQ(tabs->tabs[0].button.get()->getComponent<engine::Image>()->color, inactive);

    // A bare instance that no style has touched shows the built-in defaults: yellow for the active
    // tab, mid grey for the others.
    TabControl plainDefaults;
    EXPECT_EQ(plainDefaults.tabActive, (engine::Color{1.0f, 0.9215686f, 0.01568628f, 1.0f}));
    EXPECT_EQ(plainDefaults.tabInactive, (engine::Color{0.5f, 0.5f, 0.5f, 1.0f}));
}

TEST_F(MenuTest, SidePanesDimEveryImageBelowThem)
{
    engine::GameObject* pane = engine::GameObject::create("Pane");
    // Uneven colour parts show that only alpha is halved: red, green and blue must come back
    // unchanged.
    pane->addComponent<engine::Image>()->color = {0.2f, 0.4f, 0.6f, 1.0f};
    engine::GameObject* child = engine::GameObject::create("Icon", &pane->transform());
    child->addComponent<engine::Image>();
    // An object without an image inside the tree, which the walk has to pass over without failing.
    engine::GameObject::create("NoImage", &child->transform());
    engine::GameObject* holder = engine::GameObject::create("SidePanes");
    SidePanesController* panes = holder->addComponent<SidePanesController>();
    panes->leftPane = engine::Ref<engine::GameObject>(pane);
    steps(1);
    EXPECT_EQ(pane->getComponent<engine::Image>()->color, (engine::Color{0.2f, 0.4f, 0.6f, 0.5f}));
    EXPECT_FLOAT_EQ(child->getComponent<engine::Image>()->color.a, 0.5f);
}

TEST_F(MenuTest, TheFrontScreenNamesThisEditionAndItsDebugLogIsGone)
{
    const UIGameName* title = menu().mainButtons.get()->getComponentInChildren<UIGameName>(true);
    ASSERT_NE(title, nullptr);
    // This is the name UIGameName sets for ProjectName::Brisolde, so the check holds only while
    // that is the current project.
    EXPECT_EQ(title->txt.get()->text, "Vellamoor");
    const engine::Transform* logo = menu().mainButtons.get()->transform().find("Logo");
    ASSERT_NE(logo, nullptr);
    EXPECT_EQ(logo->gameObject().getComponent<engine::Image>()->spriteName, "logo_snow");
    EXPECT_EQ(menu().mainButtons.get()->transform().find("Version"), nullptr);

    EXPECT_EQ(engine::GameObject::findObjectOfType<UICanvasDebugLog>(true), nullptr);
    // With the log object gone, these calls and the button below must simply do nothing; the test
    // passes if none of them fails.
    UICanvasDebugLog::addEntryWithDateSafe("entered");
    UICanvasDebugLog::showIfPossible();
    click("ShowDebugLog");
}

TEST_F(MenuTest, DeveloperEntriesWithoutTheirOwnerSayNotAvailable)
{
    // An empty function stands for a hook that nobody has claimed.
    HookGuard noSpawn(MenuHooks::spawnAnimal, std::function<void(int)>());
    HookGuard noBirds(MenuHooks::callBirds, std::function<void()>());
    engine::LogCapture log;
    // The result tells whether the entry name is known, not whether anything happened: a known
    // entry with an empty hook still gives true, an unknown name gives false.
    EXPECT_TRUE(menu().runButtonAction("SpawnDeer"));
    EXPECT_TRUE(menu().runButtonAction("CallBirds"));
    EXPECT_TRUE(log.contains("not available yet"));
    EXPECT_FALSE(menu().runButtonAction("NoSuchEntry"));

    int spawned = 0;
    // Installed over the empty hook. At the end of the test this guard goes first and restores the
    // empty function, then noSpawn restores the original.
    HookGuard spawn(MenuHooks::spawnAnimal, std::function<void(int)>([&](int code) { spawned = code; }));
    menu().runButtonAction("SpawnWolf");
    EXPECT_EQ(spawned, 2005);
}

TEST_F(MenuTest, ShaderEntriesReplaceOnlyPlainMobileAndLegacyMaterialsOutsideTheWater)
{
    const auto renderer = [](const char* name, const std::vector<const char*>& shaders) {
        engine::MeshRenderer* r = engine::GameObject::create(name)->addComponent<engine::MeshRenderer>();
        std::vector<std::shared_ptr<engine::Material>> materials;
        for (const char* shader : shaders) {
            // Makes a separate material for each slot, so the number of changed materials equals
            // the number of changed slots.
            materials.push_back(std::make_shared<engine::Material>(shader));
        }
        r->setSharedMaterials(materials);
        return r;
    };
    // Slots 0 and 2 match the Mobile and Legacy prefixes and are replaced; "Standard" in slot 1
    // stays. That gives the count of 2.
    engine::MeshRenderer* rock = renderer("Rock", {"Mobile/Diffuse", "Standard", "Legacy Shaders/Diffuse"});
    engine::MeshRenderer* sea = renderer("Sea", {"Mobile/Diffuse"});
    // The sea has a shader that would match, so only the water manager on its object keeps it out
    // of the count.
    sea->gameObject().addComponent<WaterManager>();
    engine::LogCapture log;
    // The second argument is used as the start of the log line, followed by the count.
    EXPECT_EQ(UIMainMenu::changeAllShaders("Mobile/VertexLit", "onClickedChangeAllShadersToVertexLit"), 2);
    EXPECT_TRUE(log.contains("onClickedChangeAllShadersToVertexLit - changed 2 mats."));
    EXPECT_EQ(rock->materials()[0]->shader()->name(), "Mobile/VertexLit");
    EXPECT_EQ(rock->materials()[1]->shader()->name(), "Standard");
    EXPECT_EQ(rock->materials()[2]->shader()->name(), "Mobile/VertexLit");
    EXPECT_EQ(sea->materials()[0]->shader()->name(), "Mobile/Diffuse");
}

using MenuSceneTest = GameFlowTest;

// Uses the plain fixture, since MenuTest would already have loaded the base scene in SetUp.
TEST_F(MenuSceneTest, StartingFromTheMenuSceneHandsOverToTheBaseScene)
{
    engine::SceneManager::loadScene(GameStarter::MENU_SCENE);
    steps(12);
    ASSERT_NE(GameStarter::singleton.get(), nullptr);
    EXPECT_EQ(engine::SceneManager::getActiveScene().name(), GameStarter::BASE_SCENE);
    // The menu scene is loaded first on its own and again by the base scene, so this makes sure
    // that no second menu is left, inactive ones included.
    EXPECT_EQ(engine::GameObject::findObjectsOfType<UIMainMenu>(true).size(), 1u);
    ASSERT_NE(UIMainMenu::singleton.get(), nullptr);
    EXPECT_TRUE(UIMainMenu::singleton.get()->isMainMenuActive());
}

} // namespace
