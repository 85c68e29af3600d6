// One survival bar of the HUD: a horizontally filled image and a label "Name: 57%".
#pragma once

#include "common/TextStyle.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <string>

namespace engine {
class Image;
class Text;
} // namespace engine

class LifeBar : public engine::Component, public StyledBar {
public:
    static constexpr float PERCENT_PER_FRACTION = 100.0f;
    static constexpr float FILL_PER_PERCENT = 0.01f;

    engine::Ref<engine::Image> background;
    engine::Ref<engine::Image> notFilled;
    /// Filled horizontally; its fill amount is the bar's fraction.
    engine::Ref<engine::Image> filler;
    engine::Ref<engine::Text> txt;
    std::string barName = "Health";
    int curPercent = 0;

    /// Shows 100 % until the player sets the real value.
    void Awake() override;
    /// A copied bar points at its own images and label.
    void remapReferences(const engine::CloneMap& map) override;

    /// Shows np percent; without bForce nothing happens when np is already shown. No upper limit:
    /// the label may exceed 100 while the fill stops at full.
    void setPercent(int np, bool bForce);
    /// f x 100 rounded half to even, negatives shown as 0.
    void setFrac_Wrapper(float f);
    /// Renames the bar and redraws it at its current percent.
    void setBarText(const std::string& v);

    engine::Text* styledText() const override { return txt.get(); }
    engine::Image* styledFilling() const override { return filler.get(); }

    /// x rounded to the nearest whole number, halves to the even neighbour (12.5 -> 12, 37.5 -> 38).
    static int roundHalfToEven(float x);
};
