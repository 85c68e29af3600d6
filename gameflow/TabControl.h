// Two small menu widgets: a strip of tabs, each showing one body while the others hide, and the
// HUD side panes, dimmed when they first show.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"

#include <string>
#include <vector>

namespace engine {
class Button;
class GameObject;
} // namespace engine

struct TabControlTab {
    engine::Ref<engine::GameObject> button;
    engine::Ref<engine::GameObject> body;
    /// Added to the button object when the control first becomes active.
    engine::Ref<engine::Button> bt;

    /// Colours the image and the raw image of both objects, each when present.
    void setColor(const engine::Color& c) const;
};

class TabControl : public engine::Component {
public:
    static constexpr engine::Color DEFAULT_ACTIVE{1.0f, 0.9215686f, 0.01568628f, 1.0f};
    static constexpr engine::Color DEFAULT_INACTIVE{0.5f, 0.5f, 0.5f, 1.0f};

    std::vector<TabControlTab> tabs;
    int activeTab = 0; ///< index into tabs
    engine::Color tabActive = DEFAULT_ACTIVE;
    engine::Color tabInactive = DEFAULT_INACTIVE;

    void Start() override;

    void selectFirstTab();
    void onClicked(int tab);
    /// Shows the active tab's body, hides the others, colours every tab.
    void refreshTabColors();
    /// The sprite goes into the image of every tab body that has one.
    void setSprite(const std::string& sprite);
};

class SidePanesController : public engine::Component {
public:
    static constexpr float DEFAULT_ALPHA = 0.5f;

    engine::Ref<engine::GameObject> rightPane;
    engine::Ref<engine::GameObject> leftPane;
    std::vector<engine::Ref<engine::GameObject>> extraButtons;

    void Start() override;

    /// The alpha of the object's image and of every image below it. [opt: object null]
    static void applyAlpha(engine::GameObject* object, float alpha);
    void applyAlphaToAll(float alpha);
};
