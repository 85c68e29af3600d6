// Resources by name: the files under the content folder plus those of every loaded asset bundle,
// each loaded once and cached. A name is a file's path below its root without the extension
// ("templates/Crate"), or just its stem ("Crate") when that is unique enough: the first file in
// path order with that stem wins. The content folder is searched first, then the bundles in the
// order they were loaded.
//
// What a file becomes depends on its extension: ".json" a template or an asset (by its "kind"),
// ".png" a Texture2D, anything else a TextAsset holding its bytes.
//
// Templates are game objects kept below one inactive holder object that survives scene loads, so
// they never wake; copies made from them are ordinary objects. Their copies are best made with
// Instantiator::instantiate, which also re-points reflected references at the copy.
#pragma once

#include "engine/reflect/TypeRegistry.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class AssetBundle;
class GameObject;
class TextAsset;
class Transform;

class Resources {
public:
    /// Scene files live here below the content folder, one scene per ".json" file.
    static constexpr std::string_view SCENES_FOLDER = "scenes";
    static constexpr std::string_view TEMPLATE_HOLDER_NAME = "Templates";

    /// The template object of that name (loaded on first use), or null (logged) when there is no
    /// such resource or it is not a template.
    static GameObject* loadTemplate(std::string_view name);
    /// The asset of that name as it was loaded, or a null ref (logged) when missing.
    static AssetRef loadAsset(std::string_view name);
    /// The asset as a T (a registered asset type or one of its bases); null (logged) when missing
    /// or of another type.
    template <class T>
    static std::shared_ptr<T> load(std::string_view name)
    {
        return std::static_pointer_cast<T>(loadAs(name, typeid(T)));
    }
    static std::shared_ptr<TextAsset> loadText(std::string_view name);
    /// True when a file of that name exists (nothing is loaded).
    static bool exists(std::string_view name);

    /// Every template loaded so far (live ones only), in load order.
    static std::vector<GameObject*> loadedTemplates();
    /// Drops cached assets that nothing else holds; returns how many went. Templates stay.
    static int unloadUnusedAssets();
    /// Forgets every cached resource and the content folder's file list; templates are destroyed.
    static void clear();

    /// Registers every scene file of the content folder's SCENES_FOLDER with the SceneManager,
    /// named after the file's stem; the file is read when the scene loads. Returns the count.
    static int registerContentScenes();

    /// Bundles searched after the content folder. [AssetBundle calls these]
    static void addBundle(const std::shared_ptr<AssetBundle>& bundle);
    static void removeBundle(const AssetBundle& bundle);
    /// A resource of one bundle only (its own name lookup), cached like the others.
    static AssetRef loadAssetFromBundle(const AssetBundle& bundle, std::string_view name);
    static GameObject* loadTemplateFromBundle(const AssetBundle& bundle, std::string_view name);
    /// Loads the resource whatever it is; false (logged) when it cannot be loaded.
    static bool loadAnyFromBundle(const AssetBundle& bundle, std::string_view name);

private:
    static std::shared_ptr<void> loadAs(std::string_view name, std::type_index type);
};

} // namespace engine
