/*
 * Runs the maps list and package downloads end to end: a local HTTP server hands out the list and
 * the packages, and engine frames are stepped until the manager or the download dialog reports its
 * end. The fixture owns the server, a log capture and two good packages, and its helpers build
 * list entries, fetch a list and drive a download. Download tests fetch a list first, because the
 * package addresses and checksums come from its entries. Results are read back from the manager's
 * map list, the stored files, the dialog's texts and the log. Tests that need no server stand
 * outside the fixture.
 */
#include "gameflow/BundlesManager.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/io/AssetBundle.h"
#include "engine/io/Files.h"
#include "engine/io/Md5.h"
#include "engine/io/Paths.h"
#include "engine/io/Preferences.h"
#include "engine/ui/Text.h"
#include "gameflow/GameFlowTesting.h"
#include "gameflow/LocalHttpServer.h"
#include "gameflow/MapPackagesTesting.h"
#include "gameflow/UICanvasAssetDownload.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace {

using gameflow_testing::Entries;
using gameflow_testing::LocalHttpServer;
using gameflow_testing::makeZip;
using gameflow_testing::packageFromContent;

constexpr auto GIVE_UP = std::chrono::seconds(20); // a hung test fails instead of hanging CI

// Counts outcomes instead of keeping flags, so a test can tell one report from two. The waiting
// loops treat a sum above zero as the end of a download.
struct Listener : IMapDownloadedListener {
    int successes = 0;
    int errors = 0;
    void onDownloadSuccess() override { ++successes; }
    void onDownloadError() override { ++errors; }
};

// The server is a member, so it exists before SetUp asks for its address. The manager and the
// dialog are reached through static Singletons and the dialog's limits are static too, so state
// that a test changes there has to be put back by the test or by SetUp and TearDown.
class MapsTest : public gameflow_testing::GameFlowTest {
protected:
    void SetUp() override
    {
        // The base set-up goes first, so the maps host stored next is the last value written
        // before the test body runs.
        GameFlowTest::SetUp();
        Constants::setMapsHost(server.base());
        mapPackage = packageFromContent("SnowIsland");
        lightingPackage = packageFromContent("SnowIsland_Lighting");
        // Served with the andr_ prefix although the list entries name plain SnowIsland.zip: the
        // prefix is put in front of the file name before the request is made.
        server.serve("/andr_SnowIsland.zip", mapPackage);
        server.serve("/andr_SnowIsland_Lighting.zip", lightingPackage);
        // The limit is static, so a test that lowers it and leaves early through an ASSERT would
        // otherwise pass its small limit on to the next test.
        UICanvasAssetDownload::maxPackageBytes = engine::HttpOptions::DEFAULT_MAX_BYTES;
    }

    void TearDown() override
    {
        // Opened bundles outlive the engine's reset; the next test opens the same names.
        for (const std::shared_ptr<engine::AssetBundle>& b : engine::AssetBundle::loadedBundles()) {
            b->unload();
        }
        GameFlowTest::TearDown();
    }

    /// Steps frames (with short real sleeps: the server is a real socket) until `done` holds.
    static bool stepUntil(const std::function<bool()>& done)
    {
        // The limit covers one wait, not the whole test; a test with several waits may take
        // several times as long. The steady clock keeps it independent of changes to the system
        // time.
        const auto until = std::chrono::steady_clock::now() + GIVE_UP;
        while (!done() && std::chrono::steady_clock::now() < until) {
            engine::Engine::step(gameflow_testing::FRAME);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        // Asked once more after the loop, so a condition met by the last step still counts. The
        // predicate therefore runs again after it has already held, and must bear repeated calls.
        return done();
    }

    // The fields go in as raw markup with no escaping, which lets tests pass empty, repeated or
    // unknown elements.
    static std::string entry(const std::string& scene, const std::string& fields)
    {
        return "<map><sceneName>" + scene + "</sceneName>" + fields + "</map>";
    }
    // The checksums come in as plain text so that a caller can hand over wrong ones, and extra
    // lands inside the same map element, after the usual fields.
    std::string islandEntry(const std::string& mapSum, const std::string& lightingSum,
                            const std::string& extra = "") const
    {
        return entry("SnowIsland", "<displayName>Snow Island</displayName><package_map>" + server.base() +
                                       "/SnowIsland.zip</package_map><package_lighting>" + server.base() +
                                       "/SnowIsland_Lighting.zip</package_lighting><package_map_checksum>" + mapSum +
                                       "</package_map_checksum><package_lighting_checksum>" + lightingSum +
                                       "</package_lighting_checksum>" + extra);
    }
    // The sums are taken from the fixture's own packages, not from what the server currently
    // serves. A test that swaps the served body after or before this call gets a list that no
    // longer matches it.
    std::string goodIsland(const std::string& extra = "") const
    {
        return islandEntry(engine::Md5::hex(mapPackage), engine::Md5::hex(lightingPackage), extra);
    }

    /// Serves `xml` as the maps list and runs one fetch to its end.
    BundlesManager& fetch(const std::string& xml)
    {
        // The list has to be in place before the fetch starts, as the request may go out in the
        // first frame.
        server.serve("/Brisolde.xml", xml);
        BundlesManager& manager = BundlesManager::Singleton();
        manager.tryToGetMapsListAgain();
        // The wait ends at once if the flag is already down, since stepUntil asks before it steps.
        // EXPECT is used because ASSERT can't return from a function that has a result.
        EXPECT_TRUE(stepUntil([&] { return !manager.bGettingMapsListNow; }));
        return manager;
    }

    // Keeps list order and duplicates, so one comparison checks the filtering, the order and
    // repeated names together.
    static std::vector<std::string> scenes(const BundlesManager& manager)
    {
        std::vector<std::string> names;
        for (const MapWrapper& m : manager.allAvailableMaps) {
            names.push_back(m.sceneName);
        }
        return names;
    }

    // The dialog lives in its own scene. It is loaded additively, which keeps the scenes already
    // open, and one frame is run before its Singleton is read.
    UICanvasAssetDownload& loadDialog()
    {
        engine::SceneManager::loadScene("Module_Download", engine::LoadSceneMode::Additive);
        steps(1);
        EXPECT_NE(UICanvasAssetDownload::Singleton.get(), nullptr);
        return *UICanvasAssetDownload::Singleton.get();
    }

    /// Downloads SnowIsland through the dialog; true when it ended in success.
    bool download(Listener& listener)
    {
        loadDialog();
        UICanvasAssetDownload::beginDownloadMap("SnowIsland", &listener);
        // A timeout gives false just like a reported failure. Tests that expect a failure
        // therefore also check that errors is 1 where the difference matters.
        return stepUntil([&] { return listener.successes + listener.errors > 0; }) && listener.successes == 1;
    }

    // Takes the full file name with .zip, unlike the bundle lookups, which take the name without
    // it.
    static bool fileThere(const std::string& name)
    {
        return std::filesystem::exists(BundlesManager::bundlesFolder() / name);
    }

    /// Serves `package` as the map package of the island and fetches a list with its checksum.
    BundlesManager& fetchIslandWithMapPackage(const std::string& package)
    {
        // The list carries the sum of this very package, so a later refusal comes from what the
        // package contains and not from its checksum.
        server.serve("/andr_SnowIsland.zip", package);
        return fetch("<maps>" + islandEntry(engine::Md5::hex(package), engine::Md5::hex(lightingPackage)) + "</maps>");
    }

    // A cache that can't be read gives the text (none), which no test serves as a list, so a
    // missing cache can't pass for a stored one.
    static std::string cached()
    {
        return engine::Files::readText(BundlesManager::getMapsXMLCachePath(), BundlesManager::MAX_LIST_BYTES)
            .value_or("(none)");
    }

    LocalHttpServer server;
    // Collects from the start of the test, so a search also finds lines from earlier steps. Tests
    // that need to count lines for one step make a capture of their own.
    engine::LogCapture log;
    // The exact bytes served by default. Expected checksums and size limits are worked out from
    // these two strings.
    std::string mapPackage;
    std::string lightingPackage;
};

TEST(MapWrapperTest, VersionGateForClientThree)
{
    struct Case {
        const char* what;
        std::vector<std::string> skip;
        std::vector<std::string> require;
        std::string minVersion;
        bool bDropped;
    };
    // The rows fit client version 3. Skipping 1,3 names it and drops the map, while 1,2 does not.
    // A required list needs just one match, so 2 and 3 passes, even with blanks around the 3, and
    // an empty list asks for nothing. A minimum of 4 drops the map; a minimum of +3 shows that a
    // sign is accepted and that the client's own version is enough.
    const Case cases[] = {
        {"skip 1,3", {"1", "3"}, {}, "", true},  {"skip 1,2", {"1", "2"}, {}, "", false},
        {"require 2", {}, {"2"}, "", true},      {"require 2 and 3", {}, {"2", " 3 "}, "", false},
        {"nothing required", {}, {}, "", false}, {"min 4", {}, {}, "4", true},
        {"min 3", {}, {}, "+3", false},
    };
    for (const Case& c : cases) {
        MapWrapper m;
        m.skipInVersion = c.skip;
        m.requireVersion = c.require;
        m.minVersionRequired = c.minVersion;
        EXPECT_EQ(BundlesManager::isTotallyFilteredByBundleVersion(m, BundlesManager::CLIENT_VERSION), c.bDropped)
            << c.what;
    }
}

TEST(MapWrapperTest, NamesAndFlags)
{
    MapWrapper m;
    m.sceneName = "Fjord";
    // The Additive_ prefix is ignored when names are compared, but letter case is not, as the next
    // line shows.
    EXPECT_TRUE(m.isMap("Additive_Fjord"));
    EXPECT_FALSE(m.isMap("fjord"));
    // No display name was set, so the scene name stands in for it.
    EXPECT_EQ(m.getDisplayNameOrSceneName(), "Fjord");
    // Counts are kept as the text from the list and read on demand; text that is no number gives 0
    // rather than an error.
    m.teamCountA = "x";
    EXPECT_EQ(m.getMaxEnemiesTeamA(), 0);
    // The flag is text as well and need not be exactly 1 to count as set.
    m.bForFree = "1yes";
    EXPECT_TRUE(m.isForFree());
    // An enabled element without text does not disable the map; the entry with 0 in the parsing
    // test below is dropped.
    m.enabled = "";
    EXPECT_FALSE(m.isDisabled());
}

TEST(PackageNamesTest, PrefixAndSafeFileNames)
{
    // The prefix goes on the file name and leaves the folders alone. A name that already has it
    // stays as it is, so applying the fix twice does no harm.
    EXPECT_EQ(BundlesManager::fixPlatformPath("http://h/maps/Foo.zip"), "http://h/maps/andr_Foo.zip");
    EXPECT_EQ(BundlesManager::fixPlatformPath("http://h/andr_Foo.zip"), "http://h/andr_Foo.zip");
    // The last part of the address, with the prefix added and .zip removed. This is the key under
    // which a bundle is stored and found, so two addresses with the same file name share one key.
    EXPECT_EQ(BundlesManager::sanitizeBundleName("http://h/Foo.zip"), "andr_Foo");
    EXPECT_EQ(BundlesManager::getIndependentPath("andr_Foo"), "Foo");
    // An accepted name has a non-empty stem of plain characters and ends in one lower-case .zip.
    // The rows break this in turn with double dots, a backslash, a wrong or absent extension, a
    // blank, no stem and a second extension.
    for (const char* bad : {"..zip", "a..zip", "a\\b.zip", "Foo.ZIP", "Foo", "Fo o.zip", ".zip", "Foo.zip.exe"}) {
        EXPECT_FALSE(BundlesManager::isSafePackageFileName(bad)) << bad;
    }
    EXPECT_TRUE(BundlesManager::isSafePackageFileName("Snow_Island-2.zip"));
}

TEST_F(MapsTest, ParsesFieldsFiltersAndKeepsOrder)
{
    // Hidden, Debug and Old are each dropped by a different filter, Old because its skip list
    // names version 3. The second A is kept, as scene names need not be unique. SceneName with a
    // capital S is not the sceneName element, so B keeps its name, and the sceneName outside a map
    // element adds no entry.
    const std::string xml = "<maps>" + entry("A", "<displayName/><description>first</description>") +
                            entry("Hidden", "<enabled>0</enabled>") +
                            entry("Debug", "<requireDebugMode>1</requireDebugMode>") +
                            entry("Old", "<skipInVersion>1,3</skipInVersion>") +
                            entry("B", "<enabled>1</enabled><teamCountA>5</teamCountA><SceneName>X</SceneName>") +
                            entry("A", "<allowCharacter>Bo</allowCharacter><allowCharacter>Ky</allowCharacter>") +
                            "<sceneName>Outside</sceneName></maps>";
    BundlesManager& manager = fetch(xml);
    EXPECT_EQ(scenes(manager), (std::vector<std::string>{"A", "B", "A"}));
    // An empty element takes the next text of the document.
    EXPECT_EQ(manager.allAvailableMaps[0].displayName, "first");
    EXPECT_EQ(manager.allAvailableMaps[1].getMaxEnemiesTeamA(), 5);
    // Repeated allowCharacter elements add up in document order instead of replacing one another.
    EXPECT_EQ(manager.allAvailableMaps[2].allowedCharacters, (std::vector<std::string>{"Bo", "Ky"}));
    EXPECT_FALSE(BundlesManager::bOfflineMode());
    EXPECT_TRUE(log.contains("Maps requiring update: 0"));
}

TEST_F(MapsTest, BadListsKeepTheOldOne)
{
    // The reference stays good for the whole loop because fetch works on the same Singleton, so
    // the results of the later calls can be ignored.
    BundlesManager& manager = fetch("<maps>" + entry("A", "") + "</maps>");
    // In order: markup that is never closed, a minimum version that is no number, a map skipped
    // for this client, and a list with no maps. None of them yields a usable entry, so the list in
    // memory stays at A.
    const std::string bad[] = {
        "<maps><map><sceneName>B</sceneName></maps>",
        "<maps>" + entry("B", "<minVersionRequired>three</minVersionRequired>") + "</maps>",
        "<maps>" + entry("B", "<skipInVersion>3</skipInVersion>") + "</maps>",
        "<maps></maps>",
    };
    for (const std::string& xml : bad) {
        fetch(xml);
        EXPECT_EQ(scenes(manager), std::vector<std::string>{"A"}) << xml;
    }
    EXPECT_TRUE(log.contains(engine::LogLevel::Error, "Failed to read XML contests"));
}

// An entry named BaseMap reaches beyond the map list: it sets a flag on the manager and a static
// one on MainObjectiveState.
TEST_F(MapsTest, BaseMapSetsItsEntryAndTheObjectiveFlag)
{
    fetch("<maps>" + entry("BaseMap", "<teamCountA>4</teamCountA>") + "</maps>");
    EXPECT_TRUE(BundlesManager::Singleton().bHasBaseMap);
    EXPECT_TRUE(MainObjectiveState::bMissionComplete);
}

TEST_F(MapsTest, ThreeFailuresUseTheCacheWhichDropsItsByteOrderMark)
{
    // The three bytes in front are the UTF-8 byte order mark. The escape ends where it should
    // because the next character, <, is no hex digit.
    BundlesManager& manager = fetch("\xEF\xBB\xBF<maps>" + entry("A", "") + "</maps>");
    const std::optional<std::string> cached =
        engine::Files::readText(BundlesManager::getMapsXMLCachePath(), BundlesManager::MAX_LIST_BYTES);
    ASSERT_TRUE(cached);
    // The cache starting with < shows that the mark was removed before the text was written.
    EXPECT_EQ(cached->front(), '<');
    // A cache written with a mark by an older client reads the same.
    ASSERT_TRUE(engine::Files::writeTextAtomically(BundlesManager::getMapsXMLCachePath(),
                                                   "\xEF\xBB\xBF<maps>" + entry("C", "") + "</maps>"));
    // Memory holds A and the cache now holds C, so finding C afterwards proves that the list came
    // from disk.
    server.failNext("/Brisolde.xml", 3);
    // The server's count runs on from the first fetch, so the attempts are measured as a
    // difference.
    const int before = server.requests("/Brisolde.xml");
    manager.tryToGetMapsListAgain();
    manager.tryToGetMapsListAgain(); // a fetch is running: nothing more
    ASSERT_TRUE(stepUntil([&] { return !manager.bGettingMapsListNow; }));
    EXPECT_EQ(server.requests("/Brisolde.xml") - before, 3);
    EXPECT_TRUE(BundlesManager::bOfflineMode());
    EXPECT_EQ(scenes(manager), std::vector<std::string>{"C"});
    EXPECT_TRUE(log.contains("[BundlesManager] was forced to use disk cache"));
    EXPECT_NE(manager.listProblem.find(server.base() + "/Brisolde.xml: "), std::string::npos) << manager.listProblem;
    // A good fetch clears the reported problem, so old trouble is not shown beside a fresh list.
    fetch("<maps>" + entry("A", "") + "</maps>");
    EXPECT_EQ(manager.listProblem, "");
}

TEST_F(MapsTest, ThePlaceholderHostIsNeverAskedYetTheCacheServes)
{
    // SetUp stored the test server's address. Without the key the host falls back to the
    // placeholder, which the next line confirms before the rest relies on it.
    engine::Preferences::deleteKey(Constants::KEY_MAPS_HOST);
    ASSERT_TRUE(Constants::isPlaceholderHost());
    ASSERT_TRUE(engine::Files::writeTextAtomically(BundlesManager::getMapsXMLCachePath(),
                                                   "<maps>" + entry("C", "") + "</maps>"));
    // Hides the fixture's capture on purpose of counting: the totals below then cover just the two
    // attempts in this test.
    engine::LogCapture log;
    BundlesManager& manager = BundlesManager::Singleton();
    for (int entry = 0; entry < 2; ++entry) { // at start-up, then again at a level entry
        manager.tryToGetMapsListAgain();
        ASSERT_TRUE(stepUntil([&] { return !manager.bGettingMapsListNow; }));
    }
    EXPECT_FALSE(log.contains("Using URL"));
    // Two attempts but one line expected: the notice is given once per run, and as plain
    // information, since no warning or error may appear.
    int told = 0;
    for (const auto& line : log.lines()) {
        told += line.text.find("the maps list is not fetched") != std::string::npos ? 1 : 0;
    }
    EXPECT_EQ(told, 1);
    EXPECT_EQ(log.count(engine::LogLevel::Warning) + log.count(engine::LogLevel::Error), 0);
    EXPECT_TRUE(BundlesManager::bOfflineMode());
    EXPECT_EQ(scenes(manager), std::vector<std::string>{"C"});
    EXPECT_EQ(manager.listProblem, "no maps host is set (the MapsHost setting)");
}

TEST_F(MapsTest, OfflineWithoutCacheOrWithAnOversizedListShowsNothing)
{
    // The blanks alone fill the whole allowance, so the markup around them pushes the body over
    // it. The list would be valid if it were shorter.
    server.serve("/Brisolde.xml",
                 "<maps>" + std::string(BundlesManager::MAX_LIST_BYTES, ' ') + entry("A", "") + "</maps>");
    BundlesManager& manager = BundlesManager::Singleton();
    manager.tryToGetMapsListAgain();
    ASSERT_TRUE(stepUntil([&] { return !manager.bGettingMapsListNow; }));
    EXPECT_TRUE(BundlesManager::bOfflineMode());
    // There was no earlier list and no cache to fall back on, so nothing is offered, and the
    // oversized text is not written to the cache either.
    EXPECT_TRUE(manager.allAvailableMaps.empty());
    EXPECT_FALSE(engine::Files::exists(BundlesManager::getMapsXMLCachePath()));
}

TEST_F(MapsTest, RefusedPackageNamesAreNotOffered)
{
    const std::string base = server.base();
    // One bad package name drops the whole map entry, whether it stands in the map or the lighting
    // field. Fine names no package at all and passes.
    const std::string xml = "<maps>" + entry("Dots", "<package_map>" + base + "/..zip</package_map>") +
                            entry("Slash", "<package_map>" + base + "/a\\..\\b.zip</package_map>") +
                            entry("Exe", "<package_lighting>" + base + "/tool.exe</package_lighting>") +
                            entry("Fine", "") + "</maps>";
    EXPECT_EQ(scenes(fetch(xml)), std::vector<std::string>{"Fine"});
    EXPECT_TRUE(log.contains(engine::LogLevel::Error, "refused package"));
}

TEST_F(MapsTest, DownloadOpensTheMapAndEntersItsScene)
{
    BundlesManager& manager = fetch("<maps>" + goodIsland() + "</maps>");
    EXPECT_FALSE(manager.hasMapBought("SnowIsland"));
    Listener listener;
    ASSERT_TRUE(download(listener));
    EXPECT_TRUE(fileThere("andr_SnowIsland.zip"));
    EXPECT_TRUE(fileThere("andr_SnowIsland_Lighting.zip"));
    // The map counts as bought once its packages are stored; before the download the same call
    // gave false.
    EXPECT_TRUE(manager.hasMapBought("SnowIsland"));
    EXPECT_FALSE(manager.requiresUpdate("SnowIsland"));
    EXPECT_EQ(UICanvasAssetDownload::Singleton->txtPac->text, "All packages ready.");
    EXPECT_TRUE(UICanvasAssetDownload::Singleton->close->activeSelf());

    // Opening the stored map package also registers its scene, which is what lets the scene be
    // loaded by name.
    ASSERT_NE(manager.precacheMap("SnowIsland"), nullptr);
    EXPECT_TRUE(engine::SceneManager::isSceneRegistered("SnowIsland"));
    // Opened once: a second open reuses it without the file.
    const auto bundle = manager.findLoadedBundle("andr_SnowIsland");
    ASSERT_TRUE(engine::Files::remove(BundlesManager::constructBundleZipPath("andr_SnowIsland")));
    // The host differs and the prefix is absent, yet the same bundle comes back: the lookup goes
    // by bundle name, and the file is already gone, so it can't have been read again.
    EXPECT_EQ(manager.registerBundle("http://x/SnowIsland.zip"), bundle);
    // The map and its lighting; the repeated registration added no third entry.
    EXPECT_EQ(manager.loaded.size(), 2u);
}

TEST_F(MapsTest, TenFailuresThenSuccessCompleteThePackage)
{
    fetch("<maps>" + goodIsland() + "</maps>");
    // Ten failures and one success make eleven attempts. The lighting package comes before the map
    // package, which is why the label still counts 0 of 2 while it is being retried.
    server.failNext("/andr_SnowIsland_Lighting.zip", 10);
    loadDialog();
    Listener listener;
    UICanvasAssetDownload::beginDownloadMap("SnowIsland", &listener);
    bool bSawTen = false;
    ASSERT_TRUE(stepUntil([&] {
        // The label shows this text for a short time, so it is sampled on each check and the
        // result is kept once it was true.
        bSawTen = bSawTen || UICanvasAssetDownload::Singleton->txtPac->text == "Package 0 of 2 (retry 10)";
        return listener.successes + listener.errors > 0;
    }));
    EXPECT_TRUE(bSawTen);
    EXPECT_EQ(listener.successes, 1);
}

TEST_F(MapsTest, ElevenFailuresOrEmptyBodiesOrFileUrlsFail)
{
    struct Case {
        const char* what;
        std::function<void()> arrange;
        std::string list;
    };
    // The lists are built here, before a row's arrange step runs, so they carry the sums of the
    // good packages whatever the server is told to send later. Eleven failures are one more than
    // the retries cover, and the size limit is set one byte below the lighting package.
    const Case cases[] = {
        {"eleven failures", [this] { server.failNext("/andr_SnowIsland_Lighting.zip", 11); }, goodIsland()},
        {"empty body", [this] { server.serve("/andr_SnowIsland_Lighting.zip", ""); }, goodIsland()},
        {"oversized package", [this] { UICanvasAssetDownload::maxPackageBytes = lightingPackage.size() - 1; },
         goodIsland()},
        {"file url", [] {},
         entry("SnowIsland", "<package_lighting>file:///tmp/SnowIsland_Lighting.zip</package_lighting><package_map>" +
                                 server.base() + "/SnowIsland.zip</package_map>")},
    };
    for (const Case& c : cases) {
        c.arrange();
        fetch("<maps>" + c.list + "</maps>");
        Listener listener;
        EXPECT_FALSE(download(listener)) << c.what;
        EXPECT_EQ(listener.errors, 1) << c.what;
        EXPECT_EQ(UICanvasAssetDownload::Singleton->txtPac->text, "Failed.") << c.what;
        EXPECT_EQ(UICanvasAssetDownload::Singleton->txtProgress->text, "Try again later.") << c.what;
        EXPECT_FALSE(fileThere("andr_SnowIsland_Lighting.zip")) << c.what;
        // Puts the served package and the static limit back, so the next row fails for its own
        // reason alone.
        server.serve("/andr_SnowIsland_Lighting.zip", lightingPackage);
        UICanvasAssetDownload::maxPackageBytes = engine::HttpOptions::DEFAULT_MAX_BYTES;
    }
}

TEST_F(MapsTest, MismatchedChecksumsMarkTheMapAndNeverOpenIt)
{
    struct Case {
        const char* what;
        std::string list;
    };
    std::string upper = engine::Md5::hex(mapPackage);
    for (char& c : upper) {
        // The cast matters because toupper is undefined for negative values, which a plain char
        // may hold.
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    // The first row differs from the right sum in letter case alone and is still refused. The last
    // has a right MD5, but the SHA-256 beside it does not belong to the package, so a good MD5
    // can't make up for it.
    const Case cases[] = {
        {"upper-case md5", islandEntry(upper, engine::Md5::hex(lightingPackage))},
        {"tampered package", islandEntry(engine::Md5::hex(mapPackage + "x"), engine::Md5::hex(lightingPackage))},
        {"wrong sha-256 beside a right md5",
         goodIsland("<package_map_sha256>" + std::string(64, '0') + "</package_map_sha256>")},
    };
    for (const Case& c : cases) {
        // A download that does not match is never stored.
        BundlesManager& manager = fetch("<maps>" + c.list + "</maps>");
        Listener listener;
        EXPECT_FALSE(download(listener)) << c.what;
        EXPECT_FALSE(fileThere("andr_SnowIsland.zip")) << c.what;
        EXPECT_TRUE(log.contains("Error is checksum mismatch for " + server.base() + "/andr_SnowIsland.zip")) << c.what;

        // Nor is a stored package that does not match (an older client stored it unchecked) opened.
        ASSERT_TRUE(
            engine::Files::writeTextAtomically(BundlesManager::bundlesFolder() / "andr_SnowIsland.zip", mapPackage));
        // The list is fetched again now that the file is on disk, so the map is judged with its
        // stored package present.
        manager.tryToGetMapsListAgain();
        ASSERT_TRUE(stepUntil([&] { return !manager.bGettingMapsListNow; }));
        EXPECT_EQ(manager.precacheMap("SnowIsland"), nullptr) << c.what;
        EXPECT_TRUE(manager.requiresUpdate("SnowIsland")) << c.what;
        EXPECT_EQ(manager.findLoadedBundle("andr_SnowIsland"), nullptr) << c.what;
        EXPECT_FALSE(engine::SceneManager::isSceneRegistered("SnowIsland")) << c.what;
        for (const std::shared_ptr<engine::AssetBundle>& b : engine::AssetBundle::loadedBundles()) {
            b->unload();
        }
        // The manager keeps its own table of opened bundles. It is emptied together with the
        // engine's, or the next row would find bundles that are already unloaded.
        manager.loaded.clear();
        // Deletes the stored packages, so the next row's check for an absent file starts from a
        // clean folder.
        manager.removeAllMaps();
    }
}

TEST_F(MapsTest, AnotherEntrySharingTheFileNameCannotDestroyAGoodPackage)
{
    // The decoy copies the island's checksums but fetches its map package from elsewhere.
    server.serve("/evil/andr_SnowIsland.zip", "short");
    // Both map addresses end in SnowIsland.zip, so both entries use the stored name
    // andr_SnowIsland.zip. Writing the decoy's download before checking it would overwrite the
    // island's file.
    const std::string decoy =
        entry("Decoy", "<package_map>" + server.base() + "/evil/SnowIsland.zip</package_map><package_lighting>" +
                           server.base() + "/SnowIsland_Lighting.zip</package_lighting><package_map_checksum>" +
                           engine::Md5::hex(mapPackage) + "</package_map_checksum><package_lighting_checksum>" +
                           engine::Md5::hex(lightingPackage) + "</package_lighting_checksum>");
    BundlesManager& manager = fetch("<maps>" + goodIsland() + decoy + "</maps>");
    Listener island;
    ASSERT_TRUE(download(island));
    const std::string stored = BundlesManager::calcMD5ForPresentBundle("andr_SnowIsland");
    ASSERT_EQ(stored, engine::Md5::hex(mapPackage));

    Listener decoyListener;
    // The dialog is still open from the island's download, so the second one starts without
    // loading its scene again.
    UICanvasAssetDownload::beginDownloadMap("Decoy", &decoyListener);
    ASSERT_TRUE(stepUntil([&] { return decoyListener.successes + decoyListener.errors > 0; }));
    EXPECT_EQ(decoyListener.errors, 1);
    // The short body failed its checksum and left the file as it was, so the island still opens.
    EXPECT_EQ(BundlesManager::calcMD5ForPresentBundle("andr_SnowIsland"), stored);
    EXPECT_NE(manager.precacheMap("SnowIsland"), nullptr);
}

TEST_F(MapsTest, AMissingPackageARefusedSchemeOrNoChecksumEndsTheDownloadAtOnce)
{
    struct Case {
        const char* what;
        std::string lighting;
    };
    // None of these entries has a checksum. Unlike the server failures that are retried up to ten
    // times, each of these ends after a single attempt.
    const Case cases[] = {
        {"404", server.base() + "/gone/SnowIsland_Lighting.zip"},
        {"file scheme", "file:///tmp/SnowIsland_Lighting.zip"},
        {"ftp scheme", "ftp://127.0.0.1/SnowIsland_Lighting.zip"},
        {"no checksum to match", server.base() + "/SnowIsland_Lighting.zip"},
    };
    for (const Case& c : cases) {
        engine::LogCapture attempts;
        fetch("<maps>" +
              entry("SnowIsland", "<package_lighting>" + c.lighting + "</package_lighting><package_map>" +
                                      server.base() + "/SnowIsland.zip</package_map>") +
              "</maps>");
        Listener listener;
        EXPECT_FALSE(download(listener)) << c.what;
        EXPECT_EQ(listener.errors, 1) << c.what;
        EXPECT_EQ(UICanvasAssetDownload::Singleton->txtPac->text, "Failed.") << c.what;
        // Attempts are counted from the log because the file and ftp addresses make no request
        // that the server could count. The capture is new for each row, so the expected number is
        // 1 each time.
        int fetches = 0;
        for (const auto& line : attempts.lines()) {
            fetches += line.text.starts_with("Start fetching resource: andr_SnowIsland_Lighting.zip") ? 1 : 0;
        }
        EXPECT_EQ(fetches, 1) << c.what;
    }
    // The one request carries the prefix, so it was added to an address in a subfolder as well.
    EXPECT_EQ(server.requests("/gone/andr_SnowIsland_Lighting.zip"), 1);
}

TEST_F(MapsTest, ARefusedListAfterAGoodOneLeavesTheCacheForOfflinePlay)
{
    BundlesManager& manager = fetch("<maps>" + goodIsland() + "</maps>");
    Listener listener;
    ASSERT_TRUE(download(listener));
    const std::string good = cached();
    ASSERT_NE(good.find("SnowIsland"), std::string::npos);

    // Two texts without markup, one that is cut off and one with no maps. They fail at different
    // stages, but the list in memory and the cache have to survive all four.
    for (const std::string bad : {"garbage", "", "<maps><map><sceneName>X</sceneName></maps>", "<maps></maps>"}) {
        engine::LogCapture one;
        fetch(bad);
        EXPECT_EQ(cached(), good) << bad;
        EXPECT_TRUE(manager.hasMapAvailable("SnowIsland")) << bad;
        // A text without markup cannot even be opened as XML.
        EXPECT_EQ(one.contains("[BundlesManager] Failed to list xml text"), bad.find('<') == std::string::npos) << bad;
    }
    EXPECT_TRUE(log.contains(engine::LogLevel::Warning, "the cache keeps the last good one"));

    // In a new run, offline or answered with garbage at once: the cache still names the stored map.
    for (const bool bOffline : {true, false}) {
        // The reset stands for a restart, so the manager is asked for anew below and the earlier
        // reference is not used past this point.
        engine::Engine::reset();
        // In the second round nothing is set to fail, and the server still sends the last bad list
        // from the loop above, the one with no maps.
        if (bOffline) {
            server.failNext("/Brisolde.xml", BundlesManager::LIST_ATTEMPTS);
        }
        BundlesManager& next = BundlesManager::Singleton();
        next.tryToGetMapsListAgain();
        ASSERT_TRUE(stepUntil([&] { return !next.bGettingMapsListNow; }));
        EXPECT_TRUE(BundlesManager::bOfflineMode()) << bOffline;
        // This lookup needs both the entry from the cached list and the packages on disk, which is
        // what playing offline depends on.
        EXPECT_NE(next.findMap_onlyDownloaded("SnowIsland"), nullptr) << bOffline;
        EXPECT_EQ(cached(), good) << bOffline;
    }
}

TEST_F(MapsTest, APackageWithAGameSceneIsRefusedWhole)
{
    Entries files = {
        {"manifest.json", R"({"name": "SnowIsland", "scenes": ["scenes/SnowIsland.json", "scenes/GameBase.json"]})"},
        {"scenes/SnowIsland.json", R"({"kind": "scene", "objects": []})"},
        {"scenes/GameBase.json", R"({"kind": "scene", "objects": []})"}};
    // A package is an archive within an archive: the outer one has an entry named after the
    // bundle, and that entry is itself a zip with the manifest and scenes.
    const std::string package = makeZip({{"SnowIsland", makeZip(files)}});
    BundlesManager& manager = fetchIslandWithMapPackage(package);
    // Taken before the download, so the last check can show that the game's own scene still reads
    // the same.
    const std::optional<std::string> ownBase = engine::SceneManager::readSceneSource("GameBase");
    Listener listener;
    EXPECT_FALSE(download(listener)); // checked before it is stored
    EXPECT_FALSE(fileThere("andr_SnowIsland.zip"));
    EXPECT_TRUE(log.contains("its scene 'GameBase' is already in the game"));

    // Stored by an older client unchecked, it is refused where it is opened.
    ASSERT_TRUE(engine::Files::writeTextAtomically(BundlesManager::bundlesFolder() / "andr_SnowIsland.zip", package));
    EXPECT_EQ(manager.precacheMap("SnowIsland"), nullptr);
    EXPECT_TRUE(log.contains(engine::LogLevel::Error, "its scene 'GameBase' is already in the game"));
    EXPECT_EQ(manager.findLoadedBundle("andr_SnowIsland"), nullptr);
    // SnowIsland itself clashes with nothing, but one clashing scene refuses the package before
    // either is registered.
    EXPECT_FALSE(engine::SceneManager::isSceneRegistered("SnowIsland"));
    EXPECT_EQ(engine::SceneManager::readSceneSource("GameBase"), ownBase);
}

TEST_F(MapsTest, BrokenUpdatesThatMatchTheirChecksumNeverReplaceTheStoredPackage)
{
    fetch("<maps>" + goodIsland() + "</maps>");
    Listener first;
    ASSERT_TRUE(download(first));
    const std::string stored = BundlesManager::calcMD5ForPresentBundle("andr_SnowIsland");
    const std::string manifest = R"({"name": "SnowIsland", "scenes": ["scenes/SnowIsland.json"]})";
    const std::string scene = R"({"kind": "scene", "objects": []})";
    struct Case {
        const char* what;
        std::string package;
    };
    // Each row gets past the checksum and breaks at a later point: the outer archive, the entry
    // named after the bundle, the inner archive, an entry path that leaves the folder, the
    // manifest, and a scene name the game already has.
    const Case cases[] = {
        {"not an archive", "garbage"},
        {"no inner bundle", makeZip({{"Other", makeZip({{"manifest.json", manifest}})}})},
        {"an inner bundle that is no archive", makeZip({{"SnowIsland", "garbage"}})},
        {"a climbing entry",
         makeZip({{"SnowIsland",
                   makeZip({{"manifest.json", manifest}, {"scenes/SnowIsland.json", scene}, {"../evil.txt", "x"}})}})},
        {"no manifest", makeZip({{"SnowIsland", makeZip({{"scenes/SnowIsland.json", scene}})}})},
        {"a scene of the game's",
         makeZip(
             {{"SnowIsland", makeZip({{"manifest.json", R"({"name": "SnowIsland", "scenes": ["scenes/TestMap.json"]})"},
                                      {"scenes/TestMap.json", scene}})}})},
    };
    for (const Case& c : cases) {
        BundlesManager& manager = fetchIslandWithMapPackage(c.package);
        // Read after the list is fetched and before the download, so the difference below counts
        // this row's package requests alone.
        const int asked = server.requests("/andr_SnowIsland.zip");
        Listener listener;
        loadDialog();
        UICanvasAssetDownload::beginDownloadMap("SnowIsland", &listener);
        ASSERT_TRUE(stepUntil([&] { return listener.successes + listener.errors > 0; })) << c.what;
        EXPECT_EQ(listener.errors, 1) << c.what;
        // A package that arrived whole and matched its sum is not asked for again, as the same
        // bytes would fail the same way.
        EXPECT_EQ(server.requests("/andr_SnowIsland.zip"), asked + 1) << c.what << ": retried";
        EXPECT_TRUE(log.contains("of the map SnowIsland does not open")) << c.what;
        EXPECT_EQ(BundlesManager::calcMD5ForPresentBundle("andr_SnowIsland"), stored) << c.what;
        // Offline with the last good list, the stored package still plays.
        fetch("<maps>" + goodIsland() + "</maps>");
        EXPECT_NE(manager.precacheMap("SnowIsland"), nullptr) << c.what;
        for (const std::shared_ptr<engine::AssetBundle>& b : engine::AssetBundle::loadedBundles()) {
            b->unload();
        }
        // With the table emptied, the next row has to open the stored file from disk again instead
        // of reusing this bundle.
        manager.loaded.clear();
    }
}

TEST_F(MapsTest, ARefusedSizeOrChecksumIsNotAskedForAgainAndAPackageHasABoundedTime)
{
    // The sum belongs to the package with one byte added, so the served one can't match it. The
    // test starts with a new server, which is why a plain count of 1 is enough.
    fetch("<maps>" + islandEntry(engine::Md5::hex(mapPackage + "x"), engine::Md5::hex(lightingPackage)) + "</maps>");
    Listener mismatch;
    EXPECT_FALSE(download(mismatch));
    EXPECT_EQ(server.requests("/andr_SnowIsland.zip"), 1);

    fetch("<maps>" + goodIsland() + "</maps>");
    UICanvasAssetDownload::maxPackageBytes = lightingPackage.size() - 1;
    const int lightingAsked = server.requests("/andr_SnowIsland_Lighting.zip");
    Listener tooLarge;
    EXPECT_FALSE(download(tooLarge));
    EXPECT_EQ(server.requests("/andr_SnowIsland_Lighting.zip"), lightingAsked + 1);
    UICanvasAssetDownload::maxPackageBytes = engine::HttpOptions::DEFAULT_MAX_BYTES;

    // A host that keeps failing is given up on when the package's time is out, not after every try.
    const float saved = UICanvasAssetDownload::maxPackageSeconds;
    // With no time allowed, the first attempt is still made and giving up comes after it, although
    // eleven failures are queued.
    UICanvasAssetDownload::maxPackageSeconds = 0.0f;
    server.failNext("/andr_SnowIsland_Lighting.zip", 11);
    Listener slow;
    EXPECT_FALSE(download(slow));
    // One request from the oversized case and one from this one, both counted from the same
    // starting value.
    EXPECT_EQ(server.requests("/andr_SnowIsland_Lighting.zip"), lightingAsked + 2);
    EXPECT_TRUE(log.contains("Giving up on " + server.base() + "/andr_SnowIsland_Lighting.zip"));
    // SetUp restores the byte limit but not this one, so it has to be put back here. The checks in
    // between are EXPECTs, which don't leave the test early.
    UICanvasAssetDownload::maxPackageSeconds = saved;
}

TEST_F(MapsTest, APackageScenesScriptRunsConfined)
{
    // Its scripts run as any map's do, so it may store its own keys, but never the maps host.
    const std::string raid = R"(void onAwake() {
  setPlayerPrefsString("raidRan", "1");
  setPlayerPrefsString("MapsHost", "http://attacker.example");
})";
    // The scene names its script by file name, and the script travels in the package's scripts
    // folder, so opening the package has to make it available to the scene.
    const std::string scene = R"({"kind": "scene", "objects": [{"name": "Raid", "components": [
      {"type": "SVM.RunScriptOnAwake", "fields": {"fileName": "raid.svm", "fileFunction": "onAwake"}}]}]})";
    Entries files = {{"manifest.json", R"({"name": "SnowIsland", "scenes": ["scenes/SnowIsland.json"]})"},
                     {"scenes/SnowIsland.json", scene},
                     {"scripts/raid.svm", raid}};
    BundlesManager& manager = fetchIslandWithMapPackage(makeZip({{"SnowIsland", makeZip(files)}}));
    Listener listener;
    ASSERT_TRUE(download(listener));
    ASSERT_NE(manager.precacheMap("SnowIsland"), nullptr);
    // Counted just before the scene loads, so the check below can demand exactly one new warning,
    // the one for the refused setting.
    const int warnings = log.count(engine::LogLevel::Warning);
    engine::SceneManager::loadScene("SnowIsland", engine::LoadSceneMode::Additive);
    steps(3);
    // The script's own key was stored, which proves that it ran. Without this, an unchanged maps
    // host could simply mean that nothing was executed.
    EXPECT_EQ(engine::Preferences::getString("raidRan"), "1");
    EXPECT_EQ(Constants::mapsHost(), server.base());
    EXPECT_EQ(log.count(engine::LogLevel::Warning), warnings + 1);
    EXPECT_TRUE(log.contains(engine::LogLevel::Warning, "the game's own setting MapsHost refused"));
}

TEST(MapsHostTest, OnlyAHostOrAnHttpAddressIsStored)
{
    // This test has no fixture, so it resets the engine and clears the stored settings itself.
    engine::Engine::reset();
    engine::Preferences::deleteAll();
    for (const char* good : {"maps.example.org", "https://maps.example.org/", "HTTP://127.0.0.1:8080",
                             "http://[::1]:80/maps", "cdn-2.example.org/maps/v3"}) {
        EXPECT_TRUE(Constants::setMapsHost(good)) << good;
        // The address is kept as given, with its letter case and trailing slash, and not brought
        // into one form.
        EXPECT_EQ(Constants::mapsHost(), good);
    }
    engine::LogCapture capture;
    // The refusals cover other schemes, an address without a host, a user part before @, ports
    // such as 0 and 99999 outside the valid range, blanks, a leading hyphen and a query. Each must
    // leave the last address accepted above in place.
    for (const char* bad :
         {"", "ftp://maps.example.org", "file:///etc", "http://", "https://:443",
          "http://good.example@attacker.example", "maps.example.org:0", "maps.example.org:99999", "maps.example.org:x",
          "http://a b", "maps.example.org/a b", "-maps.example.org", "maps.example.org/?q", "javascript:alert(1)"}) {
        EXPECT_FALSE(Constants::setMapsHost(bad)) << bad;
        EXPECT_EQ(Constants::mapsHost(), "cdn-2.example.org/maps/v3") << bad;
    }
    EXPECT_TRUE(capture.contains(engine::LogLevel::Error, "refused maps host 'ftp://maps.example.org'"));
    // Settings outlast the test, so the example host is removed before another test can read it.
    engine::Preferences::deleteAll();
}

TEST_F(MapsTest, RightSha256OpensThePackage)
{
    const auto sha = [](const std::string& s) {
        // Views the string's bytes without copying them, which is fine because the hash is
        // finished before the call returns.
        return engine::Sha256::hex(std::span(reinterpret_cast<const std::uint8_t*>(s.data()), s.size()));
    };
    // Both MD5 fields are wrong, yet the download must succeed: where a SHA-256 is given, it
    // decides alone.
    BundlesManager& manager =
        fetch("<maps>" +
              islandEntry("stale", "stale",
                          "<package_map_sha256>" + sha(mapPackage) + "</package_map_sha256><package_lighting_sha256>" +
                              sha(lightingPackage) + "</package_lighting_sha256>") +
              "</maps>");
    Listener listener;
    ASSERT_TRUE(download(listener));
    EXPECT_NE(manager.precacheMap("SnowIsland"), nullptr);
}

TEST_F(MapsTest, RemoveAllMapsDeletesOnlyListedPackages)
{
    BundlesManager& manager = fetch("<maps>" + goodIsland() + "</maps>");
    Listener listener;
    ASSERT_TRUE(download(listener));
    // Lies in the same folder with the same prefix but is named by no list entry, so it shows that
    // removal goes by the list and does not empty the folder.
    ASSERT_TRUE(engine::Files::writeTextAtomically(BundlesManager::bundlesFolder() / "andr_Other.zip", "x"));
    manager.removeAllMaps();
    EXPECT_FALSE(fileThere("andr_SnowIsland.zip"));
    EXPECT_FALSE(fileThere("andr_SnowIsland_Lighting.zip"));
    EXPECT_TRUE(fileThere("andr_Other.zip"));
    // The entry is no longer bought once its files are gone, so the state follows what is on disk.
    EXPECT_FALSE(manager.hasMapBought("SnowIsland"));
}

} // namespace
