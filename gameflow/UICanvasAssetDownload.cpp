/*
 * Downloads the packages of a map one after another, stores them in the bundles folder and shows
 * the progress in a dialog. beginDownloadMap turns a map entry into matching lists of packages and
 * checksums, beginDownload hands them to the dialog in Singleton, and a coroutine fetches, checks
 * and stores each one. Update reads the coroutine's current request to show the percentage. The
 * listener is held in a static pointer and hears of the result when the coroutine ends by itself,
 * so Awake must have run before a download begins.
 */
#include "gameflow/UICanvasAssetDownload.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/io/Files.h"
#include "engine/reflect/Reflect.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "gameflow/BundlesManager.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <system_error>

namespace {

const auto downloadType = engine::reflectComponent<UICanvasAssetDownload>("UICanvasAssetDownload")
                              .field("txtInfo", &UICanvasAssetDownload::txtInfo)
                              .field("txtProgress", &UICanvasAssetDownload::txtProgress)
                              .field("txtPac", &UICanvasAssetDownload::txtPac)
                              .field("close", &UICanvasAssetDownload::close)
                              .field("dialog", &UICanvasAssetDownload::dialog)
                              .method("onClose", &UICanvasAssetDownload::onClose);

// These statics outlive any one dialog, so a reset drops the dialog and the listener and restores
// the default size limit.
const engine::StaticReset staticReset{[] {
    UICanvasAssetDownload::Singleton = {};
    UICanvasAssetDownload::list = nullptr;
    UICanvasAssetDownload::maxPackageBytes = engine::HttpOptions::DEFAULT_MAX_BYTES;
}};

void setText(const engine::Ref<engine::Text>& text, const std::string& value)
{
    if (engine::Text* t = text.get()) {
        t->text = value;
    }
}

void setShown(const engine::Ref<engine::GameObject>& object, bool bShown)
{
    if (engine::GameObject* o = object.get()) {
        o->setActive(bShown);
    }
}

// Lets the given number of frames pass when awaited; a count of 0 finishes without waiting.
engine::Routine frames(int count)
{
    for (int i = 0; i < count; ++i) {
        co_await engine::nextFrame();
    }
}

void tellError()
{
    if (IMapDownloadedListener* l = UICanvasAssetDownload::list) {
        l->onDownloadError();
    }
}

} // namespace

void UICanvasAssetDownload::Awake()
{
    Singleton = engine::Ref<UICanvasAssetDownload>(this);
    if (engine::GameObject* closeObject = close.get()) {
        if (auto* button = closeObject->getComponent<engine::Button>()) {
            button->onClick.addListener([this] { onClose(); });
        }
    }
    show(false);
}

void UICanvasAssetDownload::Update()
{
    if (www.isValid()) {
        // Rounds up, so 0.333 shows as 34%. The text is touched only while a request is held; the
        // coroutine empties www before it writes a message of its own here.
        setText(txtProgress, std::to_string(static_cast<int>(std::ceil(www.progress() * 100.0f))) + "%");
    }
}

void UICanvasAssetDownload::OnDestroy()
{
    // Clears the reference only if it still points here, so a dialog that took over in the
    // meantime stays registered.
    if (Singleton.get() == this) {
        Singleton = {};
    }
}

// A missing manager and an unknown map both arrive as null at the overload below, which reports
// the error.
void UICanvasAssetDownload::beginDownloadMap(std::string_view curMap, IMapDownloadedListener* liste)
{
    BundlesManager* manager = BundlesManager::existing();
    beginDownloadMap(manager != nullptr ? manager->findMap_any(curMap) : nullptr, liste);
}

void UICanvasAssetDownload::beginDownloadMap(const MapWrapper* curMap, IMapDownloadedListener* liste)
{
    // The early failures here call liste directly, because list is not set yet and may still hold
    // the listener of an earlier download.
    if (curMap == nullptr) {
        engine::Log::error("beginDownloadMap: Null map given");
        if (liste != nullptr) {
            liste->onDownloadError();
        }
        return;
    }
    if (Singleton.get() == nullptr) {
        engine::Log::error("beginDownloadMap: there is no download dialog");
        if (liste != nullptr) {
            liste->onDownloadError();
        }
        return;
    }
    // Set before beginDownload, which reports its own failure through this pointer.
    list = liste;
    Singleton->mapName = curMap->sceneName;
    // The lighting package comes first and the map second, in both lists: package and checksum are
    // matched by position alone.
    beginDownload({curMap->package_lighting, curMap->package_map},
                  {{curMap->package_lighting_md5, curMap->package_lighting_sha256},
                   {curMap->package_map_md5, curMap->package_map_sha256}});
}

void UICanvasAssetDownload::beginDownload(const std::vector<std::string>& packages, const std::vector<Checksum>& sums)
{
    UICanvasAssetDownload* dialog = Singleton.get();
    if (dialog == nullptr) {
        engine::Log::error("beginDownload: there is no download dialog");
        tellError();
        return;
    }
    dialog->show(true);
    dialog->targets = packages;
    dialog->checksums = sums;
    // Gives each package an entry, so the coroutine can index both lists alike. Two packages with
    // one checksum leave the second entry empty, and that package is then refused for having no
    // checksum.
    dialog->checksums.resize(packages.size());
    dialog->startCoro();
}

// Only hides the dialog and leaves the routine alone. The close button is hidden from the start of
// a download until it succeeds or fails.
void UICanvasAssetDownload::onClose()
{
    show(false);
}

// Without a dialog object, the answer is the flag last given to show.
bool UICanvasAssetDownload::isShown() const
{
    const engine::GameObject* shown = dialog.get();
    return shown != nullptr ? shown->activeSelf() : bShownWithoutDialog;
}

void UICanvasAssetDownload::show(bool bShown)
{
    bShownWithoutDialog = bShown;
    setShown(dialog, bShown);
}

void UICanvasAssetDownload::startCoro()
{
    setShown(close, false);
    // An earlier download is stopped first, because both would share the request, the index and
    // the retry count.
    stopRoutine("FetchResourceCoroutine");
    startRoutine("FetchResourceCoroutine", FetchResourceCoroutine());
}

// The index counts finished packages, so the first of two is fetched under "Package 0 of 2". After
// one failure the text adds "(retry 1)".
void UICanvasAssetDownload::refreshPackageIndxex()
{
    std::string text = "Package " + std::to_string(currrentTargetIndex) + " of " + std::to_string(targets.size());
    if (retryCount > 0) {
        text += " (retry " + std::to_string(retryCount) + ")";
    }
    setText(txtPac, text);
}

// Each pass of the loop is one attempt at one package. A stored package moves the index on; a
// failure raises retryCount and either repeats the same index or ends the routine. With no targets
// the loop is skipped and the finishing steps run at once.
engine::Routine UICanvasAssetDownload::FetchResourceCoroutine()
{
    setText(txtProgress, "Starting...");
    co_await engine::nextFrame();
    currrentTargetIndex = 0;
    retryCount = 0;
    refreshPackageIndxex();
    // Each package gets a bounded time in all: a host that drips or stalls ends the download.
    float packageStart = engine::Time::realtimeSinceStartup();
    while (currrentTargetIndex < static_cast<std::int32_t>(targets.size())) {
        const auto index = static_cast<std::size_t>(currrentTargetIndex);
        const std::string url = targets[index];
        const std::string file = BundlesManager::fileNameOf(url);
        engine::Log::info("Start fetching resource: " + file + " from URL: " + url);
        std::string error;
        // Failures that another attempt cannot mend end the download at once.
        bool bFinal = false;
        // The name is checked before anything is requested, as it is joined to the bundles folder
        // later to form the path written to.
        if (BundlesManager::isSafePackageFileName(file)) {
            engine::HttpOptions options;
            options.maxBytes = maxPackageBytes;
            // The request gets what is left of the package's time: with a limit of 100 s and 70 s
            // used, 30 s. The floor of 1 s keeps the value from reaching 0 or below when the time
            // is nearly spent.
            options.timeoutSeconds =
                std::max(1.0f, maxPackageSeconds - (engine::Time::realtimeSinceStartup() - packageStart));
            // Kept in a member rather than a local, so Update can read the progress while the
            // coroutine waits.
            www = engine::Http::get(url, options);
            engine::Log::info("Progress=" + std::to_string(www.progress()));
            co_await www;
            error = www.error();
            constexpr long NOT_FOUND = 404;
            // A body over the size limit is over it again on the next try.
            bFinal = www.failure() == engine::HttpFailure::UnsupportedScheme ||
                     www.failure() == engine::HttpFailure::InvalidRequest ||
                     www.failure() == engine::HttpFailure::TooLarge ||
                     (www.failure() == engine::HttpFailure::Status && www.statusCode() == NOT_FOUND);
            const Checksum& sum = checksums[index];
            // Each check applies only while error is empty, so a failed request keeps its own
            // message and its body is not examined. An empty body is not marked final and may be
            // tried again.
            if (error.empty() && www.bytes().empty()) {
                error = "empty body";
            } else if (error.empty() && sum.md5.empty() && sum.sha256.empty()) {
                error = "no checksum in the maps list";
                // Another download would not bring the missing checksum, so there is no retry.
                bFinal = true;
            } else if (error.empty() && !BundlesManager::checksumMatches(sum.md5, sum.sha256, www.bytes())) {
                // Never over the stored package: another list entry may share its file name. The
                // host serves the same bytes again, so this is not retried.
                error = "checksum mismatch";
                bFinal = true;
            } else if (error.empty()) {
                // A package that matches its list entry but does not open would leave the map
                // unplayable offline: the stored one stays.
                if (const std::string problem = BundlesManager::packageProblem(file, www.bytes()); !problem.empty()) {
                    error = "the package " + engine::Log::escape(file) + " of the map " + engine::Log::escape(mapName) +
                            " does not open (" + problem + "); the stored one is kept";
                    bFinal = true;
                }
            }
        } else {
            error = "refused file name " + engine::Log::escape(file);
            bFinal = true;
        }
        if (error.empty()) {
            const std::filesystem::path folder = BundlesManager::bundlesFolder();
            std::error_code ec;
            // The error_code form keeps a failure from throwing out of the coroutine; whether the
            // package counts as stored is decided by the write below.
            std::filesystem::create_directories(folder, ec);
            const std::filesystem::path path = folder / file;
            // A temporary file beside it, renamed over the stored one once written whole.
            if (engine::Files::writeAtomically(path, www.bytes())) {
                engine::Log::info("ZIP saved to: " + path.string());
                // Reached only after the file is written. The next package starts with no retries
                // used and a fresh time limit.
                ++currrentTargetIndex;
                retryCount = 0;
                packageStart = engine::Time::realtimeSinceStartup();
                refreshPackageIndxex();
                www = {};
                continue;
            }
            // A failed write is not final: the package is downloaded again while retries and time
            // remain.
            error = "cannot write " + path.string();
        }
        engine::Log::info("Error is " + error + " for " + url);
        // Drops the request and its body before the texts below are set; otherwise Update could
        // write a percentage over "Try again later."
        www = {};
        ++retryCount;
        // packageStart is not renewed on a retry, so all attempts at one package share the same
        // time limit.
        const bool bOutOfTime = engine::Time::realtimeSinceStartup() - packageStart >= maxPackageSeconds;
        if (bOutOfTime && !bFinal) {
            engine::Log::info("Giving up on " + url + " after " + std::to_string(static_cast<int>(maxPackageSeconds)) +
                              " s");
        }
        // retryCount already includes this failure, so a limit of 3 would allow four attempts.
        // Packages stored before the failing one stay on disk.
        if (retryCount > MAX_RETRIES || bFinal || bOutOfTime) {
            setText(txtPac, "Failed.");
            setText(txtProgress, "Try again later.");
            setShown(close, true);
            tellError();
            co_return;
        }
        refreshPackageIndxex();
    }
    // Written by hand, since www is empty after the last package and Update no longer sets this
    // text.
    setText(txtProgress, "100%");
    setText(txtPac, "...Finalizing download...");
    co_await frames(FINALIZE_FRAMES);
    if (BundlesManager* manager = BundlesManager::existing()) {
        // Awaited before the listener is told, so onDownloadSuccess runs after the manager has
        // finished its refresh.
        co_await manager->checkForRequiredUpdatesAndRefreshDataFromNet_coro(true);
    }
    co_await frames(FINALIZE_FRAMES);
    setText(txtPac, "All packages ready.");
    setShown(close, true);
    // The pointer is read only now, many frames after it was given, so the listener must live
    // until the download ends or be cleared from list.
    if (IMapDownloadedListener* l = list) {
        l->onDownloadSuccess();
    }
}
