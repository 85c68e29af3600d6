// What the player controller needs of the game flow above it: the HUD bars, the danger offers,
// the blood overlay, the scope and stance icons and the windows that block input. The game flow
// fills these while the program starts; unfilled, each does nothing and answers "no window open".
#pragma once

#include "player/PlayerZoomMode.h"

#include <cstdint>

/// The HUD bars the player drives.
enum class PlayerBar : std::int32_t { Health, Hunger, Thirst, Air, Poison };

struct PlayerHooks {
    /// Sets a HUD bar's fill. [Units: fraction, normally 0..1]
    static inline void (*setBarFrac)(PlayerBar bar, float frac) = nullptr;
    /// Shows or hides a HUD bar (air and sickness only).
    static inline void (*setBarVisible)(PlayerBar bar, bool bVisible) = nullptr;
    /// A bar (health, hunger or thirst) is below its danger level this frame; the offers limit
    /// themselves.
    static inline void (*onBarBelowDanger)(PlayerBar bar) = nullptr;
    /// Raises the blood overlay by frac of its total time.
    static inline void (*onPlayerDamage)(float frac) = nullptr;
    static inline void (*setZoomMode)(PlayerZoomMode zm) = nullptr;
    static inline void (*onStanceChange)(bool bCrouched) = nullptr;

    // Windows that block the player's input.
    static inline bool (*isMainMenuActive)() = nullptr;
    static inline bool (*isShowingAd)() = nullptr;
    static inline bool (*isMessageBoxVisible)() = nullptr;

    static void barFrac(PlayerBar bar, float frac)
    {
        if (setBarFrac != nullptr) {
            setBarFrac(bar, frac);
        }
    }
    static void barVisible(PlayerBar bar, bool bVisible)
    {
        if (setBarVisible != nullptr) {
            setBarVisible(bar, bVisible);
        }
    }
    static void barBelowDanger(PlayerBar bar)
    {
        if (onBarBelowDanger != nullptr) {
            onBarBelowDanger(bar);
        }
    }
    static void bloodOverlay(float frac)
    {
        if (onPlayerDamage != nullptr) {
            onPlayerDamage(frac);
        }
    }
    static void zoomMode(PlayerZoomMode zm)
    {
        if (setZoomMode != nullptr) {
            setZoomMode(zm);
        }
    }
    static void stanceChange(bool bCrouched)
    {
        if (onStanceChange != nullptr) {
            onStanceChange(bCrouched);
        }
    }
    static bool ask(bool (*hook)()) { return hook != nullptr && hook(); }
};
