/*
 * Keeps typed key-value pairs in one in-memory map and moves them to and from a JSON file. Getters
 * and setters reach the map through an accessor that loads the file on first use, and keys passed
 * by callers are cleaned first, so that stores and lookups agree. Changes stay in memory until a
 * save writes the whole map. A load replaces the map, skips single malformed entries, and sets
 * aside a file that is too big or not of the expected form. The map has no lock, so calls must not
 * overlap between threads.
 */
#include "engine/io/Preferences.h"

#include "engine/core/Log.h"
#include "engine/io/Files.h"
#include "engine/io/Paths.h"
#include "engine/io/Utf8.h"

#include <cmath>
#include <filesystem>
#include <limits>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <system_error>
#include <variant>

namespace engine {

namespace {

using Json = nlohmann::json;
using Value = std::variant<int, float, std::string>;

// The file: {"format": 1, "keys": {"<key>": {"int": 3} | {"float": 0.5} | {"string": "text"}}}.
// JSON has no NaN or infinity, so those floats are written as the strings "nan", "inf" and "-inf".
constexpr int FILE_FORMAT = 1;
// The tag, not the form of the number, decides the type: {"float": 3} loads as a float, and getInt
// then gives its default.
constexpr const char* INT_TAG = "int";
constexpr const char* FLOAT_TAG = "float";
constexpr const char* STRING_TAG = "string";

struct Store {
    std::map<std::string, Value, std::less<>> values;
    // Tells a store that was read and found empty from one not read yet.
    bool bLoaded = false;
};

Store& store()
{
    static Store instance;
    return instance;
}

// Loaded on first use, so callers never see an empty store just because nobody called load().
std::map<std::string, Value, std::less<>>& values()
{
    if (!store().bLoaded)
        Preferences::load();
    return store().values;
}

// Needed on reads as well as writes: a key with invalid bytes is stored in its cleaned form and
// wouldn't be found under the raw one.
std::string cleanKey(std::string_view key)
{
    return Utf8::sanitize(key);
}

// Null means that the key is missing or holds another type. The pointer leads into the map and is
// good only until the entry is changed or erased or the store is reloaded, so the getters copy
// from it at once.
template <typename T>
const T* find(std::string_view key)
{
    auto& all = values();
    const auto it = all.find(cleanKey(key));
    return it == all.end() ? nullptr : std::get_if<T>(&it->second);
}

Json floatToJson(float value)
{
    // Left as numbers, these would be dumped as null, which floatFromJson refuses, and the key
    // would be lost at the next load.
    if (std::isnan(value))
        return "nan";
    if (std::isinf(value))
        return value > 0 ? "inf" : "-inf";
    // Widening to double is exact, so the cast back on load restores the same bits: 0.1f is
    // written as 0.10000000149011612.
    return value;
}

std::optional<float> floatFromJson(const Json& j)
{
    if (j.is_number()) {
        // Out of float range would be undefined as a plain cast; it saturates to infinity instead.
        const double wide = j.get<double>();
        // The range is tested in double, before any cast: 1e300 becomes infinity and -1e300 minus
        // infinity.
        if (std::abs(wide) > std::numeric_limits<float>::max())
            return std::copysign(std::numeric_limits<float>::infinity(), static_cast<float>(wide > 0 ? 1 : -1));
        return static_cast<float>(wide);
    }
    if (!j.is_string())
        return std::nullopt;
    const auto& text = j.get_ref<const std::string&>();
    if (text == "nan")
        return std::numeric_limits<float>::quiet_NaN();
    if (text == "inf")
        return std::numeric_limits<float>::infinity();
    if (text == "-inf")
        return -std::numeric_limits<float>::infinity();
    return std::nullopt;
}

// A variant holds one alternative, so one branch runs and the entry gets the single member that
// fromJson insists on.
Json toJson(const Value& value)
{
    Json entry = Json::object();
    if (const int* i = std::get_if<int>(&value))
        entry[INT_TAG] = *i;
    if (const float* f = std::get_if<float>(&value))
        entry[FLOAT_TAG] = floatToJson(*f);
    if (const std::string* s = std::get_if<std::string>(&value))
        entry[STRING_TAG] = *s;
    return entry;
}

std::optional<Value> fromJson(const Json& entry)
{
    if (!entry.is_object() || entry.size() != 1)
        return std::nullopt;
    const std::string& tag = entry.begin().key();
    const Json& j = entry.begin().value();
    // A number with a fraction part, even 3.0, isn't an integer to the parser and is refused under
    // this tag.
    if (tag == INT_TAG && j.is_number_integer()) {
        constexpr int LOWEST = std::numeric_limits<int>::min();
        constexpr int HIGHEST = std::numeric_limits<int>::max();
        // The parser keeps non-negative integers as unsigned and negative ones as signed, so each
        // kind is checked in its own wide type before the cast. 4294967296 exceeds 2147483647 and
        // falls through to nullopt, where a bare cast would give 0.
        if (j.is_number_unsigned()) {
            const auto wide = j.get<std::uint64_t>();
            if (wide <= static_cast<std::uint64_t>(HIGHEST))
                return static_cast<int>(wide);
        } else {
            const auto wide = j.get<std::int64_t>();
            if (wide >= LOWEST && wide <= HIGHEST)
                return static_cast<int>(wide);
        }
    }
    if (tag == FLOAT_TAG) {
        if (auto f = floatFromJson(j))
            return *f;
    }
    if (tag == STRING_TAG && j.is_string())
        return j.get<std::string>();
    return std::nullopt;
}

void keepBadCopy(const std::filesystem::path& path, const std::string& text)
{
    std::filesystem::path bad = path;
    // += appends to the name without a separator, giving prefs.json.bad; the / operator would name
    // a file below prefs.json.
    bad += Preferences::BAD_COPY_SUFFIX;
    Files::writeTextAtomically(bad, text);
}

// Fills out from the file's text; false when the text is not a preferences file at all.
bool parseInto(const std::string& text, std::map<std::string, Value, std::less<>>& out)
{
    // The last argument makes a syntax error yield a discarded value instead of an exception.
    const Json doc = Json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object())
        return false;
    const auto keys = doc.find("keys");
    if (keys == doc.end() || !keys->is_object())
        return false;
    for (const auto& [key, entry] : keys->items()) {
        if (auto value = fromJson(entry))
            out[key] = std::move(*value);
        else
            Log::warning("Preferences::load: skipped malformed key " + key);
    }
    return true;
}

} // namespace

std::filesystem::path Preferences::filePath()
{
    // Built afresh on each call, so a changed data folder applies from the next save or load; the
    // keys in memory stay as they are. Asking may also create the folder.
    return Paths::persistentDataPath() / FILE_NAME;
}

void Preferences::setInt(std::string_view key, int value)
{
    values()[cleanKey(key)] = value;
}
void Preferences::setFloat(std::string_view key, float value)
{
    values()[cleanKey(key)] = value;
}
void Preferences::setString(std::string_view key, std::string_view value)
{
    values()[cleanKey(key)] = Utf8::sanitize(value);
}

int Preferences::getInt(std::string_view key, int defaultValue)
{
    const int* found = find<int>(key);
    return found != nullptr ? *found : defaultValue;
}

float Preferences::getFloat(std::string_view key, float defaultValue)
{
    const float* found = find<float>(key);
    return found != nullptr ? *found : defaultValue;
}

std::string Preferences::getString(std::string_view key, std::string_view defaultValue)
{
    const std::string* found = find<std::string>(key);
    return found != nullptr ? *found : std::string(defaultValue);
}

std::size_t Preferences::keyCount()
{
    return values().size();
}

std::size_t Preferences::storedBytes()
{
    constexpr std::size_t NUMBER_BYTES = 8;
    std::size_t bytes = 0;
    // An int under "grass" counts 5 + 8 = 13 bytes, the string "text" under "name" 4 + 4 = 8.
    for (const auto& [key, value] : values()) {
        const auto* text = std::get_if<std::string>(&value);
        bytes += key.size() + (text != nullptr ? text->size() : NUMBER_BYTES);
    }
    return bytes;
}

bool Preferences::hasKey(std::string_view key)
{
    return values().contains(cleanKey(key));
}

void Preferences::deleteKey(std::string_view key)
{
    auto& all = values();
    const auto it = all.find(cleanKey(key));
    if (it != all.end())
        all.erase(it);
}

void Preferences::deleteAll()
{
    // Going through values() matters even here: it loads a file not read yet before clearing.
    // Otherwise the next access would load it and bring the old keys back.
    values().clear();
}

bool Preferences::save()
{
    Json keys = Json::object();
    // Also loads on first use, so a save made before any other call writes back the file's
    // readable keys, not an empty set.
    for (const auto& [key, value] : values())
        keys[key] = toJson(value);
    const Json doc = {{"format", FILE_FORMAT}, {"keys", std::move(keys)}};
    // With replace, invalid UTF-8 is written as U+FFFD; the default handler would throw out of
    // save.
    const std::string text = doc.dump(1, '\t', false, Json::error_handler_t::replace);
    if (!Files::writeTextAtomically(filePath(), text)) {
        Log::error("Preferences::save: preferences not saved to " + filePath().string());
        return false;
    }
    return true;
}

bool Preferences::load()
{
    Store& s = store();
    // Set before any return, so a failed load counts as loaded too. Otherwise each later access
    // would go back to the same bad file and log it again.
    s.bLoaded = true;
    s.values.clear();
    const std::filesystem::path path = filePath();
    // No file is the normal first start: the store, cleared above, stays empty and the load
    // succeeds.
    if (!Files::exists(path))
        return true;
    std::error_code sizeError;
    const std::uintmax_t size = std::filesystem::file_size(path, sizeError);
    // Tested before reading, so the text isn't in memory and the file is renamed rather than
    // copied. If the size can't be found, this step is skipped and the read below decides.
    if (!sizeError && size > FileLimits::LIST_BYTES) {
        std::filesystem::path bad = path;
        bad += BAD_COPY_SUFFIX;
        std::error_code moveError;
        std::filesystem::rename(path, bad, moveError);
        Log::error("Preferences::load: " + path.string() + " holds " + std::to_string(size) + " bytes, more than " +
                   std::to_string(FileLimits::LIST_BYTES) + "; starting empty, the file " +
                   (moveError ? "left in place" : "moved to " + bad.string()));
        return false;
    }
    const auto text = Files::readText(path, FileLimits::LIST_BYTES);
    if (!text) {
        Log::error("Preferences::load: cannot read " + path.string() + "; starting empty");
        return false;
    }
    if (!parseInto(*text, s.values)) {
        s.values.clear();
        Log::error("Preferences::load: corrupt " + path.string() + "; starting empty, copy kept as " + BAD_COPY_SUFFIX);
        // Writes out the text already read, so the copy holds just what failed to parse.
        keepBadCopy(path, *text);
        return false;
    }
    return true;
}

} // namespace engine
