// The player's option values between runs, kept in the engine's preference store. Static members
// only: one getter and one setter per key. Getters read the store afresh each call, except that
// "dayNightCycle" and "weatherMode" also land in caches that per-frame code reads. No setter applies
// its value anywhere; that is the caller's business.
#pragma once

#include "common/Hook.h"
#include <cstdint>
#include <string_view>

enum class ControlMode : std::int32_t { Screen = 0, Joystick = 1, Arrows = 2 };
enum class WaterQuality : std::int32_t { Low = 0, Normal = 1, Best = 2 };
enum class SunShaftsQuality : std::int32_t { None = 0, Normal = 1, Best = 2 };
enum class UnderwaterQuality : std::int32_t { None = 0, Fast = 1, Normal = 2, Best = 3 };

class Settings {
public:
    static constexpr const char* KEY_DAY_NIGHT_CYCLE = "dayNightCycle";
    static constexpr const char* KEY_WEATHER_MODE = "weatherMode";
    static constexpr const char* KEY_QUALITY = "Quality";
    static constexpr const char* KEY_GRASS = "grass";
    static constexpr const char* KEY_CLOUDS = "clouds";
    static constexpr const char* KEY_CONTROL_MODE_WALK = "ControlModeWalk";
    static constexpr const char* KEY_CONTROL_MODE_LOOK = "ControlModeLook";
    static constexpr const char* KEY_WATER_QUALITY = "WaterQuality";
    static constexpr const char* KEY_DRAW_DIST = "DrawDist";
    static constexpr const char* KEY_SENS_LOOK = "Sens_Look";
    static constexpr const char* KEY_SENS_WALK = "Sens_Walk";
    static constexpr const char* KEY_GUI_SCALE = "GUIScale";
    static constexpr const char* KEY_SUN_SHAFTS_QUALITY = "SunShaftsQuality";
    static constexpr const char* KEY_UNDERWATER_QUALITY = "UnderwaterQuality";
    /// Where downloadable maps come from; its getter and setter sit with the maps list.
    static constexpr const char* KEY_MAPS_HOST = "MapsHost";

    static constexpr int DEFAULT_WeatherMode = 1;
    static constexpr float DEFAULT_DrawDist = 0.5f;
    static constexpr float DEFAULT_Sensitivity = 1.0f;
    static constexpr float DEFAULT_GUIScale = 1.0f;

    /// The last "dayNightCycle" read or written here; 0 until then.
    static inline std::int32_t cached_dayNightCycle = 0;
    /// The last "weatherMode" read or written here; 0 until then.
    static inline std::int32_t cached_weatherMode = 0;

    /// True for a key that decides where the game downloads from or what it trusts: the game
    /// alone writes those, never a script. (Inline: the script folder's fuzz targets link no more.)
    /// Blanks around the key and the case of its letters do not make another key of it.
    static constexpr bool isTrustKey(std::string_view key)
    {
        constexpr std::string_view BLANKS = " \t\r\n\v\f";
        const std::size_t first = key.find_first_not_of(BLANKS);
        if (first == std::string_view::npos) {
            return false;
        }
        key = key.substr(first, key.find_last_not_of(BLANKS) - first + 1);
        const std::string_view trusted = KEY_MAPS_HOST;
        if (key.size() != trusted.size()) {
            return false;
        }
        const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
        for (std::size_t i = 0; i < key.size(); ++i) {
            if (lower(key[i]) != lower(trusted[i])) {
                return false;
            }
        }
        return true;
    }

    /// Reads both cached keys, so the caches hold the stored values.
    static void cacheValues();

    /// 1 holds the hour at 14.0; any other value lets the clock run. [default 0]
    static int Get_DayNightCycleMode();
    static void Set_DayNightCycle(int v);
    /// 0 keeps the weather sunny; any other value lets it change. [default 1]
    static int Get_WeatherMode();
    /// Stores i; then onWeatherModeChanged, so the weather controller picks a new weather in its
    /// next frame.
    static void Set_Weather(int i);
    /// Filled by the weather code below which this class sits [opt; null: nothing to tell].
    static inline Hook<void()> onWeatherModeChanged{"Settings::onWeatherModeChanged"};
    static int Get_Quality();
    static void Set_Quality(int i);
    static int Get_GrassQuality();
    static int getGrass() { return Get_GrassQuality(); }
    static void Set_GrassQuality(int i);
    static void setGrass(int i) { Set_GrassQuality(i); }
    static int Get_CloudsQuality();
    static void Set_CloudsQuality(int i);
    static ControlMode Get_ControlMode_Walk();
    static void Set_ControlMode_Walk(ControlMode v);
    static ControlMode Get_ControlMode_Look();
    static void Set_ControlMode_Look(ControlMode v);
    static WaterQuality Get_WaterQuality();
    static void Set_WaterQuality(WaterQuality wq);
    /// Draw-distance slider value. [Limit: 0..1] [default DEFAULT_DrawDist]
    static float Get_DrawDist();
    static void Set_DrawDist(float f);
    static float Get_Sens_Look();
    static void Set_Sens_Look(float f);
    static float Get_Sens_Walk();
    static void Set_Sens_Walk(float f);
    static float Get_GUIScale();
    static void Set_GUIScale(float f);
    static SunShaftsQuality Get_SunShaftsQuality();
    static void Set_SunShaftsQuality(SunShaftsQuality sq);
    static UnderwaterQuality Get_UnderwaterQuality();
    static void Set_UnderwaterQuality(UnderwaterQuality sq);
};
