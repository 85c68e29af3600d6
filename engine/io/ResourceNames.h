// How resource names map to file paths, shared by the content folder and asset bundles.
// [internal to the content loader]
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class ResourceNames {
public:
    /// "a/b.c.json" -> "a/b.c"; a dot in a folder name is not an extension.
    static std::string_view withoutExtension(std::string_view path)
    {
        const std::size_t slash = path.rfind('/');
        const std::size_t dot = path.rfind('.');
        const bool bHasExtension =
            dot != std::string_view::npos && (slash == std::string_view::npos || dot > slash + 1);
        return bHasExtension ? path.substr(0, dot) : path;
    }
    /// ".json" for "a/b.json"; empty when there is none.
    static std::string_view extension(std::string_view path) { return path.substr(withoutExtension(path).size()); }
    /// "b" for "a/b.json".
    static std::string_view stem(std::string_view path)
    {
        const std::string_view bare = withoutExtension(path);
        const std::size_t slash = bare.rfind('/');
        return slash == std::string_view::npos ? bare : bare.substr(slash + 1);
    }
    /// The first of `paths` whose path without extension is `name`, else the first whose stem is.
    static std::optional<std::string> find(const std::vector<std::string>& paths, std::string_view name)
    {
        for (const std::string& p : paths) {
            if (withoutExtension(p) == name) {
                return p;
            }
        }
        for (const std::string& p : paths) {
            if (stem(p) == name) {
                return p;
            }
        }
        return std::nullopt;
    }
};

} // namespace engine
