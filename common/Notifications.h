// The notification log as the subsystems below game flow reach it: they post short coloured lines
// here, and the HUD's notification panel shows them while it is live (it fills the sink when it
// wakes). Without a panel a line goes nowhere.
#pragma once

#include "common/Hook.h"
#include "engine/math/Color.h"
#include "engine/ui/Text.h"

#include <string>

class Notifications {
public:
    // The log's four colours, used by every subsystem that posts.
    static constexpr engine::Color COLOR_GREEN{0.0f, 1.0f, 0.0f, 1.0f};                      // successes
    static constexpr engine::Color COLOR_YELLOW{1.0f, 235.0f / 255.0f, 4.0f / 255.0f, 1.0f}; // refusals, warnings
    static constexpr engine::Color COLOR_RED{1.0f, 0.0f, 0.0f, 1.0f};                        // danger
    static constexpr engine::Color COLOR_WHITE{1.0f, 1.0f, 1.0f, 1.0f};                      // hints

    using Sink = void (*)(const std::string& s, const engine::Color& c, engine::FontStyle style, bool bDoNotRepeat);
    /// Where lines go from now on. [opt: null drops them]
    static void setSink(Sink s) { sink = s; }

    /// Posts one line; with bDoNotRepeat, the panel drops a line equal to the last one posted.
    static void AddNotification(const std::string& s, const engine::Color& c, engine::FontStyle style,
                                bool bDoNotRepeat = false)
    {
        if (sink != nullptr) {
            sink(s, c, style, bDoNotRepeat);
        }
    }

private:
    static inline Hook<void(const std::string& s, const engine::Color& c, engine::FontStyle style, bool bDoNotRepeat)>
        sink{"Notifications::sink"};
};
