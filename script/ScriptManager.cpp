/*
 * Loads and caches script files, runs their functions as script threads, and keeps a cache of
 * downloaded text and images for scripts. Starting a function goes through registerFile, which
 * parses a file once, then findFunction and createThread, which puts the thread in the shared list
 * that Update advances every frame. Downloads wait in a queue, are fetched a limited number at a
 * time by a coroutine, and then join a list of finished entries from which the oldest are dropped
 * when the cache is over its limits. RunScriptOnAwake starts a script from an object placed in the
 * scene.
 */
#include "script/ScriptManager.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/io/AssetBundle.h"
#include "engine/io/Files.h"
#include "engine/io/Http.h"
#include "engine/io/Paths.h"
#include "engine/io/TextAsset.h"
#include "engine/reflect/MadeAtRunTime.h"
#include "engine/reflect/Reflect.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "script/SVMObject.h"
#include "script/ScriptFile.h"
#include "script/ScriptParser.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <optional>
#include <system_error>

namespace SVM {

namespace {

const auto runScriptOnAwakeType = engine::reflectComponent<RunScriptOnAwake>("SVM.RunScriptOnAwake")
                                      .field("bRemoveOutsideEditor", &RunScriptOnAwake::bRemoveOutsideEditor)
                                      .field("fileName", &RunScriptOnAwake::fileName)
                                      .field("fileAsset", &RunScriptOnAwake::fileAsset)
                                      .field("fileFunction", &RunScriptOnAwake::fileFunction);

bool isPlainPart(std::string_view part)
{
    return !part.empty() && part != "." && part != "..";
}

} // namespace

// Defined here, where ScriptFile is a complete type, which destroying the unique_ptr entries of
// cachedFiles needs.
ScriptManager::~ScriptManager() = default;

// Makes the manager on a new game object when prvSng holds none, so the first caller needs no
// setup.
ScriptManager& ScriptManager::Singleton()
{
    if (ScriptManager* manager = prvSng.get())
        return *manager;
    engine::GameObject* object = engine::GameObject::create("ScriptManager");
    ScriptManager* manager = object->addComponent<ScriptManager>();
    prvSng = manager;
    return *manager;
}

namespace {

/// path with every link resolved, when that lies strictly inside folder's own resolved path.
std::optional<std::filesystem::path> realPathInside(const std::filesystem::path& path,
                                                    const std::filesystem::path& folder)
{
    // The error_code overloads turn a missing file or a broken link into an empty result instead
    // of an exception.
    std::error_code ec;
    const std::filesystem::path realFolder = std::filesystem::canonical(folder, ec);
    if (ec)
        return std::nullopt;
    std::filesystem::path real = std::filesystem::canonical(path, ec);
    if (ec)
        return std::nullopt;
    // Compares whole path parts, not characters. With the folder /c/scripts, /c/scripts/a.txt uses
    // up the folder's parts and has a.txt left, so it passes; /c/scripts2/a.txt differs at the
    // second name and fails. The folder itself has nothing left over and fails too.
    const auto [inFolder, inPath] = std::mismatch(realFolder.begin(), realFolder.end(), real.begin(), real.end());
    if (inFolder != realFolder.end() || inPath == real.end())
        return std::nullopt;
    return real;
}

} // namespace

// Accepts a relative path with forward slashes whose parts are all plain names. This judges the
// text alone and never touches the disk; links are handled later, in readScript.
bool ScriptManager::isSafeScriptPath(std::string_view name)
{
    if (name.empty() || name.front() == '/' || name.find('\\') != std::string_view::npos ||
        name.find('\0') != std::string_view::npos)
        return false;
    // Refuses a drive prefix such as "c:", which would make the joined path leave the scripts
    // folder on Windows. The cast is needed because isalpha is undefined for negative char values.
    if (name.size() >= 2 && std::isalpha(static_cast<unsigned char>(name[0])) != 0 && name[1] == ':')
        return false;
    size_t start = 0;
    // Checks one part per turn, the last one included. "maps/a.txt" gives "maps" and "a.txt" and
    // passes; "a//b" and "a/" each give an empty part, and "a/../b" gives "..", so all three are
    // refused.
    while (true) {
        const size_t slash = name.find('/', start);
        if (!isPlainPart(name.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start)))
            return false;
        if (slash == std::string_view::npos)
            return true;
        start = slash + 1;
    }
}

void ScriptManager::Update()
{
    updateThreads(engine::Time::deltaTime());
}

void ScriptManager::updateThreads(float dt)
{
    // Indexed, with the count read again each time: a thread may start threads while it runs.
    for (size_t i = 0; i < threads.size(); ++i) {
        // The copied pointer keeps the thread alive and reachable even if the vector reallocates
        // when a script adds threads. Threads added during the pass are reached in the same pass,
        // with the same dt.
        const std::shared_ptr<ScriptThread> thread = threads[i];
        currentThread = thread.get();
        thread->updateThread(dt);
    }
    currentThread = nullptr;
    // A finished thread never runs again; keeping it would let a script that starts threads
    // forever grow the list without end.
    std::erase_if(threads, [](const std::shared_ptr<ScriptThread>& t) { return t->isFinished(); });
}

// The cache key here is the asset pointer, so two assets with equal text are parsed separately.
// The returned pointer stays owned by cachedFiles; growth of that vector moves the unique_ptr, not
// the file.
ScriptFile* ScriptManager::registerFile(const std::shared_ptr<const engine::TextAsset>& textAsset)
{
    if (!textAsset) {
        engine::Log::error("ScriptManager::registerFile: no script asset");
        return nullptr;
    }
    for (const std::unique_ptr<ScriptFile>& file : cachedFiles) {
        if (file->textAsset == textAsset)
            return file.get();
    }
    if (textAsset->text.size() > MAX_SCRIPT_BYTES) {
        engine::Log::error("ScriptManager::registerFile: script too large " + textAsset->name);
        return nullptr;
    }
    ScriptParser parser;
    cachedFiles.push_back(parser.parseFile(textAsset));
    return cachedFiles.back().get();
}

// The name is compared exactly as written, against every cached file, including those parsed from
// assets. A failed read caches nothing, so a later call with the same name tries the disk and the
// packages again.
ScriptFile* ScriptManager::registerFile(const std::string& fileName)
{
    if (!isSafeScriptPath(fileName)) {
        engine::Log::error("ScriptManager::registerFile: refused script path " + fileName);
        return nullptr;
    }
    for (const std::unique_ptr<ScriptFile>& file : cachedFiles) {
        if (file->fileName == fileName)
            return file.get();
    }
    bool bFromPackage = false;
    const std::optional<std::string> text = readScript(fileName, &bFromPackage);
    if (!text) {
        engine::Log::warning("ScriptManager::registerFile: cannot read script " + fileName);
        return nullptr;
    }
    ScriptParser parser;
    cachedFiles.push_back(parser.parseText(*text, fileName));
    // The parser is not told where the text came from, so the mark is set on the new file
    // afterwards.
    cachedFiles.back()->bFromMapPackage = bFromPackage;
    return cachedFiles.back().get();
}

// Returns the raw text without parsing or caching it. A refused name gives an empty result with no
// log line.
std::optional<std::string> ScriptManager::readScriptFile(const std::string& fileName)
{
    if (!isSafeScriptPath(fileName))
        return std::nullopt;
    return readScript(fileName);
}

// Callers must have passed fileName through isSafeScriptPath first. A file in the scripts folder
// wins over a package entry of the same name, and once it exists there, a refusal or a failed read
// ends the search without trying the packages.
std::optional<std::string> ScriptManager::readScript(const std::string& fileName, bool* bFromPackage)
{
    const std::filesystem::path folder = engine::Paths::contentPath() / "scripts";
    const std::filesystem::path path = folder / fileName;
    if (engine::Files::exists(path)) {
        // A safe name may still pass through a link that leads out of the folder: read only a
        // file whose real path lies inside the folder's real path.
        const std::optional<std::filesystem::path> real = realPathInside(path, folder);
        if (!real) {
            engine::Log::error("ScriptManager: refused " + engine::Log::escape(fileName) +
                               ": it leads outside the scripts folder");
            return std::nullopt;
        }
        return engine::Files::readText(*real, MAX_SCRIPT_BYTES);
    }
    // Then the scripts/ folder of each loaded map package, matched by the entry's whole path: a
    // bundle's resource lookup drops the extension and falls back to the stem, which could serve
    // another file for this name.
    const std::string entry = "scripts/" + std::filesystem::path(fileName).generic_string();
    for (const std::shared_ptr<engine::AssetBundle>& bundle : engine::AssetBundle::loadedBundles()) {
        if (!bundle->hasEntry(entry))
            continue;
        const std::optional<std::vector<std::uint8_t>> bytes = bundle->readEntry(entry);
        // An entry that is listed but cannot be read moves on to the next bundle, whereas one that
        // is too large ends the search.
        if (!bytes)
            continue;
        if (bytes->size() > MAX_SCRIPT_BYTES) {
            engine::Log::error("ScriptManager::registerFile: script too large " + fileName);
            return std::nullopt;
        }
        // Written only on a package hit, so a caller that passes a flag must set it to false
        // beforehand.
        if (bFromPackage != nullptr) {
            *bFromPackage = true;
        }
        return std::string(bytes->begin(), bytes->end());
    }
    return std::nullopt;
}

namespace {

// Shared last step of the runScriptFileOn overloads. A null file returns quietly because
// registerFile has already logged the reason.
std::shared_ptr<ScriptThread> startIn(ScriptManager& manager, engine::GameObject* self, const ScriptFile* file,
                                      const std::string& fileFunction)
{
    if (file == nullptr)
        return nullptr;
    ScriptFunction* function = file->findFunction(fileFunction);
    if (function == nullptr) {
        engine::Log::warning("No function '" + fileFunction + "' in file " + file->fileName);
        return nullptr;
    }
    return manager.createThread(self, function);
}

} // namespace

std::shared_ptr<ScriptThread> ScriptManager::runScriptFileOn(engine::GameObject* self,
                                                             const std::shared_ptr<const engine::TextAsset>& ta,
                                                             const std::string& fileFunction)
{
    return startIn(*this, self, registerFile(ta), fileFunction);
}

std::shared_ptr<ScriptThread> ScriptManager::runScriptFileOn(engine::GameObject* self, const std::string& fileName,
                                                             const std::string& fileFunction)
{
    return startIn(*this, self, registerFile(fileName), fileFunction);
}

std::shared_ptr<ScriptThread> ScriptManager::runScriptFileOn(engine::GameObject* self,
                                                             const std::string& fullFunctionPath)
{
    if (fullFunctionPath.empty())
        return nullptr;
    // Splits at the first "::". For "maps/a.txt::main" the cut is 10, giving the file "maps/a.txt"
    // and, from position 12, the function "main". With nothing before the "::" the file name is
    // empty and registerFile refuses it.
    const size_t cut = fullFunctionPath.find("::");
    if (cut == std::string::npos) {
        engine::Log::error("Malformed name of call - " + fullFunctionPath);
        return nullptr;
    }
    return runScriptFileOn(self, fullFunctionPath.substr(0, cut), fullFunctionPath.substr(cut + 2));
}

std::shared_ptr<ScriptThread> ScriptManager::runScriptFileOn(engine::GameObject* self,
                                                             const std::string& fullFunctionPath, ScriptValuePtr arg,
                                                             ScriptValuePtr arg2)
{
    if (fullFunctionPath.empty())
        return nullptr;
    std::shared_ptr<ScriptThread> thread = runScriptFileOn(self, fullFunctionPath);
    if (!thread) {
        engine::Log::warning("runScriptFileOn: failed to run " + fullFunctionPath);
        return nullptr;
    }
    // Arguments can be set after the start because the thread has only been queued; updateThreads
    // is what advances it. Even when this is called from a running script, the new thread's turn
    // comes later in the pass, after these lines.
    thread->setArgument(0, std::move(arg));
    thread->setArgument(1, std::move(arg2));
    return thread;
}

std::shared_ptr<ScriptThread> ScriptManager::createThread(engine::GameObject* self, ScriptFunction* func)
{
    // The explicitly typed empty value selects the other overload, which does the checks and the
    // queueing; passing `self` here would call this function again. The object is then set as self
    // on the finished thread.
    std::shared_ptr<ScriptThread> thread = createThread(ScriptValuePtr(), func);
    if (thread)
        thread->setSelf(self);
    return thread;
}

std::shared_ptr<ScriptThread> ScriptManager::createThread(ScriptValuePtr self, ScriptFunction* func)
{
    if (func == nullptr) {
        engine::Log::error("ScriptManager::createThread: no function");
        return nullptr;
    }
    // Threads that finished during the current pass still count, since updateThreads removes them
    // only at its end.
    if (threads.size() >= MAX_THREADS) {
        engine::Log::error("ScriptManager::createThread: " + std::to_string(MAX_THREADS) +
                           " threads running, not starting " + func->getFileName() + "::" + func->name);
        return nullptr;
    }
    auto thread = std::make_shared<ScriptThread>();
    thread->addFunctionCall(func, {});
    thread->setSelf(std::move(self));
    threads.push_back(thread);
    return thread;
}

// The count is read again on each step, so a thread added while the event is being handled
// receives it too.
void ScriptManager::broadcastScriptEvent(EventForThreadToWait eve, SVMObject* src)
{
    for (size_t i = 0; i < threads.size(); ++i)
        threads[i]->processScriptEvent(eve, src);
}

void ScriptManager::broadcastScriptEvent_ifThisGameObjectIsScriptObject(EventForThreadToWait eve,
                                                                        engine::GameObject* someGameObject)
{
    if (someGameObject == nullptr)
        return;
    // Only looks the component up. An object without one gets no broadcast, and none is added to
    // it, in contrast to getSVMObject.
    if (SVMObject* object = someGameObject->getComponent<SVMObject>())
        broadcastScriptEvent(eve, object);
}

// Returns the earliest registered match when several objects share a name. Entries whose object is
// gone are skipped here and removed by unregisterObject.
SVMObject* ScriptManager::findFirstObject(const std::string& name) const
{
    for (const engine::Ref<SVMObject>& entry : gameObjects) {
        SVMObject* object = entry.get();
        if (object != nullptr && object->gameObject().name() == name)
            return object;
    }
    return nullptr;
}

// This lookup can change the object: when the component is missing, it is added, so scripts can
// refer to any game object handed to them.
SVMObject* ScriptManager::getSVMObject(engine::GameObject* self)
{
    if (self == nullptr)
        return nullptr;
    if (SVMObject* object = self->getComponent<SVMObject>())
        return object;
    return engine::addComponentBy<"ScriptManager", SVMObject>(*self);
}

SVMObject* ScriptManager::getSVMObject(engine::Transform* self)
{
    return self != nullptr ? getSVMObject(&self->gameObject()) : nullptr;
}

SVMObject* ScriptManager::getSVMObject(engine::Component* self)
{
    return self != nullptr ? getSVMObject(&self->gameObject()) : nullptr;
}

// Requests for one URL share one entry while it is pending or has succeeded; `type` matters only
// when a new entry is made. A failed entry is replaced, which makes asking again a retry.
std::shared_ptr<ScriptDownload> ScriptManager::setupDownload(const std::string& url, ScriptDownloadType type)
{
    const auto known = downloads.find(url);
    if (known != downloads.end()) {
        if (known->second->state != ScriptDownloadState::Failed)
            return known->second;
        // The failed entry must leave the finished list along with the map, or trimming would
        // later process it as a stale item. cachedBytes needs no change, because a failed download
        // holds neither text nor texture.
        std::erase(finishedDownloads, known->second);
    }
    auto download = std::make_shared<ScriptDownload>();
    download->type = type;
    download->url = url;
    downloads[url] = download;
    waitingDownloads.push_back(download);
    startFetches();
    trimDownloadCache();
    return download;
}

void ScriptManager::startFetches()
{
    while (activeFetches < MAX_ACTIVE_DOWNLOADS && !waitingDownloads.empty()) {
        std::shared_ptr<ScriptDownload> download = std::move(waitingDownloads.front());
        waitingDownloads.pop_front();
        // Counted before the routine starts, since the routine lowers the count when it ends and
        // then calls startFetches itself.
        ++activeFetches;
        startRoutine(downloader(std::move(download)));
    }
}

// The pointer is taken by value so that the coroutine's own frame keeps the download alive across
// the co_await; a reference could dangle by the time the request completes.
engine::Routine ScriptManager::downloader(std::shared_ptr<ScriptDownload> download)
{
    engine::HttpOptions options;
    options.timeoutSeconds = downloadTimeoutSeconds;
    options.maxBytes = download->type == ScriptDownloadType::Sprite || download->type == ScriptDownloadType::Texture
                           ? MAX_IMAGE_DOWNLOAD_BYTES
                           : MAX_TEXT_DOWNLOAD_BYTES;
    const engine::HttpRequest request = engine::Http::get(download->url, options);
    co_await request;
    if (!request.error().empty()) {
        engine::Log::warning("ScriptManager: download failed " + download->url + ": " + request.error());
        download->state = ScriptDownloadState::Failed;
    } else {
        // Success is set first, and the image checks below set it back to Failed. Nothing suspends
        // in between, so other code on this thread does not see the interim state.
        download->state = ScriptDownloadState::Success;
        switch (download->type) {
        case ScriptDownloadType::Sprite:
        case ScriptDownloadType::Texture: {
            auto texture = std::make_shared<engine::Texture2D>();
            if (!texture->loadImage(request.bytes())) {
                engine::Log::warning("ScriptManager: not an image " + download->url);
                download->state = ScriptDownloadState::Failed;
                break;
            }
            // A small compressed file can unpack to a huge image; one past the whole cache is refused.
            if (texture->getPixels32().size() * sizeof(engine::Color32) > MAX_CACHED_DOWNLOAD_BYTES) {
                engine::Log::warning("ScriptManager: image too large " + download->url);
                download->state = ScriptDownloadState::Failed;
                break;
            }
            // Has to come before getOrAllocSprite, which returns null while there is no texture.
            download->texture = std::move(texture);
            if (download->type == ScriptDownloadType::Sprite)
                download->getOrAllocSprite();
            break;
        }
        case ScriptDownloadType::String:
            download->textString = request.text();
            break;
        case ScriptDownloadType::NotSet:
            break;
        }
    }
    // The slot is freed before startFetches, which could otherwise find the limit still reached
    // and leave the queue waiting. This runs for failures as well as successes.
    --activeFetches;
    finishDownload(download);
    startFetches();
}

void ScriptManager::finishDownload(const std::shared_ptr<ScriptDownload>& download)
{
    // A failed entry that a later request replaced is no longer the cache's.
    const auto current = downloads.find(download->url);
    if (current == downloads.end() || current->second != download)
        return;
    finishedDownloads.push_back(download);
    // Bytes are added just as the entry joins finishedDownloads, which ties the total to the
    // entries that trimming can remove. Pending downloads count for nothing here.
    cachedBytes += download->heldBytes();
    trimDownloadCache();
}

// Drops finished entries in the order they finished, not by last use, until both limits hold.
// Pending entries are never dropped, so the count can stay above its limit while many are under
// way. Whoever still holds a dropped download's shared_ptr can go on using it.
void ScriptManager::trimDownloadCache()
{
    while ((downloads.size() > MAX_CACHED_DOWNLOADS || cachedBytes > MAX_CACHED_DOWNLOAD_BYTES) &&
           !finishedDownloads.empty()) {
        const std::shared_ptr<ScriptDownload> oldest = std::move(finishedDownloads.front());
        finishedDownloads.pop_front();
        // heldBytes is worked out afresh here and may differ from what was added. The min keeps
        // the unsigned total from wrapping: with 100 cached and 120 held, it becomes 0 instead of
        // a huge number that would empty the cache.
        cachedBytes -= std::min(cachedBytes, oldest->heldBytes());
        const auto entry = downloads.find(oldest->url);
        // The identity check keeps a newer download that has taken over the same URL in the map.
        if (entry != downloads.end() && entry->second == oldest)
            downloads.erase(entry);
    }
}

// Returns an entry only once it has succeeded, and never starts a download; that is left to
// setupDownload. An unknown, failed or pending URL gives null, with a log line that tells the
// three apart.
std::shared_ptr<ScriptDownload> ScriptManager::findDownloaded(const std::string& url)
{
    const auto found = downloads.find(url);
    if (found == downloads.end()) {
        engine::Log::info("findDownloaded: no such download " + url + "!");
        return nullptr;
    }
    switch (found->second->state) {
    case ScriptDownloadState::Success:
        return found->second;
    case ScriptDownloadState::Failed:
        engine::Log::info("findDownloaded: this download has failed " + url + "!");
        return nullptr;
    case ScriptDownloadState::Pending:
        break;
    }
    engine::Log::info("findDownloaded: this download is pending " + url + "!");
    return nullptr;
}

std::optional<std::string> ScriptManager::findDownloadedString(const std::string& url)
{
    const std::shared_ptr<ScriptDownload> download = findDownloaded(url);
    // Text is stored for the String type alone, so a successful image download also gives an empty
    // result.
    return download ? download->textString : std::nullopt;
}

std::shared_ptr<engine::Sprite> ScriptManager::findDownloadedSprite(const std::string& url)
{
    const std::shared_ptr<ScriptDownload> download = findDownloaded(url);
    // Works for a download requested as a plain texture too: its sprite is then made on this first
    // request.
    return download ? download->getOrAllocSprite() : nullptr;
}

std::shared_ptr<engine::Texture2D> ScriptManager::findDownloadedTexture(const std::string& url)
{
    const std::shared_ptr<ScriptDownload> download = findDownloaded(url);
    return download ? download->texture : nullptr;
}

void ScriptManager::fPrintStatics() const
{
    for (const std::unique_ptr<ScriptFile>& file : cachedFiles)
        file->printStaticVariablesList();
}

// Stores a Ref, so the list does not own the object, and does not check for duplicates;
// unregisterObject removes every entry for the object.
void ScriptManager::registerObject(SVMObject* object)
{
    gameObjects.emplace_back(object);
}

void ScriptManager::unregisterObject(const SVMObject* object)
{
    std::erase_if(gameObjects, [object](const engine::Ref<SVMObject>& entry) {
        // Also sweeps out entries whose object no longer exists, which keeps the list from filling
        // up with empty ones.
        return entry.get() == object || entry.get() == nullptr;
    });
}

// Builds the sprite once and returns the same one afterwards. It covers the whole texture with its
// pivot in the middle: a 64 by 32 texture gives the rectangle 0, 0, 64, 32.
std::shared_ptr<engine::Sprite> ScriptDownload::getOrAllocSprite()
{
    if (!texture)
        return nullptr;
    if (!sprite) {
        const engine::Rect rect{0.0f, 0.0f, static_cast<float>(texture->width()),
                                static_cast<float>(texture->height())};
        sprite = engine::Sprite::create(texture, rect, engine::Vector2{0.5f, 0.5f});
    }
    return sprite;
}

// Counts an image by its unpacked pixels, not by the size of the compressed file, since the pixels
// are what stays in memory.
std::size_t ScriptDownload::heldBytes() const
{
    std::size_t bytes = textString ? textString->size() : 0;
    if (texture)
        bytes += texture->getPixels32().size() * sizeof(engine::Color32);
    return bytes;
}

// Chooses one of three actions in a fixed order: the removal flag wins over everything, and an
// asset wins over a file name. The component's own object becomes the script's self.
void RunScriptOnAwake::Awake()
{
    if (bRemoveOutsideEditor) {
        engine::Log::info("RunScriptOnAwake: Ignoring editor script " + fileName + " from " + fileFunction);
        // Destroys the whole game object, not just this component. The return is needed because
        // destroying does not leave the function, and the script would still be started.
        engine::Object::destroy(&gameObject());
        return;
    }
    if (fileAsset) {
        engine::Log::info("RunScriptOnAwake: Loading script " + fileAsset->name + " from " + fileFunction);
        ScriptManager::Singleton().runScriptFileOn(&gameObject(), fileAsset, fileFunction);
        return;
    }
    engine::Log::info("RunScriptOnAwake: Loading script " + fileName + " from " + fileFunction);
    ScriptManager::Singleton().runScriptFileOn(&gameObject(), fileName, fileFunction);
}

} // namespace SVM
