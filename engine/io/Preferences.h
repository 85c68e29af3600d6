// Stored key-value preferences (int, float, string) that survive restarts of the game.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

/// One process-wide store, kept in memory and written to Paths::persistentDataPath() / "prefs.json"
/// by save() (the app also saves when it quits). The file is read on first use; load() re-reads it.
///
/// Each key holds one value of one type; a set replaces the value and its type. A get of a missing
/// key or of a key holding another type (getInt of a float key) returns the default.
///
/// A file that can't be parsed is logged, copied to "prefs.json.bad" and left in place; the store
/// starts empty and the file is replaced only by the next save(). A file too big to read is moved
/// to "prefs.json.bad" whole, so the next save() cannot take its place unseen.
class Preferences {
public:
    static void setInt(std::string_view key, int value);
    static int getInt(std::string_view key, int defaultValue = 0);
    /// Any float, non-finite ones included.
    static void setFloat(std::string_view key, float value);
    static float getFloat(std::string_view key, float defaultValue = 0.0f);
    /// Text is stored as UTF-8; invalid sequences are stored as U+FFFD.
    static void setString(std::string_view key, std::string_view value);
    static std::string getString(std::string_view key, std::string_view defaultValue = "");

    static bool hasKey(std::string_view key);
    static void deleteKey(std::string_view key);
    /// Removes every key from memory; the file changes at the next save().
    static void deleteAll();
    /// How many keys the store holds.
    static std::size_t keyCount();
    /// Bytes of every key and string value held (numbers count as 8): about what save() writes
    /// beyond its fixed framing.
    static std::size_t storedBytes();

    /// Writes every key with Files::writeAtomically; false (logged) when the file can't be written.
    static bool save();
    /// Replaces the keys in memory with those of the file (none when it is missing). False when the
    /// file exists but is corrupt or unreadable (logged; the store is then empty).
    static bool load();

    /// The file save() and load() use, in the current persistent data folder.
    static std::filesystem::path filePath();
    static constexpr const char* FILE_NAME = "prefs.json";
    static constexpr const char* BAD_COPY_SUFFIX = ".bad";
};

} // namespace engine
