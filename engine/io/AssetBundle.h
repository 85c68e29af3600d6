// An asset bundle: a ZIP archive of content files (templates, assets, scenes, images, texts) with
// a manifest, read from memory. Loading it makes its files resources by name (after the content
// folder's) and its scenes loadable by name through the SceneManager. The archive is checked as a
// whole first (see ZipArchive), so a bundle with an unsafe or oversized entry never loads.
//
// manifest.json -> { "name": "Island", "scenes": ["scenes/Island.json"] }
#pragma once

#include "engine/io/ZipArchive.h"
#include "engine/reflect/FieldValue.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class GameObject;

class AssetBundle {
public:
    static constexpr std::string_view MANIFEST_NAME = "manifest.json";

    /// The bundle in `bytes`, loaded and registered; null (one error naming `label`) when the
    /// archive is refused, the manifest is missing or bad, a listed scene is missing, a bundle
    /// of the same name is already loaded, or one of its scenes is registered already (or listed
    /// twice): a bundle never replaces a scene.
    static std::shared_ptr<AssetBundle> loadFromMemory(std::span<const std::uint8_t> bytes, std::string_view label,
                                                       const ZipLimits& limits = ZipLimits{});
    /// What would make loadFromMemory refuse `bytes` (empty when nothing would), checked without
    /// loading anything: for a download that should replace a stored package only when it opens.
    /// A bundle of the same name already loaded, and its own scenes, are no clash here: an update
    /// replaces that bundle.
    static std::string problemWith(std::span<const std::uint8_t> bytes, std::string_view label,
                                   const ZipLimits& limits = ZipLimits{});
    /// Every bundle loaded and not unloaded, in load order.
    static std::vector<std::shared_ptr<AssetBundle>> loadedBundles();

    AssetBundle(const AssetBundle&) = delete;
    AssetBundle& operator=(const AssetBundle&) = delete;

    /// The manifest's name.
    const std::string& name() const { return bundleName; }
    /// Resource names of the files that are not scenes or the manifest: paths without extension.
    std::vector<std::string> getAllAssetNames() const;
    /// Entry paths of the scene files, as the manifest lists them.
    const std::vector<std::string>& getAllScenePaths() const { return scenePaths; }
    /// The names the scenes load under (the files' stems).
    std::vector<std::string> sceneNames() const;
    bool contains(std::string_view assetName) const { return findEntry(assetName).has_value(); }

    /// An asset of this bundle by name (cached like every resource); null (logged) when missing.
    AssetRef loadAsset(std::string_view assetName) const;
    GameObject* loadTemplate(std::string_view assetName) const;
    /// Loads every asset and template of the bundle; returns how many loaded.
    int loadAllAssets() const;

    /// Stops serving resources and scenes (its scene names are free again); what was loaded from
    /// it stays as long as it is held.
    void unload();
    bool isLoaded() const { return bLoaded; }

    /// The entry a resource name stands for: the exact path without extension first, then the
    /// first entry in archive order with that stem. [Resources]
    std::optional<std::string> findEntry(std::string_view assetName) const;
    std::optional<std::vector<std::uint8_t>> readEntry(std::string_view entry) const;
    /// Whether the archive holds an entry of exactly that path (extension included).
    bool hasEntry(std::string_view entry) const { return zip.contains(entry); }
    /// Unique for the run, so cache keys of two bundles never meet. [Resources]
    int id() const { return bundleId; }

private:
    AssetBundle(ZipArchive archive, std::string name, std::vector<std::string> scenes);
    void registerScenes(const std::shared_ptr<AssetBundle>& self) const;

    ZipArchive zip;
    std::string bundleName;
    std::vector<std::string> scenePaths;
    std::vector<std::string> assetEntries; // archive order, manifest and scenes left out
    int bundleId = 0;
    bool bLoaded = true;
};

} // namespace engine
