/*
 * Fetches the XML list of maps, falls back to a cached copy, and opens the downloaded packages the
 * list describes. Start begins downloadMapsList, which hands the text to parseList; that replaces
 * allAvailableMaps and marks entries whose stored packages differ from the list. Later,
 * precacheMap looks a map up and registerBundle opens its two packages after comparing them with
 * the listed checksums. Fetching and parsing are coroutines guarded by flags, because they span
 * frames while queries read the same list. sanitizeBundleName gives stored files, list entries and
 * loaded bundles one common key.
 */
#include "gameflow/BundlesManager.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/io/AssetBundle.h"
#include "engine/io/Files.h"
#include "engine/io/Http.h"
#include "engine/io/Md5.h"
#include "engine/io/Paths.h"
#include "engine/io/Preferences.h"
#include "engine/io/XmlDocument.h"
#include "engine/io/ZipArchive.h"
#include "gameflow/CurrentProjectModules.h"
#include "gameflow/UICanvasAssetDownload.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <filesystem>
#include <optional>
#include <span>
#include <system_error>
#include <utility>

namespace {

// Only the first character counts: "1" and "10" are on, while "true", "0" and an empty value are
// off.
bool flagOn(const std::string& s)
{
    return !s.empty() && s[0] == '1';
}

/// Trims blanks around a decimal integer with an optional sign; none when it is not one.
std::optional<int> parseInteger(std::string_view text)
{
    const auto blank = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
    while (!text.empty() && blank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && blank(text.back())) {
        text.remove_suffix(1);
    }
    // from_chars accepts a leading '-' but not a '+', so the plus is taken off by hand.
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
    }
    int value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be used up: " +12 " gives 12, while "12a" stops early and gives none. A
    // number too large for int reports an error and gives none as well.
    if (text.empty() || ec != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

int integerOrZero(const std::string& s)
{
    return parseInteger(s).value_or(0);
}

/// Whether client `version` may not show `map`; none when a version value is not an integer.
std::optional<bool> versionGate(const MapWrapper& map, int version)
{
    // True means hidden. The skip list is asked first, then the list of required versions, then
    // the minimum, and the first one that hides the map decides. For client 5, a skip list of 3, a
    // required 5 and a minimum of 6 pass the first two steps and end in 5 < 6, hidden.
    for (const std::string& piece : map.skipInVersion) {
        const std::optional<int> v = parseInteger(piece);
        if (!v) {
            return std::nullopt;
        }
        if (*v == version) {
            return true;
        }
    }
    if (!map.requireVersion.empty()) {
        bool bListed = false;
        for (const std::string& piece : map.requireVersion) {
            const std::optional<int> v = parseInteger(piece);
            if (!v) {
                return std::nullopt;
            }
            if (*v == version) {
                bListed = true;
                // Pieces after the match are not parsed, so a malformed one there goes unnoticed;
                // one before it makes the answer none.
                break;
            }
        }
        if (!bListed) {
            return true;
        }
    }
    if (map.minVersionRequired.empty()) {
        return false;
    }
    const std::optional<int> min = parseInteger(map.minVersionRequired);
    if (!min) {
        return std::nullopt;
    }
    return version < *min;
}

std::vector<std::string> splitAtComma(std::string_view s)
{
    std::vector<std::string> pieces;
    std::size_t start = 0;
    while (true) {
        const std::size_t comma = s.find(',', start);
        // At the last piece comma is npos, and substr cuts the oversized length to what is left.
        // "3,,4" gives three pieces, the middle one empty; an empty text gives one empty piece.
        // versionGate takes an empty piece for a malformed version.
        pieces.emplace_back(s.substr(start, comma - start));
        if (comma == std::string_view::npos) {
            return pieces;
        }
        start = comma + 1;
    }
}

std::string* stringField(MapWrapper& m, std::string_view name)
{
    struct Field {
        std::string_view element;
        std::string MapWrapper::*member;
    };
    // Maps element names to the text members that take a value unchanged; some names differ, as
    // isForFree and bForFree do. The package URLs are not in the table because readField has to
    // check them first, nor are the numbers and the repeatable elements, which it converts or
    // appends.
    static constexpr Field FIELDS[] = {
        {"sceneName", &MapWrapper::sceneName},
        {"displayName", &MapWrapper::displayName},
        {"description", &MapWrapper::description},
        {"isForFree", &MapWrapper::bForFree},
        {"bDisableGameNamingAndSaving", &MapWrapper::bDisableGameNamingAndSaving},
        {"image", &MapWrapper::image},
        {"version", &MapWrapper::version},
        {"package_map_checksum", &MapWrapper::package_map_md5},
        {"package_lighting_checksum", &MapWrapper::package_lighting_md5},
        {"package_map_sha256", &MapWrapper::package_map_sha256},
        {"package_lighting_sha256", &MapWrapper::package_lighting_sha256},
        {"defaultGameMode", &MapWrapper::defaultGameMode},
        {"alwaysGiveWeaponOnStart", &MapWrapper::alwaysGiveWeaponOnStart},
        {"teamCountA", &MapWrapper::teamCountA},
        {"teamCountB", &MapWrapper::teamCountB},
        {"bDisableForRandomGame", &MapWrapper::bDisableForRandomGame},
        {"enabled", &MapWrapper::enabled},
        {"minVersionRequired", &MapWrapper::minVersionRequired},
        {"requireDebugMode", &MapWrapper::requireDebugMode},
    };
    for (const Field& f : FIELDS) {
        if (f.element == name) {
            return &(m.*f.member);
        }
    }
    return nullptr;
}

/// Stores a package URL with the prefix applied; false (logged) for a file name the game refuses.
bool storePackageUrl(std::string& target, const std::string& value)
{
    // The name is checked as the list gives it, before the prefix goes on, and a refusal leaves
    // the target as it was.
    const std::string file = BundlesManager::fileNameOf(value);
    if (!BundlesManager::isSafePackageFileName(file)) {
        engine::Log::error("[BundlesManager] refused package " + engine::Log::escape(value) +
                           ": its file name must be letters, digits, '_' or '-' ending in .zip");
        return false;
    }
    target = BundlesManager::fixPlatformPath(value);
    return true;
}

/// Reads one field element into `m`; false when a package name is refused.
bool readField(MapWrapper& m, std::string_view name, const std::string& value)
{
    // A repeated text element overwrites the earlier value, while allowCharacter, skipInVersion
    // and requireVersion add up. An unknown element is ignored and still returns true, so it does
    // not cost the list its map.
    if (std::string* field = stringField(m, name)) {
        *field = value;
    } else if (name == "package_map") {
        return storePackageUrl(m.package_map, value);
    } else if (name == "package_lighting") {
        return storePackageUrl(m.package_lighting, value);
    } else if (name == "randomItemsMax") {
        m.randomItemsMax = integerOrZero(value);
    } else if (name == "randomItemsMin") {
        m.randomItemsMin = integerOrZero(value);
    } else if (name == "allowCharacter") {
        m.allowedCharacters.push_back(value);
    } else if (name == "skipInVersion") {
        // One element may name several versions, "3,4" for instance, whereas requireVersion holds
        // a single number per element.
        for (std::string& piece : splitAtComma(value)) {
            m.skipInVersion.push_back(std::move(piece));
        }
    } else if (name == "requireVersion") {
        m.requireVersion.push_back(value);
    }
    return true;
}

/// Whether `bytes` match the digest the list gives for the map or the lighting package of `m`.
bool entryChecksumMatches(const MapWrapper& m, bool bMapPackage, std::span<const std::uint8_t> bytes)
{
    return bMapPackage ? BundlesManager::checksumMatches(m.package_map_md5, m.package_map_sha256, bytes)
                       : BundlesManager::checksumMatches(m.package_lighting_md5, m.package_lighting_sha256, bytes);
}

engine::Ref<BundlesManager> sing;
/// The placeholder host is told about once a run, not at every level entry.
bool bToldPlaceholderHost = false;

// These statics outlive the scenes and the manager itself, so they are put back here to their
// starting values; a new static with run state belongs in this list too.
const engine::StaticReset staticReset{[] {
    sing = {};
    BundlesManager::platformPrefix = "andr_";
    BundlesManager::bShowAllMaps = false;
    BundlesManager::intOffMode = 0;
    MainObjectiveState::bMissionComplete = false;
    bToldPlaceholderHost = false;
}};

} // namespace

std::string Constants::maps_file()
{
    return std::string(CurrentProjectName::xmlName);
}

std::string Constants::mapsHost()
{
    return engine::Preferences::getString(KEY_MAPS_HOST, DEFAULT_MAPS_HOST);
}

std::string Constants::mapsHostProblem(std::string_view host)
{
    // Takes the text apart from the left: scheme, then port, then host, then path. The first part
    // that does not fit gives the message, and an empty result means the host is accepted. The
    // scheme may be left out, as mapsListUrl then adds one.
    std::string_view rest = host;
    if (const std::size_t colon = rest.find("://"); colon != std::string_view::npos) {
        std::string scheme(rest.substr(0, colon));
        std::transform(scheme.begin(), scheme.end(), scheme.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        if (scheme != "http" && scheme != "https") {
            return "only http:// and https:// are fetched";
        }
        rest.remove_prefix(colon + 3);
    }
    const std::size_t slash = rest.find('/');
    std::string_view authority = rest.substr(0, slash);
    const std::string_view path = slash == std::string_view::npos ? std::string_view() : rest.substr(slash);
    // In a bracketed address the search for the port starts at the closing bracket, so the
    // address's own colons are not taken for it: "[::1]:8080" gives port 8080 and leaves "[::1]".
    // Without a closing bracket no port is looked for, and the host test below refuses the text.
    const std::size_t hostEnd = authority.starts_with('[') ? authority.find(']') : 0;
    const std::size_t portColon = hostEnd == std::string_view::npos ? hostEnd : authority.find(':', hostEnd);
    if (portColon != std::string_view::npos) {
        const std::string_view port = authority.substr(portColon + 1);
        unsigned number = 0;
        const auto [end, ec] = std::from_chars(port.data(), port.data() + port.size(), number);
        constexpr unsigned MAX_PORT = 65535;
        // Comparing end with the end of the text refuses "80a", which from_chars alone would read
        // as 80.
        if (port.empty() || ec != std::errc() || end != port.data() + port.size() || number == 0 || number > MAX_PORT) {
            return "the port must be a number from 1 to 65535";
        }
        authority = authority.substr(0, portColon);
    }
    const auto hostChar = [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '.' || c == '-';
    };
    const auto ipv6Char = [](char c) {
        return std::isxdigit(static_cast<unsigned char>(c)) != 0 || c == ':' || c == '.';
    };
    const bool bIpv6 = authority.size() > 2 && authority.front() == '[' && authority.back() == ']' &&
                       std::all_of(authority.begin() + 1, authority.end() - 1, ipv6Char);
    // The allowed characters leave out '@' and '_', so a user name in front of the host is refused
    // here.
    const bool bName = !authority.empty() && std::all_of(authority.begin(), authority.end(), hostChar) &&
                       authority.front() != '.' && authority.front() != '-';
    if (!bIpv6 && !bName) {
        return "it needs a host: letters, digits, '.' and '-', or an address in brackets";
    }
    const auto pathChar = [](char c) {
        const auto u = static_cast<unsigned char>(c);
        // mapsListUrl appends the file name to this text; after a '?' or '#' it would become part
        // of the query or fragment and no longer name the file.
        return u > ' ' && u < 0x7F && c != '?' && c != '#' && c != '\\';
    };
    if (!std::all_of(path.begin(), path.end(), pathChar)) {
        return "its path may hold no blank, control character, '?', '#' or '\\'";
    }
    return {};
}

bool Constants::setMapsHost(std::string_view host)
{
    // A refused host leaves the stored setting untouched, so the previous one stays in use.
    if (const std::string problem = mapsHostProblem(host); !problem.empty()) {
        engine::Log::error("Constants::setMapsHost: refused maps host '" + engine::Log::escape(host) + "': " + problem);
        return false;
    }
    engine::Preferences::setString(KEY_MAPS_HOST, host);
    return true;
}

std::string Constants::mapsListUrl()
{
    std::string host = mapsHost();
    // Trailing slashes are dropped so that exactly one stands before the file name: "host/maps//"
    // continues as "host/maps/" plus the file. url_prefix is added only when the setting names no
    // scheme.
    while (!host.empty() && host.back() == '/') {
        host.pop_back();
    }
    const bool bHasScheme = host.find("://") != std::string::npos;
    return (bHasScheme ? "" : url_prefix) + host + "/" + maps_file();
}

bool Constants::isPlaceholderHost()
{
    return mapsHost() == DEFAULT_MAPS_HOST;
}

// MapWrapper

bool MapWrapper::isMap(std::string_view s) const
{
    // The same entry answers for a scene and for its "Additive_" variant. The comparison is
    // case-sensitive.
    return s == sceneName || s == "Additive_" + sceneName;
}

std::string MapWrapper::getDisplayNameOrSceneName() const
{
    return displayName.empty() ? sceneName : displayName;
}

bool MapWrapper::hasPresentPackages() const
{
    // Both packages must be on disk. Only their presence is tested here; the contents are compared
    // with the checksums when registerBundle opens them.
    return BundlesManager::hasBundle(package_map) && BundlesManager::hasBundle(package_lighting);
}

int MapWrapper::getMaxEnemiesTeamA() const
{
    return integerOrZero(teamCountA);
}

int MapWrapper::getMaxEnemiesTeamB() const
{
    return integerOrZero(teamCountB);
}

bool MapWrapper::isForFree() const
{
    return flagOn(bForFree);
}

bool MapWrapper::isDisabledGameNamingAndSaving() const
{
    return flagOn(bDisableGameNamingAndSaving);
}

bool MapWrapper::isDisableForRandomGame() const
{
    return flagOn(bDisableForRandomGame);
}

bool MapWrapper::isOnlyForDebugVersion() const
{
    return flagOn(requireDebugMode);
}

bool MapWrapper::isDisabled() const
{
    // Works the other way round from flagOn: a missing value leaves the map enabled, and only a
    // leading '0' disables it.
    return !enabled.empty() && enabled[0] == '0';
}

// Manager life

BundlesManager& BundlesManager::Singleton()
{
    // Creates the manager at first use and keeps it across level loads. Code that must not bring
    // one into being calls existing(), which may return null.
    if (BundlesManager* m = sing.get()) {
        return *m;
    }
    engine::GameObject* object = engine::GameObject::create(OBJECT_NAME);
    engine::Object::dontDestroyOnLoad(object);
    BundlesManager* manager = object->addComponent<BundlesManager>();
    sing = engine::Ref<BundlesManager>(manager);
    return *manager;
}

BundlesManager* BundlesManager::existing()
{
    return sing.get();
}

void BundlesManager::Awake()
{
    sing = engine::Ref<BundlesManager>(this);
    platformPrefix = "andr_";
}

void BundlesManager::Start()
{
    if (!bStartedOnce) {
        bStartedOnce = true;
        tryToGetMapsListAgain();
    }
}

void BundlesManager::Update()
{
    timeSinceLastGetMapsList += engine::Time::deltaTime();
}

void BundlesManager::OnDestroy()
{
    // Unregisters only itself, so destroying a second manager leaves the registered one reachable.
    if (sing.get() == this) {
        sing = {};
    }
}

// Maps list

void BundlesManager::tryToGetMapsListAgain()
{
    // One fetch at a time. The flag is raised before the routine starts and lowered at every exit
    // of downloadMapsList; an exit added there has to lower it as well, or later refreshes would
    // do nothing.
    if (bGettingMapsListNow) {
        return;
    }
    timeSinceLastGetMapsList = 0.0f;
    bGettingMapsListNow = true;
    startRoutine("downloadMapsList", downloadMapsList());
}

void BundlesManager::refreshMapListIfLatestRefreshWasMoreThanTimeAgo(float time)
{
    // The timer advances by deltaTime and goes back to zero when a fetch begins, not when it ends.
    if (timeSinceLastGetMapsList > time) {
        tryToGetMapsListAgain();
    }
}

void BundlesManager::tryToLoadDefaultSettingsFromMemory()
{
    // A list already in memory is kept. Otherwise the cached text is parsed, and intOffMode 1
    // records that the data did not come from the host.
    if (!allAvailableMaps.empty()) {
        return;
    }
    intOffMode = 1;
    std::string text = loadXMLFromCache();
    engine::Log::info("[BundlesManager] Cache len is " + std::to_string(text.size()) + " chars.");
    startRoutine("parseMapsSettings", parseMapsSettings(std::move(text)));
}

std::string BundlesManager::getMapsXMLCachePath()
{
    return engine::Paths::persistentDataPath().string() + "/" + CACHE_FILE;
}

std::string BundlesManager::loadXMLFromCache()
{
    const std::filesystem::path path = getMapsXMLCachePath();
    if (!engine::Files::exists(path)) {
        return {};
    }
    std::optional<std::string> text = engine::Files::readText(path, MAX_LIST_BYTES);
    // A missing or unreadable cache ends up as empty text, which parseList turns away because it
    // holds no markup.
    return text ? fixXMLString(std::move(*text)) : std::string();
}

std::string BundlesManager::fixXMLString(std::string s)
{
    if (s.empty() || s[0] == '<') {
        return s;
    }
    // One character, which in UTF-8 may take up to four bytes (a byte-order mark takes three).
    const auto lead = static_cast<unsigned char>(s[0]);
    std::size_t length = 1;
    if ((lead & 0xE0u) == 0xC0u) {
        length = 2;
    } else if ((lead & 0xF0u) == 0xE0u) {
        length = 3;
    } else if ((lead & 0xF8u) == 0xF0u) {
        length = 4;
    }
    // The lead byte gives the length: 0xEF, which starts a byte-order mark, masks to 0xE0 and so
    // removes three bytes. The minimum covers a text that breaks off inside its first character.
    // Just one character goes, so whatever follows it stays.
    s.erase(0, std::min(length, s.size()));
    return s;
}

engine::Routine BundlesManager::downloadMapsList()
{
    if (Constants::isPlaceholderHost()) {
        // The placeholder never answers: asking it only costs time and warnings. The cache of a
        // list fetched before still serves.
        listProblem = "no maps host is set (the " + std::string(Constants::KEY_MAPS_HOST) + " setting)";
        if (!bToldPlaceholderHost) {
            bToldPlaceholderHost = true;
            engine::Log::info("[BundlesManager] " + listProblem + "; the maps list is not fetched");
        }
        intOffMode = 1;
        // Null stands for "do not report back": text that came from the cache is not written to it
        // again.
        co_await parseList(loadXMLFromCache(), nullptr);
        bGettingMapsListNow = false;
        co_return;
    }
    const std::string url = Constants::mapsListUrl();
    engine::Log::info("Using URL " + url);
    engine::HttpOptions options;
    options.maxBytes = MAX_LIST_BYTES;
    std::string text;
    bool bFetched = false;
    std::string error;
    // The attempts share one bounded time, and a list over the size limit is not asked for again.
    const float listStart = engine::Time::realtimeSinceStartup();
    for (int attempt = 0; attempt < LIST_ATTEMPTS && !bFetched; ++attempt) {
        // Each attempt gets what the earlier ones left over: with a budget of 10 s, a first try
        // that fails after 4 s leaves 6 s for the second.
        const float left = maxListSeconds - (engine::Time::realtimeSinceStartup() - listStart);
        if (left <= 0.0f) {
            break;
        }
        options.timeoutSeconds = left;
        const engine::HttpRequest www = engine::Http::get(url, options);
        co_await www;
        error = www.error();
        bFetched = error.empty();
        if (bFetched) {
            text = fixXMLString(www.text());
        } else if (www.failure() == engine::HttpFailure::TooLarge) {
            break;
        }
    }
    listProblem.clear();
    if (!bFetched) {
        listProblem = engine::Log::escape(url) + ": " + engine::Log::escape(error);
        intOffMode = 1;
        text = loadXMLFromCache();
        engine::Log::info("[BundlesManager] was forced to use disk cache, loaded " + std::to_string(text.size()) +
                          " fr disk");
        co_await parseList(std::move(text), nullptr);
        bGettingMapsListNow = false;
        co_return;
    }
    intOffMode = 0;
    // The cache keeps the last list that was taken: a reply that is refused leaves it as it was.
    bool bTaken = false;
    // text is passed by copy because it is still needed for the cache file below. bTaken lives in
    // this coroutine's frame, which stays alive while it waits, so the pointer remains valid until
    // parseList ends.
    co_await parseList(text, &bTaken);
    if (bTaken) {
        engine::Log::info("[BundlesManager] writing cache len " + std::to_string(text.size()) + " to disk");
        engine::Files::writeTextAtomically(getMapsXMLCachePath(), text);
    } else {
        engine::Log::warning("[BundlesManager] the maps list from " + engine::Log::escape(url) +
                             " was not taken; the cache keeps the last good one");
        listProblem = engine::Log::escape(url) + " answered with no maps list the game takes";
        // When a list is already loaded it simply stays in use; the cache is read only when there
        // is nothing to show.
        if (allAvailableMaps.empty()) {
            // Nothing to show yet (a first fetch answered by a login page, say): as when offline.
            intOffMode = 1;
            text = loadXMLFromCache();
            engine::Log::info("[BundlesManager] was forced to use disk cache, loaded " + std::to_string(text.size()) +
                              " fr disk");
            co_await parseList(std::move(text), nullptr);
        }
    }
    bGettingMapsListNow = false;
}

bool BundlesManager::isTotallyFilteredByBundleVersion(const MapWrapper& map, int version)
{
    // A version value that is no integer counts as filtered, so the map is hidden when in doubt.
    return versionGate(map, version).value_or(true);
}

engine::Routine BundlesManager::parseMapsSettings(std::string xmlText)
{
    return parseList(std::move(xmlText), nullptr);
}

engine::Routine BundlesManager::parseList(std::string xmlText, bool* bTaken)
{
    // Parses take turns, since each replaces the shared list over several frames. Every exit below
    // has to lower the flag, or the next caller would wait here forever.
    while (bParsingMapSettingsNow) {
        co_await engine::nextFrame();
    }
    bParsingMapSettingsNow = true;
    std::vector<MapWrapper> result;
    if (xmlText.find('<') == std::string::npos) {
        // No markup at all (an empty cache, a plain-text reply): nothing a reader can open.
        engine::Log::warning("[BundlesManager] Failed to list xml text");
        bParsingMapSettingsNow = false;
        co_return;
    }
    {
        // The inner block frees the document and its events before the package check, which can
        // run over many frames.
        engine::XmlDocument doc;
        if (!doc.load(xmlText)) {
            engine::Log::error("Failed to read XML contests");
            bParsingMapSettingsNow = false;
            co_return;
        }
        // A small state machine over a flat list of events: a map start opens an empty entry,
        // other starts fill the open entry, and the map end judges it and closes it. Elements
        // outside a map are skipped because current is empty there.
        const std::vector<engine::XmlEvent> events = doc.events();
        std::optional<MapWrapper> current;
        bool bRefused = false;
        for (std::size_t i = 0; i < events.size(); ++i) {
            const engine::XmlEvent& e = events[i];
            if (e.kind == engine::XmlEventKind::ElementStart && e.name == "map") {
                current.emplace();
                bRefused = false;
            } else if (e.kind == engine::XmlEventKind::ElementStart && current) {
                // The value is the first text after the start tag, wherever it stands.
                std::string value;
                for (std::size_t j = i + 1; j < events.size(); ++j) {
                    if (events[j].kind == engine::XmlEventKind::Text) {
                        value = std::string(events[j].value);
                        break;
                    }
                }
                // readField stands to the left of the ||, so the fields after a refused package
                // are still read, and a later good field cannot clear the refusal.
                bRefused = !readField(*current, e.name, value) || bRefused;
            } else if (e.kind == engine::XmlEventKind::ElementEnd && e.name == "map" && current) {
                const std::optional<bool> filtered = versionGate(*current, CLIENT_VERSION);
                // One malformed version value drops the whole list, including the maps already
                // collected; allAvailableMaps keeps its previous contents.
                if (!filtered) {
                    engine::Log::error("Failed to read XML contests");
                    bParsingMapSettingsNow = false;
                    co_return;
                }
                if (!bRefused && !*filtered) {
                    result.push_back(*current);
                }
                // Stands outside the test above, so the base map's entry is recorded even when a
                // version rule or a refused package keeps it out of the list.
                if (current->sceneName == "BaseMap") {
                    baseMap = *current;
                    bHasBaseMap = true;
                    if (current->teamCountA == "4") {
                        MainObjectiveState::bMissionComplete = true;
                    }
                }
                current.reset();
            }
        }
    }
    // With no usable map the previous list stays and bTaken is left false, so downloadMapsList
    // does not overwrite the cache.
    if (result.empty()) {
        bParsingMapSettingsNow = false;
        co_return;
    }
    if (!bShowAllMaps) {
        // Runs from the back, so erasing an entry shifts only those already looked at. The test
        // compares before it decrements, which ends the loop at zero without the unsigned index
        // wrapping round.
        for (std::size_t i = result.size(); i-- > 0;) {
            if (result[i].isDisabled()) {
                result.erase(result.begin() + static_cast<std::ptrdiff_t>(i));
            }
        }
        for (std::size_t i = result.size(); i-- > 0;) {
            if (result[i].isOnlyForDebugVersion()) {
                result.erase(result.begin() + static_cast<std::ptrdiff_t>(i));
            }
        }
    }
    // Replaces the whole vector, so pointers obtained earlier from findMap_any,
    // findMap_onlyDownloaded or precacheMap are no longer valid after this.
    allAvailableMaps = std::move(result);
    if (bTaken != nullptr) {
        *bTaken = true;
    }
    // Awaited before the flag drops, so another parse cannot swap the list while this walks
    // through it frame by frame.
    co_await checkForRequiredUpdatesAndRefreshDataFromNet_coro(false);
    bParsingMapSettingsNow = false;
}

engine::Routine BundlesManager::checkForRequiredUpdatesAndRefreshDataFromNet_coro(bool bFastMode)
{
    int count = 0;
    for (std::size_t i = 0; i < allAvailableMaps.size(); ++i) {
        MapWrapper& m = allAvailableMaps[i];
        // A package that is not on disk does not count as outdated. When the lighting package
        // already differs, the || skips hashing the map package.
        m.bRequiresUpdate = packageExistsAndRequiresUpdate(m.package_lighting, m.package_lighting_md5) ||
                            packageExistsAndRequiresUpdate(m.package_map, m.package_map_md5);
        count += m.bRequiresUpdate ? 1 : 0;
        // Hashing reads whole package files, so the slow mode does one map per frame to keep
        // frames short. The fast mode goes through the list without a break and waits a single
        // frame at the end.
        if (!bFastMode) {
            co_await engine::nextFrame();
        }
    }
    co_await engine::nextFrame();
    engine::Log::info("Maps requiring update: " + std::to_string(count));
}

// Queries

bool BundlesManager::hasMapAvailable(std::string_view s) const
{
    return std::any_of(allAvailableMaps.begin(), allAvailableMaps.end(),
                       [s](const MapWrapper& m) { return m.isMap(s); });
}

// Returns the first match, as a pointer into the list; use it at once rather than keep it over
// frames, because a refresh replaces the list.
MapWrapper* BundlesManager::findMap_any(std::string_view s)
{
    for (MapWrapper& m : allAvailableMaps) {
        if (m.isMap(s)) {
            return &m;
        }
    }
    return nullptr;
}

MapWrapper* BundlesManager::findMap_onlyDownloaded(std::string_view s)
{
    for (MapWrapper& m : allAvailableMaps) {
        if (m.isMap(s) && m.hasPresentPackages()) {
            return &m;
        }
    }
    return nullptr;
}

bool BundlesManager::hasMapBought(std::string_view s) const
{
    return std::any_of(allAvailableMaps.begin(), allAvailableMaps.end(),
                       [s](const MapWrapper& m) { return m.isMap(s) && m.hasPresentPackages(); });
}

bool BundlesManager::requiresUpdate(std::string_view s)
{
    // A map without both packages on disk gives false: it needs a first download, not an update.
    const MapWrapper* m = findMap_onlyDownloaded(s);
    return m != nullptr && m->bRequiresUpdate;
}

bool BundlesManager::hasMapDisabledNamingAndSaving(std::string_view s)
{
    const MapWrapper* m = findMap_onlyDownloaded(s);
    return m != nullptr && m->isDisabledGameNamingAndSaving();
}

bool BundlesManager::startMapUpdateIfRequired(std::string_view s)
{
    MapWrapper* m = findMap_onlyDownloaded(s);
    if (m == nullptr || !m->bRequiresUpdate) {
        return false;
    }
    // Reached only for a map that is present but outdated, so true tells the caller that a
    // download was begun.
    UICanvasAssetDownload::beginDownloadMap(m, nullptr);
    return true;
}

bool BundlesManager::isMapDisabledForRandomGame(std::string_view s)
{
    const MapWrapper* m = findMap_any(s);
    return m != nullptr && m->isDisableForRandomGame();
}

void BundlesManager::tryToGetMaxEnemiesCount(std::string_view s, int& maxEnemiesTeamA, int& maxEnemiesTeamB)
{
    for (const MapWrapper& m : allAvailableMaps) {
        // Without a match the two counts keep what the caller put in them, so they need a value
        // beforehand.
        if (m.isMap(s)) {
            maxEnemiesTeamA = m.getMaxEnemiesTeamA();
            maxEnemiesTeamB = m.getMaxEnemiesTeamB();
        }
    }
}

int BundlesManager::countBoughtMaps() const
{
    return static_cast<int>(std::count_if(allAvailableMaps.begin(), allAvailableMaps.end(),
                                          [this](const MapWrapper& m) { return hasMapBought(m.sceneName); }));
}

// Package names

std::string BundlesManager::fileNameOf(std::string_view urlOrPath)
{
    const std::size_t slash = urlOrPath.find_last_of('/');
    return std::string(slash == std::string_view::npos ? urlOrPath : urlOrPath.substr(slash + 1));
}

bool BundlesManager::isSafePackageFileName(std::string_view fileName)
{
    constexpr std::string_view EXTENSION = ".zip";
    // The size test refuses a bare ".zip", whose stem would be empty.
    if (fileName.size() <= EXTENSION.size() || !fileName.ends_with(EXTENSION)) {
        return false;
    }
    const std::string_view stem = fileName.substr(0, fileName.size() - EXTENSION.size());
    // With no dot, slash or backslash allowed in the stem, a name from the list cannot lead out of
    // the bundles folder once it is joined to that path.
    return std::all_of(stem.begin(), stem.end(),
                       [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_' || c == '-'; });
}

std::string BundlesManager::fixPlatformPath(std::string s)
{
    const std::string file = fileNameOf(s);
    // A name that already has the prefix comes back unchanged, so applying this twice gives the
    // same result as once. An empty name gets no prefix.
    if (file.empty() || file.starts_with(platformPrefix)) {
        return s;
    }
    const std::string fixed = platformPrefix + file;
    // Turns "maps/island.zip" into "maps/andr_island.zip". The search goes on behind the inserted
    // text; from the old position it would find "island.zip" inside the new name again and never
    // end.
    for (std::size_t at = s.find(file); at != std::string::npos; at = s.find(file, at + fixed.size())) {
        s.replace(at, file.size(), fixed);
    }
    return s;
}

std::string BundlesManager::sanitizeBundleName(std::string_view name)
{
    std::string file = fileNameOf(name);
    // Reduces a URL, a path or a bare name to one key: "maps/island.zip" becomes "island" and then
    // "andr_island". Giving it the key again returns the same key.
    if (const std::size_t dot = file.find_last_of('.'); dot != std::string::npos) {
        file.resize(dot);
    }
    return fixPlatformPath(file);
}

std::string BundlesManager::getIndependentPath(std::string_view name)
{
    // Undoes the prefix for looking inside an archive: package "andr_island" holds its bundle
    // under the entry "island".
    if (name.starts_with(platformPrefix)) {
        name.remove_prefix(platformPrefix.size());
    }
    return std::string(name);
}

std::string BundlesManager::packageProblem(std::string_view fileName, std::span<const std::uint8_t> bytes)
{
    // Goes through the same stages as registerBundle, from archive to inner entry to bundle, but
    // on bytes in memory and without the checksum. It registers nothing and returns the reason for
    // the first failure, or empty text when the package would open.
    const std::string n = sanitizeBundleName(fileName);
    const std::optional<engine::ZipArchive> zip = engine::ZipArchive::open(bytes, n);
    if (!zip) {
        return "it is not an archive the game opens";
    }
    const std::string inner = getIndependentPath(n);
    if (!zip->contains(inner)) {
        return "it has no entry " + engine::Log::escape(inner);
    }
    const std::optional<std::vector<std::uint8_t>> bundleBytes = zip->read(inner);
    if (!bundleBytes) {
        return "its entry " + engine::Log::escape(inner) + " cannot be read";
    }
    const std::string problem = engine::AssetBundle::problemWith(*bundleBytes, n);
    return problem.empty() ? std::string() : "its bundle: " + problem;
}

std::filesystem::path BundlesManager::bundlesFolder()
{
    return engine::Paths::persistentDataPath().string() + "/" + BUNDLES_FOLDER;
}

std::filesystem::path BundlesManager::constructBundleZipPath(std::string_view name)
{
    return bundlesFolder().string() + "/" + std::string(name) + ".zip";
}

namespace {

/// The stored file of a package, or none for a name the game refuses.
std::optional<std::filesystem::path> packageFile(std::string_view name)
{
    const std::string n = BundlesManager::sanitizeBundleName(name);
    // An empty name becomes ".zip" here and is refused, so an entry that lists no lighting package
    // has no stored file and does not count as downloaded.
    if (!BundlesManager::isSafePackageFileName(n + ".zip")) {
        return std::nullopt;
    }
    return BundlesManager::constructBundleZipPath(n);
}

} // namespace

bool BundlesManager::hasBundle(std::string_view name)
{
    const std::optional<std::filesystem::path> path = packageFile(name);
    return path && engine::Files::exists(*path);
}

std::string BundlesManager::calcMD5ForPresentBundle(std::string_view name)
{
    const std::optional<std::filesystem::path> path = packageFile(name);
    return path && engine::Files::exists(*path) ? CalculateMD5(*path) : std::string();
}

std::string BundlesManager::CalculateMD5(const std::filesystem::path& filename)
{
    return engine::Md5::hexOfFile(filename);
}

bool BundlesManager::checksumMatches(std::string_view md5, std::string_view sha256, std::span<const std::uint8_t> bytes)
{
    // A listed SHA-256 decides alone; MD5 is consulted only when there is none, and with neither
    // digest nothing matches. The digests are compared as exact text, so the letter case in the
    // list matters.
    if (!sha256.empty()) {
        return engine::Sha256::hex(bytes) == sha256;
    }
    return !md5.empty() && engine::Md5::hex(bytes) == md5;
}

bool BundlesManager::packageExistsAndRequiresUpdate(std::string_view pack, std::string_view md5)
{
    return hasBundle(pack) && calcMD5ForPresentBundle(pack) != md5;
}

// n has to be a sanitized name already; the list's two URLs are brought to that form before the
// comparison.
MapWrapper* BundlesManager::entryOfPackage(std::string_view n)
{
    for (MapWrapper& m : allAvailableMaps) {
        if (sanitizeBundleName(m.package_map) == n || sanitizeBundleName(m.package_lighting) == n) {
            return &m;
        }
    }
    return nullptr;
}

std::shared_ptr<engine::AssetBundle> BundlesManager::registerBundle(std::string_view name)
{
    const std::string n = sanitizeBundleName(name);
    // An open bundle is handed out again without touching the disk, so repeated calls share one
    // instance.
    if (std::shared_ptr<engine::AssetBundle> open = findLoadedBundle(n)) {
        return open;
    }
    const std::optional<std::filesystem::path> path = packageFile(n);
    if (!path || !engine::Files::exists(*path)) {
        return nullptr;
    }
    MapWrapper* entry = entryOfPackage(n);
    if (entry == nullptr) {
        engine::Log::error("[BundlesManager] package " + n + " is in no maps-list entry; not opened");
        return nullptr;
    }
    // Read once and used for both the checksum and the archive, so what gets opened is exactly
    // what was checked, even if the file changes in between.
    const std::optional<std::vector<std::uint8_t>> bytes =
        engine::Files::readAll(*path, engine::FileLimits::PACKAGE_BYTES);
    if (!bytes) {
        return nullptr;
    }
    // An entry has separate digests for its two packages; this picks the pair that belongs to n.
    const bool bMapPackage = sanitizeBundleName(entry->package_map) == n;
    if (!entryChecksumMatches(*entry, bMapPackage, *bytes)) {
        engine::Log::error("[BundlesManager] package " + n + " does not match its checksum in the maps list; map " +
                           entry->sceneName + " needs an update");
        // Marks the map so that startMapUpdateIfRequired will begin a new download for it.
        entry->bRequiresUpdate = true;
        return nullptr;
    }
    const std::optional<engine::ZipArchive> zip = engine::ZipArchive::open(*bytes, n);
    if (!zip) {
        return nullptr;
    }
    const std::string inner = getIndependentPath(n);
    if (!zip->contains(inner)) {
        engine::Log::error("[BundlesManager] package " + n + " has no entry " + inner);
        return nullptr;
    }
    const std::optional<std::vector<std::uint8_t>> bundleBytes = zip->read(inner);
    if (!bundleBytes) {
        return nullptr;
    }
    std::shared_ptr<engine::AssetBundle> bundle = engine::AssetBundle::loadFromMemory(*bundleBytes, n);
    if (bundle == nullptr) {
        return nullptr;
    }
    static_cast<void>(bundle->getAllAssetNames());
    // Stored under the sanitized name, which is the key findLoadedBundle compares. Failures return
    // before this point and leave no record, so a later call tries again from the file.
    loaded.push_back(BundleWrapper{bundle, n});
    return bundle;
}

std::shared_ptr<engine::AssetBundle> BundlesManager::findLoadedBundle(std::string_view name) const
{
    for (const BundleWrapper& w : loaded) {
        // An exact comparison, so the caller passes a sanitized name and not a URL.
        if (w.path == name) {
            return w.bundle;
        }
    }
    return nullptr;
}

MapWrapper* BundlesManager::precacheMap(std::string_view s)
{
    engine::Log::info("BundlesManager::precacheMap: called for " + std::string(s) + "!");
    MapWrapper* m = findMap_onlyDownloaded(s);
    if (m == nullptr) {
        engine::Log::info("BundlesManager::precacheMap: didn't find " + std::string(s) + "!");
        return nullptr;
    }
    return precacheMap(*m);
}

MapWrapper* BundlesManager::precacheMap(MapWrapper& m)
{
    engine::Log::info("BundlesManager::precacheMap: caching " + m.sceneName + "!");
    // Both packages must open before any asset is loaded. If the map package fails, the lighting
    // bundle stays registered, and the next attempt gets it back from findLoadedBundle.
    const std::shared_ptr<engine::AssetBundle> lighting = registerBundle(m.package_lighting);
    if (lighting == nullptr) {
        return nullptr;
    }
    if (registerBundle(m.package_map) == nullptr) {
        return nullptr;
    }
    lighting->loadAllAssets();
    return &m;
}

void BundlesManager::deleteBundle(std::string_view name)
{
    const std::optional<std::filesystem::path> path = packageFile(name);
    // Removes only the stored file. A bundle already opened from it stays in the loaded list and
    // can still be handed out.
    if (path && engine::Files::exists(*path)) {
        engine::Files::remove(*path);
    }
}

void BundlesManager::removeAllMaps()
{
    // Goes by the current list, so a package file whose map is no longer listed stays on disk. The
    // entries themselves remain and then count as not downloaded.
    for (const MapWrapper& m : allAvailableMaps) {
        deleteBundle(m.package_map);
        deleteBundle(m.package_lighting);
    }
}
