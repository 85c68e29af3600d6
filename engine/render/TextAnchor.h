// Where text (or a laid-out block) sits inside its rectangle; shared by 3-D text and the UI.
#pragma once

namespace engine {

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

} // namespace engine
