// Downloadable maps: the maps list fetched from the maps host (kept in a cache file for offline
// use), the map packages stored under "Bundles/" of the data folder, their checksums, and opening
// them so a downloaded map's scene loads by name.
//
// A package is opened when its checksum equals the one the maps list gives for it (SHA-256 when the
// list carries one, else MD5), and only when none of its scenes is one the game already has. Its
// scenes are content like any other: an SVM.RunScriptOnAwake in one starts the script it names,
// from the package's own scripts/ folder too, confined as every script is (no file outside the
// script folders, no write of the settings that decide where downloads come from). Nothing else in
// a package runs: no start script is looked for, and no native code is ever loaded.
#pragma once

#include "common/Settings.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class AssetBundle;
}

struct Constants {
    static constexpr const char* url_prefix = "https://";
    /// Preference key of the maps host: a host name (the https prefix goes before it) or an
    /// address with its own "http://" or "https://".
    static constexpr const char* KEY_MAPS_HOST = Settings::KEY_MAPS_HOST;
    static constexpr const char* DEFAULT_MAPS_HOST = "maps.vellamoor.example";

    static std::string maps_file();
    static std::string mapsHost();
    /// Stores `host` when it is a host name (with an optional ":port" and path) or such an address
    /// after "http://" or "https://"; else logs why and keeps the stored one (false).
    static bool setMapsHost(std::string_view host);
    /// Why `host` cannot be the maps host; empty when it can.
    static std::string mapsHostProblem(std::string_view host);
    /// Where the maps list is fetched from.
    static std::string mapsListUrl();
    /// True while the maps host is the placeholder (none set): nothing is fetched from it.
    static bool isPlaceholderHost();
};

struct MainObjectiveState {
    static inline bool bMissionComplete = false;
};

/// One entry of the maps list.
struct MapWrapper {
    std::string sceneName;
    std::string displayName;
    std::string description;
    std::string bForFree;
    std::string bDisableGameNamingAndSaving;
    std::string image;
    std::string version;
    std::string package_map;
    std::string package_lighting;
    std::string package_map_md5;
    std::string package_lighting_md5;
    /// Optional stronger checksums; checked instead of MD5 when present.
    std::string package_map_sha256;
    std::string package_lighting_sha256;
    bool bRequiresUpdate = false;
    std::int32_t randomItemsMax = -1;
    std::int32_t randomItemsMin = -1;
    std::string defaultGameMode;
    std::string alwaysGiveWeaponOnStart;
    std::string teamCountA;
    std::string teamCountB;
    std::string bDisableForRandomGame;
    std::vector<std::string> allowedCharacters;
    std::vector<std::string> skipInVersion;
    std::vector<std::string> requireVersion;
    std::string enabled;
    std::string minVersionRequired;
    std::string requireDebugMode;

    bool isMap(std::string_view s) const;
    std::string getDisplayNameOrSceneName() const;
    bool hasPresentPackages() const;
    int getMaxEnemiesTeamA() const;
    int getMaxEnemiesTeamB() const;
    bool isForFree() const;
    bool isDisabledGameNamingAndSaving() const;
    bool isDisableForRandomGame() const;
    bool isOnlyForDebugVersion() const;
    bool isDisabled() const;
};

/// One opened package.
struct BundleWrapper {
    std::shared_ptr<engine::AssetBundle> bundle;
    std::string path;
};

class BundlesManager : public engine::Component {
public:
    static constexpr const char* OBJECT_NAME = "BundlesManager";
    static constexpr int CLIENT_VERSION = 3;
    static constexpr int LIST_ATTEMPTS = 3;
    /// Real time the attempts at the maps list take in all. [Units: s]
    static inline float maxListSeconds = 90.0f;
    static constexpr const char* CACHE_FILE = "maps.md5";
    static constexpr const char* BUNDLES_FOLDER = "Bundles";
    /// The maps list and its cache are read up to this size. [Units: bytes]
    static constexpr std::size_t MAX_LIST_BYTES = 1024u * 1024u;

    static inline std::string platformPrefix = "andr_";
    static inline bool bShowAllMaps = false;
    static inline int intOffMode = 0;

    std::vector<MapWrapper> allAvailableMaps;
    float timeSinceLastGetMapsList = 999.0f; // [Units: s]
    bool bGettingMapsListNow = false;
    MapWrapper baseMap;
    bool bHasBaseMap = false;
    bool bParsingMapSettingsNow = false;
    std::vector<BundleWrapper> loaded;
    /// Why the last fetch brought no maps list ("no maps host is set", the address and the
    /// network's error, ...); empty after one that did.
    std::string listProblem;

    /// The manager; created (and kept across scene loads) when absent.
    static BundlesManager& Singleton();
    /// The manager when one exists, else null.
    static BundlesManager* existing();
    static void ensureExists() { static_cast<void>(Singleton()); }
    static void doNothing() {}
    static bool bOfflineMode() { return intOffMode == 1; }

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // Maps list.
    void tryToGetMapsListAgain();
    void refreshMapListIfLatestRefreshWasMoreThanTimeAgo(float time);
    void tryToLoadDefaultSettingsFromMemory();
    static std::string getMapsXMLCachePath();
    static std::string loadXMLFromCache();
    static std::string fixXMLString(std::string s);
    /// Runs the parse as a routine of the manager; the list changes when it yields an entry.
    engine::Routine parseMapsSettings(std::string xmlText);
    /// Client `version` may not show `map`.
    static bool isTotallyFilteredByBundleVersion(const MapWrapper& map, int version);
    engine::Routine checkForRequiredUpdatesAndRefreshDataFromNet_coro(bool bFastMode);

    bool hasMapAvailable(std::string_view s) const;
    MapWrapper* findMap_any(std::string_view s);
    MapWrapper* findMap_onlyDownloaded(std::string_view s);
    bool hasMapBought(std::string_view s) const;
    bool requiresUpdate(std::string_view s);
    bool hasMapDisabledNamingAndSaving(std::string_view s);
    bool startMapUpdateIfRequired(std::string_view s);
    bool isMapDisabledForRandomGame(std::string_view s);
    void tryToGetMaxEnemiesCount(std::string_view s, int& maxEnemiesTeamA, int& maxEnemiesTeamB);
    int countBoughtMaps() const;
    const MapWrapper& getBaseMapSafe() const { return baseMap; }

    // Packages.
    /// The file name part of `s` with the prefix in front, also replaced in `s`.
    static std::string fixPlatformPath(std::string s);
    static std::string sanitizeBundleName(std::string_view name);
    static std::string getIndependentPath(std::string_view name);
    /// Why the package file `fileName` holding `bytes` could not be opened as the game opens it
    /// (the archive, its inner bundle, the bundle's names and scenes); empty when it could.
    static std::string packageProblem(std::string_view fileName, std::span<const std::uint8_t> bytes);
    /// True for a package file name the game stores: letters, digits, '_' and '-', then ".zip".
    static bool isSafePackageFileName(std::string_view fileName);
    static std::string fileNameOf(std::string_view urlOrPath);
    static std::filesystem::path bundlesFolder();
    static std::filesystem::path constructBundleZipPath(std::string_view name);
    static bool hasBundle(std::string_view name);
    static std::string calcMD5ForPresentBundle(std::string_view name);
    static std::string CalculateMD5(const std::filesystem::path& filename);
    static bool packageExistsAndRequiresUpdate(std::string_view pack, std::string_view md5);
    /// `bytes` against the list's digests: the SHA-256 when given, else the MD5; never with neither.
    static bool checksumMatches(std::string_view md5, std::string_view sha256, std::span<const std::uint8_t> bytes);
    std::shared_ptr<engine::AssetBundle> registerBundle(std::string_view name);
    std::shared_ptr<engine::AssetBundle> findLoadedBundle(std::string_view name) const;
    MapWrapper* precacheMap(std::string_view s);
    MapWrapper* precacheMap(MapWrapper& m);
    static void deleteBundle(std::string_view name);
    void removeAllMaps();

private:
    engine::Routine downloadMapsList();
    /// The parse; sets *bTaken [opt] when the text replaced the list.
    engine::Routine parseList(std::string xmlText, bool* bTaken);
    /// The entry listing package `n` (sanitised), or null.
    MapWrapper* entryOfPackage(std::string_view n);
    bool bStartedOnce = false;
};
