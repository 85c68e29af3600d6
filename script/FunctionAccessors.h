// The built-in functions that scripts call by name: one process-wide table from exact,
// case-sensitive names to handlers. Each family of built-ins contributes its records to the list
// the table is built from; the table is built on first use and never changes afterwards.
#pragma once

#include "script/ScriptValue.h"

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine {
class Texture2D;
} // namespace engine

namespace SVM {

class ScriptThread;

class FunctionAccessors {
public:
    struct FunctionAccessor {
        /// A handler gets the calling thread (null at compile time) and the evaluated arguments
        /// (empty for a call written without any); it returns a value or null for no value.
        using DelegateFunction = ScriptValuePtr (*)(ScriptThread* call, std::span<const ScriptValuePtr> args);

        /// The description is documentation only and is not kept.
        FunctionAccessor(std::string functionName, DelegateFunction handler, std::string_view description = {})
            : name(std::move(functionName)), Func(handler)
        {
            (void)description;
        }

        std::string name; ///< script-visible, case-sensitive
        DelegateFunction Func = nullptr;
    };

    class FunctionAccessorManager {
    public:
        /// A table of the records of `list`; see registerHandlers.
        explicit FunctionAccessorManager(std::span<const FunctionAccessor> list);

        /// Adds every record under its name, in list order. A name already held, or a record
        /// without handler, is a definition error: logged and left out, the first record kept.
        void registerHandlers(std::span<const FunctionAccessor> list);
        /// The handler's result for a held name (bFound true); else bFound false and no value.
        /// Logs nothing itself. [call opt: null at compile time]
        ScriptValuePtr callFunction(ScriptThread* call, const std::string& n, std::span<const ScriptValuePtr> args,
                                    bool& bFound) const;
        /// The record held under `n`, or null. It stays valid for the table's life.
        const FunctionAccessor* find(const std::string& n) const;
        bool hasFunction(const std::string& n) const { return dict.contains(n); }
        int size() const { return static_cast<int>(dict.size()); }

    private:
        std::unordered_map<std::string, FunctionAccessor> dict;
    };

    /// Every record, in registration order.
    static const std::vector<FunctionAccessor>& list();
    /// The one table, built from list().
    static const FunctionAccessorManager& api();

    /// Walks the letters of `format`: each needs argument i to exist; "s" also needs it not
    /// missing, "g" needs it to hold a live game object; other letters only need it to exist.
    /// An empty format is always true.
    static bool checkArguments(std::string_view format, std::span<const ScriptValuePtr> vals);

    /// The first texture the engine has loaded (in its enumeration order) named exactly `name`;
    /// null when there is none or it is not a shared, readable texture.
    static std::shared_ptr<engine::Texture2D> findTextureInAssets(const std::string& name);

    /// Longest key and value a script may store in the preferences. [Units: bytes]
    static constexpr size_t MAX_PREFS_KEY_BYTES = 256;
    static constexpr size_t MAX_PREFS_VALUE_BYTES = 4096;
    /// What scripts may fill the preferences to in all, keys and values, well under what the
    /// game reads back at start. [Units: bytes]
    static constexpr size_t MAX_PREFS_TOTAL_BYTES = 512 * 1024;
    static constexpr size_t MAX_PREFS_KEYS = 1000;

    /// Waits, threads, game hooks, downloads, cinematic mode and hints.
    static void appendFlowFunctions(std::vector<FunctionAccessor>& out);
    /// Math, text, messages, input, screen, preferences, files and quitting.
    static void appendBasicFunctions(std::vector<FunctionAccessor>& out);
    /// Objects: creating, finding, hierarchy, components and properties; then the two below.
    static void appendObjectFunctions(std::vector<FunctionAccessor>& out);
    /// Public fields of reflected types by name.
    static void appendFieldFunctions(std::vector<FunctionAccessor>& out);
    /// Placing, turning, scaling and converting between local and world space.
    static void appendTransformFunctions(std::vector<FunctionAccessor>& out);
    /// Arrays, building UIs at run time, and downloaded or loaded media.
    static void appendArrayAndUIFunctions(std::vector<FunctionAccessor>& out);
    /// The player's items, storages, item objects, crafting and hotbar entries, the player.
    static void appendItemFunctions(std::vector<FunctionAccessor>& out);
    /// Characters and AI; only switching a brain off and on acts.
    static void appendCharacterFunctions(std::vector<FunctionAccessor>& out);
};

} // namespace SVM
