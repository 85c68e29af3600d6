// Built-ins for numbers, text, the log, the HUD message channels, input, the screen, stored
// strings, text files and quitting. None uses the calling thread, so all work at compile time.
#include "common/GameStarterHooks.h"
#include "common/Notifications.h"
#include "common/Settings.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/io/Preferences.h"
#include "engine/io/Utf8.h"
#include "engine/render/Camera.h"
#include "engine/services/Application.h"
#include "engine/ui/Text.h"
#include "script/FunctionAccessors.h"
#include "script/SVMObjectAccessor.h"
#include "script/ScriptFile.h"
#include "script/ScriptGameHooks.h"
#include "script/ScriptManager.h"

#include <cmath>

namespace SVM {

namespace {

using Args = std::span<const ScriptValuePtr>;

// A missing position reads as the null value would: 0 as a number, the empty text.
float number(Args args, size_t i)
{
    return i < args.size() && args[i] ? args[i]->getFloatValue() : 0.0f;
}

std::string text(Args args, size_t i)
{
    return i < args.size() && args[i] ? args[i]->getStringValue() : std::string();
}

ScriptValuePtr result(float f)
{
    return ScriptValue::make(f);
}

ScriptValuePtr widened(Args args, double (*f)(double))
{
    return result(static_cast<float>(f(static_cast<double>(number(args, 0)))));
}

ScriptValuePtr Function_abs(ScriptThread*, Args args)
{
    return result(std::fabs(number(args, 0)));
}

ScriptValuePtr Function_sqrt(ScriptThread*, Args args)
{
    return result(std::sqrt(number(args, 0)));
}

ScriptValuePtr Function_sin(ScriptThread*, Args args)
{
    return widened(args, [](double x) { return std::sin(x); });
}

ScriptValuePtr Function_cos(ScriptThread*, Args args)
{
    return widened(args, [](double x) { return std::cos(x); });
}

ScriptValuePtr Function_asin(ScriptThread*, Args args)
{
    return widened(args, [](double x) { return std::asin(x); });
}

ScriptValuePtr Function_acos(ScriptThread*, Args args)
{
    return widened(args, [](double x) { return std::acos(x); });
}

ScriptValuePtr Function_Atan(ScriptThread*, Args args)
{
    return widened(args, [](double x) { return std::atan(x); });
}

ScriptValuePtr Function_Atan2(ScriptThread*, Args args)
{
    return result(
        static_cast<float>(std::atan2(static_cast<double>(number(args, 0)), static_cast<double>(number(args, 1)))));
}

ScriptValuePtr Function_deg2rad(ScriptThread*, Args args)
{
    return result(number(args, 0) * 0.017453292f);
}

ScriptValuePtr Function_rad2deg(ScriptThread*, Args args)
{
    return result(number(args, 0) * 57.29578f);
}

ScriptValuePtr Function_makeVec3(ScriptThread*, Args args)
{
    return ScriptValue::make(engine::Vector3(number(args, 0), number(args, 1), number(args, 2)));
}

bool twoBounds(Args args, const char* handler)
{
    if (args.size() < 2) {
        engine::Log::warning(std::string(handler) + ": requires two arguments");
        return false;
    }
    if (!args[0] || !args[1]) {
        engine::Log::warning(std::string(handler) + ": requires two NON-null arguments");
        return false;
    }
    return true;
}

ScriptValuePtr Function_randomRange(ScriptThread*, Args args)
{
    if (!twoBounds(args, "Function_randomRange"))
        return nullptr;
    return result(engine::Random::range(args[0]->getFloatValue(), args[1]->getFloatValue()));
}

int truncated(float f)
{
    // Bounds past the int range saturate instead of overflowing the conversion.
    if (!(std::fabs(f) < 2147483520.0f))
        return std::isnan(f) ? 0 : (f < 0 ? INT32_MIN : INT32_MAX);
    return static_cast<int>(f);
}

ScriptValuePtr Function_randomRangeInteger(ScriptThread*, Args args)
{
    if (!twoBounds(args, "Function_randomRangeInteger"))
        return nullptr;
    // A max below min gives min, as equal bounds do.
    return result(static_cast<float>(
        engine::Random::range(truncated(args[0]->getFloatValue()), truncated(args[1]->getFloatValue()))));
}

ScriptValuePtr Function_printf(ScriptThread*, Args args)
{
    for (size_t i = 0; i < args.size(); ++i)
        engine::Log::info("[SVM]: " + text(args, i));
    return nullptr;
}

std::u32string codePoints(std::string_view s)
{
    std::u32string out;
    for (size_t pos = 0; pos < s.size();) {
        const engine::Utf8::Decoded d = engine::Utf8::decode(s, pos);
        out.push_back(d.codePoint);
        pos += d.length;
    }
    return out;
}

ScriptValuePtr Function_strlen(ScriptThread*, Args args)
{
    size_t units = 0;
    for (const char32_t c : codePoints(text(args, 0)))
        units += c > 0xFFFF ? 2 : 1;
    return result(static_cast<float>(units));
}

ScriptValuePtr Function_strContains(ScriptThread*, Args args)
{
    return ScriptValue::truthValue(text(args, 0).find(text(args, 1)) != std::string::npos);
}

// Simple case folding of the scripts that map names use: Latin, Greek and Cyrillic letters.
char32_t folded(char32_t c)
{
    if ((c >= U'A' && c <= U'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7) || (c >= 0x391 && c <= 0x3AB && c != 0x3A2) ||
        (c >= 0x410 && c <= 0x42F))
        return c + 0x20;
    if (c >= 0x400 && c <= 0x40F)
        return c + 0x50;
    if (c >= 0x100 && c <= 0x17F && c != 0x130 && c != 0x131 && c != 0x138 && c != 0x149 && c != 0x17F) {
        // Pairs alternate upper/lower; the run 0x139..0x148 and 0x179..0x17E start on odd codes.
        const bool bOddRun = (c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E);
        const bool bUpper = bOddRun ? (c % 2 == 1) : (c % 2 == 0);
        return bUpper ? c + 1 : c;
    }
    return c;
}

ScriptValuePtr Function_strContainsIgnoreCase(ScriptThread*, Args args)
{
    std::u32string s = codePoints(text(args, 0));
    std::u32string t = codePoints(text(args, 1));
    for (char32_t& c : s)
        c = folded(c);
    for (char32_t& c : t)
        c = folded(c);
    return ScriptValue::truthValue(s.find(t) != std::u32string::npos);
}

constexpr engine::Color WHITE{1.0f, 1.0f, 1.0f, 1.0f};

ScriptValuePtr Function_addNotification(ScriptThread*, Args args)
{
    Notifications::AddNotification(text(args, 0), WHITE, engine::FontStyle::Normal, false);
    return nullptr;
}

ScriptValuePtr Function_centerPrint(ScriptThread*, Args args)
{
    if (args.empty()) {
        engine::Log::warning("Center print requires argument");
        return nullptr;
    }
    // The count decides: a second argument that is missing or null gives 0 seconds.
    const float seconds = args.size() >= 2 ? number(args, 1) : 10.0f;
    if (ScriptGameHooks::centerPrint != nullptr)
        ScriptGameHooks::centerPrint(text(args, 0), seconds, WHITE);
    return nullptr;
}

ScriptValuePtr Function_showInfoBox(ScriptThread*, Args args)
{
    if (ScriptGameHooks::showInfoBox != nullptr)
        ScriptGameHooks::showInfoBox(text(args, 0), text(args, 1));
    return nullptr;
}

// Inert: accepted and answered with nothing. Each keeps a handler of its own, as every built-in
// but an alias does.
ScriptValuePtr Function_centerPrintRed(ScriptThread*, Args)
{
    return nullptr;
}

ScriptValuePtr Function_debugCenterPrint(ScriptThread*, Args)
{
    return nullptr;
}

ScriptValuePtr Function_showRestartOrExitDialogBox(ScriptThread*, Args)
{
    return nullptr;
}

ScriptValuePtr Function_getKeyHold(ScriptThread*, Args args)
{
    return ScriptValue::truthValue(engine::Input::getKey(text(args, 0)));
}

ScriptValuePtr Function_getMouseX(ScriptThread*, Args)
{
    return result(engine::Input::mousePosition().x);
}

ScriptValuePtr Function_getMouseY(ScriptThread*, Args)
{
    return result(engine::Input::mousePosition().y);
}

ScriptValuePtr Function_getMousePosition(ScriptThread*, Args)
{
    const engine::Vector3 p = engine::Input::mousePosition();
    return ScriptValue::make(engine::Vector3(p.x, p.y, 0.0f));
}

ScriptValuePtr Function_getScreenWidth(ScriptThread*, Args)
{
    return result(static_cast<float>(engine::Input::screenWidth()));
}

ScriptValuePtr Function_getScreenHeight(ScriptThread*, Args)
{
    return result(static_cast<float>(engine::Input::screenHeight()));
}

ScriptValuePtr Function_getMainCamera(ScriptThread*, Args)
{
    return ScriptValue::make(std::make_shared<SVMObjectAccessor>(engine::Camera::main()));
}

ScriptValuePtr Function_getDeltaTime(ScriptThread*, Args)
{
    return result(engine::Time::deltaTime());
}

ScriptValuePtr Function_setPlayerPrefsString(ScriptThread*, Args args)
{
    const std::string key = text(args, 0);
    const std::string value = text(args, 1);
    // A script may not redirect the game's downloads.
    if (Settings::isTrustKey(key)) {
        engine::Log::warning("Function_setPlayerPrefsString: the game's own setting " + engine::Log::escape(key) +
                             " refused");
        return nullptr;
    }
    // Caps keep a script from bloating the preferences file.
    if (key.size() > FunctionAccessors::MAX_PREFS_KEY_BYTES) {
        engine::Log::warning("Function_setPlayerPrefsString: key longer than " +
                             std::to_string(FunctionAccessors::MAX_PREFS_KEY_BYTES) + " bytes refused");
        return nullptr;
    }
    if (value.size() > FunctionAccessors::MAX_PREFS_VALUE_BYTES) {
        engine::Log::warning("Function_setPlayerPrefsString: value longer than " +
                             std::to_string(FunctionAccessors::MAX_PREFS_VALUE_BYTES) + " bytes refused for " + key);
        return nullptr;
    }
    const bool bNewKey = !engine::Preferences::hasKey(key);
    const std::size_t replaced = bNewKey ? 0 : key.size() + engine::Preferences::getString(key).size();
    if (bNewKey && engine::Preferences::keyCount() >= FunctionAccessors::MAX_PREFS_KEYS) {
        engine::Log::error("Function_setPlayerPrefsString: the preferences hold " +
                           std::to_string(FunctionAccessors::MAX_PREFS_KEYS) + " keys already; " +
                           engine::Log::escape(key) + " refused");
        return nullptr;
    }
    if (engine::Preferences::storedBytes() - std::min(replaced, engine::Preferences::storedBytes()) + key.size() +
            value.size() >
        FunctionAccessors::MAX_PREFS_TOTAL_BYTES) {
        engine::Log::error("Function_setPlayerPrefsString: the preferences would pass " +
                           std::to_string(FunctionAccessors::MAX_PREFS_TOTAL_BYTES) + " bytes; " +
                           engine::Log::escape(key) + " refused");
        return nullptr;
    }
    engine::Preferences::setString(key, value);
    return nullptr;
}

ScriptValuePtr Function_getPlayerPrefsString(ScriptThread*, Args args)
{
    const std::string fallback = args.size() >= 2 ? text(args, 1) : std::string();
    const std::string key = text(args, 0);
    if (key.size() > FunctionAccessors::MAX_PREFS_KEY_BYTES || !engine::Preferences::hasKey(key))
        return ScriptValue::make(fallback);
    return ScriptValue::make(engine::Preferences::getString(key, fallback));
}

void appendUtf16(std::string& out, std::string_view bytes, bool bBigEndian)
{
    const auto unit = [&](size_t i) {
        const auto lo = static_cast<unsigned char>(bytes[bBigEndian ? i + 1 : i]);
        const auto hi = static_cast<unsigned char>(bytes[bBigEndian ? i : i + 1]);
        return static_cast<char32_t>(hi << 8 | lo);
    };
    for (size_t i = 0; i + 1 < bytes.size(); i += 2) {
        char32_t c = unit(i);
        if (c >= 0xD800 && c <= 0xDBFF && i + 3 < bytes.size()) {
            const char32_t low = unit(i + 2);
            if (low >= 0xDC00 && low <= 0xDFFF) {
                c = 0x10000 + ((c - 0xD800) << 10) + (low - 0xDC00);
                i += 2;
            }
        }
        engine::Utf8::append(out, c);
    }
}

void appendUtf32(std::string& out, std::string_view bytes, bool bBigEndian)
{
    for (size_t i = 0; i + 3 < bytes.size(); i += 4) {
        char32_t c = 0;
        for (size_t k = 0; k < 4; ++k) {
            const auto b = static_cast<unsigned char>(bytes[bBigEndian ? i + k : i + 3 - k]);
            c = c << 8 | b;
        }
        engine::Utf8::append(out, c);
    }
}

std::string decodedText(std::string_view bytes)
{
    std::string out;
    if (bytes.starts_with("\xEF\xBB\xBF"))
        return engine::Utf8::sanitize(bytes.substr(3));
    if (bytes.starts_with(std::string_view("\xFF\xFE\0\0", 4)))
        appendUtf32(out, bytes.substr(4), false);
    else if (bytes.starts_with(std::string_view("\0\0\xFE\xFF", 4)))
        appendUtf32(out, bytes.substr(4), true);
    else if (bytes.starts_with("\xFF\xFE"))
        appendUtf16(out, bytes.substr(2), false);
    else if (bytes.starts_with("\xFE\xFF"))
        appendUtf16(out, bytes.substr(2), true);
    else
        return engine::Utf8::sanitize(bytes);
    return out;
}

ScriptValuePtr Function_fileReadAllText(ScriptThread*, Args args)
{
    const std::string path = text(args, 0);
    const std::optional<std::string> content = ScriptManager::readScriptFile(path);
    if (!content) {
        engine::Log::warning("Function_fileReadAllText: cannot read " + path);
        return ScriptValue::make(std::string());
    }
    return ScriptValue::make(decodedText(*content));
}

ScriptValuePtr Function_closeApplication(ScriptThread* thread, Args)
{
    // A downloaded map's script could otherwise end the game before its player saw anything.
    const ScriptThreadCall* call = thread != nullptr ? thread->getTopCall() : nullptr;
    const ScriptFile* file = call != nullptr ? call->getFile() : nullptr;
    if (file != nullptr && file->bFromMapPackage && GameStarterHooks::isEnteringLevelSafe()) {
        engine::Log::error("closeApplication: refused for the map package script " +
                           engine::Log::escape(file->fileName) + " while the level is being entered");
        return nullptr;
    }
    engine::Log::info("closeApplication: requested by script");
    engine::Application::quit();
    return nullptr;
}

} // namespace

void FunctionAccessors::appendBasicFunctions(std::vector<FunctionAccessor>& out)
{
    const FunctionAccessor records[] = {
        {"abs", Function_abs},
        {"sqrt", Function_sqrt},
        {"sin", Function_sin},
        {"cos", Function_cos},
        {"asin", Function_asin},
        {"acos", Function_acos},
        {"atan", Function_Atan},
        {"atan2", Function_Atan2},
        {"deg2rad", Function_deg2rad},
        {"rad2deg", Function_rad2deg},
        {"randomRange", Function_randomRange},
        {"randomRangeInteger", Function_randomRangeInteger},
        {"makeVec3", Function_makeVec3},
        {"printf", Function_printf},
        {"strlen", Function_strlen},
        {"strContains", Function_strContains},
        {"contains", Function_strContains},
        {"strContainsIgnoreCase", Function_strContainsIgnoreCase},
        {"containsIgnoreCase", Function_strContainsIgnoreCase},
        {"addNotification", Function_addNotification},
        {"centerPrint", Function_centerPrint},
        {"centerPrintf", Function_centerPrint},
        {"centerPrintRed", Function_centerPrintRed},
        {"debugCenterPrint", Function_debugCenterPrint},
        {"showInfoBox", Function_showInfoBox},
        {"showRestartOrExitDialogBox", Function_showRestartOrExitDialogBox},
        {"getKeyHold", Function_getKeyHold},
        {"getMouseX", Function_getMouseX},
        {"getMouseY", Function_getMouseY},
        {"getMousePosition", Function_getMousePosition},
        {"getScreenWidth", Function_getScreenWidth},
        {"getScreenW", Function_getScreenWidth},
        {"getScreenHeight", Function_getScreenHeight},
        {"getScreenH", Function_getScreenHeight},
        {"getMainCamera", Function_getMainCamera},
        {"getDeltaTime", Function_getDeltaTime},
        {"setPlayerPrefsString", Function_setPlayerPrefsString},
        {"getPlayerPrefsString", Function_getPlayerPrefsString},
        {"fileReadAllText", Function_fileReadAllText},
        {"closeApplication", Function_closeApplication},
    };
    out.insert(out.end(), std::begin(records), std::end(records));
}

} // namespace SVM
