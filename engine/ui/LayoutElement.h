// Sizes a child asks of the layout group it sits in. A negative value means "not set".
#pragma once

#include "engine/core/Component.h"

namespace engine {

class LayoutElement : public Component {
public:
    static constexpr float UNSET = -1.0f;

    bool ignoreLayout = false; ///< the group skips this child and leaves it where it is
    float minWidth = UNSET;    ///< [Units: canvas units]
    float minHeight = UNSET;
    float preferredWidth = UNSET;
    float preferredHeight = UNSET;
    float flexibleWidth = UNSET; ///< share of the spare space, relative to the siblings'
    float flexibleHeight = UNSET;
};

} // namespace engine
