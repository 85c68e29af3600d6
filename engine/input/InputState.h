// The state behind Input and InputInjector: this frame's view and the events queued for the
// next one. Internal to engine/input.
#pragma once

#include <array>
#include <cctype>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/input/Input.h"
#include "engine/input/KeyCode.h"
#include "engine/input/Touch.h"
#include "engine/math/Vector2.h"

namespace engine {

/// A name lowered for case-blind lookups (ASCII only, as key and axis names are).
inline std::string lowerName(std::string_view name)
{
    std::string lowered(name);
    for (char& c : lowered) {
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return lowered;
}

/// A finger from beginTouch until the frame after it read Ended or Canceled.
struct Finger {
    int fingerId = -1;
    Vector2 position;      ///< latest injected position
    Vector2 framePosition; ///< position as of the last newFrame
    Vector2 delta;         ///< this frame's movement
    TouchPhase phase = TouchPhase::Began;
    bool bShown = false;      ///< has been through a newFrame
    bool bEndPending = false; ///< endTouch or cancelTouch since the last newFrame
    TouchPhase pendingEnd = TouchPhase::Ended;

    /// Still on the screen as far as injection is concerned.
    bool isLive() const
    {
        return !bEndPending && !(bShown && (phase == TouchPhase::Ended || phase == TouchPhase::Canceled));
    }
};

struct InputState {
    static constexpr int KEY_AXIS_COUNT = 2;

    std::array<bool, KEY_CODE_COUNT> held{};
    std::array<bool, KEY_CODE_COUNT> down{};
    std::array<bool, KEY_CODE_COUNT> up{};
    std::vector<std::pair<KeyCode, bool>> pendingKeys; ///< key, pressed

    Vector2 mousePosition;
    Vector2 pendingMousePosition;
    Vector2 mouseDelta;
    Vector2 scroll;
    Vector2 pendingScroll;
    std::string inputString; ///< this frame's typed characters
    std::string pendingText; ///< typed since the last newFrame

    std::vector<Finger> fingers; ///< in the order they began

    std::map<std::string, float> injectedAxes; ///< by lowered name
    std::array<float, KEY_AXIS_COUNT> smoothedKeyAxes{};

    CursorLockMode cursorLock = CursorLockMode::None;

    int screenWidth = Input::DEFAULT_SCREEN_WIDTH;
    int screenHeight = Input::DEFAULT_SCREEN_HEIGHT;

    std::set<std::string> warnedNames; ///< lowered names already warned about

    /// The one process-wide state.
    static InputState& instance();
};

} // namespace engine
