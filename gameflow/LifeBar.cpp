/*
 * Shows a percentage as a filled image and a text label, both optional. Every change goes through
 * setPercent, which skips unchanged values unless forced; fractions are first rounded to whole
 * percents.
 */
#include "gameflow/LifeBar.h"

#include "engine/reflect/Reflect.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "gameflow/LifeBarsSystem.h"

#include <algorithm>
#include <cmath>

namespace {

const auto lifeBarType = engine::reflectComponent<LifeBar>("LifeBar")
                             .field("background", &LifeBar::background)
                             .field("notFilled", &LifeBar::notFilled)
                             .field("filler", &LifeBar::filler)
                             .field("txt", &LifeBar::txt)
                             .field("barName", &LifeBar::barName);
const auto lifeBarsSystemType = engine::reflectComponent<LifeBarsSystem>("LifeBarsSystem");

} // namespace

void LifeBar::Awake()
{
    setPercent(100, false);
}

void LifeBar::remapReferences(const engine::CloneMap& map)
{
    // Points a clone at its own parts; otherwise it would keep drawing into the original's.
    background = map.map(background);
    notFilled = map.map(notFilled);
    filler = map.map(filler);
    txt = map.map(txt);
}

void LifeBar::setPercent(int np, bool bForce)
{
    if (!bForce && np == curPercent) {
        return;
    }
    curPercent = np;
    if (engine::Image* fill = filler.get()) {
        fill->setFillAmount(static_cast<float>(np) * FILL_PER_PERCENT);
    }
    if (engine::Text* label = txt.get()) {
        label->text = barName + ": " + std::to_string(np) + "%";
    }
}

void LifeBar::setFrac_Wrapper(float f)
{
    const int n = roundHalfToEven(f * PERCENT_PER_FRACTION);
    // Only the lower end is limited here: negative values become 0, large ones pass through.
    setPercent(n < 0 ? 0 : n, false);
}

void LifeBar::setBarText(const std::string& v)
{
    barName = v;
    // Forced because the percentage is unchanged and the new name would otherwise not show.
    setPercent(curPercent, true);
}

int LifeBar::roundHalfToEven(float x)
{
    if (!std::isfinite(x)) {
        return 0;
    }
    const double value = x;
    const double floorValue = std::floor(value);
    const double diff = value - floorValue;
    double rounded = diff < 0.5 ? floorValue : floorValue + 1.0;
    // Ties go to the even neighbour: 2.5 gives 2, 3.5 gives 4.
    if (diff == 0.5) {
        rounded = std::fmod(floorValue, 2.0) == 0.0 ? floorValue : floorValue + 1.0;
    }
    constexpr double INT_LIMIT = 2147483647.0;
    // Converting a double outside int's range is undefined, hence the clamp first.
    return static_cast<int>(std::clamp(rounded, -INT_LIMIT, INT_LIMIT));
}
