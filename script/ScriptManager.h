// The script run time's scene component: compiles script files once and keeps them, owns the
// script threads and steps them once per frame in creation order, keeps the script objects that
// scripts find by name, and fetches URLs for scripts. Made on demand in the active scene
// (Singleton) and gone with it, files, threads and downloads included.
//
// Everything a script can reach from outside is bounded here: script files only from the game's
// own script folders, downloads only over http(s) with size, time and count caps, and a cap on
// live threads.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "script/ScriptDownload.h"
#include "script/ScriptThread.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine {
class GameObject;
class TextAsset;
class Transform;
} // namespace engine

namespace SVM {

class ScriptFile;
class SVMObject;
struct ScriptFunction;

class ScriptManager : public engine::Component {
public:
    /// A script file larger than this is refused unread. [Units: bytes]
    static constexpr std::uint64_t MAX_SCRIPT_BYTES = 1024ull * 1024;
    /// Live threads per manager; a hook firing past it starts nothing (logged).
    static constexpr std::size_t MAX_THREADS = 4096;
    static constexpr std::size_t MAX_TEXT_DOWNLOAD_BYTES = 1024u * 1024;      ///< [Units: bytes]
    static constexpr std::size_t MAX_IMAGE_DOWNLOAD_BYTES = 8u * 1024 * 1024; ///< [Units: bytes]
    static constexpr float DOWNLOAD_TIMEOUT_SECONDS = 30.0f;                  ///< per fetch [Units: s]
    /// Fetches in flight at once; later ones stay Pending until a slot frees.
    static constexpr std::size_t MAX_ACTIVE_DOWNLOADS = 8;
    /// Finished downloads kept; past either cap the oldest finished entry is dropped.
    static constexpr std::size_t MAX_CACHED_DOWNLOADS = 64;
    static constexpr std::size_t MAX_CACHED_DOWNLOAD_BYTES = 32u * 1024 * 1024; ///< [Units: bytes]

    ScriptManager() = default;
    ScriptManager(const ScriptManager&) = delete;
    ScriptManager& operator=(const ScriptManager&) = delete;
    ~ScriptManager() override;

    /// The manager, created on a new "ScriptManager" object in the active scene when there is none.
    static ScriptManager& Singleton();
    /// The manager when one exists, else null; never creates one.
    static ScriptManager* existing() { return prvSng.get(); }

    /// A script name is a relative path of plain parts: not empty, no absolute path or drive
    /// letter, no backslash, no empty, "." or ".." part.
    static bool isSafeScriptPath(std::string_view name);
    /// The text of a script-folder file under a safe name (see registerFile for the folders),
    /// at most MAX_SCRIPT_BYTES; nothing for a refused name or a file that cannot be read.
    static std::optional<std::string> readScriptFile(const std::string& fileName);

    /// Steps every thread with the frame's scaled time.
    void Update() override;
    /// One pass over the threads in creation order: threads created during the pass are stepped
    /// in it too, after those before them. Finished threads are dropped after the pass.
    /// @param dt  the frame's time step in game time. [Units: s] [Limit: >= 0]
    void updateThreads(float dt);

    /// The file compiled from this asset, from the cache or compiled now under the asset's name.
    /// Null for no asset.
    ScriptFile* registerFile(const std::shared_ptr<const engine::TextAsset>& textAsset);
    /// The first cached file of that name; else the file read from the script folders and
    /// compiled now. Files are read from content/scripts, then from the scripts/ folder of each
    /// loaded map package. Null (logged) for a refused name or a file that cannot be read.
    ScriptFile* registerFile(const std::string& fileName);

    /// Starts `fileFunction` of the file on `self` [opt]; null (logged) when the file or the
    /// function is missing.
    std::shared_ptr<ScriptThread> runScriptFileOn(engine::GameObject* self,
                                                  const std::shared_ptr<const engine::TextAsset>& ta,
                                                  const std::string& fileFunction);
    std::shared_ptr<ScriptThread> runScriptFileOn(engine::GameObject* self, const std::string& fileName,
                                                  const std::string& fileFunction);
    /// "file::function", cut at the first "::". Empty: null; no "::": logged, null.
    std::shared_ptr<ScriptThread> runScriptFileOn(engine::GameObject* self, const std::string& fullFunctionPath);
    /// As above, then `arg` and `arg2` [each opt: bound with no value] go to the function's first
    /// and second declared parameters, where it declares them.
    std::shared_ptr<ScriptThread> runScriptFileOn(engine::GameObject* self, const std::string& fullFunctionPath,
                                                  ScriptValuePtr arg, ScriptValuePtr arg2);

    /// A new thread with one frame of `func` (no arguments bound) and `self` set from the object
    /// [self opt]; appended to the thread list. Null `func` or the thread cap reached: logged, null.
    std::shared_ptr<ScriptThread> createThread(engine::GameObject* self, ScriptFunction* func);
    /// As above with `self` set to the given value. [self opt: no value]
    std::shared_ptr<ScriptThread> createThread(ScriptValuePtr self, ScriptFunction* func);

    /// Every thread, in list order, gets processScriptEvent(eve, src). [src opt]
    void broadcastScriptEvent(EventForThreadToWait eve, SVMObject* src);
    /// broadcastScriptEvent with the object's script object, when it carries one.
    void broadcastScriptEvent_ifThisGameObjectIsScriptObject(EventForThreadToWait eve,
                                                             engine::GameObject* someGameObject);

    /// The first registered script object whose game object is named `name`, else null.
    SVMObject* findFirstObject(const std::string& name) const;
    /// The object's script object, added when it has none; null for no object.
    static SVMObject* getSVMObject(engine::GameObject* self);
    static SVMObject* getSVMObject(engine::Transform* self);
    static SVMObject* getSVMObject(engine::Component* self);

    /// Starts fetching `url` as `type`; a URL requested before gives its entry back (a failed
    /// one is fetched again), so a caller waiting on it is never left stalled.
    std::shared_ptr<ScriptDownload> setupDownload(const std::string& url, ScriptDownloadType type);
    std::shared_ptr<ScriptDownload> setupDownloadSprite(const std::string& url)
    {
        return setupDownload(url, ScriptDownloadType::Sprite);
    }
    std::shared_ptr<ScriptDownload> setupDownloadTexture(const std::string& url)
    {
        return setupDownload(url, ScriptDownloadType::Texture);
    }
    std::shared_ptr<ScriptDownload> setupDownloadString(const std::string& url)
    {
        return setupDownload(url, ScriptDownloadType::String);
    }
    /// The finished download of `url`; null with a logged line when it is unknown, failed or pending.
    std::shared_ptr<ScriptDownload> findDownloaded(const std::string& url);
    std::optional<std::string> findDownloadedString(const std::string& url);
    std::shared_ptr<engine::Sprite> findDownloadedSprite(const std::string& url);
    std::shared_ptr<engine::Texture2D> findDownloadedTexture(const std::string& url);

    /// Developer aid: prints the statics of every cached file, in cache order.
    void fPrintStatics() const;
    void fPrintGlobals() const {}

    /// Called by script objects at their first frame and when destroyed.
    void registerObject(SVMObject* object);
    void unregisterObject(const SVMObject* object);

    /// The thread being stepped, null outside the pass. Not owned.
    ScriptThread* currentThread = nullptr;
    /// In compile order; never removed, so their statics live as long as the manager.
    std::vector<std::unique_ptr<ScriptFile>> cachedFiles;
    /// In creation order; finished threads are removed after each pass.
    std::vector<std::shared_ptr<ScriptThread>> threads;
    std::vector<engine::Ref<SVMObject>> gameObjects;
    std::unordered_map<std::string, std::shared_ptr<ScriptDownload>> downloads;
    /// Per fetch; the default of DOWNLOAD_TIMEOUT_SECONDS unless a test shortens it. [Units: s]
    float downloadTimeoutSeconds = DOWNLOAD_TIMEOUT_SECONDS;
    bool printGlobals = false;
    bool printStatics = false;

private:
    /// `bFromPackage` [opt] tells whether a map package's folder served the text.
    static std::optional<std::string> readScript(const std::string& fileName, bool* bFromPackage = nullptr);
    void startFetches();
    engine::Routine downloader(std::shared_ptr<ScriptDownload> download);
    void finishDownload(const std::shared_ptr<ScriptDownload>& download);
    void trimDownloadCache();

    static inline engine::Ref<ScriptManager> prvSng;
    /// Downloads waiting for a fetch slot, in request order.
    std::deque<std::shared_ptr<ScriptDownload>> waitingDownloads;
    /// Finished downloads, oldest first: the eviction order of the cache.
    std::deque<std::shared_ptr<ScriptDownload>> finishedDownloads;
    std::size_t activeFetches = 0;
    std::size_t cachedBytes = 0;
};

/// Starts a function of a script file when its object wakes: from `fileAsset` when set, else from
/// the file `fileName`. With bRemoveOutsideEditor set, the object removes itself instead.
class RunScriptOnAwake : public engine::Component {
public:
    void Awake() override;

    bool bRemoveOutsideEditor = false;
    std::string fileName;
    std::shared_ptr<engine::TextAsset> fileAsset; ///< [opt]
    std::string fileFunction;
};

} // namespace SVM
