// The UI style: canvas scaling, the menu's style setters on small hand-made trees, and the whole
// style asset pushed into the real menu scene.
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "gameflow/GameFlowTesting.h"
#include "gameflow/LifeBar.h"
#include "gameflow/LifeBarsSystem.h"
#include "gameflow/LoadingScreen.h"
#include "gameflow/MenuHooks.h"
#include "gameflow/UIMainMenu.h"
#include "gameflow/UIStyle.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <utility>
#include <vector>

namespace {

using gameflow_testing::GameFlowTest;

// Checks how a style travels from GameStarter into the menu, the loading screen and the canvas
// scalers. The first tests call single setters on small trees built by the fixture's helpers,
// where sentinel values such as black or "authored" show whether a setter touched an object. The
// later ones load the base scene, run 12 steps, and read the outcome through the singletons and
// the captured log. Because the log collects everything since its creation, the place where a
// capture starts and the order of the checks matter.
class UIStyleTest : public GameFlowTest {
protected:
    // The resolution has to be set before the first scaleCanvas call, since that call records
    // whatever it finds as the authored size.
    static engine::CanvasScaler* scalerOn(engine::GameObject& object, engine::Vector2 authored)
    {
        engine::CanvasScaler* scaler = object.addComponent<engine::CanvasScaler>();
        scaler->setReferenceResolution(authored);
        return scaler;
    }

    /// A canvas with a menu object under it; the menu's pages are left unset.
    static UIMainMenu* makeMenu(engine::GameObject*& canvas)
    {
        // The canvas goes back through the reference parameter, while the return value is the menu
        // on the child object, so a test can reach both ends of the tree.
        canvas = engine::GameObject::create("Canvas");
        canvas->addComponent<engine::RectTransform>();
        canvas->addComponent<engine::Canvas>();
        engine::GameObject* holder = engine::GameObject::create("Menu", &canvas->transform());
        holder->addComponent<engine::RectTransform>();
        return holder->addComponent<UIMainMenu>();
    }

    static engine::Button* makeButton(const std::string& name, engine::Transform& parent)
    {
        engine::GameObject* object = engine::GameObject::create(name, &parent);
        object->addComponent<engine::RectTransform>();
        // Black and "authored" are markers: a setter that reaches this button replaces them, and
        // one that spares it leaves them readable.
        object->addComponent<engine::Image>()->color = engine::Color::black();
        object->getComponent<engine::Image>()->spriteName = "authored";
        // The caption must stay the first child, because the tests fetch it with getChild(0).
        engine::GameObject* caption = engine::GameObject::create("Text", &object->transform());
        caption->addComponent<engine::Text>();
        return object->addComponent<engine::Button>();
    }
};

TEST_F(UIStyleTest, ScalingMovesTowardTheLargestResolutionFromTheAuthoredOne)
{
    struct Case {
        const char* what;
        std::vector<float> scales;
        engine::Vector2 expected;
    };
    // Each unit of scale adds 100 to both axes of the authored 800 x 600, so scale 2 gives 1000 x
    // 800. The two-step cases prove that the second call starts again from the authored size:
    // compounding would turn 1, 1 into 1000 x 800, and 1, 0 would stay at 900 x 700.
    const Case cases[] = {
        {"scale 1", {1.0f}, {900.0f, 700.0f}},
        {"back to 0", {1.0f, 0.0f}, {800.0f, 600.0f}},
        {"1 twice does not compound", {1.0f, 1.0f}, {900.0f, 700.0f}},
        {"scale 2", {2.0f}, {1000.0f, 800.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new object per case, so that no saved resolution is carried over from the case before.
        engine::GameObject* object = engine::GameObject::create("Canvas");
        engine::CanvasScaler* scaler = scalerOn(*object, {800.0f, 600.0f});
        for (const float s : c.scales) {
            GameStarter::scaleCanvas(object, s);
        }
        EXPECT_EQ(scaler->referenceResolution(), c.expected);
        ASSERT_NE(object->getComponent<SavedCanvasScalerRes>(), nullptr);
        // A second scaling must reuse the saved component; another one would record the already
        // scaled size as authored.
        EXPECT_EQ(object->getComponents<SavedCanvasScalerRes>().size(), 1u);
    }
}

TEST_F(UIStyleTest, AnObjectWithoutAScalerIsScaledThroughItsFirstChild)
{
    // The parent carries no scaler of its own, so the call has to find the one on the child, which
    // then gets the usual step from 800 x 600 to 900 x 700.
    engine::GameObject* parent = engine::GameObject::create("InventoryCanvas");
    engine::GameObject* child = engine::GameObject::create("Inner", &parent->transform());
    engine::CanvasScaler* scaler = scalerOn(*child, {800.0f, 600.0f});
    GameStarter::scaleCanvas(parent, 1.0f);
    EXPECT_EQ(scaler->referenceResolution(), (engine::Vector2{900.0f, 700.0f}));

    // Missing objects and scalers are skipped.
    GameStarter::scaleCanvas(static_cast<engine::GameObject*>(nullptr), 1.0f);
    // Nothing is asserted for these calls; they pass by returning without a crash.
    GameStarter::scaleCanvas(engine::GameObject::create("Childless"), 1.0f);
    GameStarter::scaleCanvas(static_cast<engine::CanvasScaler*>(nullptr), 1.0f);
}

TEST_F(UIStyleTest, ButtonSettersSpareBlockersAndDisabledStylesTouchNothing)
{
    engine::GameObject* canvas = nullptr;
    UIMainMenu* menu = makeMenu(canvas);
    engine::Button* play = makeButton("Play", menu->transform());
    // Same build as the Play button and differing only in its name, so the name alone must be what
    // spares it.
    engine::Button* blocker = makeButton(UIMainMenu::BLOCKER_NAME, menu->transform());
    menu->setButtonColors(engine::Color::red());
    menu->setMenuButtonSprite("styled");
    EXPECT_EQ(play->gameObject().getComponent<engine::Image>()->color, engine::Color::red());
    EXPECT_EQ(play->gameObject().getComponent<engine::Image>()->spriteName, "styled");
    EXPECT_EQ(blocker->gameObject().getComponent<engine::Image>()->color, engine::Color::black());
    EXPECT_EQ(blocker->gameObject().getComponent<engine::Image>()->spriteName, "authored");

    engine::Text* caption = play->transform().getChild(0)->gameObject().getComponent<engine::Text>();
    caption->font = "Authored";
    caption->fontSize = 11;
    // The size 40 differs from the caption's 11, so a disabled style that was applied after all
    // would show up.
    TextStyle off;
    off.bEnabled = false;
    off.fontSize = 40;
    menu->setDefaultTextStyle(off);
    EXPECT_EQ(caption->fontSize, 11);
    TextStyle on;
    on.fontSize = 30;
    menu->setDefaultTextStyle(on);
    EXPECT_EQ(caption->fontSize, 30);
    // The enabled style sets a size but no font, and the caption's own font has to survive that.
    EXPECT_EQ(caption->font, "Authored");
}

TEST_F(UIStyleTest, AligmentPlacesTheButtonPanel)
{
    engine::GameObject* canvas = nullptr;
    UIMainMenu* menu = makeMenu(canvas);
    engine::GameObject* panel = engine::GameObject::create("Buttons", &menu->transform());
    engine::RectTransform* rect = panel->addComponent<engine::RectTransform>();
    menu->mainButtons = engine::Ref<engine::GameObject>(panel);

    // Left pins the panel to the left edge over the full height, 150 units in. Going to Center
    // afterwards also proves that the setter overwrites both anchors and the offset instead of
    // adding to them.
    menu->setMainMenuAligment(MainMenuAligment::Left);
    EXPECT_EQ(rect->anchorMin(), (engine::Vector2{0.0f, 0.0f}));
    EXPECT_EQ(rect->anchorMax(), (engine::Vector2{0.0f, 1.0f}));
    EXPECT_EQ(rect->anchoredPosition(), (engine::Vector2{150.0f, 0.0f}));
    menu->setMainMenuAligment(MainMenuAligment::Center);
    EXPECT_EQ(rect->anchorMin(), (engine::Vector2{0.5f, 0.5f}));
    EXPECT_EQ(rect->anchorMax(), (engine::Vector2{0.5f, 0.5f}));
    EXPECT_EQ(rect->anchoredPosition(), (engine::Vector2{0.0f, 0.0f}));
    // A value outside the enum's names must leave the panel where the Center call put it.
    menu->setMainMenuAligment(static_cast<MainMenuAligment>(7));
    EXPECT_EQ(rect->anchoredPosition(), (engine::Vector2{0.0f, 0.0f}));
}

TEST_F(UIStyleTest, ComboListsWithoutTheTemplatePathKeepTheirToggleColours)
{
    // Dropdown > [Label, Arrow, Template > Viewport > Content > Item(Toggle)]
    const auto makeList = [](const std::string& name, bool bWithItem) {
        // The Label is created first because the checks below read it as child 0.
        engine::GameObject* list = engine::GameObject::create(name);
        list->addComponent<engine::Image>();
        engine::GameObject::create("Label", &list->transform())->addComponent<engine::Text>()->fontSize = 12;
        engine::GameObject::create("Arrow", &list->transform());
        engine::GameObject* node = engine::GameObject::create("Template", &list->transform());
        // Each pass makes the new object the parent of the next one, giving Template > Viewport >
        // Content, and the optional item then hangs under Content.
        for (const char* part : {"Viewport", "Content"}) {
            node = engine::GameObject::create(part, &node->transform());
        }
        if (bWithItem) {
            engine::GameObject* item = engine::GameObject::create("Item", &node->transform());
            item->addComponent<engine::Toggle>();
            engine::GameObject::create("Item Label", &item->transform())->addComponent<engine::Text>();
        }
        return list->addComponent<engine::Dropdown>();
    };
    engine::Dropdown* good = makeList("Good", true);
    engine::Dropdown* broken = makeList("Broken", false);
    engine::LogCapture log;
    // The broken list and the null entry come before the good one, so the test also fails if
    // either of them stops the loop.
    UIMainMenu::setGivenComboboxesStyle({broken, nullptr, good}, engine::Color::blue(), engine::Color::green(),
                                        engine::Color::red());
    EXPECT_TRUE(log.contains(engine::LogLevel::Warning, "Broken"));
    EXPECT_FALSE(log.contains("\"Good\""));
    // Both lists get the image colour and the label settings; what the broken one misses is the
    // toggle colours, as it has no Item to carry them.
    for (engine::Dropdown* list : {good, broken}) {
        EXPECT_EQ(list->gameObject().getComponent<engine::Image>()->color, engine::Color::blue());
        const engine::Text* label = list->transform().getChild(0)->gameObject().getComponent<engine::Text>();
        EXPECT_EQ(label->fontSize, UIMainMenu::COMBO_LIST_FONT_SIZE);
        for (const engine::Text* t : list->gameObject().getComponentsInChildren<engine::Text>(true)) {
            EXPECT_TRUE(t->resizeTextForBestFit);
        }
    }
    const engine::Toggle* toggle = good->gameObject().getComponentInChildren<engine::Toggle>(true);
    EXPECT_EQ(toggle->colors.normalColor, engine::Color::green());
    EXPECT_EQ(toggle->colors.highlightedColor, engine::Color::red());
}

TEST_F(UIStyleTest, AMissingStyleChangesNothingAndNoMenuSkipsTheMenuBlock)
{
    engine::SceneManager::loadScene(GameStarter::BASE_SCENE);
    steps(12);
    GameStarter* starter = GameStarter::singleton.get();
    const LoadingScreen* screen = LoadingScreen::Singleton.get();
    ASSERT_NE(starter, nullptr);
    ASSERT_NE(screen, nullptr);
    // Destroying the canvas takes the menu with it, but the singleton is checked after one more
    // step, when the destruction has gone through.
    engine::Object::destroy(engine::GameObject::find(GameStarter::MENU_CANVAS_NAME));
    steps(1);
    ASSERT_EQ(UIMainMenu::singleton.get(), nullptr);
    // An arbitrary marker size: if it is still 5 at the end, the loading screen was not styled.
    screen->loadingScreen_txt_title.get()->fontSize = 5;

    engine::LogCapture log;
    starter->setStyle("NoSuchStyle");
    EXPECT_TRUE(log.contains(engine::LogLevel::Error, "setStyle: failed to load NoSuchStyle!"));
    // This check must come before forceStyleUpdate, which writes "fully applied" into the same
    // capture.
    EXPECT_FALSE(log.contains("fully applied"));
    EXPECT_FALSE(starter->bDoingStyleUpdate);

    starter->forceStyleUpdate();
    // The failed load left the earlier style in place, so the forced update names
    // FirstStyleWithGraphics and not NoSuchStyle.
    EXPECT_TRUE(log.contains("style FirstStyleWithGraphics fully applied."));
    EXPECT_FALSE(log.contains("setOptionsSlidersStyle"));
    EXPECT_EQ(screen->loadingScreen_txt_title.get()->fontSize, 5);
}

TEST_F(UIStyleTest, TheStyleAssetReachesTheMenuInItsOrder)
{
    engine::SceneManager::loadScene(GameStarter::BASE_SCENE);
    steps(12);
    UIMainMenu* menu = UIMainMenu::singleton.get();
    GameStarter* starter = GameStarter::singleton.get();
    ASSERT_NE(menu, nullptr);
    ASSERT_NE(starter, nullptr);

    // Capturing starts after the scene has settled, so the warning count below covers the forced
    // update alone.
    engine::LogCapture log;
    starter->forceStyleUpdate();
    EXPECT_TRUE(log.contains("] style FirstStyleWithGraphics fully applied."));
    EXPECT_TRUE(log.contains("setOptionsSlidersStyle: Found sliderGuiScale!"));
    EXPECT_FALSE(starter->bDoingStyleUpdate);
    EXPECT_EQ(log.count(engine::LogLevel::Warning), 0);

    // Captions of the main buttons: default text, then button text, then the main labels last.
    const engine::Text* caption =
        menu->mainButtons.get()->transform().find("Options/Text")->gameObject().getComponent<engine::Text>();
    // Three styles write to this caption in turn, so 18 and Bold hold only while the main labels
    // are pushed last.
    EXPECT_EQ(caption->fontSize, 18);
    EXPECT_EQ(caption->fontStyle, engine::FontStyle::Bold);
    // The developer page keeps its own caption size.
    const engine::Text* devCaption =
        menu->devTools.get()->transform().find("FullHeal/Text")->gameObject().getComponent<engine::Text>();
    EXPECT_EQ(devCaption->fontSize, 14);
    // An options label, and a drop-down caption below it.
    const engine::Transform* row = menu->options.get()->transform().find("lbl_dropdownWeather");
    EXPECT_EQ(row->gameObject().getComponent<engine::Text>()->fontSize, 17);
    // The caption lies below an options label, so the combo box styling has to come after the
    // label styling to leave its own size here.
    EXPECT_EQ(menu->dropdownWeather.get()->captionText.get()->fontSize, UIMainMenu::COMBO_LIST_FONT_SIZE);
    EXPECT_EQ(menu->levelSelect_menuTitle.get()->fontSize, 24);
    // The Blocker of the options page keeps its own looks.
    const engine::Image* blocker =
        menu->options.get()->transform().find(UIMainMenu::BLOCKER_NAME)->gameObject().getComponent<engine::Image>();
    EXPECT_EQ(blocker->color.a, 0.0f);
    EXPECT_EQ(blocker->spriteName, "");
    // The loading screen sits inside the menu block.
    const LoadingScreen* screen = LoadingScreen::Singleton.get();
    ASSERT_NE(screen, nullptr);
    // The counterpart of the test without a menu, where the same title kept its marker size.
    EXPECT_EQ(screen->loadingScreen_txt_title.get()->fontSize, 26);
    EXPECT_EQ(screen->imageHidingEverythingFront.get()->spriteName, "ui_tab_frost");

    // The menu canvas was scaled at wake from its authored 800 x 600 by the stored scale 1.
    const engine::GameObject* canvas = engine::GameObject::find(GameStarter::MENU_CANVAS_NAME);
    ASSERT_NE(canvas, nullptr);
    EXPECT_EQ(canvas->getComponent<engine::CanvasScaler>()->referenceResolution(), (engine::Vector2{900.0f, 700.0f}));
}

TEST_F(UIStyleTest, TheReentryGuardSkipsNestedUpdatesAndClearsOnEveryWayOut)
{
    engine::SceneManager::loadScene(GameStarter::BASE_SCENE);
    steps(12);
    GameStarter* starter = GameStarter::singleton.get();
    ASSERT_NE(starter, nullptr);
    // The hook is shared beyond this test, and the replacement below captures locals by reference,
    // so the original must be put back before the test ends.
    std::function<void(const engine::Color&)> saved = MenuHooks::setDynamicIconsColor.function();
    int nested = 0;
    MenuHooks::setDynamicIconsColor = [&](const engine::Color&) {
        ++nested;
        // Without the guard this call would run the hook again and recurse without end.
        starter->forceStyleUpdate(); // skipped: an update is running
    };
    engine::LogCapture log;
    starter->forceStyleUpdate();
    // One call comes from the outer update; a second would mean that the nested update got
    // through.
    EXPECT_EQ(nested, 1);
    EXPECT_FALSE(starter->bDoingStyleUpdate);

    // An exception leaves the update halfway, and the flag must still be cleared, or later updates
    // would be skipped for good.
    MenuHooks::setDynamicIconsColor = [](const engine::Color&) { throw std::runtime_error("target failed"); };
    EXPECT_THROW(starter->forceStyleUpdate(), std::runtime_error);
    EXPECT_FALSE(starter->bDoingStyleUpdate);
    MenuHooks::setDynamicIconsColor = std::move(saved);
    // The first update has already logged the same message, so without clearing, the last check
    // would pass even if nothing ran.
    log.clear();
    starter->forceStyleUpdate();
    EXPECT_TRUE(log.contains("style FirstStyleWithGraphics fully applied."));
}

} // namespace
