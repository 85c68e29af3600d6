// Reads the content file format (see content/FORMAT.md): scenes, templates and assets as JSON.
// Objects are built inactive, their components added and fields set by name through the type
// registry, references resolved by path inside the file or by resource name, and only then
// activated, so Awake sees every field in place.
//
// Every unknown type, unknown field and value of the wrong shape is one warning line that names
// the file and the place in it ("Crate/Lid/components[1].speed"); loading goes on without it.
// A file that is not JSON or not of the expected kind is one error line and no result.
#pragma once

#include "engine/reflect/FieldValue.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class GameObject;
class Transform;

enum class ContentKind { Scene, Template, Asset };

/// What one resource file held: a template object or an asset (or nothing, on failure).
struct ContentResource {
    ContentKind kind = ContentKind::Asset;
    GameObject* templateObject = nullptr;
    AssetRef asset;
};

/// The manifest of an asset bundle.
struct BundleManifest {
    std::string name;
    /// Entry paths of the bundle's scene files; each scene is named after its file's stem.
    std::vector<std::string> scenes;
};

class ContentReader {
public:
    /// Builds a scene file's root objects into the scene being built (else the active scene) and
    /// activates them. `file` names the file in messages. False (logged) when the text is not a
    /// scene file; then nothing is built.
    static bool buildScene(std::string_view text, std::string_view file);
    /// A template file's object built under `holder` (which must be inactive so nothing wakes), or
    /// an asset file's asset. Anything else: logged, empty result.
    static std::optional<ContentResource> buildResource(std::string_view text, std::string_view file,
                                                        Transform& holder);
    /// The type names of every component in a scene file, in file order (children included, to
    /// the nesting depth buildScene reads), without building anything. None (logged) when the text
    /// is not a scene file.
    static std::optional<std::vector<std::string>> sceneComponentTypes(std::string_view text, std::string_view file);
    /// A bundle manifest; none (logged) when it is not JSON or has no name.
    static std::optional<BundleManifest> parseManifest(std::string_view text, std::string_view file);
};

} // namespace engine
