// Places children in a row or a column, sharing the space by their min, preferred and
// flexible sizes when the group controls their size. A child's sizes come from its LayoutElement
// where that sets them, else from its PreferredSizeSource components (texts, images: the
// largest they report), else 0.
#pragma once

#include "engine/ui/LayoutGroup.h"

namespace engine {

class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    float spacing = 0.0f; ///< [Units: canvas units]
    bool childControlWidth = false;
    bool childControlHeight = false;
    bool childForceExpandWidth = true;
    bool childForceExpandHeight = true;

    void setLayout() override;

protected:
    explicit HorizontalOrVerticalLayoutGroup(bool vertical) : bVertical(vertical) {}

private:
    bool bVertical;
};

/// Children left to right.
class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    HorizontalLayoutGroup() : HorizontalOrVerticalLayoutGroup(false) {}
};

/// Children top to bottom.
class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    VerticalLayoutGroup() : HorizontalOrVerticalLayoutGroup(true) {}
};

} // namespace engine
