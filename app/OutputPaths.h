// The files one export command writes must all differ: an OBJ (and the MTL beside it) and a glTF
// given the same name would overwrite each other without a word.
#pragma once

#include <filesystem>
#include <string>
#include <system_error>

namespace output_paths {

/// The file a path names, as far as it can tell without the file existing: made absolute, with
/// "." and ".." and the links of existing folders resolved.
inline std::filesystem::path fileNamed(const std::string& path)
{
    std::error_code ec;
    std::filesystem::path resolved = std::filesystem::weakly_canonical(std::filesystem::absolute(path, ec), ec);
    return ec ? std::filesystem::path(path).lexically_normal() : resolved;
}

/// Why the glTF would land on the OBJ or on the MTL written beside it; empty when it would not.
inline std::string objAndGltfClash(const std::string& objPath, const std::string& gltfPath)
{
    const std::filesystem::path gltf = fileNamed(gltfPath);
    const std::filesystem::path mtl = std::filesystem::path(objPath).replace_extension(".mtl");
    if (gltf != fileNamed(objPath) && gltf != fileNamed(mtl.string())) {
        return {};
    }
    return "--obj '" + objPath + "' and --gltf '" + gltfPath + "' name the same file; give each output its own path";
}

} // namespace output_paths
