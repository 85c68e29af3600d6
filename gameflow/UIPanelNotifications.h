// The notification log: the one scrolling message panel of the HUD. Every subsystem posts short
// coloured lines through AddNotification (the folders below game flow through Notifications, whose
// sink the panel fills when it wakes); the panel drops the oldest line while the lines are taller
// than the panel.
#pragma once

#include "common/Notifications.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <cstdint>

#include <string>

class UIPanelNotifications : public engine::Component {
public:
    // The log's four colours, used by every subsystem that posts.
    static constexpr engine::Color COLOR_GREEN = Notifications::COLOR_GREEN;   // successes
    static constexpr engine::Color COLOR_YELLOW = Notifications::COLOR_YELLOW; // refusals, warnings
    static constexpr engine::Color COLOR_RED = Notifications::COLOR_RED;       // danger
    static constexpr engine::Color COLOR_WHITE = Notifications::COLOR_WHITE;   // hints

    /// The live panel; absent until it first becomes active.
    static inline engine::Ref<UIPanelNotifications> instance;
    /// Text of the last line posted; survives level changes and trimming.
    static inline std::string lastAddedText;

    /// The template line: the panel's first child, kept inactive; every line is a clone of it.
    engine::Ref<engine::Text> pfb_text;

    void Awake() override;
    void Update() override;

    /// Posts one line. Nothing without a live panel; with bDoNotRepeat, nothing when s equals the
    /// last line posted (a warning raised every frame shows once until another line comes).
    static void AddNotification(const std::string& s, const engine::Color& c, engine::FontStyle style,
                                bool bDoNotRepeat = false);
    /// Removes every line but the template.
    void clearAllNotifs();

private:
    void addLine(const std::string& s, const engine::Color& c, engine::FontStyle style);
    /// Removes the oldest line when the lines are taller than the panel; one per frame.
    void trim();

    /// The layout stamp of the last trim: while it is unchanged, no line came or went and no size
    /// changed, so the last trim's outcome (nothing to remove) still holds.
    engine::RectTransform::LayoutStamp trimmedAt{~std::uint64_t{0}, ~std::uint64_t{0}};
};
