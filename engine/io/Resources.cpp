/*
 * Finds a resource by name, loads it on first use and hands out the cached result. A public load
 * goes through locate or the bundle's own lookup to get a Location. loadAt then checks the cache,
 * reads the bytes and lets build turn them into a CacheEntry, and templateOf or assetOf rejects an
 * entry of the wrong sort. All of this works on the one ResourceState behind state(). Building a
 * JSON resource can come back into loadAt for the resources it refers to, which is why keys under
 * construction are tracked.
 */
#include "engine/io/Resources.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/io/AssetBundle.h"
#include "engine/io/ContentReader.h"
#include "engine/io/Files.h"
#include "engine/io/Paths.h"
#include "engine/io/ResourceNames.h"
#include "engine/io/TextAsset.h"
#include "engine/reflect/Reflect.h"
#include "engine/render/Texture2D.h"

#include <algorithm>
#include <system_error>
#include <unordered_map>
#include <unordered_set>

namespace engine {

namespace {

// The strings are the reflected names, so renaming a C++ member leaves them as they are.
const auto textAssetReflection =
    reflectAsset<TextAsset>("engine.TextAsset").field("name", &TextAsset::name).field("text", &TextAsset::text);

/// Where one resource lives: a file of the content folder or an entry of a bundle.
struct Location {
    // Not owned; null means the file is in the content folder.
    const AssetBundle* bundle = nullptr;
    std::string path;  // relative to the content folder, or the bundle entry
    // Starts with "content:" or "bundle#<id>:", so equal paths in two places do not share an
    // entry.
    std::string key;   // unique cache key
    std::string label; // for messages
};

// Either a template or an asset. bTemplate tells which, because templateObject can become null
// once the object is destroyed and so cannot tell by itself.
struct CacheEntry {
    AssetRef asset;
    Ref<GameObject> templateObject;
    bool bTemplate = false;
};

struct ResourceState {
    // True once the content folder was scanned, even if the scan found nothing; only clear()
    // resets it.
    bool bIndexed = false;
    std::vector<std::string> contentFiles; // relative, '/'-separated, sorted
    // In search order. The shared pointers keep each bundle alive until removeBundle.
    std::vector<std::shared_ptr<AssetBundle>> bundles;
    std::unordered_map<std::string, CacheEntry> cache;
    // Each key appears once. A key may outlast its object or its cache entry, so readers must look
    // it up again.
    std::vector<std::string> templateKeys; // load order
    // Keys whose build is running at the moment, used to detect reference cycles.
    std::unordered_set<std::string> loading;
    Ref<GameObject> holder;
};

// A function-local static is built on the first call, so the state is ready even if another static
// initialiser asks for it.
ResourceState& state()
{
    static ResourceState resources;
    return resources;
}

// Scans the folder once and then answers from memory; a file added later is not found until
// clear() has been called.
const std::vector<std::string>& contentFiles()
{
    ResourceState& s = state();
    if (!s.bIndexed) {
        s.bIndexed = true;
        s.contentFiles.clear();
        const std::filesystem::path root = Paths::contentPath();
        std::error_code ec;
        // The error_code overloads make a missing folder end the loop with an empty list instead
        // of throwing.
        for (auto it = std::filesystem::recursive_directory_iterator(root, ec);
             !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
            if (it->is_regular_file(ec)) {
                // generic_string gives '/' on every platform, the separator ResourceNames splits
                // on.
                s.contentFiles.push_back(std::filesystem::relative(it->path(), root, ec).generic_string());
            }
        }
        // Directory order is unspecified; sorting makes the winner among equal names predictable.
        // With "ui/Crate.json" and "ui/Crate.png", the name "Crate" finds the ".json" file.
        std::sort(s.contentFiles.begin(), s.contentFiles.end());
    }
    return s.contentFiles;
}

Location inBundle(const AssetBundle& bundle, std::string entry)
{
    Location at;
    at.bundle = &bundle;
    // Built from the id, while the label for messages uses the name. Entry "ui/Crate.json" of
    // bundle 3 gets the key "bundle#3:ui/Crate.json".
    at.key = "bundle#" + std::to_string(bundle.id()) + ":" + entry;
    at.label = bundle.name() + ":" + entry;
    // Must come last, since the move empties the string that key and label are made from.
    at.path = std::move(entry);
    return at;
}

// A content file wins even when only its stem matches: "Crate" finds "ui/Crate.json" there before
// any bundle is asked. Reports nothing itself, so exists() can use it quietly.
std::optional<Location> locate(std::string_view name)
{
    if (const auto file = ResourceNames::find(contentFiles(), name)) {
        return Location{nullptr, *file, "content:" + *file, *file};
    }
    for (const auto& bundle : state().bundles) {
        if (auto entry = bundle->findEntry(name)) {
            return inBundle(*bundle, std::move(*entry));
        }
    }
    return std::nullopt;
}

// Creates the parent of all templates when first needed, and again if the earlier one has been
// destroyed.
Transform& holder()
{
    ResourceState& s = state();
    if (s.holder == nullptr) {
        GameObject* g = GameObject::create(std::string(Resources::TEMPLATE_HOLDER_NAME));
        // Switched off before anything is placed below it, so that a template is never active in
        // the hierarchy.
        g->setActive(false);
        Object::dontDestroyOnLoad(g);
        s.holder = g;
    }
    return s.holder->transform();
}

std::optional<std::vector<std::uint8_t>> readBytes(const Location& at)
{
    if (at.bundle != nullptr) {
        return at.bundle->readEntry(at.path);
    }
    return Files::readAll(Paths::contentPath() / at.path, FileLimits::CONTENT_BYTES);
}

// Chooses the loader by the extension of at.path. The comparison is case-sensitive and includes
// the dot: "a/b.c.json" is JSON, while "a/b.PNG" or a file without extension becomes a TextAsset.
std::optional<CacheEntry> build(const Location& at, const std::vector<std::uint8_t>& bytes)
{
    const std::string_view extension = ResourceNames::extension(at.path);
    CacheEntry entry;
    if (extension == ".json") {
        const std::string text(bytes.begin(), bytes.end());
        // References inside the JSON may load further resources here, so the cache can change
        // during this call.
        const std::optional<ContentResource> resource = ContentReader::buildResource(text, at.label, holder());
        if (!resource) {
            return std::nullopt;
        }
        entry.bTemplate = resource->kind == ContentKind::Template;
        entry.templateObject = resource->templateObject;
        entry.asset = resource->asset;
    } else if (extension == ".png") {
        auto texture = std::make_shared<Texture2D>();
        if (!texture->loadImage(bytes)) {
            Log::error("Resources::load: " + at.label + ": not a readable image");
            return std::nullopt;
        }
        texture->name = std::string(ResourceNames::stem(at.path));
        // The recorded type is what loadAs later uses to convert the untyped pointer.
        entry.asset = AssetRef{texture, typeid(Texture2D)};
    } else {
        auto text = std::make_shared<TextAsset>();
        text->name = std::string(ResourceNames::stem(at.path));
        text->text.assign(bytes.begin(), bytes.end());
        entry.asset = AssetRef{text, typeid(TextAsset)};
    }
    return entry;
}

/// The cached resource at `at`, loading it first when needed; null (logged) on failure.
const CacheEntry* loadAt(const Location& at)
{
    ResourceState& s = state();
    // A hit counts only while its object still exists.
    if (const auto it = s.cache.find(at.key); it != s.cache.end()) {
        const bool bLive = it->second.bTemplate ? it->second.templateObject != nullptr : !it->second.asset.isNull();
        if (bLive) {
            return &it->second;
        }
        s.cache.erase(it); // a template destroyed with the world: load it again
    }
    // Reached when a resource being built asks for itself again, as when A refers to B and B to A.
    // Without this check the two would load each other until the stack ran out.
    if (s.loading.count(at.key) != 0) {
        Log::error("Resources::load: " + at.label + ": refers to itself through its references");
        return nullptr;
    }
    const std::optional<std::vector<std::uint8_t>> bytes = readBytes(at);
    if (!bytes) {
        return nullptr;
    }
    // The key is marked only while build runs and is removed on failure too, so a later call can
    // try again.
    s.loading.insert(at.key);
    std::optional<CacheEntry> entry = build(at, *bytes);
    s.loading.erase(at.key);
    if (!entry) {
        return nullptr;
    }
    // A template that is loaded again after its destruction keeps its first place in the load
    // order.
    if (entry->bTemplate && std::find(s.templateKeys.begin(), s.templateKeys.end(), at.key) == s.templateKeys.end()) {
        s.templateKeys.push_back(at.key);
    }
    // Looked up afresh by key, since nested loads may have added entries meanwhile. Pointers to
    // elements of an unordered_map survive rehashing, so the result stays valid until this entry
    // is erased.
    return &(s.cache[at.key] = std::move(*entry));
}

// `caller` is the public method's name, used only to make the log line point at the call that
// failed.
const CacheEntry* loadNamed(std::string_view name, const char* caller)
{
    const std::optional<Location> at = locate(name);
    if (!at) {
        Log::error(std::string("Resources::") + caller + ": no resource '" + Log::escape(name) + "'");
        return nullptr;
    }
    return loadAt(*at);
}

// A null entry passes straight through without a second message; only a resource of the wrong sort
// is reported here. assetOf does the same for assets.
GameObject* templateOf(const CacheEntry* entry, std::string_view name, const char* caller)
{
    if (entry == nullptr) {
        return nullptr;
    }
    if (!entry->bTemplate) {
        Log::error(std::string("Resources::") + caller + ": '" + Log::escape(name) + "' is not a template");
        return nullptr;
    }
    return entry->templateObject.get();
}

AssetRef assetOf(const CacheEntry* entry, std::string_view name, const char* caller)
{
    if (entry == nullptr) {
        return AssetRef{};
    }
    if (entry->bTemplate) {
        Log::error(std::string("Resources::") + caller + ": '" + Log::escape(name) + "' is a template, not an asset");
        return AssetRef{};
    }
    return entry->asset;
}

} // namespace

GameObject* Resources::loadTemplate(std::string_view name)
{
    return templateOf(loadNamed(name, "loadTemplate"), name, "loadTemplate");
}

AssetRef Resources::loadAsset(std::string_view name)
{
    return assetOf(loadNamed(name, "loadAsset"), name, "loadAsset");
}

// load<T> casts the returned void pointer straight to T, so it must already point at a `type`
// object. That is why the stored pointer goes through TypeRegistry::assetAs, not out as it is.
std::shared_ptr<void> Resources::loadAs(std::string_view name, std::type_index type)
{
    const AssetRef asset = assetOf(loadNamed(name, "load"), name, "load");
    if (asset.isNull()) {
        return nullptr;
    }
    std::shared_ptr<void> typed = TypeRegistry::assetAs(asset, type);
    if (typed == nullptr) {
        Log::error("Resources::load: '" + std::string(name) + "' is a " + TypeRegistry::nameOf(asset.type) +
                   ", not a " + TypeRegistry::nameOf(type));
    }
    return typed;
}

std::shared_ptr<TextAsset> Resources::loadText(std::string_view name)
{
    return load<TextAsset>(name);
}

// May trigger the first folder scan. True means only that the name was found; the file can still
// fail to load.
bool Resources::exists(std::string_view name)
{
    return locate(name).has_value();
}

std::vector<GameObject*> Resources::loadedTemplates()
{
    std::vector<GameObject*> out;
    // Walks the key list because the unordered cache has no load order, and skips keys whose
    // template is gone.
    for (const std::string& key : state().templateKeys) {
        const auto it = state().cache.find(key);
        if (it != state().cache.end() && it->second.templateObject != nullptr) {
            out.push_back(it->second.templateObject.get());
        }
    }
    return out;
}

int Resources::unloadUnusedAssets()
{
    int dropped = 0;
    auto& cache = state().cache;
    for (auto it = cache.begin(); it != cache.end();) {
        // A count of 1 is the cache's own reference. An asset also held by one caller has 2 and
        // stays.
        if (!it->second.bTemplate && it->second.asset.asset.use_count() <= 1) {
            it = cache.erase(it);
            ++dropped;
        } else {
            ++it;
        }
    }
    return dropped;
}

void Resources::clear()
{
    ResourceState& s = state();
    // Must run before the cache is cleared, because loadedTemplates finds the objects through it.
    // The registered bundles and the holder object are kept.
    for (GameObject* g : loadedTemplates()) {
        Object::destroyImmediate(g);
    }
    s.cache.clear();
    s.templateKeys.clear();
    s.contentFiles.clear();
    s.bIndexed = false;
}

int Resources::registerContentScenes()
{
    const std::filesystem::path folder = Paths::contentPath() / SCENES_FOLDER;
    int count = 0;
    for (const std::filesystem::path& file : Files::listFiles(folder, ".json")) {
        // Joined with '/' by hand so that messages look the same on every platform.
        const std::string label = std::string(SCENES_FOLDER) + "/" + file.filename().string();
        SceneManager::registerScene(
            file.stem().string(),
            [file, label](Scene) {
                if (const auto text = Files::readText(file, FileLimits::CONTENT_BYTES)) {
                    ContentReader::buildScene(*text, label);
                }
            },
            [file] { return Files::readText(file, FileLimits::CONTENT_BYTES); });
        ++count;
    }
    return count;
}

void Resources::addBundle(const std::shared_ptr<AssetBundle>& bundle)
{
    auto& bundles = state().bundles;
    // Null is ignored, and adding a bundle twice leaves it at its first place in the search order.
    if (bundle != nullptr && std::find(bundles.begin(), bundles.end(), bundle) == bundles.end()) {
        bundles.push_back(bundle);
    }
}

void Resources::removeBundle(const AssetBundle& bundle)
{
    ResourceState& s = state();
    // Compared by address, since the caller passes a reference and not the shared pointer.
    s.bundles.erase(
        std::remove_if(s.bundles.begin(), s.bundles.end(), [&](const auto& b) { return b.get() == &bundle; }),
        s.bundles.end());
    // Its assets stay with whoever holds them; the cache lets go of those that are not templates.
    const std::string prefix = "bundle#" + std::to_string(bundle.id()) + ":";
    // The ':' that ends the prefix keeps "bundle#1:" from also matching the entries of bundle 12.
    // rfind with position 0 tests only the start of the key.
    for (auto it = s.cache.begin(); it != s.cache.end();) {
        if (!it->second.bTemplate && it->first.rfind(prefix, 0) == 0) {
            it = s.cache.erase(it);
        } else {
            ++it;
        }
    }
}

namespace {

// Does not consult the registered bundles, so it works for one that was never added. The key is
// the one locate would give, so both ways share a single cache entry.
const CacheEntry* loadInBundle(const AssetBundle& bundle, std::string_view name, const char* caller)
{
    std::optional<std::string> entry = bundle.findEntry(name);
    if (!entry) {
        Log::error(std::string("Resources::") + caller + ": bundle '" + bundle.name() + "' has no '" +
                   std::string(name) + "'");
        return nullptr;
    }
    return loadAt(inBundle(bundle, std::move(*entry)));
}

} // namespace

AssetRef Resources::loadAssetFromBundle(const AssetBundle& bundle, std::string_view name)
{
    return assetOf(loadInBundle(bundle, name, "loadAssetFromBundle"), name, "loadAssetFromBundle");
}

GameObject* Resources::loadTemplateFromBundle(const AssetBundle& bundle, std::string_view name)
{
    return templateOf(loadInBundle(bundle, name, "loadTemplateFromBundle"), name, "loadTemplateFromBundle");
}

bool Resources::loadAnyFromBundle(const AssetBundle& bundle, std::string_view name)
{
    return loadInBundle(bundle, name, "loadAnyFromBundle") != nullptr;
}

} // namespace engine
