// The building controls on the HUD while building mode is on: a pane stepping through the
// catalogue's categories, one stepping through the selected category's skins, and the cost line.
// Also the older building title panel, which removes itself when it wakes.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/input/KeyCode.h"
#include "engine/math/Color.h"

#include <cstdint>
#include <string>

namespace engine {
class Button;
class Text;
} // namespace engine

enum class BuildingButtonsType : std::int32_t { Group = 0, Visual = 1 };

/// One row of the controls: previous, label, next.
class BuildingPane : public engine::Component {
public:
    engine::Ref<engine::Button> btNext;
    engine::Ref<engine::Button> ptPrev;
    // Shown on the buttons only; no code reads them.
    engine::KeyCode keyNext = engine::KeyCode::None;
    engine::KeyCode keyPrev = engine::KeyCode::None;
    BuildingButtonsType buttonsType = BuildingButtonsType::Group;
    engine::Ref<engine::Text> txt;

    /// Binds the clicks of btNext and ptPrev to clickedNext and clickedPrev.
    void Awake() override;
    /// A copied pane (the skin pane) has its own buttons and label.
    void remapReferences(const engine::CloneMap& map) override;
    /// Steps the skin (skin pane) or the category (category pane); nothing without a building system.
    void clickedNext();
    void clickedPrev();
    /// Empties the text of each button's second child.
    void updateButtonNames();
    static std::string getNextText() { return {}; }
    static std::string getPrevText() { return {}; }
};

class BuildingButtons : public engine::Component {
public:
    /// The controls; hidden until building mode turns on.
    static inline engine::Ref<BuildingButtons> Singleton;

    engine::Ref<engine::Text> txtCost;
    /// The pane that becomes the category pane; a copy of it becomes the skin pane.
    engine::Ref<BuildingPane> firstPane;
    engine::Ref<BuildingPane> paneGroup;
    engine::Ref<BuildingPane> paneVisual;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // Each only when its pane or text exists.
    void setTextGroup(const std::string& s);
    void setTextVisual(const std::string& s);
    void setTextCost(const std::string& s);
    void setColorCost(const engine::Color& c);
};

/// The older building title panel; it removes its own object when it wakes.
class UIBuilding : public engine::Component {
public:
    engine::Ref<engine::Text> txtName;

    void Awake() override;
    void setTitle(const std::string& s);
    void setTitleColor(const engine::Color& c);
    void onClickedCategoryNext();
    void onClickedCategoryPrev();
    void onClickedSkinNext();
    void onClickedSkinPrev();
};
