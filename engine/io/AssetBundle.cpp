/*
 * Turns the bytes of a ZIP into a live bundle and later takes it out of service. loadFromMemory
 * and problemWith both go through openBundle and sceneClash, so a package is judged by the same
 * checks either way; only loadFromMemory then builds the object, lists it, hands it to Resources
 * and registers its scenes. The scene callbacks hold weak pointers and read their entry anew on
 * each call, so they never keep a bundle alive. unload undoes those registrations, while the
 * archive stays readable for whoever still holds the bundle.
 */
#include "engine/io/AssetBundle.h"

#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/io/ContentReader.h"
#include "engine/io/ResourceNames.h"
#include "engine/io/Resources.h"

#include <algorithm>
#include <functional>
#include <set>

namespace engine {

namespace {

// The list owns a share of each bundle, which keeps it alive even when the caller drops the
// returned pointer. As a function-local static it is built on first use, whatever the order of
// other static objects.
std::vector<std::shared_ptr<AssetBundle>>& loaded()
{
    static std::vector<std::shared_ptr<AssetBundle>> bundles;
    return bundles;
}

int nextBundleId()
{
    static int counter = 0;
    return ++counter;
}

std::string asText(const std::vector<std::uint8_t>& bytes)
{
    return std::string(bytes.begin(), bytes.end());
}

} // namespace

// The parameters are moved from by the time the body runs, so it must read the members zip and
// scenePaths instead.
AssetBundle::AssetBundle(ZipArchive archive, std::string name, std::vector<std::string> scenes)
    : zip(std::move(archive)), bundleName(std::move(name)), scenePaths(std::move(scenes)), bundleId(nextBundleId())
{
    for (const std::string& entry : zip.entryNames()) {
        // Whole paths are compared: with scenes/Isle.json listed, an entry maps/Isle.json still
        // counts as an asset.
        const bool bScene = std::find(scenePaths.begin(), scenePaths.end(), entry) != scenePaths.end();
        if (!bScene && entry != MANIFEST_NAME) {
            assetEntries.push_back(entry);
        }
    }
}

namespace {

/// The archive and manifest of a bundle's bytes, or why there are none.
struct OpenedBundle {
    std::optional<ZipArchive> archive;
    BundleManifest manifest;
    // Empty means success; only then may the archive and the manifest be relied on together.
    std::string problem;
};

// Stops at the first problem and registers nothing, so problemWith can call it freely. The label
// only serves messages.
OpenedBundle openBundle(std::span<const std::uint8_t> bytes, std::string_view label, const ZipLimits& limits)
{
    OpenedBundle out;
    out.archive = ZipArchive::open(bytes, label, limits);
    if (!out.archive) {
        out.problem = "refused";
        return out;
    }
    if (!out.archive->contains(AssetBundle::MANIFEST_NAME)) {
        out.problem = "no " + std::string(AssetBundle::MANIFEST_NAME);
        return out;
    }
    // The entry can be listed and still fail to read; that and a parse failure both end as "bad
    // manifest".
    const std::optional<std::vector<std::uint8_t>> manifestBytes = out.archive->read(AssetBundle::MANIFEST_NAME);
    const std::optional<BundleManifest> manifest =
        manifestBytes ? ContentReader::parseManifest(asText(*manifestBytes),
                                                     std::string(label) + ":" + std::string(AssetBundle::MANIFEST_NAME))
                      : std::nullopt;
    if (!manifest) {
        out.problem = "bad manifest";
        return out;
    }
    out.manifest = *manifest;
    for (const std::string& scene : manifest->scenes) {
        if (!out.archive->contains(scene) || ResourceNames::extension(scene) != ".json") {
            out.problem = "the manifest's scene '" + Log::escape(scene) + "' is not a .json entry of the bundle";
            return out;
        }
    }
    return out;
}

/// A scene of `manifest` that would replace one already in the game, or a scene listed twice;
/// scenes of the loaded bundle `replaced` [opt] do not count.
std::string sceneClash(const BundleManifest& manifest, const AssetBundle* replaced)
{
    std::set<std::string, std::less<>> names;
    for (const std::string& scene : manifest.scenes) {
        const std::string_view name = ResourceNames::stem(scene);
        bool bOwn = false;
        if (replaced != nullptr) {
            const std::vector<std::string> own = replaced->sceneNames();
            bOwn = std::find(own.begin(), own.end(), name) != own.end();
        }
        // Being the replaced bundle's own scene excuses only the registration; a name listed twice
        // in the new manifest is a clash all the same.
        if ((SceneManager::isSceneRegistered(name) && !bOwn) || !names.emplace(name).second) {
            return "its scene '" + Log::escape(name) + "' is already in the game; nothing of it is loaded";
        }
    }
    return {};
}

} // namespace

std::string AssetBundle::problemWith(std::span<const std::uint8_t> bytes, std::string_view label,
                                     const ZipLimits& limits)
{
    const OpenedBundle opened = openBundle(bytes, label, limits);
    if (!opened.problem.empty()) {
        return opened.problem;
    }
    // At most one bundle can match, because loadFromMemory refuses a second one of the same name.
    // The raw pointer stays valid as the list holds the bundle.
    const AssetBundle* replaced = nullptr;
    for (const auto& other : loaded()) {
        if (other->name() == opened.manifest.name) {
            replaced = other.get();
        }
    }
    return sceneClash(opened.manifest, replaced);
}

std::shared_ptr<AssetBundle> AssetBundle::loadFromMemory(std::span<const std::uint8_t> bytes, std::string_view label,
                                                         const ZipLimits& limits)
{
    const std::string where = "AssetBundle::loadFromMemory: " + Log::escape(label) + ": ";
    OpenedBundle opened = openBundle(bytes, label, limits);
    if (!opened.problem.empty()) {
        Log::error(where + opened.problem);
        return nullptr;
    }
    // Checked before the scenes, so loading the same package twice reports the bundle name and not
    // a scene clash.
    for (const auto& other : loaded()) {
        if (other->name() == opened.manifest.name) {
            Log::error(where + "a bundle named '" + Log::escape(opened.manifest.name) + "' is already loaded");
            return nullptr;
        }
    }
    // A bundle adds scenes and never replaces one: the game's own, another bundle's or its own.
    if (const std::string clash = sceneClash(opened.manifest, nullptr); !clash.empty()) {
        Log::error(where + clash);
        return nullptr;
    }
    // The constructor is private, which std::make_shared cannot reach, hence the plain new.
    std::shared_ptr<AssetBundle> bundle(
        new AssetBundle(std::move(*opened.archive), opened.manifest.name, opened.manifest.scenes));
    // Every check lies above this point, so a refused package leaves no trace in the list,
    // Resources or SceneManager.
    loaded().push_back(bundle);
    Resources::addBundle(bundle);
    bundle->registerScenes(bundle);
    return bundle;
}

// Returns a copy, so a caller may unload bundles while walking the result.
std::vector<std::shared_ptr<AssetBundle>> AssetBundle::loadedBundles()
{
    return loaded();
}

// Registers two callbacks for each scene under its stem: one that builds the scene and one that
// returns its JSON text. self must be the pointer that owns this object, as the weak pointers come
// from it.
void AssetBundle::registerScenes(const std::shared_ptr<AssetBundle>& self) const
{
    for (const std::string& path : scenePaths) {
        const std::weak_ptr<AssetBundle> weak = self;
        const std::string label = bundleName + ":" + path;
        const auto source = [weak, path]() -> std::optional<std::string> {
            const std::shared_ptr<AssetBundle> bundle = weak.lock();
            // Both tests are needed: the bundle may be gone, or still be held by someone after
            // unload.
            if (bundle == nullptr || !bundle->isLoaded()) {
                return std::nullopt;
            }
            const auto bytes = bundle->readEntry(path);
            return bytes ? std::optional<std::string>(asText(*bytes)) : std::nullopt;
        };
        SceneManager::registerScene(
            std::string(ResourceNames::stem(path)),
            [weak, path, label](Scene) {
                // The locked pointer keeps the bundle alive until the scene is built, even if
                // building it makes others let go.
                const std::shared_ptr<AssetBundle> bundle = weak.lock();
                if (bundle == nullptr || !bundle->isLoaded()) {
                    Log::error("AssetBundle::loadScene: " + label + ": the bundle is unloaded");
                    return;
                }
                if (const auto bytes = bundle->readEntry(path)) {
                    ContentReader::buildScene(asText(*bytes), label);
                }
            },
            source);
    }
}

std::vector<std::string> AssetBundle::getAllAssetNames() const
{
    std::vector<std::string> names;
    for (const std::string& entry : assetEntries) {
        names.emplace_back(ResourceNames::withoutExtension(entry));
    }
    return names;
}

std::vector<std::string> AssetBundle::sceneNames() const
{
    std::vector<std::string> names;
    for (const std::string& path : scenePaths) {
        names.emplace_back(ResourceNames::stem(path));
    }
    return names;
}

// Searches assetEntries only, so neither a scene nor the manifest can be loaded as an asset.
// readEntry goes straight to the archive, which is how the scene callbacks get their files.
std::optional<std::string> AssetBundle::findEntry(std::string_view assetName) const
{
    return ResourceNames::find(assetEntries, assetName);
}

std::optional<std::vector<std::uint8_t>> AssetBundle::readEntry(std::string_view entry) const
{
    return zip.read(entry);
}

AssetRef AssetBundle::loadAsset(std::string_view assetName) const
{
    return Resources::loadAssetFromBundle(*this, assetName);
}

GameObject* AssetBundle::loadTemplate(std::string_view assetName) const
{
    return Resources::loadTemplateFromBundle(*this, assetName);
}

// A name that fails to load is left out of the count and does not stop the rest.
int AssetBundle::loadAllAssets() const
{
    int count = 0;
    for (const std::string& name : getAllAssetNames()) {
        if (Resources::loadAnyFromBundle(*this, name)) {
            ++count;
        }
    }
    return count;
}

void AssetBundle::unload()
{
    if (!bLoaded) {
        return;
    }
    // Cleared before anything else, so scene callbacks called from here on already see the bundle
    // as unloaded, and a second unload returns at once.
    bLoaded = false;
    Resources::removeBundle(*this);
    for (const std::string& name : sceneNames()) {
        SceneManager::unregisterScene(name);
    }
    // The list may hold the last owning pointer, so erasing can destroy this object. It has to
    // stay the final step, with no member used after it.
    auto& bundles = loaded();
    bundles.erase(std::remove_if(bundles.begin(), bundles.end(), [this](const auto& b) { return b.get() == this; }),
                  bundles.end());
}

} // namespace engine
