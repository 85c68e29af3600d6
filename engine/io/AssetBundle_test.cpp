/*
 * Builds ZIP packages in memory and checks what a loaded bundle serves, what gets refused and what
 * stays behind in either case. The content folder is an empty scratch folder, so a resource found
 * by name can only come from a bundle. Bundles, resources and scenes live in process-wide state,
 * which the fixture clears after each test. Refusals are checked twice over: by the null result
 * and by a part of the logged error.
 */
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/io/AssetBundle.h"
#include "engine/io/ContentTestTypes.h"
#include "engine/io/Paths.h"
#include "engine/io/Resources.h"
#include "engine/io/ScratchFolder.h"
#include "engine/io/TextAsset.h"
#include "engine/io/ZipArchive.h"
#include "engine/io/ZipTestWriter.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

using namespace engine;
using content_test::Latch;

namespace {

constexpr float DT = 0.02f;

using Entries = engine::ZipEntries;

// Camp refers to Shore, which is listed after it, so the reference can only resolve once the later
// sibling exists. The template is named by its stem, without the templates folder.
const char* ISLE_SCENE = R"({"kind": "scene", "objects": [
  {"name": "Isle", "children": [
    {"name": "Camp", "components": [{"type": "Latch", "fields": {"prefab": {"template": "Hut"}, "target": {"ref": "Isle/Shore"}}}]},
    {"name": "Shore"}
  ]}
]})";
// The count of 4 lets a test tell that the template's fields were really read.
const char* HUT_TEMPLATE =
    R"({"kind": "template", "object": {"name": "Hut", "components": [{"type": "Latch", "fields": {"count": 4}}]}})";

// The entry order matters, as asset names are expected in archive order. The name is pasted into
// the JSON as is, so it must not need escaping; the scene path stays the same whatever the name.
Entries isleBundle(const std::string& name = "Isle")
{
    return {{"manifest.json", R"({"name": ")" + name + R"(", "scenes": ["scenes/Isle.json"]})"},
            {"scenes/Isle.json", ISLE_SCENE},
            {"templates/Hut.json", HUT_TEMPLATE},
            {"scripts/OnStart.txt", "print(1)"}};
}

class BundleTest : public ::testing::Test {
protected:
    void SetUp() override { Paths::setContentPath(emptyContent.path()); }
    void TearDown() override
    {
        // unload takes the bundle off the live list; the loop walks the copy that loadedBundles
        // returned, so this does not disturb it.
        for (const auto& bundle : AssetBundle::loadedBundles()) {
            bundle->unload();
        }
        Resources::clear();
        Engine::reset();
        // Reset here because emptyContent is destroyed with the fixture, after TearDown.
        Paths::setContentPath({});
    }
    ScratchFolder emptyContent;
};

TEST_F(BundleTest, BundleBuiltInMemoryLoadsItsSceneByName)
{
    const std::vector<std::uint8_t> bytes = makeZip(isleBundle());
    // Starts before the load, so the zero count of warnings and errors below covers loading,
    // building the scene and looking up resources.
    LogCapture capture;
    std::shared_ptr<AssetBundle> bundle = AssetBundle::loadFromMemory(bytes, "Isle.bundle");
    ASSERT_NE(bundle, nullptr);
    EXPECT_EQ(bundle->name(), "Isle");
    EXPECT_EQ(bundle->sceneNames(), std::vector<std::string>{"Isle"});
    // The manifest and the scene are left out, and the remaining two keep their archive order.
    EXPECT_EQ(bundle->getAllAssetNames(), (std::vector<std::string>{"templates/Hut", "scripts/OnStart"}));
    EXPECT_TRUE(SceneManager::isSceneRegistered("Isle"));

    SceneManager::loadScene("Isle");
    Engine::step(DT);
    GameObject* camp = GameObject::find("Isle/Camp");
    ASSERT_NE(camp, nullptr);
    Latch* latch = camp->getComponent<Latch>();
    ASSERT_NE(latch, nullptr);
    EXPECT_EQ(latch->target.get(), GameObject::find("Isle/Shore"));
    ASSERT_NE(latch->prefab, nullptr);
    EXPECT_EQ(latch->prefab->getComponent<Latch>()->count, 4);
    // Compares pointers: the scene's reference and a direct load must give the same cached
    // template, not two copies.
    EXPECT_EQ(latch->prefab, bundle->loadTemplate("Hut"));
    EXPECT_EQ(Resources::loadText("OnStart")->text, "print(1)");
    // Two names load: the Hut template and the OnStart text.
    EXPECT_EQ(bundle->loadAllAssets(), 2);
    // Has to come before the unload, since loading the scene after it logs an error on purpose.
    EXPECT_EQ(capture.count(LogLevel::Warning) + capture.count(LogLevel::Error), 0);

    // Unloaded, it serves nothing more; a bundle of the same name (and scenes) may then load again.
    bundle->unload();
    EXPECT_FALSE(Resources::exists("OnStart"));
    EXPECT_FALSE(SceneManager::isSceneRegistered("Isle"));
    SceneManager::loadScene("Isle");
    Engine::step(DT);
    EXPECT_TRUE(capture.contains(LogLevel::Error, "unknown scene 'Isle'"));
    // Succeeds only if unload freed both the bundle name and the scene name.
    EXPECT_NE(AssetBundle::loadFromMemory(bytes, "again"), nullptr);
}

// An outer ZIP carries a whole bundle as one entry. The bundle must come out byte for byte and
// load from there.
TEST_F(BundleTest, PackageEntryHoldsTheBundleBytes)
{
    const std::vector<std::uint8_t> inner = makeZip(isleBundle());
    const std::vector<std::uint8_t> package =
        makeZip({{"Isle", std::string(inner.begin(), inner.end())}, {"readme", "x"}});
    std::optional<ZipArchive> zip = ZipArchive::open(package, "andr_Isle.zip");
    ASSERT_TRUE(zip.has_value());
    EXPECT_EQ(zip->entryNames(), (std::vector<std::string>{"Isle", "readme"}));
    const std::optional<std::vector<std::uint8_t>> entry = zip->read("Isle");
    ASSERT_TRUE(entry.has_value());
    EXPECT_EQ(*entry, inner);
    EXPECT_NE(AssetBundle::loadFromMemory(*entry, "andr_Isle"), nullptr);
}

TEST_F(BundleTest, UnsafeOrOversizedArchivesAreRefusedWhole)
{
    const std::string big(100, 'x');
    // At most 64 bytes for an entry and 150 for all together. The 100-byte big.txt breaks the
    // first limit while its total of 102 stays within the second; three entries of 60 pass the
    // first but add up to 180.
    const ZipLimits small{64, 150, 8};
    struct Case {
        const char* label;
        Entries entries;
        // Only a part of the message, since the real one starts with the function and the label.
        const char* error;
    };
    const std::vector<Case> cases = {
        {"dotdot", {{"../x", "evil"}}, "unsafe entry name '../x'"},
        {"inner dotdot", {{"maps/../../x", "evil"}}, "unsafe entry name 'maps/../../x'"},
        {"absolute", {{"/etc/x", "evil"}}, "unsafe entry name '/etc/x'"},
        {"backslash", {{"..\\x", "evil"}}, "unsafe entry name '..\\\\x'"}, // shown escaped
        {"control", {{"a\tb", "evil"}}, "unsafe entry name 'a\\tb'"},
        {"drive", {{"C:/x", "evil"}}, "unsafe entry name 'C:/x'"},
        {"empty part", {{"a//b", "evil"}}, "unsafe entry name 'a//b'"},
        {"oversized", {{"manifest.json", "{}"}, {"big.txt", big}}, "entry 'big.txt' is too large (100 bytes)"},
        {"total",
         {{"a.txt", big.substr(0, 60)}, {"b.txt", big.substr(0, 60)}, {"c.txt", big.substr(0, 60)}},
         "entries are too large together"},
        {"no manifest", {{"scenes/Isle.json", "{}"}}, "no manifest.json"},
        {"bad manifest", {{"manifest.json", R"({"scenes": []})"}}, "a manifest needs a \"name\""},
        {"missing scene",
         {{"manifest.json", R"({"name": "M", "scenes": ["scenes/Gone.json"]})"}},
         "the manifest's scene 'scenes/Gone.json' is not a .json entry of the bundle"},
    };
    for (const Case& c : cases) {
        // A fresh capture for each case, so an error from an earlier one cannot satisfy this
        // check.
        LogCapture capture;
        EXPECT_EQ(AssetBundle::loadFromMemory(makeZip(c.entries), c.label, small), nullptr) << c.label;
        EXPECT_TRUE(capture.contains(LogLevel::Error, c.error)) << c.label;
    }
    EXPECT_TRUE(AssetBundle::loadedBundles().empty());

    LogCapture capture;
    // Begins with the signature of a ZIP local file header and then breaks off, so the first bytes
    // alone must not be enough.
    const std::vector<std::uint8_t> notZip = {'P', 'K', 3, 4, 0, 0};
    EXPECT_FALSE(ZipArchive::open(notZip, "junk").has_value());
    EXPECT_TRUE(capture.contains(LogLevel::Error, "ZipArchive::open: junk: not a readable ZIP"));
    // Uses the default limits, because the scene text alone is longer than the 64 bytes allowed
    // above.
    ASSERT_NE(AssetBundle::loadFromMemory(makeZip(isleBundle()), "first"), nullptr);
    EXPECT_EQ(AssetBundle::loadFromMemory(makeZip(isleBundle()), "second"), nullptr);
    // The scene Isle would clash as well; the name is checked first and decides the message.
    EXPECT_TRUE(capture.contains(LogLevel::Error, "second: a bundle named 'Isle' is already loaded"));
}

TEST_F(BundleTest, ABundleNeverReplacesAScene)
{
    // Set only by the game's own builder, which shows at the end whose Base was run.
    bool bOwnBuilt = false;
    SceneManager::registerScene("Base", [&bOwnBuilt](Scene) { bOwnBuilt = true; });
    ASSERT_NE(AssetBundle::loadFromMemory(makeZip(isleBundle()), "first"), nullptr);
    struct Case {
        const char* label;
        const char* scenes;
        const char* error;
    };
    // The scenes text is spliced into the manifest as raw JSON. In the second case the folder
    // differs from the loaded bundle's, yet the stem Isle is the same.
    const Case cases[] = {
        {"game's own", R"(["scenes/Base.json"])", "game's own: its scene 'Base' is already in the game"},
        {"another bundle's", R"(["maps/Isle.json"])", "another bundle's: its scene 'Isle' is already in the game"},
        {"listed twice", R"(["scenes/Cove.json", "maps/Cove.json"])", "listed twice: its scene 'Cove' is already"},
    };
    for (const Case& c : cases) {
        LogCapture capture;
        // The bundle name is new and every listed scene is in the archive, so the earlier checks
        // pass and only the scene clash can refuse it.
        const Entries entries = {{"manifest.json", std::string(R"({"name": "Raider", "scenes": )") + c.scenes + "}"},
                                 {"scenes/Base.json", ISLE_SCENE},
                                 {"scenes/Cove.json", ISLE_SCENE},
                                 {"maps/Cove.json", ISLE_SCENE},
                                 {"maps/Isle.json", ISLE_SCENE},
                                 {"texts/Raider.txt", "raided"}};
        EXPECT_EQ(AssetBundle::loadFromMemory(makeZip(entries), c.label), nullptr) << c.label;
        EXPECT_TRUE(capture.contains(LogLevel::Error, c.error)) << c.label;
        EXPECT_EQ(AssetBundle::loadedBundles().size(), 1u) << c.label;
        // The text entry would be found by this stem if the refused bundle had reached Resources.
        EXPECT_FALSE(Resources::exists("Raider")) << c.label;
        // In the last case Cove is fine at its first listing and clashes at the second, so it must
        // not have been registered on the way.
        EXPECT_FALSE(SceneManager::isSceneRegistered("Cove")) << c.label;
    }
    SceneManager::loadScene("Base");
    Engine::step(DT);
    EXPECT_TRUE(bOwnBuilt);
}

TEST_F(BundleTest, EntryNamesAreCheckedPartByPart)
{
    struct Case {
        const char* name;
        bool bSafe;
    };
    // Two dots are refused only as a whole part: "a..b.txt" passes and "a/.." does not. A trailing
    // slash, as in "folder/", is accepted, but an empty name is not.
    const Case cases[] = {
        {"a.json", true}, {"maps/x/a.json", true}, {"folder/", true}, {"a..b.txt", true}, {"..", false},
        {"./a", false},   {"a/./b", false},        {"a/..", false},   {"", false},        {"/a", false},
        {"a\\b", false},  {"c:a", false},          {"a\nb", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ZipArchive::isSafeEntryName(c.name), c.bSafe) << c.name;
    }
}

} // namespace
