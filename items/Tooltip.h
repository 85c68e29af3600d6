// The single item tooltip panel: icon, name and full description of the item pointed at. Its
// children, by index: 0 background, 1 icon, 2 name text, 3 description text. On a desktop it
// hides a moment after the pointer leaves the item; on a touch screen it stays until the
// watched finger lifts or moves away.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "items/Item.h"

namespace engine {
class GameObject;
class Image;
class RectTransform;
class Text;
} // namespace engine

struct TextStyle;

class Tooltip : public engine::Component {
public:
    static constexpr float HIDE_DELAY = 0.5f;       // desktop hide after leaving [Units: s]
    static constexpr float TOUCH_WATCH_MAX = 100.f; // a watched finger this far away hides it [Units: px]
    static constexpr int NO_TOUCH = -1;

    /// The game runs on a phone or tablet: leaving an item starts a touch watch, not a timed hide.
    static inline bool bTouchScreen = true;

    ItemPtr item;
    engine::Ref<engine::Image> tooltipBackground;
    engine::Ref<engine::Text> tooltipNameText;
    engine::Ref<engine::Text> tooltipDescText;
    bool showTooltip = false;
    bool tooltipCreated = false;
    int tooltipWidth = 150;
    int tooltipHeight = 250;
    bool showTooltipIcon = true;
    int tooltipIconPosX = 0;
    int tooltipIconPosY = 0;
    int tooltipIconSize = 50;
    bool showTooltipName = true;
    int tooltipNamePosX = 0;
    int tooltipNamePosY = 0;
    bool showTooltipDesc = true;
    int tooltipDescPosX = 0;
    int tooltipDescPosY = 0;
    int tooltipDescSizeX = 100;
    int tooltipDescSizeY = 100;
    engine::Ref<engine::GameObject> tooltip;
    engine::Ref<engine::RectTransform> tooltipRectTransform;
    engine::Ref<engine::GameObject> tooltipTextName;
    engine::Ref<engine::GameObject> tooltipTextDesc;
    engine::Ref<engine::GameObject> tooltipImageIcon;
    bool bHideAfterDelay = false;
    float remDelayToHide = 0.0f;
    engine::Vector2 watch_pt;
    int watch_id = NO_TOUCH;
    float watch_max = 0.0f;

    void Start() override;
    void Update() override;

    /// Ends any hide and watch, shows the parts with the item's icon, name and full description.
    void activateTooltip();
    /// Ends any hide and watch, hides the parts.
    void deactivateTooltip();
    /// Shown: the name part is active.
    bool isShown() const;
    void setBackgroundColor(const engine::Color& c);
    void setTooltipItemNameStyle(const TextStyle& ts);
    void setTooltipItemDescStyle(const TextStyle& ts);
    void watchForDelta(const engine::Vector2& startPos, int pointerID, float v);
    void startHideAfterDelay(float v);
    void setImportantVariables();
    void setVariables();
    void updateTooltip();

private:
    void showParts(bool bShow);
    engine::GameObject* child(int index) const;
};
